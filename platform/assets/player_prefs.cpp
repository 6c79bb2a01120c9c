/*
 * Keeps string preferences in one process-wide map that is filled from disk on first use and
 * written back when Save is called. The accessors go through EnsureLoaded, which clears what an
 * interrupted save left, reads the file and moves it aside if it is unreadable; PeekString does
 * without that step. Save turns the map into JSON text, writes a temporary file, keeps the old
 * file as the backup and then renames the new one into place. The shared state is used without a
 * lock, so calls have to come from one thread at a time.
 */
#include "platform/assets/player_prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/bounded_json.h"
#include "platform/assets/safe_file.h"
#include "platform/core/debug.h"
#include "platform/core/quoted.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// State of the store for the whole process. The three Reported flags keep a lasting trouble from
// being logged on each save; Reload resets them, and a backup that succeeds resets
// backupFailureReported too.
struct Store {
  // Taken from the environment when S() first runs. DefaultDirectory must not call S() itself,
  // because the static would then be entered again while it is being built.
  fs::path dir = PlayerPrefs::DefaultDirectory();
  bool loaded = false;
  // The file could be neither read nor moved aside: saving would destroy it.
  bool blocked = false;
  bool backupFailureReported = false;
  bool backupMovedReported = false;
  bool syncFailureReported = false;
  std::map<std::string, std::string> values;
};

Store& S() {
  static Store s;
  return s;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Whether anything at all is at p (a dangling symlink counts).
bool Occupied(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Does not follow links: a symlink to a directory counts as no directory, since unlink and rename
// act on the link itself.
bool IsDirectory(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Shown(const fs::path& p) { return EscapeControlCharacters(p.string()); }

// A free name beside the file for a copy kept aside: prefs.json.<tag>-<time>[-n].
fs::path AsidePath(const fs::path& file, const std::string& tag) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  const std::string base = "." + tag + "-" + std::to_string(stamp);
  fs::path aside = WithSuffix(file, base);
  for (int n = 1; Occupied(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
  return aside;
}

void MoveAside(const fs::path& file, const std::string& why) {
  fs::path aside = AsidePath(file, "unreadable");
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    // Stays set until Reload, and Save refuses while it is.
    S().blocked = true;
    Debug::LogError("Error - PlayerPrefs: " + Shown(file) + " is unreadable (" + why +
                    ") and could not be moved aside (" + std::strerror(errno) +
                    "); starting empty, and the file will not be saved over");
  } else {
    Debug::LogError("Error - PlayerPrefs: " + Shown(file) + " is unreadable (" + why + "); kept as " +
                    Shown(aside) + ", starting empty");
  }
}

// A save killed before its rename leaves its temporary files; the store itself is whole.
void RemoveStaleTemporaries(const fs::path& file) {
  for (const char* suffix : {".tmp", ".bak.tmp"}) {
    fs::path tmp = WithSuffix(file, suffix);
    if (!Occupied(tmp) || IsDirectory(tmp)) continue;
    if (::unlink(tmp.c_str()) == 0)
      Debug::Log("PlayerPrefs: removed " + Shown(tmp) + ", left by an interrupted save");
  }
}

enum class ReadResult { empty, read, unreadable };

// Reads the store's file into values; *why says why it is unreadable.
ReadResult ReadStore(const fs::path& file, std::map<std::string, std::string>& values,
                     std::vector<std::string>* duplicates, std::string* why) {
  std::string text;
  switch (SafeFile::Read(file, SafeFile::kMaxReadBytes, &text, why)) {
    // No file is the ordinary first start, so nothing is logged or moved. A file of zero bytes is
    // different: it fails to parse and counts as unreadable.
    case SafeFile::ReadStatus::missing: return ReadResult::empty;
    case SafeFile::ReadStatus::ok: break;
    default: return ReadResult::unreadable;
  }
  try {
    auto j = BoundedJson::Parse(text, BoundedJson::kMaxDepth, duplicates);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [k, v] : j.items()) {
      // A hand-written 3 is held as the text 3, and the next Save writes it as a string.
      if (v.is_string()) values[k] = v.get<std::string>();
      else values[k] = v.dump();  // tolerate hand edits: keep the text of the value
    }
  } catch (const std::exception& e) {
    // EnsureLoaded goes on with this map as the store, so an exception partway through must not
    // leave some of the keys in it.
    values.clear();
    *why = e.what();
    return ReadResult::unreadable;
  }
  return ReadResult::read;
}

void EnsureLoaded() {
  auto& s = S();
  if (s.loaded) return;
  // Set before the read, so a failed load is not tried again on the next access; the store stays
  // empty until keys are set or Reload is called.
  s.loaded = true;
  s.values.clear();
  fs::path file = PlayerPrefs::FilePath();
  RemoveStaleTemporaries(file);
  std::vector<std::string> duplicates;
  std::string why;
  if (ReadStore(file, s.values, &duplicates, &why) == ReadResult::unreadable) {
    MoveAside(file, why);
    return;
  }
  if (!duplicates.empty()) {
    std::string names;
    for (size_t i = 0; i < duplicates.size() && i < 5; ++i) names += (i ? ", " : "") + Quoted(duplicates[i]);
    if (duplicates.size() > 5) names += " and " + std::to_string(duplicates.size() - 5) + " more";
    // The values passed over are kept with the file as it was: a hard link outlives the saves
    // that replace prefs.json (and its backup after them); a copy where links cannot be made.
    fs::path aside = AsidePath(file, "duplicates");
    std::string kept = "the file as it was is kept as " + Shown(aside);
    if (::link(file.c_str(), aside.c_str()) != 0) {
      std::string text, failure;
      if (SafeFile::Read(file, SafeFile::kMaxReadBytes, &text, &failure) != SafeFile::ReadStatus::ok ||
          !SafeFile::WriteNew(aside, text, &failure))
        kept = "the file as it was could not be kept aside (" + failure + ")";
    }
    Debug::LogError("Error - PlayerPrefs: " + Shown(file) + " holds " + names +
                    " more than once; the last value of each is used, and " + kept);
  }
}

// JSON text of a string; bytes that are not UTF-8 become U+FFFD (reported) rather than
// failing the whole save.
std::string JsonString(const std::string& s, const std::string& key) {
  nlohmann::json j(s);
  try {
    // By default dump throws on invalid UTF-8, so the replacing form below runs for damaged
    // strings alone and valid text is saved unchanged.
    return j.dump();
  } catch (const nlohmann::json::exception&) {
    Debug::LogError("Error - PlayerPrefs: the value of " + Quoted(key) +
                    " is not UTF-8 text; its invalid bytes are saved as U+FFFD");
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// The store as the text of one JSON object, keys sorted; linear in the number of keys.
std::string StoreText(const std::map<std::string, std::string>& values) {
  // A key a with the value 1 gives an opening brace, an indented line "a": "1" and a closing
  // brace; an empty map gives {} and a newline. Keys go through JsonString too, so quotes and
  // control characters in them are escaped.
  std::string out = "{";
  bool first = true;
  for (const auto& [k, v] : values) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += JsonString(k, k);
    out += ": ";
    out += JsonString(v, k);
  }
  out += values.empty() ? "}\n" : "\n}\n";
  return out;
}

void ReportBackupFailure(const std::string& what) {
  auto& s = S();
  if (s.backupFailureReported) return;
  s.backupFailureReported = true;
  Debug::LogError("Error - PlayerPrefs: " + what + "; saving goes on without a backup (said once)");
}

// Keeps the current file as the backup without ever leaving a torn one: a hard link (or a
// copy) under a temporary name, renamed into place.
void KeepBackup(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // nothing to keep yet
  fs::path bak = WithSuffix(file, ".bak");
  // A file cannot be renamed over a directory, so the backup moves to prefs.json.backup when
  // prefs.json.bak is one.
  if (Occupied(bak) && IsDirectory(bak)) {
    fs::path alternative = WithSuffix(file, ".backup");
    if (Occupied(alternative) && IsDirectory(alternative))
      return ReportBackupFailure(Shown(bak) + " and " + Shown(alternative) + " are directories");
    if (!S().backupMovedReported)
      Debug::LogError("Error - PlayerPrefs: " + Shown(bak) + " is a directory, so the previous file is kept as " +
                      Shown(alternative) + " instead (said once)");
    S().backupMovedReported = true;
    bak = alternative;
  }
  fs::path tmp = WithSuffix(file, ".bak.tmp");
  ::unlink(tmp.c_str());
  // Linking copies no data: the backup name refers to the old file, which therefore survives when
  // Save renames the new one over prefs.json.
  if (::link(file.c_str(), tmp.c_str()) != 0) {
    // File systems without hard links: copy.
    std::string text, why;
    if (SafeFile::Read(file, SafeFile::kMaxReadBytes, &text, &why) != SafeFile::ReadStatus::ok)
      return ReportBackupFailure("cannot read " + Shown(file) + " for its backup (" + why + ")");
    if (!SafeFile::WriteNew(tmp, text, &why))
      return ReportBackupFailure("cannot write the backup " + Shown(tmp) + " (" + why + ")");
  }
  if (::rename(tmp.c_str(), bak.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return ReportBackupFailure("cannot keep the backup " + Shown(bak) + " (" + why + ")");
  }
  S().backupFailureReported = false;
}

}  // namespace

fs::path PlayerPrefs::DefaultDirectory() {
  // A variable that is set but empty counts as unset; with neither one usable, the store goes in
  // save under the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pizza";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "pizza";
  return fs::current_path() / "save";
}

void PlayerPrefs::SetDirectory(const fs::path& dir) {
  S().dir = dir;
  Reload();
}

fs::path PlayerPrefs::Directory() { return S().dir; }
fs::path PlayerPrefs::FilePath() { return S().dir / "prefs.json"; }

void PlayerPrefs::Reload() {
  auto& s = S();
  s.loaded = false;
  s.blocked = false;
  s.backupFailureReported = false;
  s.backupMovedReported = false;
  s.syncFailureReported = false;
  s.values.clear();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  return TryGetString(key).value_or(fallback);
}

std::optional<std::string> PlayerPrefs::TryGetString(const std::string& key) {
  EnsureLoaded();
  auto& v = S().values;
  if (auto it = v.find(key); it != v.end()) return it->second;
  return std::nullopt;
}

std::optional<std::string> PlayerPrefs::PeekString(const std::string& key) {
  std::map<std::string, std::string> values;
  // A loaded store answers from memory, unsaved changes included; otherwise the file is read into
  // the local map and the store stays unloaded.
  const std::map<std::string, std::string>* from = &S().values;
  if (!S().loaded) {
    std::string why;
    if (ReadStore(FilePath(), values, nullptr, &why) != ReadResult::read) return std::nullopt;
    from = &values;
  }
  if (auto it = from->find(key); it != from->end()) return it->second;
  return std::nullopt;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  S().values[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureLoaded();
  return S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureLoaded();
  S().values.erase(key);
}

void PlayerPrefs::DeleteAll() {
  // Loading first matters even though the values are thrown away: otherwise the next access would
  // read the old file back in and undo the deletion.
  EnsureLoaded();
  S().values.clear();
}

bool PlayerPrefs::Save() {
  // Without this, a Save with no earlier access would replace the file with an empty store.
  EnsureLoaded();
  auto& s = S();
  fs::path file = FilePath();
  if (s.blocked) {
    Debug::LogError("Error - PlayerPrefs: not saving: " + Shown(file) +
                    " could not be read or moved aside, and saving would replace it");
    return false;
  }
  std::string text = StoreText(s.values);
  // Never write what the next start could not read back.
  if (text.size() > SafeFile::kMaxReadBytes) {
    Debug::LogError("Error - PlayerPrefs: not saving: the store has grown to " + std::to_string(text.size()) +
                    " bytes, more than the " + std::to_string(SafeFile::kMaxReadBytes) + " a start reads");
    return false;
  }
  std::error_code ec;
  // The result is not checked here, as the write into a directory that could not be made fails and
  // is reported.
  fs::create_directories(s.dir, ec);
  fs::path tmp = WithSuffix(file, ".tmp");
  std::string why;
  if (!SafeFile::WriteNew(tmp, text, &why)) {
    Debug::LogError("Error - PlayerPrefs: cannot write " + Shown(tmp) + ": " + why);
    return false;
  }
  // Comes after the new text is written and synced, so a failed write leaves the file and its
  // backup as they were, and before the rename, so the backup holds the previous contents.
  KeepBackup(file);
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    why = std::strerror(errno);
    ::unlink(tmp.c_str());
    Debug::LogError("Error - PlayerPrefs: cannot replace " + Shown(file) + ": " + why);
    return false;
  }
  // The sync is tried on each save that gets this far; the flag holds back the message alone. Save
  // still returns true, since the new file is already in place.
  if (!SafeFile::SyncDirectory(s.dir, &why) && !s.syncFailureReported) {
    s.syncFailureReported = true;
    Debug::LogError("Error - PlayerPrefs: cannot sync the directory " + Shown(s.dir) + " (" + why +
                    "); the save may not survive a power cut (said once)");
  }
  return true;
}

}  // namespace platform
