#include "zenn/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/core.h"
#include "platform/input/gamepad.h"
#include "platform/input/keyboard.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_sprites.h"
#include "zenn/popup_manager.h"

namespace Zenn {
namespace {

using platform::Button;
using platform::GameObject;
using platform::Rect;
using platform::Ref;

constexpr int kRingSortingOrder = PopupManager::kSortingOrder + 1;
// The game's warm highlight, with a dark rim outside it so the ring reads on light and dark
// buttons alike.
constexpr glm::vec4 kRingColour{1.0f, 0.8f, 0.22f, 1.0f};
constexpr glm::vec4 kRimColour{0.24f, 0.13f, 0.06f, 0.55f};

struct NavigatorState {
  int hook = 0;
  Ref<GameObject> scope;    // the popup window the focus belongs to
  Ref<Button> focused;
  Ref<Button> pressed;      // pressed by Enter / A, clicks on release
  Ref<GameObject> ring;
  bool visible = false;
};
NavigatorState g_nav;

Rect ScreenRect(Button& b) {
  auto* rt = b.gameObject()->GetComponent<platform::RectTransform>();
  if (!rt) return {};
  auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool OnScreen(const Rect& r) {
  // Most of it inside the screen: a footer slid away or a card parked off the edge is out.
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  if (r.width < 1.0f || r.height < 1.0f) return false;
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  return cx >= 0 && cx <= w && cy >= 0 && cy <= h;
}

// The rounded ring drawn around the focused button: one persistent overlay canvas above the
// popups, placed after the frame's animations.
class FocusRing : public platform::Component {
 public:
  Ref<platform::Image> rim, ring;
  void LateUpdate() override;
};

std::shared_ptr<platform::Sprite> RingSprite() {
  static std::shared_ptr<platform::Sprite> s = platform::UiSprites::MakeRoundedRect(64.0f, 12.0f, 1.0f, false);
  return s;
}

platform::Image* MakeRingImage(GameObject* parent, const char* name, glm::vec4 colour) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  auto* rt = platform::GetRectTransform(go);
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetPivot({0.5f, 0.5f});
  auto* img = go->AddComponent<platform::Image>();
  img->sprite = RingSprite();
  img->type = platform::Image::Type::Sliced;
  img->color = colour;
  img->raycastTarget = false;
  img->SetEnabled(false);
  return img;
}

void EnsureRing() {
  if (g_nav.ring) return;
  GameObject* go = GameObject::Create("Focus Ring");
  GameObject::DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<platform::Canvas>();
  canvas->sortingOrder = kRingSortingOrder;  // above every popup; takes no touches
  auto* ring = go->AddComponent<FocusRing>();
  ring->rim = Ref<platform::Image>(MakeRingImage(go, "Rim", kRimColour));
  ring->ring = Ref<platform::Image>(MakeRingImage(go, "Ring", kRingColour));
  g_nav.ring = Ref<GameObject>(go);
}

// The button's own corner radius in screen pixels, so the ring follows its shape.
float CornerPixels(Button& b, const Rect& screen) {
  auto* img = b.gameObject()->GetComponent<platform::Image>();
  auto* rt = b.gameObject()->GetComponent<platform::RectTransform>();
  float corner = 0.2f * std::min(screen.width, screen.height);
  if (img && rt && img->sprite && img->type == platform::Image::Type::Sliced) {
    Rect local = rt->rect();
    if (local.width > 0) corner = img->SlicedBorders().x * screen.width / local.width;
  }
  return std::clamp(corner, 4.0f, 0.5f * std::min(screen.width, screen.height));
}

void FocusRing::LateUpdate() {
  Button* b = FocusNavigator::ringVisible() ? FocusNavigator::focused() : nullptr;
  for (auto* img : {rim.get(), ring.get()})
    if (img) img->SetEnabled(b != nullptr);
  if (!b || !rim || !ring) return;
  const Rect r = ScreenRect(*b);
  const float unit = static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height())) / 540.0f;
  // A slow breath, so the eye finds it.
  const float breath = 0.5f + 0.5f * std::sin(platform::Time::unscaledTime() * 5.0f);
  const float gap = (5.0f + 2.0f * breath) * unit;
  const float corner = CornerPixels(*b, r);
  auto place = [&](platform::Image& img, float outset, float thickness) {
    auto* rt = img.gameObject()->GetComponent<platform::RectTransform>();
    rt->SetAnchoredPosition(r.center());
    rt->SetSizeDelta(r.size() + glm::vec2(2.0f * outset));
    // The sprite's corner is 64 units with a 12-unit rim: scale it to the wanted corner,
    // and the rim scales with it.
    const float wantCorner = std::max(corner + outset, thickness / 0.1875f);
    img.pixelsPerUnitMultiplier = 64.0f / wantCorner;
  };
  place(*ring, gap, 5.0f * unit);
  place(*rim, gap + 2.5f * unit, 8.0f * unit);
}

PopupManager::Popup* OpenPopup() {
  PopupManager* m = PopupManager::instance();
  if (!m || m->closing || !m->currentPopup || !m->currentPopup->window) return nullptr;
  if (!m->currentPopup->window->activeInHierarchy()) return nullptr;
  return m->currentPopup.get();
}

void Click(Button& b) {
  b.OnPress();
  b.OnRelease(true);
}

void BackOut(PopupManager::Popup& popup) {
  Button* cancel = popup.cancelButton.get();
  if (cancel && cancel->gameObject()->activeInHierarchy() && cancel->IsInteractable()) {
    Click(*cancel);
  } else if (popup.closeOnBackgroundClick) {
    PopupManager::Close(true);
  }
}

void Release(bool click) {
  Button* b = g_nav.pressed.get();
  g_nav.pressed.reset();
  if (b) b->OnRelease(click);
}

}  // namespace

void FocusNavigator::Install() {
  if (g_nav.hook) return;
  g_nav.hook = platform::Engine::AddHook(platform::Engine::Hook::AfterInput, [] { Process(); });
}

void FocusNavigator::Uninstall() {
  if (g_nav.hook) platform::Engine::RemoveHook(g_nav.hook);
  if (g_nav.ring) GameObject::Destroy(g_nav.ring.get());
  g_nav = NavigatorState{};
}

bool FocusNavigator::installed() { return g_nav.hook != 0; }
Button* FocusNavigator::focused() { return g_nav.focused.get(); }
bool FocusNavigator::ringVisible() { return g_nav.visible && g_nav.focused; }

std::vector<Button*> FocusNavigator::Candidates(GameObject* window) {
  std::vector<Button*> out;
  if (!window) return out;
  for (Button* b : window->GetComponentsInChildren<Button>(false)) {
    if (!b->enabled() || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
    if (!OnScreen(ScreenRect(*b))) continue;
    out.push_back(b);
  }
  return out;
}

int FocusNavigator::Step(int count, int current, int delta) {
  if (count <= 0) return -1;
  if (current < 0 || current >= count) return delta < 0 ? count - 1 : 0;
  return ((current + delta) % count + count) % count;
}

int FocusNavigator::Toward(const std::vector<Rect>& rects, int current, Controls::Direction d) {
  const int n = static_cast<int>(rects.size());
  if (n == 0) return -1;
  if (current < 0 || current >= n) return 0;
  glm::vec2 axis{0.0f};
  switch (d) {
    case Controls::Direction::Up: axis = {0, 1}; break;
    case Controls::Direction::Down: axis = {0, -1}; break;
    case Controls::Direction::Left: axis = {-1, 0}; break;
    case Controls::Direction::Right: axis = {1, 0}; break;
    case Controls::Direction::None: return current;
  }
  const glm::vec2 from = rects[static_cast<size_t>(current)].center();
  auto best = [&](bool ahead) {
    int pick = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
      if (i == current) continue;
      glm::vec2 delta = rects[static_cast<size_t>(i)].center() - from;
      float along = glm::dot(delta, axis);
      float across = std::fabs(glm::dot(delta, glm::vec2(-axis.y, axis.x)));
      if (ahead != (along > 1.0f)) continue;
      // Ahead: the nearest, straight ahead preferred. Wrapping: the farthest back, in line
      // where it can be.
      float score = along + (ahead ? 2.0f : 0.5f) * across;
      if (score < bestScore) {
        bestScore = score;
        pick = i;
      }
    }
    return pick;
  };
  int pick = best(true);
  if (pick < 0) pick = best(false);
  return pick < 0 ? current : pick;
}

void FocusNavigator::Process() {
  Controls::BeginFrame();
  PopupManager::Popup* popup = OpenPopup();
  if (!popup) {
    Release(false);
    g_nav.scope.reset();
    g_nav.focused.reset();
    return;
  }
  if (!Controls::keysInUse()) {
    // Played by touch: nothing to show or do (and no layout work on the way).
    g_nav.visible = false;
    Release(false);
    return;
  }
  GameObject* window = popup->window.get();
  std::vector<Button*> candidates = Candidates(window);
  auto indexOf = [&](Button* b) {
    auto it = std::find(candidates.begin(), candidates.end(), b);
    return it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
  };
  if (!(g_nav.scope == window)) {
    Release(false);
    g_nav.scope = Ref<GameObject>(window);
    g_nav.focused.reset();
  }
  // A new popup, or the focused button went away: the first one takes the focus.
  if (indexOf(g_nav.focused.get()) < 0)
    g_nav.focused = candidates.empty() ? Ref<Button>() : Ref<Button>(candidates.front());

  const bool pressedSomething = platform::Keyboard::anyKeyDown() || platform::Gamepad::anyButtonDown();
  int current = indexOf(g_nav.focused.get());
  int next = current;
  if (int tab = Controls::TabDown()) {
    next = Step(static_cast<int>(candidates.size()), current, tab);
  } else if (Controls::Direction d = Controls::NavigateDown(); d != Controls::Direction::None) {
    std::vector<Rect> rects;
    for (Button* b : candidates) rects.push_back(ScreenRect(*b));
    next = Toward(rects, current, d);
  }
  // The first key only shows where the focus is; after that keys move it.
  const bool moved = next != current && next >= 0;
  if (moved && (g_nav.visible || current < 0)) g_nav.focused = Ref<Button>(candidates[static_cast<size_t>(next)]);

  if (Controls::SubmitDown() && g_nav.focused) {
    Release(false);
    g_nav.pressed = g_nav.focused;
    g_nav.focused->OnPress();
  } else if (Controls::SubmitUp() && g_nav.pressed) {
    Release(true);
  }
  if (Controls::CancelDown() || Controls::MenuDown()) {
    Release(false);
    BackOut(*popup);
  }
  if (pressedSomething) {
    g_nav.visible = true;
    EnsureRing();
    // Every key belongs to the popup while it is open.
    Controls::Consume();
  }
}

}  // namespace Zenn
