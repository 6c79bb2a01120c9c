#pragma once
// Every kind of prop a section can place, with the fields its builder reads: their kinds,
// ranges and defaults, whether it can end a ride, whether it stands on the road and how much
// room it needs around it. The builders read their fields through it, so content is checked
// the same way when a ride places a section and when the validator reads the files.
//
// A prop in a section file:
//   { "type": "Car", "position": [12, 0, 0], "fields": { "startTime": 0.3, "vehicle": "v4" } }
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/ride/road/section_template.h"

namespace game {

class PropCatalog {
 public:
  struct Field {
    enum class Kind { Number, Integer, Bool, Choice, Size, Vehicle };
    std::string name;
    Kind kind = Kind::Number;
    float min = 0.0f, max = 0.0f;      // Number, Integer, each part of a Size
    nlohmann::json fallback;           // the value when the field is left out
    std::vector<std::string> choices;  // Choice
  };
  struct Type {
    std::string name;
    std::string purpose;            // one line, for the validator's messages and the tools
    std::vector<Field> fields;
    bool hazard = false;            // can end a ride: never in a noFail section
    bool onRoad = true;             // its y is the road's height at its x
    float flatHalfWidth = 0.0f;     // the road must be level within this of its x
    float clearing = 0.0f;          // the scenery keeps this far (x) from it, both ways
    bool pieceOfRoad = false;       // stands in the lane at z = 0
  };

  static const std::vector<Type>& Types();
  static const Type* Find(const std::string& type);

  // The problems of one section's props (known type, fields, ranges, vehicle addresses, no
  // hazard in a noFail section, standing on the road, level where it must be). Each names
  // the section and the prop ("section \"c7\": prop 3 \"Car\" at x 12: ...").
  static std::vector<std::string> Check(const SectionTemplate& section, LevelInfo::Difficulty difficulty);

  // What the whole set of sections must show: every hazard kind on at least kMinRoadsPerHazard
  // roads, and at least kMinPlayablePerTheme playable sections (easy, medium, hard, noFail)
  // in each theme.
  static constexpr int kMinRoadsPerHazard = 3, kMinPlayablePerTheme = 20;
  struct Entry {
    const SectionTemplate* section;
    LevelInfo::Difficulty difficulty;
  };
  static std::vector<std::string> CheckCoverage(const std::vector<Entry>& sections);

  // Half-widths of the clearings the scenery leaves for the section's props, as x ranges.
  static std::vector<std::pair<float, float>> Clearings(const SectionTemplate& section);
};

// Reads one prop's fields against its catalog entry. Every getter throws
// std::invalid_argument naming the field when the content is wrong; unknown fields are
// reported by the constructor.
class PropReader {
 public:
  explicit PropReader(const SectionTemplate::Prop& prop);

  float Number(const std::string& name) const;
  int Integer(const std::string& name) const;
  bool Bool(const std::string& name) const;
  std::string Choice(const std::string& name) const;
  glm::vec2 Size(const std::string& name) const;
  // A vehicle address "v1".."v18" as its id; 0 when the field is left out and has no default.
  int Vehicle(const std::string& name) const;
  const PropCatalog::Type& type() const { return *type_; }

  // The problem with one field's value, or nothing.
  static std::optional<std::string> Problem(const PropCatalog::Field& field, const nlohmann::json& value);

 private:
  const PropCatalog::Field& FieldOf(const std::string& name) const;
  const nlohmann::json& ValueOf(const PropCatalog::Field& f) const;
  const SectionTemplate::Prop& prop_;
  const PropCatalog::Type* type_;
};

}  // namespace game
