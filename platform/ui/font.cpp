/*
 * Draws characters on demand into shared atlas pages and answers the layout questions (metrics,
 * advance, kerning) for text in two weights. Requests go through PrimaryFace or FaceFor to
 * OpenFace, which starts SDL_ttf, resolves the font paths once and keeps each opened size.
 * GetGlyph then draws, packs and remembers the character, while Advance has a cache of its own and
 * leaves the atlas alone. All of it shares one process-wide State without locking, so calls must
 * not overlap across threads.
 */
#include "platform/ui/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/assets/resources.h"
#include "platform/core/debug.h"

namespace platform {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;  // clear texels around each glyph so filtering never bleeds

struct FaceFile {
  std::string path;
  bool tried = false;
  bool ok = false;
};

// A page is filled row by row: the pen is the next free corner and rowHeight the tallest glyph in
// the current row.
struct Page {
  std::shared_ptr<Texture> texture;
  int penX = kPadding, penY = kPadding, rowHeight = 0;
};

struct State {
  bool ttfTried = false, ttfOk = false;
  // Face 0: regular, 1: bold, 2: fallback regular, 3: fallback bold.
  std::string paths[4];
  bool resolved = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, px)
  std::map<std::tuple<int, int, uint32_t>, Font::Glyph> glyphs;  // (weight, px, codepoint)
  std::map<std::tuple<int, int, uint32_t>, float> advances;
  std::vector<Page> pages;
  bool warnedNoFont = false;
};

State& S() {
  static State s;
  return s;
}

std::string FirstExisting(const std::vector<std::filesystem::path>& candidates) {
  std::error_code ec;
  for (auto& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c.string();
  return {};
}

void ResolvePaths() {
  State& s = S();
  if (s.resolved) return;
  s.resolved = true;
  auto content = Resources::ContentRoot() / "fonts";
  const std::string sys = "/usr/share/fonts/truetype/";
  std::string regular = FirstExisting({content / "Comfortaa-Regular.ttf", sys + "comfortaa/Comfortaa-Regular.ttf"});
  std::string bold = FirstExisting({content / "Comfortaa-Bold.ttf", sys + "comfortaa/Comfortaa-Bold.ttf"});
  std::string fbRegular = FirstExisting({sys + "dejavu/DejaVuSans.ttf", sys + "dejavu/DejaVuSans-Bold.ttf"});
  std::string fbBold = FirstExisting({sys + "dejavu/DejaVuSans-Bold.ttf", sys + "dejavu/DejaVuSans.ttf"});
  if (regular.empty() || bold.empty())
    Debug::LogError("Error - font Comfortaa not found (install fonts-comfortaa); text falls back to " +
                    (fbBold.empty() ? std::string("nothing") : fbBold));
  // Each weight takes its own file, then the other weight, then DejaVu: with only the bold file
  // present, regular text is drawn bold.
  s.paths[0] = regular.empty() ? (bold.empty() ? fbRegular : bold) : regular;
  s.paths[1] = bold.empty() ? (regular.empty() ? fbBold : regular) : bold;
  s.paths[2] = fbRegular;
  s.paths[3] = fbBold;
}

bool InitTtf() {
  State& s = S();
  if (!s.ttfTried) {
    s.ttfTried = true;
    s.ttfOk = TTF_WasInit() || TTF_Init() == 0;
    if (!s.ttfOk) Debug::LogError(std::string("Error - font rasteriser unavailable: ") + TTF_GetError());
  }
  return s.ttfOk;
}

TTF_Font* OpenFace(int face, int px) {
  State& s = S();
  if (!InitTtf()) return nullptr;
  ResolvePaths();
  auto key = std::make_pair(face, px);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  if (!s.paths[face].empty()) {
    f = TTF_OpenFont(s.paths[face].c_str(), px);
    if (!f) Debug::LogError("Error - cannot open font " + s.paths[face] + ": " + TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  s.fonts[key] = f;  // remember failures too: one message per face and size
  return f;
}

int Clamp(int px) { return std::clamp(px, Font::kMinPixelSize, Font::kMaxPixelSize); }

TTF_Font* PrimaryFace(Font::Weight w, int px) {
  int face = w == Font::Weight::Bold ? 1 : 0;
  if (TTF_Font* f = OpenFace(face, px)) return f;
  // Reached when the weight's file is missing or will not open; face + 2 is the fallback of the
  // same weight, 0 to 2 and 1 to 3.
  return OpenFace(face + 2, px);
}

// The face that has the character: the weight's own, else the fallback, else the own
// (which then draws its missing-glyph box).
TTF_Font* FaceFor(Font::Weight w, int px, uint32_t cp) {
  TTF_Font* primary = PrimaryFace(w, px);
  if (primary && !TTF_GlyphIsProvided32(primary, cp)) {
    TTF_Font* fb = OpenFace(w == Font::Weight::Bold ? 3 : 2, px);
    if (fb && TTF_GlyphIsProvided32(fb, cp)) return fb;
  }
  return primary;
}

void WarnNoFont() {
  State& s = S();
  if (s.warnedNoFont) return;
  s.warnedNoFont = true;
  Debug::LogError("Error - no usable font (Comfortaa or DejaVu Sans); texts keep their layout but are not drawn");
}

// Finds room on an atlas page; opens a new page when the others are full.
Page* Reserve(int w, int h, int& x, int& y) {
  State& s = S();
  // Two tries at most: the newest page, then a fresh one. Older pages are not searched again. A
  // glyph wider or taller than 1020 texels (1024 less padding on both sides) fits neither, and the
  // caller gets null.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!s.pages.empty()) {
      Page& p = s.pages.back();
      // On a new page a 30 by 40 glyph goes to (2, 2) and moves penX to 34; when the row is full
      // the next one starts at y = 2 + 40 + 2 = 44.
      if (p.penX + w + kPadding > kPageSize) {
        p.penX = kPadding;
        p.penY += p.rowHeight + kPadding;
        p.rowHeight = 0;
      }
      if (p.penY + h + kPadding <= kPageSize && w + 2 * kPadding <= kPageSize) {
        x = p.penX;
        y = p.penY;
        p.penX += w + kPadding;
        p.rowHeight = std::max(p.rowHeight, h);
        return &p;
      }
    }
    Page page;
    page.texture = std::make_shared<Texture>(kPageSize, kPageSize);
    page.texture->name = "ui/glyphs" + std::to_string(s.pages.size());
    auto& px = page.texture->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;  // white, fully clear
    s.pages.push_back(std::move(page));
  }
  return nullptr;
}

// Draws one character and copies its inked box into the atlas. If the metrics fail the glyph comes
// back empty; if the render fails it still keeps its advance, so the text's spacing holds.
Font::Glyph Rasterise(TTF_Font* font, uint32_t cp, int ascent) {
  Font::Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = static_cast<float>(advance);
  SDL_Surface* surf = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!surf) return g;
  SDL_Surface* argb = surf;
  // alphaAt takes the top byte of a 32-bit pixel, which is alpha only in this format.
  if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!argb) return g;
  }
  SDL_LockSurface(argb);
  auto alphaAt = [&](int x, int y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  // The surface is laid out like a one-letter line: its row `ascent` is the baseline and its
  // column max(0, -minx) is the pen. Keep only the inked part.
  int L = argb->w, R = -1, T = argb->h, B = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alphaAt(x, y)) {
        L = std::min(L, x), R = std::max(R, x), T = std::min(T, y), B = std::max(B, y);
      }
  // Nothing inked, as for a space, leaves R below L: the glyph stays invisible, takes no atlas
  // room and keeps its advance.
  if (R >= L && B >= T) {
    int w = R - L + 1, h = B - T + 1, ax = 0, ay = 0;
    if (Page* page = Reserve(w, h, ax, ay)) {
      auto& dst = page->texture->pixels();
      for (int y = 0; y < h; ++y) {
        int row = ay + (h - 1 - y);  // texture rows run bottom-up
        for (int x = 0; x < w; ++x) dst[(static_cast<size_t>(row) * kPageSize + ax + x) * 4 + 3] = alphaAt(L + x, T + y);
      }
      page->texture->MarkDirty();
      int originX = std::max(0, -minx);
      g.visible = true;
      g.page = page->texture;
      g.size = {static_cast<float>(w), static_cast<float>(h)};
      // Offset of the box's lower left corner from the pen on the baseline, y up. With ascent 20,
      // a last inked row of 19 gives 0 and a descender reaching row 23 gives -4.
      g.offset = {static_cast<float>(L - originX), static_cast<float>(ascent - (B + 1))};
      g.uv = {static_cast<float>(ax) / kPageSize, static_cast<float>(ay) / kPageSize,
              static_cast<float>(ax + w) / kPageSize, static_cast<float>(ay + h) / kPageSize};
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return g;
}

}  // namespace

Font::Metrics Font::GetMetrics(Weight weight, int px) {
  px = Clamp(px);
  Metrics m;
  if (TTF_Font* f = PrimaryFace(weight, px)) {
    m.ascent = static_cast<float>(TTF_FontAscent(f));
    m.descent = static_cast<float>(TTF_FontDescent(f));
    m.lineHeight = static_cast<float>(TTF_FontLineSkip(f));
  } else {
    m.ascent = px * 0.9f;
    m.descent = -px * 0.23f;
    m.lineHeight = px * 1.13f;
  }
  return m;
}

// Draws on the first request and remembers the result, even one without ink. The size is clamped
// before the key is made, so out-of-range sizes share the entry of the nearest limit. The
// reference stays valid as more glyphs are added, since map nodes do not move, but not past
// ClearCache.
const Font::Glyph& Font::GetGlyph(Weight weight, int px, uint32_t cp) {
  px = Clamp(px);
  State& s = S();
  auto key = std::make_tuple(static_cast<int>(weight), px, cp);
  if (auto it = s.glyphs.find(key); it != s.glyphs.end()) return it->second;
  Glyph g;
  TTF_Font* primary = PrimaryFace(weight, px);
  if (!primary) {
    WarnNoFont();
    // Must match the estimate in Advance, or texts would be measured and placed differently.
    g.advance = cp == ' ' ? px * 0.3f : px * 0.55f;
  } else {
    TTF_Font* face = FaceFor(weight, px, cp);
    // Baseline placement follows the face that drew the glyph.
    g = Rasterise(face, cp, TTF_FontAscent(face));
  }
  return s.glyphs.emplace(key, g).first->second;
}

// Measures without drawing, so layout work takes no atlas room; it asks the same face that
// GetGlyph would draw from.
float Font::Advance(Weight weight, int px, uint32_t cp) {
  px = Clamp(px);
  State& s = S();
  auto key = std::make_tuple(static_cast<int>(weight), px, cp);
  if (auto it = s.advances.find(key); it != s.advances.end()) return it->second;
  float adv = cp == ' ' ? px * 0.3f : px * 0.55f;
  if (PrimaryFace(weight, px)) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(FaceFor(weight, px, cp), cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
      adv = static_cast<float>(advance);
  }
  s.advances[key] = adv;
  return adv;
}

float Font::Kerning(Weight weight, int px, uint32_t left, uint32_t right) {
  TTF_Font* f = PrimaryFace(weight, Clamp(px));
  // A pair is kerned only inside the primary face; a character taken from the fallback has no
  // kerning there.
  if (!f || !TTF_GlyphIsProvided32(f, left) || !TTF_GlyphIsProvided32(f, right)) return 0.0f;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right));
}

std::vector<std::shared_ptr<Texture>> Font::AtlasPages() {
  std::vector<std::shared_ptr<Texture>> out;
  for (auto& p : S().pages) out.push_back(p.texture);
  return out;
}

bool Font::Available() { return PrimaryFace(Weight::Regular, 16) != nullptr; }

std::string Font::FacePath(Weight weight) {
  ResolvePaths();
  State& s = S();
  int face = weight == Weight::Bold ? 1 : 0;
  return s.paths[face].empty() ? s.paths[face + 2] : s.paths[face];
}

void Font::ClearCache() {
  State& s = S();
  // Glyphs hold coordinates into the pages, so they must go before the space is reused. Open fonts
  // and advances stay valid, as neither depends on the atlas.
  s.glyphs.clear();
  for (auto& p : s.pages) {
    auto& px = p.texture->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    p.texture->MarkDirty();
    p.penX = p.penY = kPadding;
    p.rowHeight = 0;
  }
  if (s.pages.size() > 1) s.pages.resize(1);
}

}  // namespace platform
