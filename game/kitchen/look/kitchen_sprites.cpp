/*
 * Paints the kitchen's flat pictures from distance functions and turns them into sprites. Small
 * helpers make and combine shapes, the paint functions layer fills on a canvas, where later fills
 * cover earlier ones, and ToSprite wraps the result. EnsureRegistered draws the fixed pictures
 * once and registers them by name, together with the sheet of ingredient icons. Badges, the shadow
 * and the guide ring are drawn when first asked for and then kept, and the badges use the same
 * ingredient painter as the sheet.
 */
#include "game/kitchen/look/kitchen_sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/kitchen/look/kitchen_palette.h"
#include "platform/ui/sprite_painter.h"
#include "platform/ui/ui_sprites.h"

namespace game {
namespace {

using platform::SpritePainter;
using V = glm::vec2;
using C = glm::vec4;
using Sdf = SpritePainter::Sdf;
namespace P = KitchenPalette;

constexpr float kPi = 3.14159265358979f;
const C kInk{0.23f, 0.16f, 0.12f, 1.0f};

std::shared_ptr<platform::Sprite> ToSprite(const SpritePainter& p, const std::string& name, V pivot = {0.5f, 0.5f},
                                           float pixelsPerUnit = 100.0f) {
  // The size in world units is pixels divided by pixelsPerUnit: 128 pixels at the default 100 come
  // out 1.28 across. The pivot is given in shares of the picture, not in pixels.
  auto s = platform::Sprite::Create(p.ToTexture("kitchen/" + name), {}, pivot, pixelsPerUnit);
  s->name = name;
  return s;
}

// Mixes towards white by k, 0 leaving the colour as it is; Darker goes towards black the same way.
// Both keep the alpha.
C Lighter(const C& c, float k) { return C(glm::mix(glm::vec3(c), glm::vec3(1.0f), k), c.a); }
C Darker(const C& c, float k) { return C(glm::vec3(c) * (1.0f - k), c.a); }

// A shape gives the distance to its edge, negative inside, so the smaller of two distances is
// inside when either shape is.
Sdf Union(Sdf a, Sdf b) {
  return [a, b](V q) { return std::min(a(q), b(q)); };
}
// Subtracting moves the edge outwards by that many pixels: a disc of radius 78 grown by 6 is one
// of 84.
Sdf Grow(Sdf a, float by) {
  return [a, by](V q) { return a(q) - by; };
}
Sdf Disc(V c, float r) {
  return [c, r](V q) { return SpritePainter::CircleSdf(q, c, r); };
}
Sdf Box(V c, V half, float r) {
  return [c, half, r](V q) { return SpritePainter::RoundedBox(q, c, half, r); };
}
Sdf Capsule(V a, V b, float r) {
  return [a, b, r](V q) { return SpritePainter::SegmentSdf(q, a, b, r); };
}
Sdf Polygon(std::vector<V> pts) {
  // The points are copied into the function, since it is used after the argument is gone.
  return [pts](V q) { return SpritePainter::PolygonSdf(q, pts); };
}
// A shape with a dark outline under it, the way every kitchen picture is drawn.
void Inked(SpritePainter& p, const Sdf& shape, const C& fill, float outline) {
  // Ink goes down first and the fill covers all but its outer edge. The other order would leave
  // only a dark blob.
  p.Fill(Grow(shape, outline), kInk);
  p.Fill(shape, fill);
}

// --- The six ingredients as icons (drawn into a square of side s, centred at c) ------

void PaintIngredient(SpritePainter& p, Pizza::Ingredient ingredient, V c, float s) {
  // Line width follows the icon's size: about 4 pixels at the 118 used for both cells and badges.
  const float ink = s * 0.035f;
  switch (ingredient) {
    case Pizza::Ingredient::tomato: {
      Inked(p, Disc(c + V(0, -s * 0.04f), s * 0.36f), P::kSauce, ink);
      p.Fill(Disc(c + V(-s * 0.14f, s * 0.08f), s * 0.08f), C(1, 1, 1, 0.55f));
      std::vector<V> star;
      for (int i = 0; i < 10; ++i) {
        // Starts at a quarter turn so one tip points up; the y scale of 0.6 then flattens the star
        // as if seen from the side.
        float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        float r = (i % 2 ? 0.06f : 0.19f) * s;
        star.push_back(c + V(0, s * 0.26f) + r * V(std::cos(a), std::sin(a) * 0.6f));
      }
      Inked(p, Polygon(star), C(0.25f, 0.6f, 0.22f, 1), ink * 0.7f);
      break;
    }
    case Pizza::Ingredient::cheese: {
      std::vector<V> wedge{c + V(-s * 0.4f, -s * 0.26f), c + V(s * 0.4f, -s * 0.26f), c + V(s * 0.4f, s * 0.12f),
                           c + V(-s * 0.4f, s * 0.3f)};
      Inked(p, Box(c + V(0, -s * 0.04f), V(s * 0.38f, s * 0.22f), s * 0.05f), P::kCheese, ink);
      p.Fill(Polygon({c + V(-s * 0.38f, s * 0.18f), c + V(s * 0.38f, s * 0.18f), c + V(s * 0.38f, s * 0.02f)}),
             Lighter(P::kCheese, 0.35f));
      for (V h : {V(-0.18f, -0.08f), V(0.12f, -0.14f), V(0.2f, 0.06f), V(-0.02f, 0.06f)})
        p.Fill(Disc(c + h * s, s * 0.055f), Darker(P::kCheese, 0.22f));
      (void)wedge;
      break;
    }
    case Pizza::Ingredient::pepperoni: {
      Inked(p, Disc(c, s * 0.37f), P::kPepperoni, ink);
      p.Fill(Disc(c, s * 0.3f), Lighter(P::kPepperoni, 0.12f));
      for (V h : {V(-0.14f, 0.1f), V(0.12f, 0.14f), V(0.05f, -0.15f), V(-0.12f, -0.12f), V(0.18f, -0.02f)})
        p.Fill(Disc(c + h * s, s * 0.045f), C(0.97f, 0.7f, 0.6f, 1));
      break;
    }
    case Pizza::Ingredient::mushroom: {
      Sdf cap = [c, s](V q) {
        float d = SpritePainter::CircleSdf(q, c + V(0, -s * 0.02f), s * 0.36f);
        // The larger of two distances keeps only what is inside both: the disc and everything
        // above the line at c.y - 0.02 s. That leaves a half-round cap.
        return std::max(d, (c.y - s * 0.02f) - q.y);
      };
      Sdf stem = Box(c + V(0, -s * 0.17f), V(s * 0.12f, s * 0.16f), s * 0.06f);
      Inked(p, Union(cap, stem), P::kMushroom, ink);
      // Cap and stem were inked as one shape, so no line runs between them; the cap is then
      // painted over in its skin colour.
      p.Fill(cap, P::kMushroomSkin);
      p.Fill(Disc(c + V(-s * 0.12f, s * 0.16f), s * 0.06f), Lighter(P::kMushroomSkin, 0.35f));
      p.Fill(Disc(c + V(s * 0.12f, s * 0.2f), s * 0.04f), Lighter(P::kMushroomSkin, 0.35f));
      break;
    }
    case Pizza::Ingredient::ham: {
      // The pale box is the rim of fat, and the smaller pink one painted on it is the meat.
      Inked(p, Box(c, V(s * 0.34f, s * 0.26f), s * 0.12f), Lighter(P::kHam, 0.55f), ink);
      p.Fill(Box(c + V(-s * 0.02f, s * 0.01f), V(s * 0.27f, s * 0.19f), s * 0.09f), P::kHam);
      p.Fill(Capsule(c + V(-s * 0.14f, -s * 0.04f), c + V(s * 0.1f, s * 0.08f), s * 0.025f), Lighter(P::kHam, 0.4f));
      break;
    }
    case Pizza::Ingredient::pepper: {
      // Three overlapping discs joined before inking, so the outline follows the lumpy body and
      // not each disc.
      Sdf body = Union(Union(Disc(c + V(-s * 0.13f, -s * 0.06f), s * 0.22f), Disc(c + V(s * 0.13f, -s * 0.06f), s * 0.22f)),
                       Disc(c + V(0, s * 0.02f), s * 0.24f));
      Inked(p, body, P::kPepper, ink);
      p.Fill(Capsule(c + V(-s * 0.16f, -s * 0.05f), c + V(-s * 0.13f, s * 0.1f), s * 0.04f), Lighter(P::kPepper, 0.4f));
      Inked(p, Capsule(c + V(0, s * 0.24f), c + V(s * 0.06f, s * 0.38f), s * 0.045f), C(0.35f, 0.5f, 0.2f, 1), ink * 0.7f);
      break;
    }
  }
}

void PaintTick(SpritePainter& p, V c, float r) {
  Inked(p, Disc(c, r), P::kZoneGreen, r * 0.12f);
  // Two strokes that share the low point (-0.1 r, -0.32 r); their round ends make a smooth corner.
  Sdf tick = Union(Capsule(c + V(-r * 0.42f, r * 0.02f), c + V(-r * 0.1f, -r * 0.32f), r * 0.12f),
                   Capsule(c + V(-r * 0.1f, -r * 0.32f), c + V(r * 0.45f, r * 0.34f), r * 0.12f));
  p.Fill(tick, C(1, 1, 1, 1));
}

std::shared_ptr<platform::Texture> IngredientCell(Pizza::Ingredient ingredient, bool added) {
  const int n = 128;
  SpritePainter p(n, n);
  PaintIngredient(p, ingredient, V(64, 64), 118.0f);
  // With its outline the tick reaches 26 + 3.12 pixels from (96, 30), so it ends at about 125
  // across and 0.9 from the bottom, just inside the 128 pixel cell.
  if (added) PaintTick(p, V(96, 30), 26.0f);
  return p.ToTexture("kitchen/ingredient");
}

// --- Hands --------------------------------------------------------------------------

Sdf HandShape(V o, float s) {
  // A hand pointing up with the index finger; the other fingers curled, the thumb across.
  Sdf palm = Box(o + V(0, -0.08f) * s, V(0.22f, 0.2f) * s, 0.12f * s);
  Sdf finger = Capsule(o + V(-0.1f, 0.05f) * s, o + V(-0.1f, 0.52f) * s, 0.075f * s);
  Sdf curled = Union(Union(Disc(o + V(0.0f, 0.1f) * s, 0.08f * s), Disc(o + V(0.1f, 0.08f) * s, 0.075f * s)),
                     Disc(o + V(0.19f, 0.04f) * s, 0.07f * s));
  Sdf thumb = Capsule(o + V(-0.2f, -0.12f) * s, o + V(-0.3f, 0.06f) * s, 0.07f * s);
  // Returned as one shape, so inking it draws a line round the whole hand and not between the
  // fingers.
  return Union(Union(palm, finger), Union(curled, thumb));
}

void PaintHand(SpritePainter& p, V o, float s) {
  const C skin{1.0f, 0.84f, 0.68f, 1.0f};
  Sdf hand = HandShape(o, s);
  p.Fill(Grow(hand, 0.03f * s), kInk);
  p.Fill(hand, skin);
  // Shading on the palm and knuckles.
  p.Fill(Box(o + V(0.08f, -0.16f) * s, V(0.12f, 0.08f) * s, 0.07f * s), Darker(skin, 0.07f));
  p.Fill(Capsule(o + V(-0.1f, 0.44f) * s, o + V(-0.1f, 0.5f) * s, 0.04f * s), Lighter(skin, 0.5f));
  // The cuff of a chef's jacket.
  Sdf cuff = Box(o + V(0.0f, -0.38f) * s, V(0.25f, 0.1f) * s, 0.05f * s);
  // Painted after the hand so that the cuff covers the bottom of the palm.
  p.Fill(Grow(cuff, 0.03f * s), kInk);
  p.Fill(cuff, C(1, 1, 1, 1));
  p.Fill(Box(o + V(0.0f, -0.44f) * s, V(0.25f, 0.03f) * s, 0.02f * s), C(0.86f, 0.86f, 0.9f, 1));
}

std::shared_ptr<platform::Sprite> Hand(bool tapping) {
  const int n = 256;
  SpritePainter p(n, n);
  if (tapping) {
    // Rings where the fingertip meets the screen.
    V tip(256 * 0.4f, 256 * 0.86f);
    for (int i = 0; i < 2; ++i) {
      float r = 26.0f + 18.0f * static_cast<float>(i);
      // Distance to a circle line minus 4 gives a ring 8 pixels wide. The radii are 26 and 44, the
      // outer one fainter, and the hand painted next covers part of both.
      p.Fill([tip, r](V q) { return std::fabs(glm::length(q - tip) - r) - 4.0f; }, C(1, 1, 1, 0.9f - 0.35f * i));
    }
  }
  PaintHand(p, V(128 + 12, 118), 230.0f);
  // The pivot is the same point the tap rings are centred on, so placing the sprite at a target
  // puts the fingertip there.
  return ToSprite(p, tapping ? "KitchenHandTap" : "KitchenHand", V(0.4f, 0.86f));
}

// --- Oven and quick-oven pieces --------------------------------------------------------

std::shared_ptr<platform::Sprite> Marker() {
  SpritePainter p(128, 160);
  // A rounded pin pointing down at the bar.
  Sdf pin = Union(Disc(V(64, 104), 42), Polygon({V(30, 82), V(98, 82), V(64, 18)}));
  p.Fill(Grow(pin, 7), C(0.2f, 0.14f, 0.1f, 0.35f), 6);
  p.Fill(Grow(pin, 5), kInk);
  p.Fill(pin, C(1, 1, 1, 1));
  p.Fill(Disc(V(64, 104), 15), C(0.85f, 0.85f, 0.85f, 1));
  // The pivot is 16 pixels up, next to the pin's point at 18, so the marker's position is where it
  // points.
  return ToSprite(p, "KitchenMarker", V(0.5f, 0.1f));
}

std::shared_ptr<platform::Sprite> Flame() {
  SpritePainter p(128, 128);
  // A teardrop: a round belly with a pointed tip, flickering a little to one side.
  auto drop = [](V c, float r, float h) {
    return Union(Disc(c, r), Polygon({c + V(-r * 0.92f, r * 0.4f), c + V(r * 0.92f, r * 0.4f), c + V(r * 0.15f, h)}));
  };
  // Three drops from large to small, each painted on the last. Their tips end at 122, 92 and 62
  // pixels, so the hot core sits low in the flame.
  p.Fill(drop(V(64, 48), 34, 74), C(1.0f, 0.42f, 0.12f, 1));
  p.Fill(drop(V(64, 40), 22, 52), C(1.0f, 0.76f, 0.2f, 1));
  p.Fill(drop(V(64, 34), 11, 28), C(1.0f, 0.96f, 0.7f, 1));
  return ToSprite(p, "KitchenFlame");
}

std::shared_ptr<platform::Sprite> CookSpinner() {
  SpritePainter p(128, 128);
  V c(64, 64);
  p.Fill([c](V q) {
    V d = q - c;
    float a = std::atan2(d.y, d.x);
    float ring = std::fabs(glm::length(d) - 46.0f) - 9.0f;
    // A large positive distance counts as far outside, which cuts about 97 degrees out of the
    // ring.
    return a > -0.3f && a < 1.4f ? 1e3f : ring;
  }, C(1, 1, 1, 1));
  // Discs with the ring's half width of 9 round off the two cut ends.
  for (float a : {-0.3f, 1.4f}) p.Fill(Disc(c + 46.0f * V(std::cos(a), std::sin(a)), 9.0f), C(1, 1, 1, 1));
  return ToSprite(p, "KitchenCookSpinner");
}

std::shared_ptr<platform::Sprite> TicketEdge() {
  SpritePainter p(512, 40);
  p.Fill([](V q) {
    float t = std::fmod(q.x, 32.0f) / 32.0f;
    // The edge goes from 12 pixels at the sides of a tooth to 32 in its middle. Sixteen teeth of
    // 32 fit the 512 width exactly, so the picture can repeat without a seam.
    float tooth = 12.0f + 20.0f * (1.0f - std::fabs(t * 2.0f - 1.0f));
    return tooth - q.y;  // inside above the zigzag
  }, C(1, 1, 1, 1));
  auto s = ToSprite(p, "KitchenTicketEdge");
  s->texture->repeat = true;
  return s;
}

std::shared_ptr<platform::Sprite> WheelStick() {
  const int n = 512;
  SpritePainter p(n, n);
  V c(256, 256);
  // The needle points straight up from the picture's middle, which is also the pivot, so turning
  // the sprite swings it about the hub.
  std::vector<V> needle{c + V(-34, 0), c + V(34, 0), c + V(0, 236)};
  p.Fill(Grow(Polygon(needle), 10), C(0, 0, 0, 0.25f), 10);
  p.Fill(Grow(Polygon(needle), 7), kInk);
  p.Fill(Polygon(needle), C(1, 1, 1, 1));
  p.Fill(Polygon({c + V(-12, 40), c + V(12, 40), c + V(0, 210)}), C(0.9f, 0.2f, 0.16f, 1));
  // The hub comes last to cover the needle's wide base.
  p.Fill(Disc(c, 56), kInk);
  p.Fill(Disc(c, 49), C(1, 1, 1, 1));
  p.Fill(Disc(c, 22), C(0.9f, 0.2f, 0.16f, 1));
  return ToSprite(p, "KitchenWheelStick");
}

std::shared_ptr<platform::Sprite> WheelRim() {
  const int n = 512;
  SpritePainter p(n, n);
  V c(256, 256);
  // The rim covers radii 222 to 254, just inside the 256 from the middle to the edge of the
  // picture.
  p.Fill([c](V q) { return std::fabs(glm::length(q - c) - 238.0f) - 16.0f; }, C(1, 1, 1, 1));
  p.Fill([c](V q) { return std::fabs(glm::length(q - c) - 238.0f) - 10.0f; }, C(0.96f, 0.93f, 0.88f, 1));
  for (int i = 0; i < 24; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / 24.0f;
    V at = c + 238.0f * V(std::cos(a), std::sin(a));
    // 24 dots, 15 degrees apart, alternating gold and white; the even count keeps the pattern
    // unbroken where it closes.
    p.Fill(Disc(at, 7), i % 2 ? C(1.0f, 0.85f, 0.3f, 1) : C(1, 1, 1, 1));
  }
  // Thin dividers between the zones would lie; a soft inner shadow gives the wheel depth.
  p.Fill([c](V q) { return std::fabs(glm::length(q - c) - 218.0f) - 6.0f; }, C(0, 0, 0, 0.12f), 8);
  return ToSprite(p, "KitchenWheelRim");
}

std::shared_ptr<platform::Sprite> Bubble() {
  SpritePainter p(256, 192);
  // The tail overlaps the rounded box and is joined to it before inking, so no line separates the
  // two.
  Sdf body = Union(Box(V(128, 108), V(116, 70), 48), Polygon({V(46, 60), V(96, 50), V(26, 8)}));
  p.Fill(Grow(body, 6), kInk);
  p.Fill(body, C(1, 1, 1, 1));
  // Created directly because ToSprite does not pass on the last argument used here.
  auto s = platform::Sprite::Create(p.ToTexture("kitchen/bubble"), {}, {0.5f, 0.5f}, 100.0f, glm::vec4(70, 70, 70, 60));
  s->name = "KitchenBubble";
  return s;
}

bool& Registered() {
  static bool r = false;
  return r;
}

std::map<int, std::shared_ptr<platform::Sprite>>& Badges() {
  static std::map<int, std::shared_ptr<platform::Sprite>> b;
  return b;
}

}  // namespace

// Can be called from anywhere that needs the pictures: the first call does the work and later ones
// return at once.
void KitchenSprites::EnsureRegistered() {
  if (Registered()) return;
  Registered() = true;
  platform::UiSprites::Register("KitchenHand", Hand(false));
  platform::UiSprites::Register("KitchenHandTap", Hand(true));
  platform::UiSprites::Register("KitchenMarker", Marker());
  platform::UiSprites::Register("KitchenFlame", Flame());
  platform::UiSprites::Register("KitchenCookSpinner", CookSpinner());
  platform::UiSprites::Register("KitchenTicketEdge", TicketEdge());
  platform::UiSprites::Register("KitchenWheelStick", WheelStick());
  platform::UiSprites::Register("KitchenWheelRim", WheelRim());
  platform::UiSprites::Register("KitchenBubble", Bubble());

  // The instruction line's sheet, in the order its indices name: tomato, cheese, pepperoni,
  // mushroom, ham, pepper; plain, then ticked.
  const Pizza::Ingredient order[] = {Pizza::Ingredient::tomato,   Pizza::Ingredient::cheese, Pizza::Ingredient::pepperoni,
                                     Pizza::Ingredient::mushroom, Pizza::Ingredient::ham,    Pizza::Ingredient::pepper};
  std::vector<std::shared_ptr<platform::Texture>> cells;
  for (bool added : {false, true})
    for (Pizza::Ingredient i : order) cells.push_back(IngredientCell(i, added));
  // The cell index is the ingredient's place in `order`, plus 6 when ticked: ticked pepperoni is 2
  // + 6 = 8. The 128 has to match the size IngredientCell paints.
  auto sheet = platform::SpriteSheet::FromCells(kIngredientSheet, 128, cells);
  sheet->scale = 1.6f;
  sheet->baselineOffset = 0.42f;
  sheet->spacing = 0.08f;
  platform::SpriteSheet::Register(sheet);
}

// Each ingredient's badge is painted on the first request and kept for the rest of the run, so
// callers share one sprite and a change to it would show everywhere.
std::shared_ptr<platform::Sprite> KitchenSprites::Badge(Pizza::Ingredient ingredient) {
  auto& cache = Badges();
  int key = static_cast<int>(ingredient);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  SpritePainter p(192, 192);
  V c(96, 96);
  // Moved right and down and given a soft edge, this disc reads as a shadow. The ink, the white
  // face and the coloured ring from 65 to 75 pixels then go over it, the icon last.
  p.Fill(Disc(c + V(4, -6), 86), C(0.2f, 0.1f, 0.05f, 0.3f), 8);
  p.Fill(Disc(c, 84), kInk);
  p.Fill(Disc(c, 78), C(1, 1, 1, 1));
  p.Fill([c](V q) { return std::fabs(glm::length(q - c) - 70.0f) - 5.0f; }, KitchenPalette::IngredientColour(ingredient));
  PaintIngredient(p, ingredient, c, 118.0f);
  // 192 pixels at 192 per unit make the badge one unit across.
  auto s = ToSprite(p, "KitchenBadge" + std::to_string(key), {0.5f, 0.5f}, 192.0f);
  cache[key] = s;
  return s;
}

std::shared_ptr<platform::Sprite> KitchenSprites::UsedBadge() {
  // Painted once, on the same canvas and scale as the ingredient badges, so it can take the place
  // of one without a change in size.
  static std::shared_ptr<platform::Sprite> s = [] {
    SpritePainter p(192, 192);
    V c(96, 96);
    p.Fill(Disc(c + V(4, -6), 86), C(0.2f, 0.1f, 0.05f, 0.3f), 8);
    p.Fill(Disc(c, 84), kInk);
    PaintTick(p, c, 78.0f);
    return ToSprite(p, "KitchenBadgeUsed", {0.5f, 0.5f}, 192.0f);
  }();
  return s;
}

std::shared_ptr<platform::Sprite> KitchenSprites::Shadow() {
  static std::shared_ptr<platform::Sprite> s = [] {
    SpritePainter p(128, 128);
    p.FillGradient([](V q) {
      float d = glm::length(q - V(64.0f)) / 63.0f;
      // Full strength up to 0.6 of the radius, then a smooth fall to nothing at the edge: at 0.8,
      // t is 0.5 and so is the alpha. Only the alpha varies; the colour stays white.
      float t = std::clamp((1.0f - d) / 0.4f, 0.0f, 1.0f);
      return C(1, 1, 1, t * t * (3.0f - 2.0f * t));
    });
    return ToSprite(p, "KitchenShadow", {0.5f, 0.5f}, 128.0f);
  }();
  return s;
}

// The texture is painted once and shared, while each call makes a new sprite whose scale fits the
// wanted size. A diameter of 4.6 gives 100 pixels per unit; it must be above zero because it is
// divided by.
std::shared_ptr<platform::Sprite> KitchenSprites::GuideRing(float worldDiameter) {
  static std::shared_ptr<platform::Texture> texture = [] {
    const int n = 512;
    SpritePainter p(n, n);
    V c(256, 256);
    const float r = 230.0f;
    auto dashed = [c, r](float half) {
      return Sdf([c, r, half](V q) {
        V d = q - c;
        float ring = std::fabs(glm::length(d) - r) - half;
        float a = std::atan2(d.y, d.x) / (2.0f * kPi) * 36.0f;  // 36 dashes
        // Position within the current dash step, from 0 to 1. Floor also works for the negative
        // angles atan2 gives on the lower half.
        float f = a - std::floor(a);
        // A dash fills 0.64 of its step, about 26 of 40 pixels. Turning the share back into pixels
        // lets Grow widen the ends by the same amount as the sides.
        float gap = (std::fabs(f - 0.5f) - 0.32f) * (2.0f * kPi * r / 36.0f);
        return std::max(ring, gap);
      });
    };
    p.Fill([c, r](V q) { return std::fabs(glm::length(q - c) - r) - 14.0f; }, C(0.25f, 0.12f, 0.05f, 0.18f), 10);
    // The brown copy is 2.5 pixels larger all round and lies under the white dashes as their
    // outline.
    p.Fill(Grow(dashed(6.0f), 2.5f), C(0.35f, 0.2f, 0.1f, 0.55f));
    p.Fill(dashed(6.0f), C(1, 1, 1, 1));
    return p.ToTexture("kitchen/guide-ring");
  }();
  // The ring's middle line is 460 pixels across.
  auto s = platform::Sprite::Create(texture, {}, {0.5f, 0.5f}, 460.0f / worldDiameter);
  s->name = "KitchenGuideRing";
  return s;
}

}  // namespace game
