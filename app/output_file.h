#pragma once
// A file the run writes (--summary, --screenshot, --log, --events and any later output flag).
//
// Check() looks before anything starts and changes nothing, so a refused run leaves every
// file as it was. Writing goes to a temporary file beside the target that Commit() renames
// over it, so a run that fails or is killed never leaves a torn or emptied output. A target
// that is a device or pipe (/dev/stdout, /dev/null, a FIFO) is written directly. Appending
// outputs (--events) are written in place and are never truncated.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace app {

class OutputFile {
 public:
  // Whether path can be written: not a directory, its folder exists and may be written, an
  // existing file may be written. False with a one-line reason naming `flag`.
  static bool Check(const std::string& flag, const std::string& path, std::string* why);

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an uncommitted temporary file is removed

  // Starts writing to path (through a temporary file when path is or will be a regular file).
  bool Open(const std::string& path, std::string* why);
  bool isOpen() const { return file_ != nullptr; }
  // Appends; the first failure is kept for Commit. Safe from any thread (the log is written
  // from the loaders' workers too).
  void Write(std::string_view text);
  // Flushes, syncs and renames into place. False with the reason (the target is then as it was).
  bool Commit(std::string* why);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::filesystem::path target_, temp_;  // temp_ empty: writing the target directly
  int error_ = 0;
};

}  // namespace app
