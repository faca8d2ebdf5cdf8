// The host's test mode for starts: whatever the module starts (a program, a
// link, a folder for browsing) runs the recording launcher instead, which
// writes one line per start to the record of this process. Set up once per
// process, before any module is loaded: $TAVRIN_RECORD names the record,
// and natively the desktop's folder browser is the launcher (under Wine the
// run's prefix has the launcher as its Windows directory's explorer.exe,
// which the module starts by its full path). Desktop entries and links that
// fixtures make point at the launcher too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

class StartRecord {
 public:
  // The record of this process, set up on first use.
  static StartRecord& Process();

  // The recording launcher's program file, as this process opens it; empty
  // when it was not found.
  const std::string& Recorder() const { return recorder_; }

  // The lines recorded so far, sorted. Starts do not wait for what they
  // start, so their lines come in any order, and the record is read again
  // until it holds at least count lines or it is plain that they will not
  // come; then once more after a short pause, for starts beyond those
  // (one that takes longer than that is not seen).
  std::vector<std::string> Lines(std::size_t count) const;
  // Forgets every line recorded so far.
  void Clear() const;

  StartRecord(const StartRecord&) = delete;
  StartRecord& operator=(const StartRecord&) = delete;
  ~StartRecord();

 private:
  StartRecord();
  std::vector<std::string> Read() const;

  std::string folder_;  // this process's scratch folder
  std::string record_;  // the record file in it
  std::string recorder_;
};

}  // namespace standin
