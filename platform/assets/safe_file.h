#pragma once
// Reading and writing files the game does not control (saves, scripts, outputs) so that a
// bad file can neither hang nor exhaust the game, and a write never leaves a torn file.
//
// Reads open regular files only (symlinks are followed), never block on a FIFO or device,
// and stop at a size limit. Atomic writes go through a temporary file beside the target:
// write, flush, fsync, rename over the target, fsync the directory. A target that exists and
// is not a regular file (/dev/null, /dev/stdout, a FIFO) is written directly instead, since
// it cannot be renamed over.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SafeFile {
 public:
  // Big enough for any save or script the game writes; small enough to read at once.
  static constexpr size_t kMaxReadBytes = 8u << 20;

  enum class ReadStatus { ok, missing, notRegular, tooLarge, failed };
  // The whole file in *out. *why says what went wrong (without the path) unless ok.
  static ReadStatus Read(const std::filesystem::path& path, size_t maxBytes, std::string* out, std::string* why);

  // Writes data to path atomically through a temporary file beside it (TempPathFor). A
  // symlink is followed, so the link stays and its target is replaced. False with the reason
  // in *why; the target is then unchanged and the temporary file removed.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view data, std::string* why);
  // The file a write to path lands in: a symlink's target, else path itself.
  static std::filesystem::path ResolvedTarget(const std::filesystem::path& path);
  // The temporary name used for a target: "<target>.<pid>.tmp".
  static std::filesystem::path TempPathFor(const std::filesystem::path& target);
  // Creates (truncating) and fills a file, fsynced. False with the reason; a partial file is removed.
  static bool WriteNew(const std::filesystem::path& path, std::string_view data, std::string* why);
  // Makes a rename inside dir durable. False with the reason (file systems that cannot sync a
  // directory count as success).
  static bool SyncDirectory(const std::filesystem::path& dir, std::string* why);
  // Writes all of data to an open descriptor, retrying short writes. False with errno set.
  static bool WriteAll(int fd, std::string_view data);
  // open(2) for writing (flags added to O_WRONLY) that never blocks: a FIFO nobody reads
  // fails at once (ENXIO) instead of hanging the game; writes then block as usual.
  static int OpenForWriting(const std::filesystem::path& path, int flags, int mode = 0644);
};

}  // namespace platform
