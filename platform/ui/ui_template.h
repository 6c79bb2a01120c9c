#pragma once
// Window templates: content/ui/<name>.json, a tree of UI nodes instantiated into a tree of
// game objects. The children's order in the file is kept exactly; code finds a window's texts,
// images and buttons by their order of appearance (depth first, parents before children), so
// that order is each template's contract with its code.
//
// A node ("type" required, every other field optional; "children" nests nodes; keys
// starting with "$" are comments):
//   "type"        "rect" (layout only), "image", "rawimage", "text", "button" (an image that
//                 is also a button; put its label in a child text); a node without one is
//                 reported and built as a rect
//   "name"        object name (the root defaults to the template's name)
//   "active"      false creates the object inactive
//   layout        "anchors": preset "center", "stretch", "top", "bottom", "left", "right",
//                 "topLeft", "topRight", "bottomLeft", "bottomRight", "topStretch",
//                 "bottomStretch", "leftStretch", "rightStretch", "middleStretch", "centerStretch"
//                 (sets anchorMin/anchorMax and a matching pivot), then any of
//                 "anchorMin" [x,y], "anchorMax" [x,y], "pivot" [x,y],
//                 "position" [x,y] (anchored position), "size" [w,h] (size delta),
//                 "offsetMin" [left,bottom], "offsetMax" [-right,-top] (insets for stretched nodes),
//                 "scale" n or [x,y], "rotation" degrees about z
//   colours       "#rrggbb", "#rrggbbaa", a name ("white"), or [r,g,b] / [r,g,b,a] in 0..1
//   image/button  "sprite" (a UiSprites name: "RoundedRect", "Circle", "Pill", ...),
//                 "color", "imageType" "simple"|"sliced"|"filled" (sliced when the sprite has a
//                 border and no type is given), "fillMethod" "horizontal"|"vertical"|"radial360",
//                 "fillAmount", "fillOrigin", "fillClockwise", "fillCenter", "preserveAspect",
//                 "pixelsPerUnitMultiplier", "raycastTarget", "material" (shader name)
//   rawimage      "texture" (content path of a PNG), "uvRect" [x,y,w,h], "color", "raycastTarget"
//   text          "text", "fontSize", "bold", "heavy" (a step heavier: titles, button labels),
//                 "italic", "color", "alignment" ("topLeft", "top", "topRight", "left", "center",
//                 "right", "bottomLeft", "bottom", "bottomRight"),
//                 "wrap", "overflow" "overflow"|"truncate"|"ellipsis", "autoSize",
//                 "fontSizeMin", "fontSizeMax", "lineSpacing", "characterSpacing", "richText",
//                 "spriteSheet", "raycastTarget" (default false for text)
//   button        "interactable", "pressedScale", "pressedColor", "disabledColor"
//   extras        "canvasGroup" {"alpha", "interactable", "blocksRaycasts"},
//                 "mask" true (clip children to this rect),
//                 "canvas" {"sortingOrder", "referenceResolution" [w,h], "match"} (a root canvas
//                 with scaler and touch receiver, for templates used as whole screens)
// Bad values are reported ("Error - ui template 'Name' at root/child: ...") and skipped; the
// rest of the window is still built. Unknown fields are reported as warnings.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace platform {

class Text;
class Image;
class Button;
class RawImage;

class UiTemplate {
 public:
  // A new window under parent (keeping the template's local layout); nullptr, with an error
  // line, when content/ui/<name>.json is missing or not JSON.
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  // The same from a node tree already in memory (prefabs kept elsewhere use the same format).
  static GameObject* InstantiateJson(const nlohmann::json& node, Transform* parent, const std::string& name,
                                     std::vector<std::string>* problems = nullptr);
  static bool Exists(const std::string& name);
  // Template names found in content/ui/.
  static std::vector<std::string> Names();
  // Builds and discards a template, returning every problem found (empty: clean).
  static std::vector<std::string> Validate(const std::string& name);
  static void ClearCache();

  // A window's parts in order of appearance (inactive ones included).
  static std::vector<Text*> Texts(GameObject* root);
  static std::vector<Image*> Images(GameObject* root);
  static std::vector<Button*> Buttons(GameObject* root);
  static std::vector<RawImage*> RawImages(GameObject* root);
};

}  // namespace platform
