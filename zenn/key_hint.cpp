#include "zenn/key_hint.h"

#include <algorithm>
#include <set>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"
#include "zenn/popup_manager.h"

namespace Zenn {
namespace {

using platform::GameObject;
using platform::Ref;

// Above the popups and the focus ring: the line is about them too.
constexpr int kSortingOrder = PopupManager::kSortingOrder + 2;

struct HintState {
  int hook = 0;
  KeyHint::Lines lines;
  std::set<std::string> shown;  // lines already shown this run
  std::string current;
  float since = 0.0f;           // unscaled seconds since the current line came
  Ref<GameObject> root;
  Ref<platform::Image> backing;
  Ref<platform::Text> text;
};
HintState g_hint;

void EnsureView() {
  if (g_hint.root) return;
  GameObject* go = GameObject::Create("Key Hint");
  GameObject::DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<platform::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  GameObject* pill = GameObject::Create("Backing", &go->transform());
  auto* rt = platform::GetRectTransform(pill);
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetPivot({0.5f, 0.5f});
  auto* img = pill->AddComponent<platform::Image>();
  static auto sprite = platform::UiSprites::MakeRoundedRect(24.0f);
  img->sprite = sprite;
  img->type = platform::Image::Type::Sliced;
  img->raycastTarget = false;
  GameObject* label = GameObject::Create("Text", &pill->transform());
  auto* lrt = platform::GetRectTransform(label);
  lrt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  lrt->SetSizeDelta({0.0f, 0.0f});
  auto* t = label->AddComponent<platform::Text>();
  t->alignment = platform::TextAlignment::Center;
  t->wrap = false;
  t->raycastTarget = false;
  g_hint.root = Ref<GameObject>(go);
  g_hint.backing = Ref<platform::Image>(img);
  g_hint.text = Ref<platform::Text>(t);
}

float Alpha(float since) {
  if (since < KeyHint::kFadeInTime) return since / KeyHint::kFadeInTime;
  const float out = since - KeyHint::kFadeInTime - KeyHint::kShowTime;
  if (out <= 0.0f) return 1.0f;
  return std::max(0.0f, 1.0f - out / KeyHint::kFadeOutTime);
}

void Layout(float alpha) {
  platform::Image* img = g_hint.backing.get();
  platform::Text* t = g_hint.text.get();
  if (!img || !t) return;
  const bool on = alpha > 0.0f && !g_hint.current.empty();
  img->SetEnabled(on);
  t->SetEnabled(on);
  if (!on) return;
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  const float unit = std::min(w, h) / 540.0f;
  t->text = g_hint.current;
  t->fontSize = 21.0f * unit;
  // A line wider than the screen (a narrow window, a long controller line) is set smaller
  // rather than running past its pill.
  const float room = w - 76.0f * unit;
  float textWidth = t->GetPreferredSize().x;
  if (textWidth > room && textWidth > 0.0f) {
    t->fontSize *= room / textWidth;
    textWidth = room;
  }
  auto* rt = img->rectTransform();
  // Rises a little as it fades in.
  const float height = 42.0f * unit;
  rt->SetAnchoredPosition({w * 0.5f, (14.0f + 6.0f * alpha) * unit + height * 0.5f});
  rt->SetSizeDelta({textWidth + 36.0f * unit, height});
  img->color = {0.12f, 0.08f, 0.05f, 0.78f * alpha};
  t->color = {1.0f, 0.95f, 0.82f, alpha};
}

}  // namespace

void KeyHint::Install(Lines lines) {
  g_hint.lines = std::move(lines);
  if (!g_hint.hook) g_hint.hook = platform::Engine::AddHook(platform::Engine::Hook::AfterInput, [] { Process(); });
}

void KeyHint::Uninstall() {
  if (g_hint.hook) platform::Engine::RemoveHook(g_hint.hook);
  if (g_hint.root) GameObject::Destroy(g_hint.root.get());
  g_hint = HintState{};
}

bool KeyHint::installed() { return g_hint.hook != 0; }
const std::string& KeyHint::showing() { return g_hint.current; }
float KeyHint::alpha() { return g_hint.current.empty() ? 0.0f : Alpha(g_hint.since); }

void KeyHint::Forget() {
  g_hint.shown.clear();
  g_hint.current.clear();
}

void KeyHint::Process() {
  Controls::BeginFrame();  // the device in use (the focus navigator may have followed it already)
  if (!g_hint.current.empty()) {
    g_hint.since += platform::Time::unscaledDeltaTime();
    if (Alpha(g_hint.since) <= 0.0f) g_hint.current.clear();
  }
  // Played with the keys (since the last key press, not a touch): the line for this moment,
  // once. A moment reached later with the keys still in hand gets its line as it comes.
  if (g_hint.lines && Controls::keysInUse()) {
    std::string line = g_hint.lines(Controls::lastDevice());
    if (!line.empty() && line != g_hint.current && g_hint.shown.insert(line).second) {
      g_hint.current = line;
      g_hint.since = 0.0f;
    }
  }
  if (!g_hint.current.empty()) EnsureView();
  Layout(alpha());
}

}  // namespace Zenn
