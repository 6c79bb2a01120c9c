/*
 * Turns an address such as "item7" into a finished sprite. The registered loader reads the id with
 * IdOf, and Paint builds the model, draws it on the CPU, adds lettering or an arrow for some ids
 * and finishes the texture. Drawing must come before lettering, because LetterBoard projects the
 * board's corners with the view and scale that Draw sets. A bad address or unknown id gives
 * nullptr all the way up.
 */
#include "game/shop/item_icons.h"

#include <map>
#include <vector>

#include "game/shop/item_icon_models.h"
#include "game/shop/mesh_icon_painter.h"
#include "platform/assets/addressables.h"
#include "platform/ui/sprite.h"

namespace game {

using glm::vec2;

namespace {

// Hand-lettered glyphs: polylines in a box 1 high (x from 0 to the glyph's width).
struct Glyph {
  float width;
  std::vector<std::vector<vec2>> strokes;
};

// Returns a reference into a static table, so it stays valid. The table holds just the characters
// the labels use; a new label with others needs new glyphs, since an unknown character becomes a
// blank 0.3 wide.
const Glyph& GlyphOf(char c) {
  static const std::map<char, Glyph> glyphs = {
      {'0', {0.6f, {{{0.3f, 0}, {0.52f, 0.1f}, {0.6f, 0.5f}, {0.52f, 0.9f}, {0.3f, 1}, {0.08f, 0.9f}, {0, 0.5f}, {0.08f, 0.1f}, {0.3f, 0}}}}},
      {'1', {0.4f, {{{0.05f, 0.78f}, {0.3f, 1}, {0.3f, 0}}}}},
      {'2', {0.6f, {{{0.04f, 0.78f}, {0.16f, 0.95f}, {0.32f, 1}, {0.5f, 0.94f}, {0.58f, 0.76f}, {0.5f, 0.56f}, {0.02f, 0}, {0.6f, 0}}}}},
      {'4', {0.62f, {{{0.46f, 0}, {0.46f, 1}, {0, 0.32f}, {0.62f, 0.32f}}}}},
      {'5', {0.6f, {{{0.56f, 1}, {0.1f, 1}, {0.05f, 0.56f}, {0.3f, 0.62f}, {0.52f, 0.53f}, {0.6f, 0.3f}, {0.52f, 0.09f}, {0.3f, 0}, {0.03f, 0.08f}}}}},
      {'6', {0.6f, {{{0.52f, 0.94f}, {0.32f, 1}, {0.12f, 0.86f}, {0.02f, 0.5f}, {0.05f, 0.18f}, {0.26f, 0}, {0.46f, 0.03f}, {0.58f, 0.2f}, {0.55f, 0.44f}, {0.35f, 0.57f}, {0.12f, 0.5f}, {0.04f, 0.36f}}}}},
      {'7', {0.6f, {{{0, 1}, {0.6f, 1}, {0.22f, 0}}}}},
      {'m', {0.78f, {{{0, 0}, {0, 0.6f}}, {{0, 0.42f}, {0.12f, 0.58f}, {0.26f, 0.6f}, {0.39f, 0.48f}, {0.39f, 0}},
                     {{0.39f, 0.42f}, {0.51f, 0.58f}, {0.65f, 0.6f}, {0.78f, 0.48f}, {0.78f, 0}}}}},
  };
  static const Glyph none{0.3f, {}};
  auto it = glyphs.find(c);
  return it == glyphs.end() ? none : it->second;
}

// Letters `text` in white across the range sign's board.
void LetterBoard(MeshIconPainter& painter, const std::string& text) {
  const float x0 = -IconModels::kBoardWidth * 0.5f, x1 = IconModels::kBoardWidth * 0.5f;
  const float y0 = IconModels::kBoardCentreY - IconModels::kBoardHeight * 0.5f;
  const float y1 = IconModels::kBoardCentreY + IconModels::kBoardHeight * 0.5f;
  const float z = IconModels::kBoardFaceZ;
  // The view is orthographic, so the board's face lands as a parallelogram and three corners fix
  // it completely.
  vec2 bl = painter.Project({x0, y0, z}), br = painter.Project({x1, y0, z});
  vec2 tl = painter.Project({x0, y1, z});
  vec2 across = br - bl, upward = tl - bl;
  float total = 0.0f;
  const float gap = 0.16f;
  // Widths are in units of the letter height, with a gap after each glyph and the last one taken
  // off again. "250m" gives 0.6 * 3 + 0.78 + 3 * 0.16 = 3.06.
  for (char c : text) total += GlyphOf(c).width + gap;
  total -= gap;
  // The lettering fills 80% of the board's width or 58% of its height, whichever is less.
  float boardW = glm::length(across), boardH = glm::length(upward);
  // The short labels are limited by the board's height, while "1000m", 3.62 wide, is limited by
  // its width.
  float h = std::min(boardH * 0.58f, boardW * 0.8f / total);
  // Unit steps along the board's own edges. They need not be at right angles, which is what makes
  // the letters follow the board's slant.
  vec2 ax = across / boardW, ay = upward / boardH;
  // Steps back from the board's centre by half the text's width and height to its lower left
  // corner.
  vec2 origin = bl + across * 0.5f + upward * 0.5f - ax * (total * h * 0.5f) - ay * (h * 0.5f);
  float cursor = 0.0f;
  for (char c : text) {
    const Glyph& g = GlyphOf(c);
    for (const auto& stroke : g.strokes) {
      std::vector<vec2> pts;
      for (vec2 p : stroke) pts.push_back(origin + ax * ((cursor + p.x) * h) + ay * (p.y * h));
      painter.Stroke(pts, h * 0.17f, {1, 1, 1, 1});
    }
    cursor += g.width + gap;
  }
}

}  // namespace

int ItemIcons::IdOf(const std::string& address) {
  if (address.size() < 5 || address.compare(0, 4, "item") != 0) return -1;
  int id = 0;
  for (size_t i = 4; i < address.size(); ++i) {
    // At most three digits pass, so id stays at 999 or less and cannot overflow.
    if (address[i] < '0' || address[i] > '9' || i > 6) return -1;
    id = id * 10 + (address[i] - '0');
  }
  if (address.size() > 5 && address[4] == '0') return -1;  // "item07" is not an address
  return id < kCount ? id : -1;
}

std::shared_ptr<platform::Texture> ItemIcons::Paint(int id, int size) {
  auto model = Model(id);
  if (!model) return nullptr;
  // From 14 on, ids are range signs; Model has already turned away anything above 18, so `id - 14`
  // stays within the five labels.
  const bool range = id >= 14;
  MeshIconPainter painter(size, 3);
  // The game's three-quarter view from above and in front; signs are seen nearly head on.
  glm::vec3 view = range ? glm::vec3(0.22f, -0.25f, 1.0f) : glm::vec3(0.5f, -0.55f, 1.0f);
  painter.Draw(*model, view, 0.08f);
  if (range) {
    static const char* kLabels[5] = {"250m", "400m", "600m", "750m", "1000m"};
    LetterBoard(painter, kLabels[id - 14]);
  }
  if (id == 3 || id == 5) {
    // An upgrade of a trailer already there: a green arrow up in the corner.
    const float s = static_cast<float>(size);
    const glm::vec2 tip(s * 0.82f, s * 0.9f);
    const std::vector<glm::vec2> shaft = {{tip.x, s * 0.62f}, tip};
    const std::vector<glm::vec2> head = {{tip.x - s * 0.1f, tip.y - s * 0.1f}, tip, {tip.x + s * 0.1f, tip.y - s * 0.1f}};
    // Both dark lines go down before either light one. Outlining one line at a time would draw the
    // head's dark edge across the light shaft.
    for (const auto* line : {&shaft, &head}) painter.Stroke(*line, s * 0.085f, {0.16f, 0.55f, 0.2f, 1});
    for (const auto* line : {&shaft, &head}) painter.Stroke(*line, s * 0.045f, {0.45f, 0.9f, 0.4f, 1});
  }
  // The rim grows with the picture: 4 pixels at the default size of 256.
  auto texture = painter.Finish({0.23f, 0.18f, 0.16f, 0.9f}, static_cast<float>(size) / 64.0f, 0.3f);
  texture->name = "item" + std::to_string(id);
  return texture;
}

void ItemIcons::RegisterLoader() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::Addressables::RegisterLoader<ItemIcon>([](const std::string& address) -> std::shared_ptr<ItemIcon> {
    int id = IdOf(address);
    if (id < 0) return nullptr;
    auto texture = Paint(id);
    if (!texture) return nullptr;
    auto icon = std::make_shared<ItemIcon>();
    icon->sprite = platform::Sprite::Create(texture);
    icon->sprite->name = address;
    return icon;
  });
}

}  // namespace game
