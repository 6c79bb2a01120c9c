/*
 * Reads and writes whole files with plain POSIX calls, turning failures into a status or false
 * plus an optional reason. Read looks at the path, opens it, checks the opened descriptor again
 * and then collects the bytes under a limit. WriteNew writes and syncs one file through
 * OpenForWriting and WriteAll, and WriteAtomically builds on it, renaming a temporary file over
 * the target and syncing the directory. errno carries the cause between these steps, so it is read
 * before close or unlink can change it.
 */
#include "platform/assets/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

void Set(std::string* why, const std::string& text) {
  if (why) *why = text;
}

}  // namespace

SafeFile::ReadStatus SafeFile::Read(const fs::path& path, size_t maxBytes, std::string* out, std::string* why) {
  out->clear();
  // Look before opening: opening a FIFO or some devices blocks or has side effects.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    int err = errno;
    if (err == ENOENT) return Set(why, "it does not exist"), ReadStatus::missing;
    return Set(why, ErrnoText(err)), ReadStatus::failed;
  }
  if (!S_ISREG(st.st_mode)) return Set(why, "it is not a regular file"), ReadStatus::notRegular;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Set(why, "it is larger than " + std::to_string(maxBytes) + " bytes"), ReadStatus::tooLarge;
  // O_NONBLOCK lets the open return at once if a FIFO has taken the name since the check, and
  // O_NOCTTY keeps a terminal from becoming the controlling one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    return Set(why, ErrnoText(err)), err == ENOENT ? ReadStatus::missing : ReadStatus::failed;
  }
  // The name may have been swapped between the look and the open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Set(why, "it is not a regular file"), ReadStatus::notRegular;
  }
  out->reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      out->clear();
      return Set(why, ErrnoText(err)), ReadStatus::failed;
    }
    if (n == 0) break;
    // Checked before appending, so out does not pass the limit: with a limit of 10, a file of 10
    // bytes is read and one of 11 is refused.
    if (out->size() + static_cast<size_t>(n) > maxBytes) {  // it grew while we read
      ::close(fd);
      out->clear();
      return Set(why, "it is larger than " + std::to_string(maxBytes) + " bytes"), ReadStatus::tooLarge;
    }
    out->append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadStatus::ok;
}

bool SafeFile::WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    // A short write is continued: if 4 of 10 bytes went out, the next call gets the other 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int SafeFile::OpenForWriting(const fs::path& path, int flags, int mode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, mode);
  if (fd >= 0) {
    // Non-blocking mode is for the open alone, where a FIFO without a reader then fails instead of
    // waiting. It is cleared afterwards, or a write to a full pipe would give EAGAIN, which
    // WriteAll treats as a failure.
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  }
  return fd;
}

bool SafeFile::WriteNew(const fs::path& path, std::string_view data, std::string* why) {
  int fd = OpenForWriting(path, O_CREAT | O_TRUNC);
  if (fd < 0) return Set(why, ErrnoText(errno)), false;
  bool ok = WriteAll(fd, data);
  int err = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    ::unlink(path.c_str());
    Set(why, ErrnoText(err));
  }
  return ok;
}

bool SafeFile::SyncDirectory(const fs::path& dir, std::string* why) {
  // An empty path is the parent of a bare file name and means the current directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Set(why, ErrnoText(errno)), false;
  // EINVAL and EROFS come from file systems that do not sync directories, and count as success.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  int err = errno;
  ::close(fd);
  if (!ok) Set(why, ErrnoText(err));
  return ok;
}

fs::path SafeFile::ResolvedTarget(const fs::path& path) {
  struct stat st {};
  // A link to an existing file is followed, so that the rename in WriteAtomically replaces the
  // file behind it and the link stays; if resolving fails, the path is used as given.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real;
}

fs::path SafeFile::TempPathFor(const fs::path& target) {
  fs::path tmp = target;
  // Placed beside the target, because rename works within one file system; process 42 writing
  // a.json uses a.json.42.tmp.
  tmp += "." + std::to_string(::getpid()) + ".tmp";
  return tmp;
}

bool SafeFile::WriteAtomically(const fs::path& target, std::string_view data, std::string* why) {
  fs::path path = ResolvedTarget(target);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return Set(why, "it is a directory"), false;
    // A device or pipe: write straight into it.
    int fd = OpenForWriting(path, 0);
    if (fd < 0) return Set(why, ErrnoText(errno)), false;
    bool ok = WriteAll(fd, data);
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) Set(why, ErrnoText(err));
    return ok;
  }
  fs::path tmp = TempPathFor(path);
  if (!WriteNew(tmp, data, why)) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Set(why, ErrnoText(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The data is safe under its name; a directory that cannot be synced costs durability
  // only, so it does not fail the write.
  SyncDirectory(path.parent_path(), nullptr);
  return true;
}

}  // namespace platform
