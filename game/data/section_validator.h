#pragma once
// Checks the level section records that the order generator draws from: every file readable
// and named after its id, ids unique, difficulties known, distances positive, every id the
// game asks for by name present, enough sections of each theme and difficulty for long random
// roads, and the preset and tutorial roads within a new player's range.
#include <string>
#include <vector>

#include "game/data/level_info.h"

namespace game {

class SectionValidator {
 public:
  struct Report {
    std::vector<std::string> problems;
    size_t sectionCount = 0;
    bool ok() const { return problems.empty(); }
  };

  // Sections the generator draws per theme, at the least.
  static constexpr int kMinEasy = 5, kMinMedium = 4, kMinHard = 4, kMinNoFail = 2;
  // A brand-new player's delivery range.
  static constexpr float kNewPlayerRange = 90.0f;

  // Reads and checks content/sections under the current content root.
  static Report ValidateContent();
  // Checks records already read.
  static std::vector<std::string> Validate(const std::vector<LevelInfo>& infos);
  // Every id the game names in code: start, ends, transitions, presets, tutorial.
  static std::vector<std::string> RequiredIds();
};

}  // namespace game
