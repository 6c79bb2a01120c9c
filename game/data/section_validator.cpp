/*
 * Checks level sections in two stages and gathers every problem as text instead of stopping at the
 * first. ValidateContent reads the files, reports those it cannot use and passes the rest to
 * Validate. Validate checks each record alone, then the set as a whole: required ids, the number
 * of sections per theme and difficulty, and the length of the roads a new player can get. The id
 * patterns at the top decide which rules apply to a record.
 */
#include "game/data/section_validator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "game/data/orders.h"
#include "platform/assets/resources.h"

namespace game {
namespace {

using Difficulty = LevelInfo::Difficulty;

bool IsTheme(char c) { return c == 'c' || c == 'g' || c == 'w'; }
bool IsEnd(const std::string& id) { return id.size() == 2 && IsTheme(id[0]) && id[1] == 'e'; }
// Matches ids such as "c2w": a theme, the digit 2 and another theme letter.
bool IsTransition(const std::string& id) {
  return id.size() == 3 && IsTheme(id[0]) && id[1] == '2' && IsTheme(id[2]);
}
// Needs at least one digit after the theme letter, so "c12" passes while "c" and "c2w" do not.
bool IsNumbered(const std::string& id) {
  if (id.size() < 2 || !IsTheme(id[0])) return false;
  for (size_t i = 1; i < id.size(); ++i)
    if (id[i] < '0' || id[i] > '9') return false;
  return true;
}

}  // namespace

// Skips ids already in the list, so a missing section used by several roads is reported once.
std::vector<std::string> SectionValidator::RequiredIds() {
  std::vector<std::string> ids = {"s0", "ce", "ge", "we", "c2w", "w2c", "g2w", "w2g"};
  auto add = [&](const Orders::Layout& l) {
    for (auto& id : l)
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  for (auto& l : Orders::presetLayouts()) add(l);
  add(Orders::TutorialLayout());
  add({"c3", "ce"});  // the tutorial's test ride
  return ids;
}

std::vector<std::string> SectionValidator::Validate(const std::vector<LevelInfo>& infos) {
  std::vector<std::string> problems;
  std::map<std::string, const LevelInfo*> byId;
  for (const auto& info : infos) {
    // emplace keeps the first record when an id repeats, so the later road lengths use that one.
    // The map points into `infos`, which must stay unchanged while it is in use.
    if (!byId.emplace(info.id, &info).second) problems.push_back("duplicate id \"" + info.id + "\"");
    // NaN is not <= 0, so the comparison alone would let it through.
    if (!std::isfinite(info.distance) || info.distance <= 0.0f)
      problems.push_back("\"" + info.id + "\": distance must be positive, is " +
                         std::to_string(info.distance));
    if (LevelInfo::DifficultyName(info.difficulty) == std::string("unknown"))
      problems.push_back("\"" + info.id + "\": unknown difficulty " +
                         std::to_string(static_cast<int>(info.difficulty)));
    // "s0" fits none of the id patterns; it leaves here after its distance and difficulty have
    // been checked.
    if (info.id == "s0") continue;
    if (!IsEnd(info.id) && !IsTransition(info.id) && !IsNumbered(info.id)) {
      problems.push_back("\"" + info.id +
                         "\": an id is a theme letter (c, g, w) and a number, \"e\" or \"2\" and a theme");
    } else if ((IsEnd(info.id) || IsTransition(info.id)) && info.difficulty != Difficulty::none) {
      // They share the theme letter, so any other difficulty would let the road builder draw
      // an end or a transition as an ordinary section.
      problems.push_back("\"" + info.id + "\": end and transition sections must have difficulty none");
    }
  }
  for (const auto& id : RequiredIds())
    if (!byId.count(id)) problems.push_back("missing required section \"" + id + "\"");

  struct Need {
    Difficulty d;
    int min;
  };
  const Need needs[] = {{Difficulty::easy, kMinEasy},
                        {Difficulty::medium, kMinMedium},
                        {Difficulty::hard, kMinHard},
                        {Difficulty::noFail, kMinNoFail}};
  for (char theme : {'c', 'g', 'w'}) {
    for (const auto& need : needs) {
      // Only numbered ids count towards the minimum, so ends and transitions cannot fill a gap.
      int n = 0;
      for (const auto& info : infos)
        if (IsNumbered(info.id) && info.id[0] == theme && info.difficulty == need.d) ++n;
      if (n < need.min)
        problems.push_back(std::string("theme '") + theme + "' has " + std::to_string(n) + " " +
                           LevelInfo::DifficultyName(need.d) + " sections, needs at least " +
                           std::to_string(need.min));
    }
  }

  // Order distance as the game computes it: "s0" plus the road, minus 15.
  auto roadDistance = [&](const Orders::Layout& layout, float* out) {
    // A road with a missing section gives false and is skipped below. All the ids used here are in
    // RequiredIds(), so the gap has already been reported.
    auto s0 = byId.find("s0");
    if (s0 == byId.end()) return false;
    float d = s0->second->distance;
    for (auto& id : layout) {
      auto it = byId.find(id);
      if (it == byId.end()) return false;
      d += it->second->distance;
    }
    *out = d - 15.0f;
    return true;
  };
  std::vector<Orders::Layout> newPlayerRoads(Orders::presetLayouts().begin(),
                                             Orders::presetLayouts().end());
  newPlayerRoads.push_back(Orders::TutorialLayout());
  newPlayerRoads.push_back({"c3", "ce"});
  for (const auto& road : newPlayerRoads) {
    float d = 0;
    // Exactly 90 is allowed: sections adding up to 105 pass, since 105 - 15 = 90.
    if (roadDistance(road, &d) && d > kNewPlayerRange)
      problems.push_back("road \"" + road.front() + "\", \"" + road.back() + "\" is " +
                         std::to_string(d) + " long, beyond a new player's range of 90");
  }
  return problems;
}

SectionValidator::Report SectionValidator::ValidateContent() {
  Report report;
  std::vector<LevelInfo> infos;
  for (const auto& path : platform::Resources::List("sections", ".json")) {
    // Loading and converting share this text, so the report carries the reason from whichever step
    // failed.
    std::string error;
    auto j = platform::Resources::LoadJson(path, &error);
    std::optional<LevelInfo> info;
    if (j) info = LevelInfo::FromJson(*j, &error);
    if (!info) {
      report.problems.push_back(path + ": " + error);
      // An unreadable file is left out of the set, so a required id in it is also reported as
      // missing.
      continue;
    }
    // Section templates are found by id, so a file must carry its own id as its name.
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem != info->id)
      report.problems.push_back(path + ": id \"" + info->id + "\" differs from the file name");
    infos.push_back(std::move(*info));
  }
  report.sectionCount = infos.size();
  // Runs after the loop because duplicates, minimum counts and roads can only be judged on the
  // full set.
  auto more = Validate(infos);
  report.problems.insert(report.problems.end(), more.begin(), more.end());
  return report;
}

}  // namespace game
