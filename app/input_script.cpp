#include "app/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/bounded_json.h"
#include "platform/assets/safe_file.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/quoted.h"
#include "platform/core/time.h"

namespace app {

bool InputScript::Load(const std::string& path, std::string& error) {
  std::string text, why;
  if (platform::SafeFile::Read(path, platform::SafeFile::kMaxReadBytes, &text, &why) !=
      platform::SafeFile::ReadStatus::ok) {
    error = "cannot read input script " + platform::Quoted(path) + ": " + why;
    return false;
  }
  return Parse(text, platform::Quoted(path), error);
}

bool InputScript::Parse(const std::string& text, const std::string& path, std::string& error) {
  events_.clear();
  next_ = 0;
  nlohmann::json j;
  try {
    j = platform::BoundedJson::Parse(text);
  } catch (const std::exception& e) {
    error = "input script " + path + " is not valid JSON: " + e.what();
    return false;
  }
  const nlohmann::json* list = j.is_array() ? &j : (j.is_object() && j.contains("events") ? &j["events"] : nullptr);
  if (!list || !list->is_array()) {
    error = "input script " + path + " needs an \"events\" array";
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& e = (*list)[i];
    std::string where = "input script " + path + " event " + std::to_string(i);
    if (!e.is_object() || !e.contains("t") || !e["t"].is_number() || !e.contains("type") || !e["type"].is_string()) {
      error = where + " needs a number \"t\" and a text \"type\"";
      return false;
    }
    ScriptEvent ev;
    ev.t = e["t"].get<double>();
    if (!std::isfinite(ev.t)) {
      error = where + " needs a finite \"t\"";
      return false;
    }
    std::string type = e["type"];
    if (type == "down") ev.type = ScriptEvent::Down;
    else if (type == "up") ev.type = ScriptEvent::Up;
    else if (type == "tap") ev.type = ScriptEvent::Tap;
    else if (type == "move") ev.type = ScriptEvent::Move;
    else if (type == "key") ev.type = ScriptEvent::Key;
    else {
      error = where + " has unknown type \"" + type + "\" (down, up, tap, move, key)";
      return false;
    }
    if (e.contains("x") || e.contains("y")) {
      if (!platform::BoundedJson::ToFloat(e.value("x", nlohmann::json()), &ev.pos.x) ||
          !platform::BoundedJson::ToFloat(e.value("y", nlohmann::json()), &ev.pos.y)) {
        error = where + " needs both \"x\" and \"y\" as numbers";
        return false;
      }
      ev.hasPos = true;
    }
    if (e.contains("key")) {
      const auto& k = e["key"];
      if (ev.type != ScriptEvent::Key || !k.is_string() || k.get<std::string>().size() != 1 ||
          !std::isalnum(static_cast<unsigned char>(k.get<std::string>()[0]))) {
        error = where + " has a bad \"key\" (a \"key\" event takes one letter or digit)";
        return false;
      }
      ev.key = k.get<std::string>()[0];
    }
    events_.push_back(ev);
  }
  std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.t < b.t; });
  return true;
}

void InputScript::Install() {
  platform::Engine::AddHook(platform::Engine::Hook::PreFrame, [this] { Feed(); });
}

void InputScript::Feed() {
  using platform::Input;
  double now = platform::Time::unscaledTime();
  while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    if (e.hasPos) last_ = e.pos;
    glm::vec2 px(last_.x * platform::Screen::width(), last_.y * platform::Screen::height());
    switch (e.type) {
      case ScriptEvent::Down: Input::FeedPointerDown(px); break;
      case ScriptEvent::Up: Input::FeedPointerUp(px); break;
      case ScriptEvent::Tap:
        Input::FeedPointerDown(px);
        Input::FeedPointerUp(px);
        break;
      case ScriptEvent::Move: Input::FeedPointerMove(px); break;
      case ScriptEvent::Key: Input::FeedKeyDown(e.key); break;
    }
  }
}

}  // namespace app
