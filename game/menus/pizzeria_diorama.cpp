/*
 * Builds a street scene out of coloured boxes, cylinders, balls and extrusions. The small helpers
 * add shapes to a MeshBuilder, and Model turns the gathered shapes into one mesh on a new object.
 * Build makes the root and a turntable beneath it, then passes the turntable's transform to the
 * Build helpers, which hang their objects on it. BuildShop also fills in the star container and
 * the sign in the returned struct. In the street's own coordinates y is up and the viewer is on
 * the negative z side, so a smaller z is nearer to the eye.
 */
#include "game/menus/pizzeria_diorama.h"

#include <cmath>
#include <string>

#include "game/menus/menu_controller.h"
#include "game/menus/sign_text.h"
#include "game/ride/vehicle/bike_tuning.h"
#include "game/ride/vehicle/ride_models.h"
#include "game/ride/vehicle/trailer_tuning.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using platform::GameObject;
using platform::MeshBuilder;
using platform::Transform;

vec4 Rgb(int hex) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}
// `at` is the middle of the box: the shop's wall is 6.8 tall and placed at y 3.4 to stand on 0.
// Push and Pop must stay paired, or this placement would carry over to the shapes added next.
void Box(MeshBuilder& b, const vec3& at, const vec3& size, const vec4& c, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddBox(size);
  b.Pop();
}
// Unlike Box, callers pass the foot of the cylinder as `at`: the lamp post starts at y 0 with
// height 4.2, and its arm sits at 4.15.
void Cyl(MeshBuilder& b, const vec3& at, float r, float h, const vec4& c, int seg = 10, const vec3& euler = vec3(0.0f)) {
  b.SetColor(c).Push(at, euler).AddCylinder(r, h, seg);
  b.Pop();
}
void Ball(MeshBuilder& b, const vec3& at, float r, const vec4& c, const vec3& scale = vec3(1.0f), int sub = 1) {
  b.SetColor(c).Push(at, vec3(0.0f), scale).AddSphere(r, sub);
  b.Pop();
}
GameObject* Model(const std::string& name, Transform* parent, MeshBuilder& b, const vec3& at = vec3(0.0f),
                  std::shared_ptr<platform::Material> m = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(at);
  g->AddComponent<platform::MeshRenderer>(b.Build(name), std::move(m));
  return g;
}
// This overload takes a finished mesh, so several objects can share one, as the five rating stars
// do.
GameObject* Model(const std::string& name, Transform* parent, std::shared_ptr<platform::Mesh> mesh,
                  const vec3& at = vec3(0.0f), const vec3& euler = vec3(0.0f)) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().SetLocalPosition(at);
  g->transform().SetLocalEulerAngles(euler);
  g->AddComponent<platform::MeshRenderer>(std::move(mesh));
  return g;
}

// A sash window with its frame, panes, sill and, when asked, shutters and a flower box.
void Window(MeshBuilder& b, const vec3& at, const vec2& size, const vec4& frame, bool shutters, bool flowers) {
  // `at` is the middle of the pane, and the parts step towards the viewer so that their faces
  // never coincide: the frame's front is 0.04 ahead of `at`, the glass 0.06, the glint 0.07 and
  // the glazing bars 0.09.
  const vec4 glass = Rgb(0x9fd2e8), glassLight = Rgb(0xc9e8f4);
  Box(b, at, {size.x + 0.16f, size.y + 0.16f, 0.08f}, frame);
  Box(b, at + vec3(0, 0, -0.03f), {size.x, size.y, 0.06f}, glass);
  Box(b, at + vec3(-size.x * 0.2f, size.y * 0.18f, -0.065f), {size.x * 0.25f, size.y * 0.35f, 0.01f}, glassLight, {0, 0, -20});
  Box(b, at + vec3(0, 0, -0.07f), {0.06f, size.y, 0.04f}, frame);
  Box(b, at + vec3(0, 0, -0.07f), {size.x, 0.06f, 0.04f}, frame);
  Box(b, at + vec3(0, -size.y * 0.5f - 0.1f, -0.12f), {size.x + 0.36f, 0.08f, 0.28f}, Rgb(0xe9dfcf));
  if (shutters)
    for (float s : {-1.0f, 1.0f}) {
      // The shutters follow the window's width. For a width of 1.2 the centre lies 0.9 out and the
      // shutter spans 0.69 to 1.11, just clear of the frame, which ends at 0.68.
      Box(b, at + vec3(s * (size.x * 0.5f + 0.3f), 0, -0.05f), {0.42f, size.y + 0.1f, 0.06f}, Rgb(0x3e8a5a));
      for (int i = 0; i < 5; ++i)
        Box(b, at + vec3(s * (size.x * 0.5f + 0.3f), -size.y * 0.4f + i * size.y * 0.2f, -0.09f), {0.36f, 0.04f, 0.02f},
            Rgb(0x2f6e47));
    }
  if (flowers) {
    Box(b, at + vec3(0, -size.y * 0.5f - 0.28f, -0.22f), {size.x + 0.2f, 0.26f, 0.3f}, Rgb(0x9b5a34));
    for (int i = 0; i < 5; ++i) {
      // Five plants are spread evenly with 0.1 left free at both ends: a width of 1.2 puts them at
      // -0.5, -0.25, 0, 0.25 and 0.5.
      float x = -size.x * 0.5f + 0.1f + i * (size.x - 0.2f) / 4.0f;
      Ball(b, at + vec3(x, -size.y * 0.5f - 0.08f, -0.25f), 0.16f, Rgb(0x3f9b3f));
      Ball(b, at + vec3(x + 0.06f, -size.y * 0.5f + 0.0f, -0.34f), 0.08f, i % 2 ? Rgb(0xe8404a) : Rgb(0xffd23f), vec3(1), 0);
    }
  }
}

// A five-pointed star lying in the x-y plane, `r` to its points.
std::shared_ptr<platform::Mesh> StarMesh(float r, const vec4& c) {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = 1.5707963f + 3.14159265f * i / 5.0f;
    // Odd corners are the notches between the points, at 0.45 of the radius; a star of 2.3 has
    // them at 1.035.
    float rr = i % 2 ? r * 0.45f : r;
    pts.push_back({rr * std::cos(a), rr * std::sin(a)});
  }
  MeshBuilder b;
  b.SetColor(c).AddExtrusion(pts, r * 0.35f);
  return b.Build("Star");
}

// The pavement's top is y 0, the level on which the other helpers stand their objects. The road's
// top is at -0.17 and the near kerb's at 0.03, so moving the pavement's height means moving
// everything placed on it.
void BuildStreet(Transform* root) {
  MeshBuilder b;
  // Pavement and kerb in front of the shops, the road, the far kerb.
  Box(b, {0, -0.15f, 1.0f}, {40, 0.3f, 3.0f}, Rgb(0xd9d2c7));
  for (int i = -20; i <= 20; ++i) Box(b, {i * 1.0f, 0.005f, 1.0f}, {0.03f, 0.01f, 3.0f}, Rgb(0xc4bcb0));
  Box(b, {0, -0.12f, -0.55f}, {40, 0.3f, 0.2f}, Rgb(0xbdb6ab));
  Box(b, {0, -0.32f, -3.6f}, {40, 0.3f, 6.0f}, Rgb(0x55565c));
  // A dash of 1.1 every 2.2 units leaves gaps as long as the dashes. Their undersides rest at
  // -0.17, exactly on the road, and their tops stand 0.01 above it so that they show.
  for (int i = -10; i <= 10; ++i) Box(b, {i * 2.2f, -0.165f, -3.4f}, {1.1f, 0.01f, 0.16f}, Rgb(0xf1eee6));
  Box(b, {0, -0.2f, -7.2f}, {40, 0.4f, 1.4f}, Rgb(0xd9d2c7));
  Box(b, {0, -0.3f, -20.0f}, {60, 0.4f, 24.0f}, Rgb(0x8cc26a));  // the green over the road
  Box(b, {0, -0.6f, 14.0f}, {60, 0.4f, 24.0f}, Rgb(0x8cc26a));  // lawns behind the block
  Model("Street", root, b);
}

// One builder serves five models in turn, which relies on Build leaving it empty; otherwise the
// awning's mesh would contain the walls again. Shapes must therefore be added before the Model
// call they belong to.
void BuildShop(Transform* root, PizzeriaDiorama& out) {
  MeshBuilder b;
  const vec4 facade = Rgb(0xf7d9a3), base = Rgb(0xb9573f), trim = Rgb(0xfff3de);
  // Two storeys with a cornice, a brick plinth and a parapet.
  Box(b, {0, 3.4f, 4.0f}, {8.0f, 6.8f, 4.0f}, facade);
  Box(b, {0, 0.45f, 1.95f}, {8.1f, 0.9f, 0.12f}, base);
  for (int i = 0; i < 12; ++i) Box(b, {-3.7f + i * 0.68f, 0.45f, 1.88f}, {0.02f, 0.88f, 0.02f}, Rgb(0x9e4734));
  Box(b, {0, 6.9f, 3.9f}, {8.4f, 0.3f, 4.3f}, trim);
  Box(b, {0, 7.3f, 3.9f}, {8.0f, 0.5f, 4.0f}, Rgb(0xe9c48a));
  Box(b, {0, 3.35f, 1.9f}, {8.2f, 0.12f, 0.2f}, trim);
  // The wall's front face is at z 2.0, and a window at 1.96 has the back of its 0.08 deep frame
  // exactly on it.
  Window(b, {-2.2f, 5.45f, 1.96f}, {1.2f, 1.3f}, trim, true, true);
  Window(b, {2.2f, 5.45f, 1.96f}, {1.2f, 1.3f}, trim, true, true);
  // The shop window, and the door with its little window and brass handle.
  Window(b, {-1.2f, 1.95f, 1.96f}, {4.2f, 1.8f}, Rgb(0x2f6e47), false, false);
  Box(b, {2.75f, 1.45f, 1.95f}, {1.4f, 2.9f, 0.12f}, Rgb(0x2f6e47));
  Box(b, {2.75f, 1.45f, 1.9f}, {1.1f, 2.6f, 0.06f}, Rgb(0xc8402f));
  Box(b, {2.75f, 2.15f, 1.86f}, {0.7f, 0.8f, 0.04f}, Rgb(0x9fd2e8));
  Ball(b, {2.3f, 1.35f, 1.82f}, 0.07f, Rgb(0xe2b44a), vec3(1), 0);
  // Inside the window: a counter and pizzas on a shelf, softly lit.
  Box(b, {-1.2f, 1.35f, 2.3f}, {4.0f, 0.7f, 0.4f}, Rgb(0x8a5a36));
  for (int i = 0; i < 3; ++i) {
    Cyl(b, {-2.6f + i * 1.4f, 1.72f, 2.3f}, 0.42f, 0.06f, Rgb(0xe9b873), 12, {-70, 0, 0});
    Cyl(b, {-2.6f + i * 1.4f, 1.72f, 2.27f}, 0.34f, 0.05f, Rgb(0xd9442e), 12, {-70, 0, 0});
  }
  Model("Pizzeria", root, b);

  // The striped awning: a slope of alternating red and white strips with a scalloped edge.
  const int strips = 14;
  // The strip width is derived from the total, so changing the count keeps the awning's span: 7.2
  // over 14 strips is about 0.514, with the first centre at about -3.34.
  const float left = -3.6f, width = 7.2f, sw = width / strips;
  for (int i = 0; i < strips; ++i) {
    vec4 c = i % 2 ? Rgb(0xffffff) : Rgb(0xe0392b);
    float x = left + sw * (i + 0.5f);
    // The extra 0.005 makes neighbouring strips overlap slightly, so no hairline gap opens between
    // two colours.
    Box(b, {x, 3.0f, 1.3f}, {sw + 0.005f, 0.06f, 1.45f}, c, {-24, 0, 0});
    // Turned half way round, the cone points down and forms one scallop. Its radius is 0.55 of the
    // strip's width, a little over half, so adjacent scallops meet without a gap.
    b.SetColor(c).Push({x, 2.7f, 0.64f}, {0, 0, 180}).AddCone(sw * 0.55f, 0.28f, 6);
    b.Pop();
    Box(b, {x, 2.72f, 0.64f}, {sw, 0.18f, 0.05f}, c);
  }
  Model("Awning", root, b);

  // The name board over the awning.
  Box(b, {0, 3.95f, 1.9f}, {6.8f, 0.95f, 0.16f}, Rgb(0x2f6e47));
  Box(b, {0, 3.95f, 1.86f}, {6.5f, 0.75f, 0.1f}, Rgb(0x3e8a5a));
  Model("Name Board", root, b);
  GameObject* name = GameObject::Create("Name", root);
  // The inner board's front face is at z 1.81, so the lettering floats 0.02 ahead of it and is not
  // hidden by the wood.
  name->transform().SetLocalPosition({0, 3.95f, 1.79f});
  auto* nameText = name->AddComponent<SignText>();
  nameText->style.pixelSize = 110;
  nameText->style.color = Rgb(0xfff3de);
  nameText->style.outline = 5;
  nameText->style.outlineColor = Rgb(0x22553a);
  nameText->style.characterSpacing = 4;
  nameText->height = 0.55f;
  // A name that comes out wider than this is shrunk as a whole: one 8 units wide at height 0.55
  // would end up 6.1 wide and about 0.42 tall. The style and both limits must be set before
  // SetText, which reads them as it renders.
  nameText->maxWidth = 6.1f;
  nameText->SetText("BRUNO\u2019S PIZZA");

  // The rating: a white board on the parapet with five gold stars.
  Box(b, {0, 7.75f, 1.98f}, {3.7f, 0.8f, 0.12f}, Rgb(0xfff8ec));
  // The red box is larger but its front lies 0.05 behind the white one's, so it shows as a border
  // around it.
  Box(b, {0, 7.75f, 2.02f}, {3.9f, 0.95f, 0.1f}, Rgb(0xe0392b));
  Model("Rating Board", root, b);
  GameObject* rating = GameObject::Create("Rating", root);
  rating->transform().SetLocalPosition({0, 7.75f, 1.85f});
  // The stars are modelled large and scaled down here. With a spacing of 5.4 they end up about 0.7
  // apart, and the row reaches about 1.7 to either side, inside the white board's 1.85.
  rating->transform().SetLocalScale(vec3(0.13f));
  GameObject* stars = GameObject::Create("Stars", &rating->transform());
  auto star = StarMesh(2.3f, Rgb(0xffc21f));
  // Subtracting 2 centres the five stars on the container, with the third one at its origin.
  for (int i = 0; i < 5; ++i)
    Model("Star " + std::to_string(i + 1), &stars->transform(), star, {(i - 2) * MenuController::kStarSpacing, 0, 0});
  out.starContainer = stars;

  // The sign hung inside the shop window.
  Box(b, {0, 0, 0}, {2.3f, 0.72f, 0.05f}, Rgb(0xfff8ec));
  Box(b, {0, 0, 0.02f}, {2.42f, 0.84f, 0.04f}, Rgb(0xe0392b));
  for (float x : {-0.7f, 0.7f}) Box(b, {x * 0.8f, 0.6f, 0}, {0.02f, 0.4f, 0.02f}, Rgb(0x555555), {0, 0, x * 20});
  // The sign is modelled around its own centre, so the slight tilt below turns it in place. Its
  // lettering is a child and follows the sign when it is moved or hidden.
  GameObject* hiring = Model("Now Hiring", root, b, {-0.45f, 1.8f, 1.86f});
  hiring->transform().SetLocalEulerAngles({0, 0, -3});
  GameObject* hiringText = GameObject::Create("Text", &hiring->transform());
  hiringText->transform().SetLocalPosition({0, 0, -0.04f});
  auto* sign = hiringText->AddComponent<SignText>();
  sign->style.pixelSize = 80;
  sign->style.color = Rgb(0xd8342a);
  sign->height = 0.42f;
  sign->maxWidth = 2.1f;
  sign->SetText(MenuController::kHiringText);
  out.nowHiring = hiring;
}

void BuildNeighbours(Transform* root) {
  MeshBuilder b;
  struct House {
    float x, width, height;
    int wall, roof;
  };
  const House houses[] = {{-8.3f, 4.4f, 7.6f, 0xa9cfe0, 0x5a6f86}, {8.4f, 4.6f, 5.6f, 0xf2b6a0, 0x9c4b3c},
                          {-13.0f, 5.0f, 5.0f, 0xcfe3b0, 0x5f7f45}, {13.2f, 5.0f, 8.0f, 0xf0e2b8, 0x8a6a4a}};
  for (const House& h : houses) {
    Box(b, {h.x, h.height * 0.5f, 4.3f}, {h.width, h.height, 4.0f}, Rgb(h.wall));
    // The gable is a triangle whose feet reach 0.55 of the width to either side, so the eaves
    // overhang the walls: a house 4.4 wide has feet at 2.42 against walls at 2.2. Its depth of 4.2
    // also passes the walls' 4.0.
    b.SetColor(Rgb(h.roof)).Push({h.x, h.height, 4.3f}).AddExtrusion({{-h.width * 0.55f, 0}, {h.width * 0.55f, 0}, {0, 1.4f}}, 4.2f);
    b.Pop();
    for (int r = 0; r < 2; ++r)
      for (float dx : {-0.9f, 0.9f})
        Window(b, {h.x + dx, h.height - 1.3f - r * 2.2f, 2.26f}, {0.9f, 1.1f}, Rgb(0xffffff), false, r == 0);
    Box(b, {h.x, 1.1f, 2.27f}, {1.0f, 2.2f, 0.06f}, Rgb(h.roof));
  }
  Model("Neighbours", root, b);
}

void BuildStreetFurniture(Transform* root) {
  MeshBuilder b;
  // A lamp post on the pavement.
  Cyl(b, {-6.2f, 0, 0.2f}, 0.08f, 4.2f, Rgb(0x2d3a33), 8);
  Cyl(b, {-6.2f, 0, 0.2f}, 0.18f, 0.35f, Rgb(0x2d3a33), 8);
  // The arm runs from x -6.25 to -5.45, so it crosses the post and ends just beyond the lamp at
  // -5.5.
  Box(b, {-5.85f, 4.15f, 0.2f}, {0.8f, 0.07f, 0.07f}, Rgb(0x2d3a33));
  b.SetColor(Rgb(0x2d3a33)).Push({-5.5f, 3.85f, 0.2f}).AddFrustum(0.3f, 0.12f, 0.3f, 8);
  b.Pop();
  Ball(b, {-5.5f, 3.85f, 0.2f}, 0.14f, Rgb(0xfff2b0), vec3(1), 0);
  // A tree in a round planter by the neighbour's door.
  Cyl(b, {5.4f, 0, 0.9f}, 0.5f, 0.5f, Rgb(0xc8653a), 10);
  Cyl(b, {5.4f, 0.5f, 0.9f}, 0.12f, 1.6f, Rgb(0x7a5234), 6);
  Ball(b, {5.4f, 2.6f, 0.9f}, 1.0f, Rgb(0x4f9e45));
  Ball(b, {5.0f, 2.2f, 0.7f}, 0.65f, Rgb(0x5fb052));
  Ball(b, {5.8f, 2.3f, 0.6f}, 0.6f, Rgb(0x448f3c));
  // A café table with its parasol and two chairs outside the window.
  Cyl(b, {-4.4f, 0, 0.7f}, 0.05f, 2.3f, Rgb(0x777777), 6);
  b.SetColor(Rgb(0xe0392b)).Push({-4.4f, 2.05f, 0.7f}).AddCone(1.1f, 0.45f, 8);
  b.Pop();
  Cyl(b, {-4.4f, 0.75f, 0.7f}, 0.45f, 0.05f, Rgb(0xfff3de), 10);
  for (float dx : {-0.75f, 0.75f}) {
    Box(b, {-4.4f + dx, 0.45f, 0.7f}, {0.4f, 0.05f, 0.4f}, Rgb(0x3e8a5a));
    // The factor 1.25 moves the back to the seat's outer edge, and the sign of `dx` mirrors it, so
    // both chairs face the table.
    Box(b, {-4.4f + dx * 1.25f, 0.75f, 0.7f}, {0.05f, 0.6f, 0.4f}, Rgb(0x3e8a5a));
    for (float s : {-0.15f, 0.15f}) Box(b, {-4.4f + dx, 0.22f, 0.7f + s}, {0.04f, 0.45f, 0.04f}, Rgb(0x2f6e47));
  }
  // Potted basil either side of the door.
  for (float x : {1.85f, 3.65f}) {
    b.SetColor(Rgb(0xc8653a)).Push({x, 0, 1.55f}).AddFrustum(0.22f, 0.3f, 0.45f, 8);
    b.Pop();
    Ball(b, {x, 0.7f, 1.55f}, 0.3f, Rgb(0x3f9b3f));
  }
  Model("Street Furniture", root, b);
}

// The delivery bike and its trailer parked at the kerb, built from the ride's own models.
void BuildParkedBike(Transform* root) {
  const BikeTuning& t = BikeTuning::Get();
  const TrailerTuning& tt = TrailerTuning::Get();
  GameObject* bike = GameObject::Create("Parked Bike", root);
  bike->transform().SetLocalPosition({-1.3f, 0.0f, -0.05f});
  bike->transform().SetLocalEulerAngles({0, 180, 0});
  // All parts below are children of this object, so the tuning's positions and sizes are used
  // unscaled and the bike, trailer and shadow grow together.
  bike->transform().SetLocalScale(vec3(1.9f));
  Transform* bt = &bike->transform();
  Model("Frame", bt, RideModels::BikeFrame(t), vec3(t.frame.position, 0.0f));
  for (const BikeTuning::Wheel* w : {&t.frontWheel, &t.backWheel}) {
    GameObject* tyre = Model("Wheel", bt, RideModels::WheelTyre(w->radius), vec3(w->position, 0.0f));
    // The spokes hang from the tyre, whose position they inherit, so they need no offset of their
    // own.
    Model("Spokes", &tyre->transform(), RideModels::WheelSpokes(w->radius));
  }
  Model("Fork", bt, RideModels::FrontFork(t), vec3(t.frontWheel.position + t.frontWheel.graphicOffset, 0.0f));
  Model("Stays", bt, RideModels::RearStays(t), vec3(t.backWheel.position + t.backWheel.graphicOffset, 0.0f));
  Model("Crank", bt, RideModels::Crank(t.frame.crankLength), vec3(t.frame.position + t.frame.crank, 0.0f));
  // One trailer on the hitch, with its cover on and a pizza box peeking out.
  const vec2 hitch = t.backWheel.position;
  const vec2 frame = hitch + tt.framePosition;
  Model("Trailer", bt, RideModels::TrailerBody(tt, tt.outline), vec3(frame + tt.offset, 0.0f));
  Model("Trailer Wheel", bt, RideModels::TrailerWheel(tt.wheelRadius), vec3(hitch + tt.wheelPosition, 0.0f), {0, 90, 90});
  Model("Pizza Box", bt, RideModels::PizzaBox(tt.pizza.size), vec3(frame + tt.pizza.slots[0], 0.0f));
  Model("Pizza Box", bt, RideModels::PizzaBox(tt.pizza.size), vec3(frame + tt.pizza.slots[1], 0.0f));
  auto shadowMat = std::make_shared<platform::Material>("Sprite");
  // The render queue is set on a material made just for this shadow, so other users of the
  // "Sprite" shader keep theirs.
  shadowMat->renderQueue = 3000;
  // At 0.01 in the bike's units, scaled by 1.9, the shadow lies 0.019 above the pavement and so
  // clears the paving joints, whose tops are at 0.01.
  GameObject* shadow = Model("Shadow", bt, RideModels::BlobShadow(1.0f, 0.35f, 0.25f), {-0.3f, 0.01f, 0.0f});
  shadow->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(shadowMat);
}

}  // namespace

PizzeriaDiorama PizzeriaDiorama::Build() {
  PizzeriaDiorama d;
  GameObject* root = GameObject::Create("Pizzeria Diorama");
  // Seen from a little above and to the left: the street tips towards the camera.
  root->transform().SetPosition({0.0f, 0.0f, 10.0f});
  root->transform().SetEulerAngles({-18.0f, 0.0f, 0.0f});
  // The scale applies to the whole set: the shop's front of 8 units becomes 6.56 in the world.
  root->transform().SetLocalScale(glm::vec3(0.82f));
  d.root = root;
  // Turned on the street's plane first and then tipped, so upright edges stay upright.
  GameObject* turntable = GameObject::Create("Turntable", &root->transform());
  turntable->transform().SetLocalEulerAngles({0.0f, -16.0f, 0.0f});
  Transform* t = &turntable->transform();
  BuildStreet(t);
  BuildShop(t, d);
  BuildNeighbours(t);
  BuildStreetFurniture(t);
  BuildParkedBike(t);
  return d;
}

}  // namespace game
