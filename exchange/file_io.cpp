/*
 * Reads and writes whole files as byte strings, taking "-" as standard input or output. Failures
 * return false with a message in *error. A write to a named file goes to a ".partial" file beside
 * it, which is renamed over the target only after it closes without error, so a failed write
 * leaves the earlier file in place.
 */
#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace tavrin::exchange {

namespace {

std::string SystemMessage(const std::string& path) {
  return path + ": " + std::strerror(errno);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes,
                   std::string* error) {
  if (path == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    *bytes = all.str();
    return true;
  }
  // Cleared so that an error left by an earlier call does not get into the message.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = SystemMessage(path);
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in),
                std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = SystemMessage(path);
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes,
                    std::string* error) {
  if (path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
      *error = "standard output could not be written";
      return false;
    }
    return true;
  }
  const std::string partial = path + ".partial";
  {
    errno = 0;
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      *error = SystemMessage(partial);
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only here; the destructor would not
    // report it.
    out.close();
    if (!out) {
      *error = SystemMessage(partial);
      std::remove(partial.c_str());
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(partial, path, code);
  if (code) {
    *error = path + ": " + code.message();
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace tavrin::exchange
