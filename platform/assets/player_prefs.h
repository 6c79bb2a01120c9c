#pragma once
// The persistent key-value store: string values under keys, kept in one file,
// prefs.json in the save directory, as a JSON object from keys to strings.
//
// Nothing touches the disk until the store is first read (lazily) or Save() is called.
//
// Reading: only a regular file of at most SafeFile::kMaxReadBytes, nested at most
// BoundedJson::kMaxDepth levels, is read. Anything else (not JSON, too deep, too large, a
// FIFO, a device, a directory) is moved aside to prefs.json.unreadable-<time> (never
// overwritten), one "Error - " line says so, and the store starts empty. A file that can be
// neither read nor moved aside is never saved over. A key that occurs twice keeps its last
// value, and one line names the repeated keys. A prefs.json.tmp left by an interrupted save
// is removed.
//
// Saving: the text goes to prefs.json.tmp (written, fsynced), the previous file is kept
// as prefs.json.bak (a hard link made under a temporary name and renamed into place, or a
// copy where links are not possible, so the backup is never torn), the new file is renamed
// over prefs.json and the directory is fsynced. A backup that cannot be kept does not stop
// the save; it is reported once until a backup succeeds again.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class PlayerPrefs {
 public:
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static std::optional<std::string> TryGetString(const std::string& key);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to disk. Returns false (and logs an error) when it cannot.
  static bool Save();

  // The value under key as the store would read it, without reading the store: nothing is
  // loaded, moved aside or logged (checking arguments before the save is touched). An
  // unreadable file reads as empty, as it would after being moved aside.
  static std::optional<std::string> PeekString(const std::string& key);

  // Where prefs.json lives. Default: $XDG_DATA_HOME/pizza (or ~/.local/share/pizza).
  // Setting it drops what is in memory; the new file is read on next use.
  static void SetDirectory(const std::filesystem::path& dir);
  static std::filesystem::path Directory();
  static std::filesystem::path FilePath();
  static std::filesystem::path DefaultDirectory();
  // Forget what is in memory without saving; the file is read again on next use.
  static void Reload();
};

}  // namespace platform
