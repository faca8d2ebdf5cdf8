// A scratch folder for the file-system tests, made below the run's fixture
// folder and named through drive Z:, which maps to "/" both natively and
// under Wine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifdef _WIN32
#include <process.h>

#include <chrono>
#include <thread>
#endif

namespace tavrin::platform::testing {

namespace fs = std::filesystem;

// The folder for fixtures as a POSIX path: the run's own when the runner
// gives one, else /tmp.
inline std::string FixtureBase() {
  const char* root = std::getenv("TAVRIN_FIXTURE_ROOT");
  std::string base = root != nullptr && *root != '\0' ? root : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base;
}

// A POSIX path named through drive Z:.
inline std::string OnDriveZ(const std::string& posixPath) {
  std::string out = "Z:" + posixPath;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// How this program reaches a POSIX path with the standard library.
inline fs::path Native(const std::string& posixPath) {
#ifdef _WIN32
  return fs::path(OnDriveZ(posixPath));
#else
  return fs::path(posixPath);
#endif
}

// A fresh folder of its own below the fixture folder, removed with
// everything in it when the object goes.
class FixtureFolder {
 public:
  explicit FixtureFolder(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && posix_.empty(); ++attempt) {
      const std::string candidate = FixtureBase() + "/" + prefix + "-" +
                                    std::to_string(random() % 1000000);
      std::error_code error;
      if (fs::create_directory(Native(candidate), error)) posix_ = candidate;
    }
    EXPECT_FALSE(posix_.empty())
        << "cannot create a fixture below " << FixtureBase();
  }
  ~FixtureFolder() {
    std::error_code error;
    if (!posix_.empty()) fs::remove_all(Native(posix_), error);
  }
  FixtureFolder(const FixtureFolder&) = delete;
  FixtureFolder& operator=(const FixtureFolder&) = delete;

  bool Made() const { return !posix_.empty(); }
  // The folder as a POSIX path and in Windows form (Z:\...).
  const std::string& Posix() const { return posix_; }
  std::string Windows() const { return OnDriveZ(posix_); }

  // Makes a directory or a file below the folder ("a/b", POSIX form).
  void MakeDirectory(const std::string& relative) const {
    fs::create_directories(Native(posix_ + "/" + relative));
  }
  void MakeFile(const std::string& relative) const {
    std::ofstream(Native(posix_ + "/" + relative)) << "x";
  }
  // Makes a symbolic link below the folder to the directory target (both
  // "a/b", POSIX form, relative to the folder); false when no link leads to
  // a directory there. Wine makes no symbolic link itself, so under Wine
  // the link comes from the Linux ln, which a Windows program can start
  // there but not wait for: the link is looked for until it is there (or
  // it is plain that it will not come).
  bool MakeDirectoryLink(const std::string& relative,
                         const std::string& target) const {
    const std::string link = posix_ + "/" + relative;
    const std::string to = posix_ + "/" + target;
    std::error_code error;
#ifdef _WIN32
    if (_spawnl(_P_NOWAIT, "/bin/ln", "ln", "-s", to.c_str(), link.c_str(),
                nullptr) == -1) {
      return false;
    }
    for (int attempt = 0; attempt < 400; ++attempt) {
      if (fs::is_directory(Native(link), error)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
#else
    fs::create_directory_symlink(to, link, error);
#endif
    return fs::is_directory(Native(link), error);
  }

 private:
  std::string posix_;
};

}  // namespace tavrin::platform::testing
