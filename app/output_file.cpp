/*
 * Writes a regular file through a temporary one, and a device or pipe directly, which an empty
 * temp_ marks. Check judges a path without touching it; Open, Write and Commit then run in that
 * order. The first write error stays in error_, which stops further writing and makes Commit fail.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/assets/safe_file.h"
#include "platform/core/quoted.h"

namespace app {
namespace fs = std::filesystem;
using platform::Quoted;

bool OutputFile::Check(const std::string& flag, const std::string& path, std::string* why) {
  auto refuse = [&](const std::string& what) {
    *why = flag + " " + Quoted(path) + ": " + what;
    return false;
  };
  if (path.empty()) return refuse("wants a file name");
  fs::path target = platform::SafeFile::ResolvedTarget(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return refuse("is a directory");
    if (::access(target.c_str(), W_OK) != 0) return refuse(std::string("cannot be written (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) return true;  // a device or pipe, written directly
  }
  // An existing regular file needs a writable folder too, because the temporary file is made there
  // and renamed over it.
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return refuse("its folder does not exist");
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return refuse(std::string("its folder cannot be written (") + std::strerror(errno) + ")");
  return true;
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool OutputFile::Open(const std::string& path, std::string* why) {
  target_ = platform::SafeFile::ResolvedTarget(path);
  struct stat st {};
  bool direct = ::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  temp_ = direct ? fs::path() : platform::SafeFile::TempPathFor(target_);
  const fs::path& name = direct ? target_ : temp_;
  int fd = platform::SafeFile::OpenForWriting(name, O_CREAT | O_TRUNC);
  if (fd >= 0) file_ = ::fdopen(fd, "w");
  if (!file_) {
    *why = "cannot write " + Quoted(name.string()) + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  return true;
}

void OutputFile::Write(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (!file_ || error_) return;
  // Flushing each time brings out a full disk at the write that hit it. EIO stands in when errno
  // is 0, since an error_ of 0 means no failure.
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) error_ = errno ? errno : EIO;
}

bool OutputFile::Commit(std::string* why) {
  std::lock_guard lock(mutex_);
  if (!file_) return *why = "it was never opened", false;
  if (!error_ && std::fflush(file_) != 0) error_ = errno;
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file. Direct targets skip this, as fsync fails on a pipe.
  if (!error_ && !temp_.empty() && ::fsync(::fileno(file_)) != 0) error_ = errno;
  // Runs even after an error, since the handle must be released. Clearing file_ then keeps the
  // destructor from closing it again.
  if (std::fclose(file_) != 0 && !error_) error_ = errno;
  file_ = nullptr;
  if (!error_ && !temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_) {
    *why = std::strerror(error_);
    return false;  // the destructor removes the temporary file
  }
  if (!temp_.empty()) platform::SafeFile::SyncDirectory(target_.parent_path(), nullptr);
  temp_.clear();
  return true;
}

}  // namespace app
