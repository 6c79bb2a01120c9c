/*
 * Reads section records from JSON into one process-wide table and answers look-ups from it. The
 * first call of levelInfos runs LoadFromContent, which passes each file through FromJson;
 * GetLevelInfo and GetRandomPiece then search the result. Both return references into the table,
 * so Reload or SetLevelInfos leaves earlier references dangling.
 */
#include "game/data/level_info.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/assets/bounded_json.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"

namespace game {
namespace {

// The flag, not an empty list, tells whether loading has happened, so content without a valid
// section is not read again on every call.
struct Table {
  bool loaded = false;
  std::vector<LevelInfo> infos;
};

Table& T() {
  static Table t;
  return t;
}

constexpr std::pair<LevelInfo::Difficulty, const char*> kNames[] = {
    {LevelInfo::Difficulty::easy, "easy"},     {LevelInfo::Difficulty::medium, "medium"},
    {LevelInfo::Difficulty::hard, "hard"},     {LevelInfo::Difficulty::none, "none"},
    {LevelInfo::Difficulty::noFail, "noFail"},
};

}  // namespace

std::optional<LevelInfo::Difficulty> LevelInfo::ParseDifficulty(std::string_view name) {
  for (auto& [d, n] : kNames)
    if (name == n) return d;
  return std::nullopt;
}

const char* LevelInfo::DifficultyName(Difficulty difficulty) {
  for (auto& [d, n] : kNames)
    if (d == difficulty) return n;
  return "unknown";
}

std::optional<LevelInfo> LevelInfo::FromJson(const nlohmann::json& j, std::string* error) {
  // Each check returns through here, so only the first problem of a record is reported. A null
  // error pointer is allowed.
  auto fail = [&](const std::string& why) -> std::optional<LevelInfo> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("not a JSON object");
  LevelInfo info;
  auto id = j.find("id");
  if (id == j.end() || !id->is_string() || id->get<std::string>().empty())
    return fail("\"id\" must be a non-empty string");
  info.id = id->get<std::string>();
  auto diff = j.find("difficulty");
  if (diff == j.end() || !diff->is_string()) return fail("\"difficulty\" must be a string");
  auto d = ParseDifficulty(diff->get<std::string>());
  if (!d)
    return fail("unknown difficulty \"" + diff->get<std::string>() +
                "\" (easy, medium, hard, none or noFail)");
  info.difficulty = *d;
  // The conversion has to come before the range test: || stops at a failed ToFloat, where the
  // field could still hold its default of 50 and pass. Both limits are allowed, so 10000 passes
  // and 10001 fails.
  auto dist = j.find("distance");
  // Bounded like the section's coordinates (a distance is the road's extent in x).
  if (dist == j.end() || !platform::BoundedJson::ToFloat(*dist, &info.distance) || std::fabs(info.distance) > kMaxDistance)
    return fail("\"distance\" must be a number from -" + std::to_string(static_cast<int>(kMaxDistance)) + " to " +
                std::to_string(static_cast<int>(kMaxDistance)));
  return info;
}

std::vector<LevelInfo> LevelInfo::LoadFromContent(std::vector<std::string>* problems) {
  struct Read {
    std::optional<LevelInfo> info;
    std::string error;
  };
  const std::vector<std::string> paths = platform::Resources::List("sections", ".json");
  // Sized in advance so that each thread writes only to its own elements and the vector never
  // reallocates while they run.
  std::vector<Read> read(paths.size());
  // Thread k takes every step-th file from k on: with 3 threads, thread 1 reads files 1, 4, 7 and
  // so on. No index is shared, so no lock is needed.
  auto readEvery = [&](size_t first, size_t step) {
    for (size_t i = first; i < paths.size(); i += step) {
      auto j = platform::Resources::LoadJson(paths[i], &read[i].error);
      if (j) read[i].info = FromJson(*j, &read[i].error);
    }
  };
  // Parsing every section file is most of a ride's start-up checks (the records sit at the
  // top of files that are mostly road): a few threads share the files, and the records and
  // problems are kept in file order, as one thread would give them.
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  // Adds a thread per 8 files at most. With 20 files on 8 cores the clamp gives 4 and 20 / 8 gives
  // 2, so two threads run; below 16 files the caller works alone. The clamp's lower limit covers
  // hardware_concurrency() returning 0.
  threads = std::min(threads, std::max<size_t>(1, paths.size() / 8));
  std::vector<std::future<void>> helpers;
  for (size_t k = 1; k < threads; ++k) helpers.push_back(std::async(std::launch::async, readEvery, k, threads));
  readEvery(0, threads);
  // Waits for every helper before the results are read, and rethrows an exception from a helper
  // here.
  for (auto& h : helpers) h.get();

  std::vector<LevelInfo> out;
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!read[i].info) {
      if (problems) problems->push_back(paths[i] + ": " + read[i].error);
      continue;
    }
    out.push_back(std::move(*read[i].info));
  }
  return out;
}

const std::vector<LevelInfo>& LevelInfo::levelInfos() {
  auto& t = T();
  if (!t.loaded) {
    t.loaded = true;
    std::vector<std::string> problems;
    t.infos = LoadFromContent(&problems);
    for (auto& p : problems) platform::Debug::LogError("Error - level section skipped: " + p);
  }
  return t.infos;
}

void LevelInfo::Reload() {
  T().loaded = false;
  T().infos.clear();
}

void LevelInfo::SetLevelInfos(std::vector<LevelInfo> infos) {
  T().loaded = true;
  T().infos = std::move(infos);
}

const LevelInfo& LevelInfo::GetLevelInfo(const std::string& id) {
  // If two records share an id, the one loaded first wins.
  for (const auto& info : levelInfos())
    if (info.id == id) return info;
  platform::Debug::LogError("Error - couldn't find level info with id " + id);
  throw std::out_of_range("no level section with id " + id);
}

const LevelInfo& LevelInfo::GetRandomPiece(Difficulty difficulty, char prefix, bool noFailsAllowed) {
  std::vector<const LevelInfo*> candidates;
  for (const auto& info : levelInfos()) {
    if (info.id.empty() || info.id[0] != prefix) continue;
    // noFail sections join the draw only when easy is asked for; a medium or hard request never
    // gets one.
    if (info.difficulty == difficulty ||
        (difficulty == Difficulty::easy && noFailsAllowed && info.difficulty == Difficulty::noFail))
      candidates.push_back(&info);
  }
  // The section content guarantees candidates (the validator checks it); say so plainly if not.
  if (candidates.empty())
    throw std::runtime_error(std::string("no level section of theme '") + prefix +
                             "' with difficulty " + DifficultyName(difficulty));
  return *candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace game
