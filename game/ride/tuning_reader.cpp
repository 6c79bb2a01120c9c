/*
 * Reads JSON fields one key at a time and writes each to the caller's variable only once the whole
 * value has passed its checks. The caller therefore sets its defaults first, and a rejected field
 * leaves them alone. A lookup that finds no key ends quietly, while a bad value adds a message to
 * a problem list that nested readers share, each prefixing its own dotted path. The list fills as
 * fields are read, so it is complete for logging only after the last read.
 */
#include "game/ride/tuning_reader.h"

#include <cmath>
#include <sstream>

#include "platform/assets/bounded_json.h"

#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// Static because readers hold a reference to their JSON, and this fallback has to outlive them
// all.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// A number that is a float within the magnitude bound.
bool Number(const nlohmann::json& v, float* out) {
  float f;
  if (!platform::BoundedJson::ToFloat(v, &f) || std::fabs(f) > TuningReader::kMaxMagnitude) return false;
  *out = f;
  return true;
}

// An array of minCount to maxCount such numbers.
bool Floats(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
  // The size is checked before anything is written, so out needs room for maxCount floats. A bad
  // element midway leaves the earlier ones already written, which is why callers pass a scratch
  // array.
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i)
    if (!Number(v[i], &out[i])) return false;
  return true;
}

// A value as it is shown in a message: short, on one line.
std::string Shown(const nlohmann::json& v) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw while the message is being built.
  std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return text;
}

std::string Magnitude() { return std::to_string(static_cast<int>(TuningReader::kMaxMagnitude)); }

}  // namespace

// Both branches of the choice are lvalues, so j_ refers to the caller's JSON without a copy, and
// that JSON must outlive this reader and its children.
TuningReader::TuningReader(const nlohmann::json& j, std::vector<std::string>* problems, std::string path)
    : j_(j.is_object() ? j : EmptyObject()), problems_(problems), path_(std::move(path)) {
  if (!j.is_object() && problems_) problems_->push_back((path_.empty() ? "the file" : path_) + " is not a JSON object");
}

const nlohmann::json* TuningReader::Find(const char* key) const {
  auto it = j_.find(key);
  return it == j_.end() ? nullptr : &*it;
}

void TuningReader::Problem(const char* key, const std::string& what) const {
  // With a null list the default is still kept, only silently.
  if (problems_) problems_->push_back("\"" + path_ + key + "\" " + what);
}

void TuningReader::Get(const char* key, float& out) const { Get(key, out, -kMaxMagnitude, kMaxMagnitude); }

void TuningReader::Get(const char* key, float& out, float min, float max) const {
  const auto* v = Find(key);
  if (!v) return;
  float f;
  if (!Number(*v, &f)) return Problem(key, "is not a number from -" + Magnitude() + " to " + Magnitude() + ": " + Shown(*v));
  // Written as a negated test so that a NaN would fail it too.
  if (!(f >= min && f <= max)) {
    std::ostringstream range;
    range << min << " to " << max;
    return Problem(key, "is out of range (" + range.str() + "): " + Shown(*v));
  }
  out = f;
}

void TuningReader::Get(const char* key, int& out) const {
  const auto* v = Find(key);
  if (!v) return;
  // The magnitude is tested as a double before narrowing, so the cast to int cannot overflow. A
  // value written 3.0 is parsed as a float and is refused.
  if (v->is_number_integer() && std::fabs(v->get<double>()) <= kMaxMagnitude) out = static_cast<int>(v->get<long long>());
  else Problem(key, "is not a whole number from -" + Magnitude() + " to " + Magnitude() + ": " + Shown(*v));
}

void TuningReader::Get(const char* key, bool& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_boolean()) out = v->get<bool>();
  else Problem(key, "is not true or false: " + Shown(*v));
}

void TuningReader::Get(const char* key, glm::vec2& out) const {
  const auto* v = Find(key);
  if (!v) return;
  float f[2];
  if (Floats(*v, 2, 2, f)) out = {f[0], f[1]};
  else Problem(key, "is not [x, y] within +-" + Magnitude() + ": " + Shown(*v));
}

void TuningReader::Get(const char* key, glm::vec3& out) const {
  const auto* v = Find(key);
  if (!v) return;
  float f[3];
  if (Floats(*v, 3, 3, f)) out = {f[0], f[1], f[2]};
  else Problem(key, "is not [x, y, z] within +-" + Magnitude() + ": " + Shown(*v));
}

void TuningReader::Get(const char* key, glm::vec4& out) const {
  const auto* v = Find(key);
  if (!v) return;
  // Three numbers fill only the first three slots, so [1, 0, 0] becomes (1, 0, 0, 1), fully
  // opaque.
  float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (Floats(*v, 3, 4, f)) out = {f[0], f[1], f[2], f[3]};
  else Problem(key, "is not a colour [r, g, b(, a)]: " + Shown(*v));
}

void TuningReader::Get(const char* key, std::vector<glm::vec2>& out) const {
  const auto* v = Find(key);
  if (!v) return;
  // Collected aside so that a bad point halfway leaves out whole. An empty array is valid and
  // clears the default list.
  std::vector<glm::vec2> points;
  bool ok = v->is_array() && v->size() <= kMaxPoints;
  if (ok)
    for (const auto& p : *v) {
      float f[2];
      if (!Floats(p, 2, 2, f)) {
        ok = false;
        break;
      }
      points.push_back({f[0], f[1]});
    }
  if (ok) out = std::move(points);
  else Problem(key, "is not a list of at most " + std::to_string(kMaxPoints) + " [x, y] points within +-" + Magnitude() + ": " + Shown(*v));
}

void TuningReader::Get(const char* key, std::vector<std::string>& out) const {
  const auto* v = Find(key);
  if (!v) return;
  std::vector<std::string> names;
  bool ok = v->is_array();
  if (ok)
    for (const auto& s : *v) {
      if (!s.is_string()) {
        ok = false;
        break;
      }
      names.push_back(s.get<std::string>());
    }
  if (ok) out = std::move(names);
  else Problem(key, "is not a list of names: " + Shown(*v));
}

void TuningReader::Get(const char* key, std::string& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_string()) out = v->get<std::string>();
  else Problem(key, "is not a name: " + Shown(*v));
}

TuningReader TuningReader::Child(const char* key) const {
  const auto* v = Find(key);
  // An absent key adds no problem here, whereas a present non-object is reported by the
  // constructor. Reading "b" through Child("a") of a root reader names the field "a.b".
  if (!v) return TuningReader(EmptyObject(), problems_, path_ + key + ".");
  return TuningReader(*v, problems_, path_ + key + ".");
}

std::optional<nlohmann::json> TuningReader::LoadFile(const std::string& contentPath) {
  std::string error;
  auto j = platform::Resources::LoadJson(contentPath, &error);
  if (!j) platform::Debug::LogError("Error - " + contentPath + " could not be read (" + error + "); using the built-in values");
  return j;
}

void TuningReader::Report(const std::string& contentPath, const std::vector<std::string>& problems) {
  for (const auto& p : problems) platform::Debug::LogError("Error - " + contentPath + ": " + p + "; keeping the built-in value");
}

}  // namespace game
