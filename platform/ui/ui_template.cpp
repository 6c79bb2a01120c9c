/*
 * Turns JSON node trees into trees of game objects with UI components. Instantiate loads and
 * caches a file, then passes its document to InstantiateJson, which runs a fresh Builder over it.
 * Build creates one object, reads its fields through small typed readers and calls itself for the
 * children. The readers share the current node and path as members, so a node's own fields must be
 * read before its children are built. A missing or bad value leaves the component's default in
 * place, and bad ones are logged and, on request, collected for Validate.
 */
#include "platform/ui/ui_template.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/assets/bounded_json.h"
#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sprite_sheet.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"

namespace platform {
using nlohmann::json;

namespace {

// Numbers in a template are sizes, positions and counts: a bound keeps a damaged file from
// handing the layout infinities (1e39 is a finite double but not a float).
constexpr float kMaxNumber = 1000000.0f;

// Parsed documents by template name, created on first use. std::map keeps references valid while
// other names are added, so a build can read straight from its entry.
std::map<std::string, json>& Cache() {
  static std::map<std::string, json> c;
  return c;
}

// One flat list for the node types together, so "fontSize" on an image draws no warning. A newly
// supported field has to be added here, or its use is reported as unknown. Keys inside "canvas"
// and "canvasGroup" objects are not checked against it.
const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys = {
      "type", "name", "active", "anchors", "anchorMin", "anchorMax", "pivot", "position", "size",
      "offsetMin", "offsetMax", "scale", "rotation", "children", "sprite", "color", "imageType",
      "fillMethod", "fillAmount", "fillOrigin", "fillClockwise", "fillCenter", "preserveAspect",
      "pixelsPerUnitMultiplier", "raycastTarget", "material", "texture", "uvRect", "text", "fontSize",
      "bold", "heavy", "italic", "alignment", "wrap", "overflow", "autoSize", "fontSizeMin", "fontSizeMax",
      "lineSpacing", "characterSpacing", "richText", "spriteSheet", "interactable", "pressedScale",
      "pressedColor", "disabledColor", "canvasGroup", "mask", "canvas"};
  return keys;
}

// Serves one InstantiateJson call. The field readers work on node_ and report under path_, so code
// that changes either must think of the reads that follow.
class Builder {
 public:
  Builder(std::string templateName, std::vector<std::string>* problems)
      : name_(std::move(templateName)), problems_(problems) {}

  // Returns nullptr only when the node is not an object; other mistakes are reported and the build
  // goes on. The path grows by object name, so a node "Title" under a root "Shop" reports as
  // "Shop/Title".
  GameObject* Build(const json& node, Transform* parent, const std::string& defaultName, const std::string& path) {
    if (!node.is_object()) {
      Problem(path, "a node must be a JSON object");
      return nullptr;
    }
    // Set before the name is read, so a bad "name" is reported under the parent's path, or as
    // "root" at the top.
    path_ = path;
    node_ = &node;
    std::string objName = defaultName;
    String("name", objName);
    GameObject* go = GameObject::Create(objName, parent);
    std::string here = path.empty() ? objName : path + "/" + objName;
    path_ = here;
    for (auto& [key, v] : node.items())
      if (!KnownKeys().count(key) && (key.empty() || key[0] != '$')) Warning(here, "unknown field \"" + key + "\"");

    std::string type = "rect";
    // A "type" that is present but not a string is reported by String and also ends up as rect.
    if (!node.contains("type")) Problem(here, "has no \"type\" (rect, image, rawimage, text, button); built as rect");
    else String("type", type);
    if (node.contains("canvas")) AddCanvas(go, node["canvas"]);
    RectTransform* rt = GetRectTransform(go);
    Layout(rt, go);

    if (type == "image" || type == "button") {
      // A button gets its Image first, because targetGraphic has to point at it.
      auto* img = go->AddComponent<Image>();
      ImageFields(img);
      if (type == "button") {
        auto* b = go->AddComponent<Button>();
        b->targetGraphic = img;
        Bool("interactable", b->interactable);
        Float("pressedScale", b->pressedScale);
        Color("pressedColor", b->pressedColor);
        Color("disabledColor", b->disabledColor);
      }
    } else if (type == "rawimage") {
      auto* raw = go->AddComponent<RawImage>();
      Color("color", raw->color);
      Bool("raycastTarget", raw->raycastTarget);
      Vec4("uvRect", raw->uvRect);
      std::string tex;
      if (String("texture", tex) && !tex.empty()) {
        // A file that does not exist and one that fails to load both end as nullptr, so the single
        // report below covers the two cases.
        raw->texture = Resources::Exists(tex) ? Texture::LoadFile(Resources::PathOf(tex).string()) : nullptr;
        if (!raw->texture) Problem(here, "texture \"" + tex + "\" cannot be read");
      }
    } else if (type == "text") {
      auto* t = go->AddComponent<Text>();
      TextFields(t);
    } else if (type != "rect") {
      Problem(here, "unknown type \"" + type + "\" (rect, image, rawimage, text, button); built as rect");
    }

    if (node.contains("canvasGroup")) {
      const json& g = node["canvasGroup"];
      if (!g.is_object()) {
        Problem(here, "canvasGroup must be an object");
      } else {
        auto* group = go->AddComponent<CanvasGroup>();
        // The readers look only at node_, so it is pointed at the nested object for these three
        // fields and then restored; otherwise "mask" and "active" below would be looked up inside
        // the group.
        const json* saved = node_;
        node_ = &g;
        Float("alpha", group->alpha);
        Bool("interactable", group->interactable);
        Bool("blocksRaycasts", group->blocksRaycasts);
        node_ = saved;
      }
    }
    bool mask = false;
    if (Bool("mask", mask) && mask) go->AddComponent<RectMask2D>();

    // Read before the children, because their Build calls overwrite node_ and path_ and do not
    // restore them. From there on this method uses only its locals node and here.
    bool active = true;
    Bool("active", active);

    if (node.contains("children")) {
      const json& children = node["children"];
      if (!children.is_array()) {
        Problem(here, "children must be an array");
      } else {
        int i = 0;
        for (const json& child : children) {
          // A child that is not an object is reported and skipped but still uses up a number, so
          // in a list whose second entry is bad the unnamed third one is still "Child2".
          Build(child, &go->transform(), "Child" + std::to_string(i), here);
          ++i;
        }
      }
    }
    // Done last, so the components and children above are added while this object is still
    // switched on.
    if (!active) go->SetActive(false);
    return go;
  }

 private:
  // The path is empty only before the root's name is known, and is then shown as "root". problems_
  // may be null, in which case the line goes just to the log.
  void Problem(const std::string& where, const std::string& what) {
    std::string line = "Error - ui template '" + name_ + "' at " + (where.empty() ? "root" : where) + ": " + what;
    Debug::LogError(line);
    if (problems_) problems_->push_back(line);
  }
  // Lands in the same list as errors, so Validate returns unknown fields too.
  void Warning(const std::string& where, const std::string& what) {
    std::string line = "ui template '" + name_ + "' at " + where + ": " + what;
    Debug::LogWarning(line);
    if (problems_) problems_->push_back(line);
  }

  // Returns nullptr for an absent key. An explicit JSON null counts as present, so the typed
  // readers report it as a wrong type. The pointer refers into the caller's document.
  const json* Field(const char* key) {
    auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
  }
  // The pattern for the readers here: true only when a valid value was stored, false without a
  // report when the key is absent, false with a report when it is bad. In both false cases out
  // keeps its value, which is how component defaults survive.
  bool Float(const char* key, float& out) {
    const json* v = Field(key);
    if (!v) return false;
    float f;
    if (!BoundedJson::ToFloat(*v, &f) || std::fabs(f) > kMaxNumber)
      return Problem(path_, std::string(key) + " must be a number within +-1000000"), false;
    out = f;
    return true;
  }
  bool Int(const char* key, int& out) {
    const json* v = Field(key);
    if (!v) return false;
    // Written as a negated <= so that a NaN would fail as well. The bound also keeps the cast
    // below within int range; fractions are cut toward zero, 2.9 to 2 and -2.9 to -2.
    if (!v->is_number() || !(std::fabs(v->get<double>()) <= kMaxNumber))
      return Problem(path_, std::string(key) + " must be a number within +-1000000"), false;
    out = static_cast<int>(v->get<double>());
    return true;
  }
  bool Bool(const char* key, bool& out) {
    const json* v = Field(key);
    if (!v) return false;
    if (!v->is_boolean()) return Problem(path_, std::string(key) + " must be true or false"), false;
    out = v->get<bool>();
    return true;
  }
  bool String(const char* key, std::string& out) {
    const json* v = Field(key);
    if (!v) return false;
    if (!v->is_string()) return Problem(path_, std::string(key) + " must be a string"), false;
    out = v->get<std::string>();
    return true;
  }
  // Does not report, so callers can word their own message. On false, out may hold the numbers
  // read before the bad one, so use it only on true.
  bool Numbers(const json& v, size_t minN, size_t maxN, std::vector<float>& out) {
    out.clear();
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (const json& x : v) {
      float f;
      if (!BoundedJson::ToFloat(x, &f) || std::fabs(f) > kMaxNumber) return false;
      out.push_back(f);
    }
    return true;
  }
  bool Vec2(const char* key, glm::vec2& out) {
    const json* v = Field(key);
    if (!v) return false;
    std::vector<float> n;
    if (!Numbers(*v, 2, 2, n)) return Problem(path_, std::string(key) + " must be [x, y]"), false;
    out = {n[0], n[1]};
    return true;
  }
  bool Vec4(const char* key, glm::vec4& out) {
    const json* v = Field(key);
    if (!v) return false;
    std::vector<float> n;
    if (!Numbers(*v, 4, 4, n)) return Problem(path_, std::string(key) + " must be [x, y, w, h]"), false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
  }
  // Text goes to RichText::ParseColor and arrays need 3 or 4 numbers, with alpha 1 when it is left
  // out: [1, 0.5, 0] gives (1, 0.5, 0, 1). Any other shape, or text that does not parse, falls
  // through to the one report at the end.
  bool Color(const char* key, glm::vec4& out) {
    const json* v = Field(key);
    if (!v) return false;
    if (v->is_string()) {
      glm::vec4 c;
      if (RichText::ParseColor(v->get<std::string>(), c)) {
        out = c;
        return true;
      }
    } else {
      std::vector<float> n;
      if (Numbers(*v, 3, 4, n)) {
        out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
        return true;
      }
    }
    Problem(path_, std::string(key) + " must be \"#rrggbb[aa]\", a colour name or [r, g, b(, a)]");
    return false;
  }

  // Later steps override earlier ones: the preset first, then explicit anchors and pivot, then
  // size and position, and offsets last.
  void Layout(RectTransform* rt, GameObject* go) {
    glm::vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), pivot = rt->pivot();
    std::string preset;
    if (String("anchors", preset)) {
      // Each row holds anchorMin x, y, anchorMax x, y, then pivot x, y.
      static const std::map<std::string, std::array<float, 6>> presets = {
          {"center", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},     {"stretch", {0, 0, 1, 1, 0.5f, 0.5f}},
          {"top", {0.5f, 1, 0.5f, 1, 0.5f, 1}},                 {"bottom", {0.5f, 0, 0.5f, 0, 0.5f, 0}},
          {"left", {0, 0.5f, 0, 0.5f, 0, 0.5f}},                {"right", {1, 0.5f, 1, 0.5f, 1, 0.5f}},
          {"topLeft", {0, 1, 0, 1, 0, 1}},                      {"topRight", {1, 1, 1, 1, 1, 1}},
          {"bottomLeft", {0, 0, 0, 0, 0, 0}},                   {"bottomRight", {1, 0, 1, 0, 1, 0}},
          {"topStretch", {0, 1, 1, 1, 0.5f, 1}},                {"bottomStretch", {0, 0, 1, 0, 0.5f, 0}},
          {"leftStretch", {0, 0, 0, 1, 0, 0.5f}},               {"rightStretch", {1, 0, 1, 1, 1, 0.5f}},
          {"middleStretch", {0, 0.5f, 1, 0.5f, 0.5f, 0.5f}},    {"centerStretch", {0.5f, 0, 0.5f, 1, 0.5f, 0.5f}},
      };
      auto it = presets.find(preset);
      if (it == presets.end()) {
        Problem(path_, "unknown anchors preset \"" + preset + "\"");
      } else {
        auto& p = it->second;
        amin = {p[0], p[1]};
        amax = {p[2], p[3]};
        pivot = {p[4], p[5]};
      }
    }
    // These replace single parts of the preset, so "top" with a "pivot" of [0.5, 0.5] keeps the
    // top anchors and changes only the pivot.
    Vec2("anchorMin", amin);
    Vec2("anchorMax", amax);
    Vec2("pivot", pivot);
    // The default size is 100 by 100 only when the anchors meet in a point. Anchors that span even
    // one axis give 0 on both: "topStretch" runs from (0, 1) to (1, 1), so its height has to come
    // from "size" or the offsets.
    glm::vec2 size(amin == amax ? glm::vec2(100.0f) : glm::vec2(0.0f)), position(0.0f);
    Vec2("size", size);
    Vec2("position", position);
    rt->SetAnchors(amin, amax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    glm::vec2 off;
    // Applied once anchors, pivot, size and position are in place, so in a node that gives both,
    // the offsets have the last word.
    if (Vec2("offsetMin", off)) rt->SetOffsetMin(off);
    if (Vec2("offsetMax", off)) rt->SetOffsetMax(off);
    if (const json* s = Field("scale")) {
      std::vector<float> n;
      // A single number is wrapped in an array to reuse the range check of Numbers: 0.5 becomes
      // (0.5, 0.5, 1). One out of range fails here, then fails the next test because it is not an
      // array, and so reaches the report.
      if (s->is_number() && Numbers(json::array({*s}), 1, 1, n)) go->transform().SetLocalScale(glm::vec3(n[0], n[0], 1.0f));
      else if (Numbers(*s, 2, 3, n)) go->transform().SetLocalScale({n[0], n[1], n.size() > 2 ? n[2] : 1.0f});
      else Problem(path_, "scale must be a number or [x, y]");
    }
    float rot = 0;
    if (Float("rotation", rot)) go->transform().SetLocalEulerAngles({0, 0, rot});
  }

  // Shared by images and buttons. The sprite must be resolved before the type, since a missing
  // "imageType" is decided by the sprite's border.
  void ImageFields(Image* img) {
    Color("color", img->color);
    Bool("raycastTarget", img->raycastTarget);
    std::string sprite;
    if (String("sprite", sprite) && !sprite.empty()) {
      img->sprite = UiSprites::Get(sprite);
      if (!img->sprite) Problem(path_, "sprite \"" + sprite + "\" not found; drawn as plain colour");
    }
    std::string type;
    // An unknown name is reported and keeps the Image's default type, even with a bordered sprite.
    // A value that is not a string makes String return false, so the border rule below still
    // applies.
    if (String("imageType", type)) {
      if (type == "simple") img->type = Image::Type::Simple;
      else if (type == "sliced") img->type = Image::Type::Sliced;
      else if (type == "filled") img->type = Image::Type::Filled;
      else Problem(path_, "imageType must be simple, sliced or filled");
    } else if (img->sprite && img->sprite->hasBorder()) {
      img->type = Image::Type::Sliced;
    }
    std::string method;
    if (String("fillMethod", method)) {
      if (method == "horizontal") img->fillMethod = Image::FillMethod::Horizontal;
      else if (method == "vertical") img->fillMethod = Image::FillMethod::Vertical;
      else if (method == "radial360") img->fillMethod = Image::FillMethod::Radial360;
      else Problem(path_, "fillMethod must be horizontal, vertical or radial360");
    }
    Float("fillAmount", img->fillAmount);
    Int("fillOrigin", img->fillOrigin);
    Bool("fillClockwise", img->fillClockwise);
    Bool("fillCenter", img->fillCenter);
    Bool("preserveAspect", img->preserveAspect);
    Float("pixelsPerUnitMultiplier", img->pixelsPerUnitMultiplier);
    std::string shader;
    // Each image gets a Material of its own. UiSystem::BuildDrawList merges only parts whose
    // material pointers are equal, so two images naming the same shader do not share a batch.
    if (String("material", shader) && !shader.empty()) img->material = std::make_shared<Material>(shader);
  }

  void TextFields(Text* t) {
    t->raycastTarget = false;  // labels rarely take touches; their button or panel does
    String("text", t->text);
    Float("fontSize", t->fontSize);
    Bool("bold", t->bold);
    Bool("heavy", t->heavy);
    Bool("italic", t->italic);
    Color("color", t->color);
    // Comes after the false set at the top, so a template can still turn touches on for a label.
    Bool("raycastTarget", t->raycastTarget);
    std::string align;
    if (String("alignment", align)) {
      static const std::map<std::string, TextAlignment> names = {
          {"topLeft", TextAlignment::TopLeft},       {"top", TextAlignment::Top},
          {"topRight", TextAlignment::TopRight},     {"left", TextAlignment::Left},
          {"center", TextAlignment::Center},         {"right", TextAlignment::Right},
          {"bottomLeft", TextAlignment::BottomLeft}, {"bottom", TextAlignment::Bottom},
          {"bottomRight", TextAlignment::BottomRight}};
      // An unknown name leaves the alignment as it was.
      if (auto it = names.find(align); it != names.end()) t->alignment = it->second;
      else Problem(path_, "unknown alignment \"" + align + "\"");
    }
    Bool("wrap", t->wrap);
    std::string overflow;
    if (String("overflow", overflow)) {
      if (overflow == "overflow") t->overflow = TextOverflow::Overflow;
      else if (overflow == "truncate") t->overflow = TextOverflow::Truncate;
      else if (overflow == "ellipsis") t->overflow = TextOverflow::Ellipsis;
      else Problem(path_, "overflow must be overflow, truncate or ellipsis");
    }
    Bool("autoSize", t->autoSize);
    Float("fontSizeMin", t->fontSizeMin);
    Float("fontSizeMax", t->fontSizeMax);
    Float("lineSpacing", t->lineSpacing);
    Float("characterSpacing", t->characterSpacing);
    Bool("richText", t->richText);
    std::string sheet;
    if (String("spriteSheet", sheet) && !sheet.empty()) {
      t->spriteSheet = SpriteSheet::Find(sheet);
      if (!t->spriteSheet) Problem(path_, "sprite sheet \"" + sheet + "\" is not registered; using the default");
    }
  }

  // The GraphicRaycaster is what makes UiSystem mark this canvas's elements as receiving touches.
  // As with canvasGroup, node_ is swapped for the nested object and restored, because Build goes
  // on to read the node's other fields.
  void AddCanvas(GameObject* go, const json& c) {
    if (!c.is_object()) {
      Problem(path_, "canvas must be an object");
      return;
    }
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    const json* saved = node_;
    node_ = &c;
    Int("sortingOrder", canvas->sortingOrder);
    Vec2("referenceResolution", scaler->referenceResolution);
    Float("match", scaler->matchWidthOrHeight);
    node_ = saved;
  }

  std::string name_;
  // Borrowed from the caller and may be null.
  std::vector<std::string>* problems_;
  std::string path_;
  // Points into the caller's JSON, which must outlive the build.
  const json* node_ = nullptr;
};

}  // namespace

// The name is both the label in messages and the root's object name when the node gives none.
GameObject* UiTemplate::InstantiateJson(const json& node, Transform* parent, const std::string& name,
                                        std::vector<std::string>* problems) {
  Builder b(name, problems);
  return b.Build(node, parent, name, "");
}

// A failed load is not cached, so the next call tries the file again. A successful one is kept, so
// later edits to the file show only after ClearCache.
GameObject* UiTemplate::Instantiate(const std::string& name, Transform* parent) {
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::string error;
    auto j = Resources::LoadJson("ui/" + name + ".json", &error);
    if (!j) {
      Debug::LogError("Error - ui template '" + name + "' cannot be loaded: " +
                      (error.empty() ? "content/ui/" + name + ".json is missing" : error));
      return nullptr;
    }
    it = cache.emplace(name, std::move(*j)).first;
  }
  return InstantiateJson(it->second, parent, name);
}

// A cached template counts as existing without a look at the file.
bool UiTemplate::Exists(const std::string& name) { return Cache().count(name) || Resources::Exists("ui/" + name + ".json"); }

std::vector<std::string> UiTemplate::Names() {
  std::vector<std::string> out;
  for (const std::string& p : Resources::List("ui", ".json")) {
    // "ui/Shop.json" is cut to "Shop.json" and then, by the 5 characters of ".json", to "Shop".
    // With no slash, npos + 1 wraps to 0 and the whole string is kept.
    std::string n = p.substr(p.find_last_of('/') + 1);
    out.push_back(n.substr(0, n.size() - 5));
  }
  return out;
}

// Loads the file past the cache, so it judges the current content. The window is really built,
// without a parent, and destroyed at once; problems are also logged on the way.
std::vector<std::string> UiTemplate::Validate(const std::string& name) {
  std::vector<std::string> problems;
  std::string error;
  auto j = Resources::LoadJson("ui/" + name + ".json", &error);
  if (!j) {
    problems.push_back("ui template '" + name + "' cannot be loaded: " + (error.empty() ? "missing" : error));
    return problems;
  }
  if (GameObject* go = InstantiateJson(*j, nullptr, name, &problems)) GameObject::DestroyImmediate(go);
  return problems;
}

// Windows already built are not affected. It must not run during an Instantiate call, whose
// Builder still reads from the cached document.
void UiTemplate::ClearCache() { Cache().clear(); }

// This and the three below give an empty list for a null root, and pass true to include inactive
// objects.
std::vector<Text*> UiTemplate::Texts(GameObject* root) { return root ? root->GetComponentsInChildren<Text>(true) : std::vector<Text*>{}; }
// A button node carries an Image too, so it takes a place in this list as well as in Buttons.
std::vector<Image*> UiTemplate::Images(GameObject* root) { return root ? root->GetComponentsInChildren<Image>(true) : std::vector<Image*>{}; }
std::vector<Button*> UiTemplate::Buttons(GameObject* root) { return root ? root->GetComponentsInChildren<Button>(true) : std::vector<Button*>{}; }
std::vector<RawImage*> UiTemplate::RawImages(GameObject* root) { return root ? root->GetComponentsInChildren<RawImage>(true) : std::vector<RawImage*>{}; }

}  // namespace platform
