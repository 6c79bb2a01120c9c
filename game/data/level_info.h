#pragma once
// The level section records: which sections exist, how hard and how long each is.
//
// Records are content (content/sections/<id>.json, the record at the top level of the file);
// the table is loaded on first use in the order the resources list them. Ids are one theme
// letter and a suffix: "s0" starts every road, "c7"/"g10"/"w9" are ordinary sections of the
// city, green and waterfront themes, "ce"/"ge"/"we" close a road, and "c2w", "w2c", "g2w",
// "w2g" are the transitions into and out of the waterfront.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelInfo {
 public:
  enum class Difficulty : int {
    easy = 0,
    medium = 1,
    hard = 2,
    none = 3,    // never drawn at random; used by id only
    noFail = 4,  // stands in for easy once a road has a random section
  };

  std::string id;
  Difficulty difficulty = Difficulty::easy;
  float distance = 50.0f;  // level units; the player sees twice this in metres
  // The largest distance a record may hold (the sections' coordinate box).
  static constexpr float kMaxDistance = 10000.0f;

  // The section table, loaded on first use. Files that cannot be read are logged and skipped.
  static const std::vector<LevelInfo>& levelInfos();
  // The record with this id. Logs "Error - couldn't find level info with id <id>" and throws
  // std::out_of_range when there is none.
  static const LevelInfo& GetLevelInfo(const std::string& id);
  // A uniformly chosen section of theme `prefix` and the given difficulty (noFail sections
  // count as easy when noFailsAllowed). Throws std::runtime_error when there is no candidate.
  static const LevelInfo& GetRandomPiece(Difficulty difficulty, char prefix, bool noFailsAllowed);

  // Forget the table; the next use loads it again from the content root.
  static void Reload();
  // Replace the table (tools and tests that work on records of their own).
  static void SetLevelInfos(std::vector<LevelInfo> infos);

  // One record from a section file's JSON; nullopt and a reason in *error when it is not valid.
  static std::optional<LevelInfo> FromJson(const nlohmann::json& j, std::string* error);
  // Every record under content/sections, with one message per file that could not be read.
  static std::vector<LevelInfo> LoadFromContent(std::vector<std::string>* problems);

  static std::optional<Difficulty> ParseDifficulty(std::string_view name);
  static const char* DifficultyName(Difficulty difficulty);
};

}  // namespace game
