#include "core/start_record.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "core/platform_hooks.h"

namespace standin {

namespace {

namespace fs = std::filesystem;

// How long the record is waited for: long enough for a loaded machine to
// start a program, short enough that a start that never comes ends a
// scenario soon.
constexpr int kReadAttempts = 200;
constexpr std::chrono::milliseconds kReadPause(50);
constexpr std::chrono::milliseconds kSettlePause(300);

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(fs::u8path(path), ec);
}

// Beside this program, else where the build put it.
std::string FindRecorder() {
  const std::string beside =
      ProgramFolder() + "tavrin-recorder" + ProgramFileSuffix();
  if (IsFile(beside)) return beside;
#ifdef STANDIN_RECORDER
  if (IsFile(STANDIN_RECORDER)) return STANDIN_RECORDER;
#endif
  return std::string();
}

}  // namespace

StartRecord& StartRecord::Process() {
  static StartRecord record;
  return record;
}

StartRecord::StartRecord()
    : folder_(MakeScratchFolder("tavrin-starts-")), recorder_(FindRecorder()) {
  if (folder_.empty()) return;
  record_ = folder_ + "/record";
  SetEnvironmentValue("TAVRIN_RECORD", record_, false);
  if (!recorder_.empty()) RouteFolderBrowser(folder_, recorder_);
}

StartRecord::~StartRecord() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(fs::u8path(folder_), ec);
}

std::vector<std::string> StartRecord::Read() const {
  std::vector<std::string> lines;
  std::ifstream in(fs::u8path(record_), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> StartRecord::Lines(std::size_t count) const {
  for (int attempt = 0; attempt < kReadAttempts && Read().size() < count;
       ++attempt) {
    std::this_thread::sleep_for(kReadPause);
  }
  std::this_thread::sleep_for(kSettlePause);
  std::vector<std::string> lines = Read();
  std::sort(lines.begin(), lines.end());
  return lines;
}

void StartRecord::Clear() const {
  std::error_code ec;
  fs::remove(fs::u8path(record_), ec);
}

}  // namespace standin
