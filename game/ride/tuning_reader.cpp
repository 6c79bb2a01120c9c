#include "game/ride/tuning_reader.h"

#include <cmath>

#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace game {
namespace {

const nlohmann::json& EmptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool Floats(const nlohmann::json& v, size_t minCount, size_t maxCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (const auto& e : v)
    if (!Finite(e)) return false;
  return true;
}

}  // namespace

TuningReader::TuningReader(const nlohmann::json& j, std::vector<std::string>* problems, std::string path)
    : j_(j.is_object() ? j : EmptyObject()), problems_(problems), path_(std::move(path)) {
  if (!j.is_object() && problems_) problems_->push_back((path_.empty() ? "the file" : path_) + " is not a JSON object");
}

const nlohmann::json* TuningReader::Find(const char* key) const {
  auto it = j_.find(key);
  return it == j_.end() ? nullptr : &*it;
}

void TuningReader::Problem(const char* key, const std::string& what) const {
  if (problems_) problems_->push_back("\"" + path_ + key + "\" " + what);
}

void TuningReader::Get(const char* key, float& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (Finite(*v)) out = v->get<float>();
  else Problem(key, "is not a number: " + v->dump());
}

void TuningReader::Get(const char* key, int& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_number_integer()) out = v->get<int>();
  else Problem(key, "is not a whole number: " + v->dump());
}

void TuningReader::Get(const char* key, bool& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_boolean()) out = v->get<bool>();
  else Problem(key, "is not true or false: " + v->dump());
}

void TuningReader::Get(const char* key, glm::vec2& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (Floats(*v, 2, 2)) out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
  else Problem(key, "is not [x, y]: " + v->dump());
}

void TuningReader::Get(const char* key, glm::vec3& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (Floats(*v, 3, 3)) out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  else Problem(key, "is not [x, y, z]: " + v->dump());
}

void TuningReader::Get(const char* key, glm::vec4& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (Floats(*v, 3, 4))
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
  else Problem(key, "is not a colour [r, g, b(, a)]: " + v->dump());
}

void TuningReader::Get(const char* key, std::vector<glm::vec2>& out) const {
  const auto* v = Find(key);
  if (!v) return;
  std::vector<glm::vec2> points;
  bool ok = v->is_array();
  if (ok)
    for (const auto& p : *v) {
      if (!Floats(p, 2, 2)) {
        ok = false;
        break;
      }
      points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  if (ok) out = std::move(points);
  else Problem(key, "is not a list of [x, y] points: " + v->dump());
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
  else Problem(key, "is not a list of names: " + v->dump());
}

void TuningReader::Get(const char* key, std::string& out) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_string()) out = v->get<std::string>();
  else Problem(key, "is not a name: " + v->dump());
}

TuningReader TuningReader::Child(const char* key) const {
  const auto* v = Find(key);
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
