/*
 * Turns queued key transitions into three per-frame bit sets that the getters read. The Feed calls
 * only append to a queue or set a flag; BeginFrame then applies them in arrival order, so the
 * getters' answers hold still until the next BeginFrame or Reset. Everything sits in one shared
 * state object without locking, so feeding and reading belong on the same thread.
 */
#include "platform/input/keyboard.h"

#include <bitset>
#include <cctype>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::kCount);

struct KeyboardState {
  std::vector<std::pair<Key, bool>> queue;  // key, down
  std::bitset<kKeys> held, down, up;
  bool releaseAll = false;
  bool used = false;
};

KeyboardState g_keys;

size_t Index(Key k) { return static_cast<size_t>(k); }
// Also the bounds check for the bit sets: whatever passes here indexes below kKeys.
bool Valid(Key k) { return k != Key::None && Index(k) < kKeys; }

}  // namespace

bool Keyboard::GetKey(Key k) { return Valid(k) && g_keys.held[Index(k)]; }
bool Keyboard::GetKeyDown(Key k) { return Valid(k) && g_keys.down[Index(k)]; }
bool Keyboard::GetKeyUp(Key k) { return Valid(k) && g_keys.up[Index(k)]; }
bool Keyboard::anyKeyDown() { return g_keys.down.any(); }
bool Keyboard::used() { return g_keys.used; }

Key Keyboard::FromChar(char c) {
  // tolower is undefined for negative values, which a plain char can hold, hence the inner cast.
  auto u = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
  // The character is the key's value: 'Q' folds to 'q' (113), which is Key::Q.
  if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return static_cast<Key>(u);
  return Key::None;
}

Key Keyboard::FromName(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() == 1) return FromChar(n[0]);
  static const std::pair<const char*, Key> kNames[] = {
      {"space", Key::Space},   {"enter", Key::Enter},   {"return", Key::Enter}, {"escape", Key::Escape},
      {"esc", Key::Escape},    {"tab", Key::Tab},       {"up", Key::Up},        {"down", Key::Down},
      {"left", Key::Left},     {"right", Key::Right},   {"shift", Key::Shift},  {"ctrl", Key::Ctrl},
      {"alt", Key::Alt},       {"backspace", Key::Backspace}, {"delete", Key::Delete}, {"home", Key::Home},
      {"end", Key::End},       {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}};
  for (const auto& [text, key] : kNames)
    if (n == text) return key;
  // At most two digits get this far, so stoi cannot overflow. "f12" gives 12 and so F1 + 11; "f0"
  // and "f13" end as Key::None.
  if (n.size() >= 2 && n[0] == 'f' && n.find_first_not_of("0123456789", 1) == std::string::npos && n.size() <= 3) {
    int f = std::stoi(n.substr(1));
    if (f >= 1 && f <= 12) return static_cast<Key>(Index(Key::F1) + static_cast<size_t>(f - 1));
  }
  return Key::None;
}

void Keyboard::FeedKeyDown(Key k) {
  if (Valid(k)) g_keys.queue.push_back({k, true});
}
void Keyboard::FeedKeyUp(Key k) {
  if (Valid(k)) g_keys.queue.push_back({k, false});
}
void Keyboard::ReleaseAll() { g_keys.releaseAll = true; }

void Keyboard::BeginFrame() {
  KeyboardState& s = g_keys;
  s.down.reset();
  s.up.reset();
  if (s.releaseAll) {
    // A queued release for one of these keys then finds held clear and adds nothing.
    s.up = s.held;
    s.held.reset();
    s.releaseAll = false;
  }
  for (const auto& [key, isDown] : s.queue) {
    size_t i = Index(key);
    if (isDown) {
      if (!s.held[i]) s.down[i] = true;  // a repeat of a held key is no new press
      s.held[i] = true;
      s.used = true;
    } else if (s.held[i]) {
      s.held[i] = false;
      s.up[i] = true;
    }
  }
  s.queue.clear();
}

void Keyboard::Reset() { g_keys = KeyboardState{}; }

}  // namespace platform
