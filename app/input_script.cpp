/*
 * Reads a JSON timeline of pointer and key events and plays it back against unscaled time. Load
 * fetches the text, and Parse checks it and fills events_ in time order. Install then hooks Feed
 * into the frame, where next_ moves forward through the list and each event that is due goes to
 * Input or Keyboard. The hook holds a pointer to this object, which must stay alive and in place
 * while frames run.
 */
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
  // The old script is dropped before the new text is checked, and events are added one by one.
  // After a failure the list may hold the events before the bad one, still unsorted, so callers
  // must go by the return value.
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
    else if (type == "keydown") ev.type = ScriptEvent::KeyDown;
    else if (type == "keyup") ev.type = ScriptEvent::KeyUp;
    else {
      error = where + " has unknown type \"" + type + "\" (down, up, tap, move, key, keydown, keyup)";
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
    const bool keyEvent = ev.type == ScriptEvent::Key || ev.type == ScriptEvent::KeyDown || ev.type == ScriptEvent::KeyUp;
    if (e.contains("key")) {
      const auto& k = e["key"];
      // A key on a pointer event, a value that is not text and a name that FromName maps to None
      // all end as None, so one test refuses them together.
      ev.named = keyEvent && k.is_string() ? platform::Keyboard::FromName(k.get<std::string>()) : platform::Key::None;
      if (ev.named == platform::Key::None) {
        error = where + " has a bad \"key\" (a key event names a letter, a digit or a key such as \"space\")";
        return false;
      }
      const std::string name = k.get<std::string>();
      // "T" is stored as 't', while a longer name such as "space" leaves key at 0. The cast
      // matters because tolower is undefined for negative char values.
      if (name.size() == 1) ev.key = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    } else if (ev.type != ScriptEvent::Key && keyEvent) {
      error = where + " needs a \"key\" to hold or let go";
      return false;
    }
    events_.push_back(ev);
  }
  // Feed stops at the first event that is not yet due, so the list must be in time order. The
  // stable sort keeps a "down" written before an "up" at the same t in that order.
  std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.t < b.t; });
  return true;
}

void InputScript::Install() {
  platform::Engine::AddHook(platform::Engine::Hook::PreFrame, [this] { Feed(); });
}

void InputScript::Feed() {
  using platform::Input;
  double now = platform::Time::unscaledTime();
  // One frame feeds everything overdue: with frames at 0.4 and 0.6, events at 0.45 and 0.5 both go
  // out at 0.6. The 1e-9 absorbs rounding in the clock, which could otherwise delay an event by a
  // frame.
  while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    if (e.hasPos) last_ = e.pos;
    // The screen size is read for each event, so a resize is followed. At 540 by 960, (0.5, 0.2)
    // becomes (270, 192).
    glm::vec2 px(last_.x * platform::Screen::width(), last_.y * platform::Screen::height());
    switch (e.type) {
      case ScriptEvent::Down: Input::FeedPointerDown(px); break;
      case ScriptEvent::Up: Input::FeedPointerUp(px); break;
      case ScriptEvent::Tap:
        Input::FeedPointerDown(px);
        Input::FeedPointerUp(px);
        break;
      case ScriptEvent::Move: Input::FeedPointerMove(px); break;
      case ScriptEvent::Key:
        // A keystroke between two frames still reads as one press and one release.
        Input::FeedKeyDown(e.key);
        platform::Keyboard::FeedKeyDown(e.named);
        platform::Keyboard::FeedKeyUp(e.named);
        break;
      case ScriptEvent::KeyDown:
        if (e.key) Input::FeedKeyDown(e.key);
        platform::Keyboard::FeedKeyDown(e.named);
        break;
      case ScriptEvent::KeyUp: platform::Keyboard::FeedKeyUp(e.named); break;
    }
  }
}

}  // namespace app
