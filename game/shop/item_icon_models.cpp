// The models behind the shop's pictures. Units are about a metre; x runs along the road, y up,
// the front of every model faces -z (the viewer).
#include <cmath>
#include <vector>

#include "game/ride/vehicle/ride_models.h"
#include "game/shop/item_icons.h"
#include "game/shop/item_icon_models.h"
#include "platform/render/mesh_builder.h"

namespace game {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using platform::MeshBuilder;

namespace {

constexpr float kPi = 3.14159265f;

// Scales red, green and blue and keeps alpha. Nothing is clamped here, so a factor above 1 can
// push a channel past 1; MeshIconPainter::Draw clamps the lit colour later.
vec4 Shade(vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// `at` is the centre of the box and `euler` is in degrees. The helper pops the transform it
// pushes, so it can run inside a caller's own Push, as in Trailer, and then works in that caller's
// local space.
void Box(MeshBuilder& b, vec3 at, vec3 size, vec4 colour, vec3 euler = vec3(0.0f)) {
  b.SetColor(colour).Push(at, euler).AddBox(size);
  b.Pop();
}

// A cylinder lying along z (wheels, dials), centred on `at`.
void Disc(MeshBuilder& b, vec3 at, float radius, float thickness, vec4 colour, int segments = 14) {
  // The cylinder grows from its base along +y. Turning it -90 degrees about x sends +y to -z, so a
  // start half a thickness behind `at` leaves it centred there.
  b.SetColor(colour).Push(at + vec3(0, 0, thickness * 0.5f), {-90, 0, 0}).AddCylinder(radius, thickness, segments);
  b.Pop();
}

// A cylinder lying along x.
void Log(MeshBuilder& b, vec3 at, float radius, float length, vec4 colour, int segments = 10) {
  // Turning -90 degrees about z sends +y to +x, hence the start half a length to the left.
  b.SetColor(colour).Push(at + vec3(-length * 0.5f, 0, 0), {0, 0, -90}).AddCylinder(radius, length, segments);
  b.Pop();
}

// `at` is the centre of the carton, whose height is 0.18 of its side. The logo plate is raised by
// half its own 0.008 thickness, so it lies on the lid and not inside it.
void PizzaBox(MeshBuilder& b, vec3 at, float side) {
  const auto& pal = RideModels::palette();
  Box(b, at, {side, side * 0.18f, side}, pal.box);
  Box(b, at + vec3(0, side * 0.09f + 0.004f, 0), {side * 0.45f, 0.008f, side * 0.45f}, pal.boxLogo);
}

// An open trailer body with wheel and hitch, standing on y = 0; `boxes` pizza boxes inside.
void Trailer(MeshBuilder& b, vec3 at, bool big, int boxes) {
  const auto& pal = RideModels::palette();
  // TrailerTrain repeats the two lengths to space its trailers, so both places must change
  // together.
  const float L = big ? 1.5f : 1.05f, H = big ? 0.5f : 0.4f, D = 0.8f, t = 0.06f;
  const float floorY = 0.32f;
  b.Push(at);
  Box(b, {0, floorY, 0}, {L, t, D}, pal.trailerFloor);
  Box(b, {0, floorY + H * 0.5f, -D * 0.5f}, {L, H, t}, pal.trailer);  // front wall
  Box(b, {0, floorY + H * 0.5f, D * 0.5f}, {L, H, t}, pal.trailer);
  Box(b, {-L * 0.5f, floorY + H * 0.5f, 0}, {t, H, D}, Shade(pal.trailer, 0.92f));
  Box(b, {L * 0.5f, floorY + H * 0.5f, 0}, {t, H, D}, Shade(pal.trailer, 0.92f));
  // The front wall's outer face is at z = -0.43. The stripe spans -0.441 to -0.429: it stands just
  // proud of the wall with its back sunk in, because flush faces would tie in the depth test.
  Box(b, {0, floorY + H * 0.55f, -D * 0.5f - 0.035f}, {L * 0.98f, H * 0.2f, 0.012f}, pal.trailerStripe);
  // Wheel and hitch bar.
  Disc(b, {0.0f, 0.27f, -D * 0.5f - 0.1f}, 0.26f, 0.1f, pal.tyre, 16);
  // The rim reaches z = -0.56 and the tyre -0.55, so the rim shows in front of it.
  Disc(b, {0.0f, 0.27f, -D * 0.5f - 0.13f}, 0.12f, 0.06f, pal.rim, 10);
  // The bar starts at the trailer's right end and is 0.44 long, which nearly fills the 0.48 that
  // TrailerTrain leaves between two trailers.
  Box(b, {L * 0.5f + 0.22f, floorY + 0.06f, 0}, {0.44f, 0.05f, 0.05f}, pal.frameDark);
  // Boxes, stacked in columns of up to three.
  const float side = 0.42f;
  // Rounds up: 5 boxes need 2 columns, 3 boxes need 1, and 0 boxes give none.
  int columns = (boxes + 2) / 3;
  for (int i = 0; i < boxes; ++i) {
    int col = i / 3, row = i % 3;
    // Centres the columns on the trailer: two columns stand at x = -0.23 and 0.23, a single one at
    // 0.
    float x = (static_cast<float>(col) - (static_cast<float>(columns) - 1.0f) * 0.5f) * (side + 0.04f);
    // The first box rests on the floor's upper face. Rows are 0.19 of a side apart while a box is
    // 0.18 high, which leaves a thin seam between them.
    PizzaBox(b, {x, floorY + t * 0.5f + side * 0.09f + static_cast<float>(row) * side * 0.19f, 0.0f}, side);
  }
  b.Pop();
}

// A row of trailers hitched one behind the other, the first at the front (right).
void TrailerTrain(MeshBuilder& b, const std::vector<bool>& big, const std::vector<int>& boxes) {
  // x is the right end of the next trailer and moves left. For a big trailer followed by a small
  // one the centres are -0.75 and then -1.5 - 0.48 - 0.525 = -2.505. The row is not centred on the
  // origin; the painter fits the outline itself. `boxes` needs an entry for each one in `big`.
  float x = 0.0f;
  for (size_t i = 0; i < big.size(); ++i) {
    float L = big[i] ? 1.5f : 1.05f;
    x -= L * 0.5f;
    Trailer(b, {x, 0, 0}, big[i], boxes[i]);
    x -= L * 0.5f + 0.48f;
  }
}

// The small yellow cone is moved towards the viewer by a quarter of `size`. Its base then reaches
// 0.55 of `size` forward against 0.5 for the orange one; on the same axis it would be hidden
// inside.
void Flame(MeshBuilder& b, vec3 at, float size) {
  b.SetColor({1.0f, 0.45f, 0.1f, 1}).Push(at).AddCone(size * 0.5f, size * 1.2f, 7);
  b.Pop();
  b.SetColor({1.0f, 0.82f, 0.25f, 1}).Push(at + vec3(0, 0, -size * 0.25f)).AddCone(size * 0.3f, size * 0.8f, 6);
  b.Pop();
}

// `at` is the centre of the underside. Each layer starts at the height where the one below ends:
// 0.05, 0.062, then 0.072 for the five round toppings.
void Pizza(MeshBuilder& b, vec3 at, float radius) {
  b.SetColor({0.93f, 0.72f, 0.42f, 1}).Push(at).AddCylinder(radius, 0.05f, 16);
  b.Pop();
  b.SetColor({0.9f, 0.3f, 0.18f, 1}).Push(at + vec3(0, 0.05f, 0)).AddCylinder(radius * 0.85f, 0.012f, 16);
  b.Pop();
  b.SetColor({1.0f, 0.9f, 0.55f, 1}).Push(at + vec3(0, 0.062f, 0)).AddCylinder(radius * 0.7f, 0.01f, 12);
  b.Pop();
  for (int i = 0; i < 5; ++i) {
    float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
    b.SetColor({0.75f, 0.16f, 0.14f, 1})
        .Push(at + vec3(std::cos(a) * radius * 0.45f, 0.072f, std::sin(a) * radius * 0.45f))
        .AddCylinder(radius * 0.16f, 0.012f, 8);
    b.Pop();
  }
}

void ElectricOven(MeshBuilder& b) {
  const vec4 steel{0.86f, 0.87f, 0.9f, 1}, dark{0.2f, 0.21f, 0.25f, 1};
  Box(b, {0, 0.5f, 0}, {1.3f, 1.0f, 0.9f}, steel);
  Box(b, {0, 1.06f, 0.05f}, {1.3f, 0.12f, 0.8f}, Shade(steel, 0.9f));  // control strip
  // The body's front face is at z = -0.45. The glass reaches -0.465 and the glow -0.473, so each
  // layer covers the one behind it.
  Box(b, {-0.1f, 0.47f, -0.455f}, {0.95f, 0.62f, 0.02f}, dark);      // the door's glass
  Box(b, {-0.1f, 0.42f, -0.468f}, {0.75f, 0.36f, 0.01f}, {1.0f, 0.52f, 0.16f, 1});  // the glow inside
  Box(b, {-0.1f, 0.83f, -0.5f}, {0.8f, 0.06f, 0.07f}, dark);          // handle
  for (int i = 0; i < 2; ++i) Disc(b, {0.48f, 0.72f - 0.28f * static_cast<float>(i), -0.5f}, 0.08f, 0.06f, dark, 10);
  Box(b, {0.48f, 0.2f, -0.46f}, {0.16f, 0.08f, 0.02f}, {0.3f, 0.85f, 0.35f, 1});  // power light
  // The feet hang below y = 0, down to -0.08. Only the front pair is built, since the body hides
  // the rear corners from the raised front view.
  for (int i = 0; i < 2; ++i) Box(b, {-0.5f + 1.0f * static_cast<float>(i), -0.04f, -0.3f}, {0.1f, 0.08f, 0.1f}, dark);
}

// A dome oven of bricks or stones: a round base, a dome, a dark arch with fire, a chimney.
void DomeOven(MeshBuilder& b, vec4 body, vec4 trim, bool stone) {
  Box(b, {0, 0.2f, 0}, {1.5f, 0.4f, 1.3f}, trim);
  std::vector<vec2> dome;
  // The profile is a quarter ellipse of (radius, height) pairs, from (0.62, 0.4) on the base up to
  // the axis at height 1.08. Halfway, at 45 degrees, it passes about (0.44, 0.88).
  for (int i = 0; i <= 6; ++i) {
    float a = static_cast<float>(i) / 6.0f * kPi * 0.5f;
    dome.push_back({0.62f * std::cos(a), 0.4f + 0.68f * std::sin(a)});
  }
  dome.front().y = 0.4f;
  // Stone gets fewer segments than brick, which makes its facets coarser.
  b.SetColor(body).AddLathe(dome, stone ? 9 : 14, 10.0f);
  if (stone)
    for (int i = 0; i < 7; ++i) {
      // Steps of 0.9 radians take the seven stones once round the dome, from 0 to 5.4, while their
      // heights cycle through 0.55, 0.71 and 0.87.
      float a = static_cast<float>(i) * 0.9f;
      float y = 0.55f + 0.08f * static_cast<float>(i % 3) * 2.0f;
      float r = 0.62f * std::cos((y - 0.4f) / 0.68f * kPi * 0.5f) * 0.98f;
      b.SetColor(Shade(body, i % 2 ? 0.82f : 1.12f))
          .Push({std::cos(a) * r, y, std::sin(a) * r - 0.02f})
          .AddSphere(0.1f, 0);
      b.Pop();
    }
  // The mouth: a dark arch in front, with the fire inside it.
  std::vector<vec2> arch;
  // The outline is one loop: a half ellipse from the right (0.3, 0.54) over the top (0, 0.8) to
  // the left (-0.3, 0.54), then the two bottom corners. Points added out of this order would make
  // the outline cross itself.
  for (int i = 0; i <= 8; ++i) {
    float a = static_cast<float>(i) / 8.0f * kPi;
    arch.push_back({0.3f * std::cos(a), 0.42f + 0.12f + 0.26f * std::sin(a)});
  }
  arch.push_back({-0.3f, 0.42f});
  arch.push_back({0.3f, 0.42f});
  b.SetColor({0.12f, 0.08f, 0.07f, 1}).Push({0, 0, -0.6f}).AddExtrusion(arch, 0.1f);
  b.Pop();
  Flame(b, {-0.08f, 0.43f, -0.68f}, 0.22f);
  Flame(b, {0.1f, 0.43f, -0.7f}, 0.16f);
  // Chimney.
  b.SetColor(Shade(trim, 0.8f)).Push({0.15f, 0.95f, 0.25f}).AddCylinder(0.11f, 0.45f, 8);
  b.Pop();
}

void ConveyorOven(MeshBuilder& b) {
  const vec4 steel{0.82f, 0.84f, 0.88f, 1}, dark{0.2f, 0.2f, 0.23f, 1};
  Box(b, {0, 0.75f, 0}, {1.2f, 0.55f, 0.9f}, steel);                         // the tunnel
  Box(b, {0, 0.6f, -0.46f}, {0.9f, 0.18f, 0.02f}, {1.0f, 0.5f, 0.15f, 1});   // its glowing mouth
  // The belt is 2.3 long and the tunnel 1.2, so 0.55 sticks out at each end to carry a pizza.
  Box(b, {0, 0.46f, 0}, {2.3f, 0.05f, 0.7f}, dark);                          // the belt
  // Nine slats 0.275 apart run from x = -1.1 to 1.1. Their tops are at y = 0.5, the height at
  // which the pizzas below are placed.
  for (int i = 0; i < 9; ++i)
    Box(b, {-1.1f + 0.275f * static_cast<float>(i), 0.49f, 0}, {0.04f, 0.02f, 0.7f}, Shade(dark, 1.6f));
  for (float x : {-1.0f, 1.0f}) Box(b, {x, 0.22f, 0}, {0.08f, 0.44f, 0.6f}, Shade(steel, 0.7f));
  Pizza(b, {0.85f, 0.5f, -0.02f}, 0.28f);
  Pizza(b, {-0.85f, 0.5f, -0.02f}, 0.28f);
  Box(b, {0.42f, 1.08f, -0.2f}, {0.16f, 0.12f, 0.16f}, dark);  // the control box
}

void Pepperoni(MeshBuilder& b) {
  const vec4 meat{0.72f, 0.15f, 0.14f, 1}, fleck{0.98f, 0.8f, 0.7f, 1};
  Log(b, {0.05f, 0.3f, 0.3f}, 0.24f, 1.4f, Shade(meat, 0.85f), 12);
  b.SetColor(Shade(meat, 0.7f)).Push({0.78f, 0.3f, 0.3f}, {0, 0, -90}).AddSphere(0.06f, 0);
  b.Pop();
  for (int i = 0; i < 4; ++i) {
    // Slices are 0.36 apart but 0.44 across, so neighbours overlap. The alternating height and the
    // growing tilt keep the overlapping faces out of one plane.
    vec3 at{-0.55f + 0.36f * static_cast<float>(i), 0.05f + 0.02f * static_cast<float>(i % 2), -0.35f};
    b.SetColor(meat).Push(at, {-8.0f, 0, 4.0f * static_cast<float>(i)}).AddCylinder(0.22f, 0.05f, 14);
    b.Pop();
    for (int k = 0; k < 3; ++k) {
      // 2.1 radians is about a third of a turn, which spreads the three flecks; adding i turns the
      // pattern so that no two slices look the same.
      float a = static_cast<float>(k) * 2.1f + static_cast<float>(i);
      Box(b, at + vec3(std::cos(a) * 0.1f, 0.055f, std::sin(a) * 0.1f), {0.05f, 0.01f, 0.04f}, fleck);
    }
  }
}

// The scale and tilt are pushed once around the foot at `at`, so stem and cap lean together. The
// cap starts at height 0.38, below the stem's top at 0.5, which closes the joint.
void Mushroom(MeshBuilder& b, vec3 at, float s, float tilt) {
  b.Push(at, {0, 0, tilt}, vec3(s));
  b.SetColor({0.96f, 0.92f, 0.84f, 1}).AddFrustum(0.17f, 0.13f, 0.5f, 10);
  std::vector<vec2> cap = {{0.0f, 0.38f}, {0.42f, 0.42f}, {0.44f, 0.5f}, {0.36f, 0.66f}, {0.2f, 0.76f}, {0.0f, 0.79f}};
  b.SetColor({0.68f, 0.47f, 0.32f, 1}).AddLathe(cap, 12);
  b.Pop();
}

void Ham(MeshBuilder& b) {
  const vec4 pink{0.93f, 0.55f, 0.56f, 1}, crust{0.86f, 0.52f, 0.4f, 1}, bone{0.97f, 0.94f, 0.88f, 1};
  // A ham hock lying on its side, its bone sticking out at the narrow end.
  std::vector<vec2> leg = {{0.0f, 0.0f}, {0.3f, 0.05f}, {0.42f, 0.3f}, {0.36f, 0.6f}, {0.2f, 0.85f}, {0.1f, 0.95f}, {0.0f, 0.97f}};
  const vec3 base{-0.55f, 0.36f, 0.1f};
  const float tilt = -72.0f, a = glm::radians(-tilt);
  // The leg's own +y axis after the tilt, about (0.95, 0.31, 0). Parts further along the leg are
  // placed with it: the bone starts at 0.9, inside the 0.97 long leg, ends at 1.22, and the knob
  // sits at 1.24.
  const vec3 along{std::sin(a), std::cos(a), 0.0f};
  b.SetColor(crust).Push(base, {0, 0, tilt}).AddLathe(leg, 12);
  b.Pop();
  b.SetColor(pink).Push(base, {0, 0, tilt}).AddCylinder(0.3f, 0.02f, 12);  // the cut face
  b.Pop();
  b.SetColor(bone).Push(base + along * 0.9f, {0, 0, tilt}).AddCylinder(0.06f, 0.32f, 8);
  b.Pop();
  b.SetColor(bone).Push(base + along * 1.24f).AddSphere(0.09f, 1);
  b.Pop();
  for (int i = 0; i < 3; ++i) {
    vec3 at{-0.3f + 0.3f * static_cast<float>(i), 0.04f + 0.03f * static_cast<float>(i), -0.45f};
    b.SetColor(pink).Push(at, {-6.0f, 10.0f * static_cast<float>(i), 0}).AddCylinder(0.24f, 0.04f, 9);
    b.Pop();
    b.SetColor({1.0f, 0.86f, 0.84f, 1}).Push(at + vec3(0, 0.041f, 0)).AddCylinder(0.1f, 0.005f, 7);
    b.Pop();
  }
}

void Pepper(MeshBuilder& b, vec3 at, float s, vec4 colour, float tilt) {
  // This outer transform stays in force until the last Pop, so the stalk pieces pushed inside it
  // inherit the pepper's scale and tilt.
  b.Push(at, {0, 0, tilt}, vec3(s));
  // The profile drops from 0.68 to 0.66 at the axis, which makes a dimple for the stalk that
  // starts at 0.64.
  std::vector<vec2> body = {{0.0f, 0.0f}, {0.2f, 0.03f}, {0.33f, 0.2f}, {0.36f, 0.45f}, {0.32f, 0.62f}, {0.14f, 0.68f}, {0.0f, 0.66f}};
  b.SetColor(colour).AddLathe(body, 8, 22.5f);
  b.SetColor({0.25f, 0.55f, 0.2f, 1}).Push({0, 0.64f, 0}).AddCylinder(0.06f, 0.1f, 6);
  b.Pop();
  b.SetColor({0.3f, 0.6f, 0.22f, 1}).Push({0.03f, 0.73f, 0}, {0, 0, -40}).AddCylinder(0.035f, 0.12f, 5);
  b.Pop();
  b.Pop();
}

}  // namespace

void IconModels::RangeSign(MeshBuilder& b) {
  const vec4 post{0.62f, 0.64f, 0.68f, 1}, board{0.16f, 0.55f, 0.32f, 1}, white{0.97f, 0.97f, 0.95f, 1};
  // Ground, road and the dashes receding.
  Box(b, {0, -0.05f, 0.6f}, {2.6f, 0.1f, 1.8f}, {0.52f, 0.76f, 0.36f, 1});
  // Heights are layered: the ground ends at y = 0, the road at 0.015 and the dashes at 0.025, so
  // each shows on top of the last.
  Box(b, {0, 0.005f, 0.75f}, {2.6f, 0.02f, 0.6f}, {0.35f, 0.35f, 0.38f, 1});
  for (int i = 0; i < 4; ++i) Box(b, {-1.05f + 0.7f * static_cast<float>(i), 0.02f, 0.75f}, {0.34f, 0.01f, 0.06f}, white);
  // The post and the board, facing the viewer.
  b.SetColor(post).Push({0.0f, 0.0f, 0.0f}).AddCylinder(0.06f, 1.1f, 8);
  b.Pop();
  Box(b, {0, kBoardCentreY, -0.06f}, {kBoardWidth + 0.1f, kBoardHeight + 0.1f, 0.06f}, white);
  // The front face is at -0.1 - 0.02 = -0.12, which is kBoardFaceZ. LetterBoard projects its text
  // onto that plane, so depth and position must change together with the constant.
  Box(b, {0, kBoardCentreY, -0.1f}, {kBoardWidth, kBoardHeight, 0.04f}, board);
}

// The ids are tied to Paint, which adds an arrow to 3 and 5 and lettering from 14 upwards;
// renumbering here means changing it too.
std::shared_ptr<platform::Mesh> ItemIcons::Model(int id) {
  MeshBuilder b;
  switch (id) {
    case 0: {
      // The cover lifted off an open trailer full of boxes, on its way down.
      Trailer(b, {0, 0, 0}, false, 3);
      const auto& pal = RideModels::palette();
      // The lid's parts are placed in this tilted space, so they stay together. It is 1.15 by 0.9
      // against a trailer of 1.05 by 0.8, an overhang of 0.05 on each side.
      b.Push({0.0f, 1.05f, 0.0f}, {0.0f, 0.0f, 14.0f});
      Box(b, {0, 0, 0}, {1.15f, 0.06f, 0.9f}, pal.lid);
      Box(b, {0, -0.07f, -0.44f}, {1.15f, 0.1f, 0.03f}, Shade(pal.lid, 0.9f));
      Box(b, {0, 0.06f, 0}, {0.3f, 0.06f, 0.1f}, pal.trailer);
      b.Pop();
      break;
    }
    case 1: Trailer(b, {0, 0, 0}, true, 5); break;
    case 2: TrailerTrain(b, {true, false}, {5, 3}); break;
    case 3: TrailerTrain(b, {true, true}, {5, 5}); break;
    case 4: TrailerTrain(b, {true, true, false}, {5, 5, 3}); break;
    case 5: TrailerTrain(b, {true, true, true}, {5, 5, 5}); break;
    case 6: ElectricOven(b); break;
    case 7: DomeOven(b, {0.78f, 0.36f, 0.24f, 1}, {0.62f, 0.3f, 0.22f, 1}, false); break;
    case 8: ConveyorOven(b); break;
    case 9: DomeOven(b, {0.66f, 0.66f, 0.68f, 1}, {0.5f, 0.5f, 0.53f, 1}, true); break;
    case 10: Pepperoni(b); break;
    case 11:
      Mushroom(b, {-0.3f, 0.0f, 0.1f}, 1.15f, 8.0f);
      Mushroom(b, {0.35f, 0.0f, -0.15f}, 0.8f, -12.0f);
      break;
    case 12: Ham(b); break;
    case 13:
      Pepper(b, {-0.4f, 0.0f, 0.15f}, 1.0f, {0.25f, 0.62f, 0.22f, 1}, 6.0f);
      Pepper(b, {0.42f, 0.0f, 0.12f}, 0.95f, {0.98f, 0.78f, 0.15f, 1}, -8.0f);
      Pepper(b, {0.0f, 0.0f, -0.25f}, 1.1f, {0.88f, 0.17f, 0.15f, 1}, 0.0f);
      break;
    // These five share one model; the distance that tells them apart is stroked on after drawing.
    case 14: case 15: case 16: case 17: case 18: IconModels::RangeSign(b); break;
    default: return nullptr;
  }
  return b.Build("item" + std::to_string(id));
}

}  // namespace game
