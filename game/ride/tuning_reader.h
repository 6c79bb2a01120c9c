#pragma once
// Reads the fields of a tuning file (content/tuning/*.json) into plain values. A field that is
// missing keeps its default; one of the wrong shape or out of range keeps its default too and
// is listed as a problem, so a damaged file still gives a rideable bike and says what was
// wrong. Numbers are checked as the floats they become (1e308 is a finite double but an
// infinite float): every one lies within +-kMaxMagnitude, a ranged field within its range,
// and point lists hold at most kMaxPoints points, so nothing in a file reaches the physics
// engine as a value it would reject.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

class TuningReader {
 public:
  TuningReader(const nlohmann::json& j, std::vector<std::string>* problems, std::string path = "");

  static constexpr float kMaxMagnitude = 10000.0f;
  static constexpr size_t kMaxPoints = 64;
  // Ranges for the physical values of bodies: what the physics engine can take (positive
  // masses and sizes, drags and frictions that do not go negative), kept well inside what a
  // float body can do.
  static constexpr float kMinMass = 0.001f, kMaxMass = 1000.0f;
  static constexpr float kMinSize = 0.01f, kMaxSize = 10.0f;
  static constexpr float kMaxFriction = 100.0f, kMaxDrag = 1000.0f;

  void Get(const char* key, float& out) const;
  void Get(const char* key, float& out, float min, float max) const;
  void Get(const char* key, int& out) const;
  void Get(const char* key, bool& out) const;
  void Get(const char* key, glm::vec2& out) const;
  void Get(const char* key, glm::vec3& out) const;
  void Get(const char* key, glm::vec4& out) const;  // colour: [r, g, b] or [r, g, b, a]
  void Get(const char* key, std::vector<glm::vec2>& out) const;
  void Get(const char* key, std::vector<std::string>& out) const;
  void Get(const char* key, std::string& out) const;
  // A nested object; an absent key reads as an empty object (all defaults).
  TuningReader Child(const char* key) const;

  // The JSON of a content file, or nothing (with one "Error - " line) when it is missing or
  // unreadable. `what` names the file in the message.
  static std::optional<nlohmann::json> LoadFile(const std::string& contentPath);
  // Logs the problems of a file, one "Error - " line each.
  static void Report(const std::string& contentPath, const std::vector<std::string>& problems);

 private:
  const nlohmann::json* Find(const char* key) const;
  void Problem(const char* key, const std::string& what) const;

  const nlohmann::json& j_;
  std::vector<std::string>* problems_;
  std::string path_;
};

}  // namespace game
