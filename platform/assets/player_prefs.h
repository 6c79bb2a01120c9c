#pragma once
// The persistent key-value store: string values under keys, kept in one file,
// prefs.json in the save directory, as a JSON object from keys to strings.
//
// Nothing touches the disk until the store is first read (lazily) or Save() is called.
// Save() writes a temporary file, flushes it, keeps the previous file as prefs.json.bak
// and renames the new one into place. A file that cannot be parsed is moved aside to
// prefs.json.unreadable-<time> (never overwritten) and the store starts empty.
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
