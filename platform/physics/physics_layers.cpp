/*
 * Holds the table of 32 layer names and the matrix of which layers collide, one bit mask per
 * layer. Nearly every access goes through EnsureLoaded, which fills in the defaults and then
 * applies the content file if there is one. Changes to the matrix raise a revision number, which
 * PhysicsWorld compares during a sync to learn that existing contacts need filtering again.
 * LayerMask's name functions read the same table.
 */
#include "platform/physics/physics_layers.h"

#include "platform/assets/resources.h"
#include "platform/core/debug.h"
#include "platform/physics/layer_mask.h"

namespace platform {
namespace {

struct LayerState {
  std::array<std::string, 32> names;
  std::array<uint32_t, 32> masks;
  bool loaded = false;
  int revision = 0;
};

LayerState& L() {
  static LayerState s;
  return s;
}

void Defaults(LayerState& s) {
  s.names.fill("");
  s.names[0] = "Default";
  s.names[1] = "TransparentFX";
  s.names[2] = "Ignore Raycast";
  s.names[4] = "Water";
  s.names[5] = "UI";
  // All bits set: every layer starts out colliding with every other and with itself.
  s.masks.fill(0xFFFFFFFFu);
  ++s.revision;
}

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

void PhysicsLayers::EnsureLoaded() {
  if (L().loaded) return;
  // Set before anything is read, because Load calls Find and SetCollides, which come back through
  // here and must return at once.
  L().loaded = true;
  Defaults(L());
  if (Resources::Exists(kContentPath)) LoadFromContent();
}

const std::string& PhysicsLayers::Name(int layer) {
  EnsureLoaded();
  static const std::string none;
  return InRange(layer) ? L().names[layer] : none;
}

int PhysicsLayers::Find(std::string_view name) {
  EnsureLoaded();
  // An empty name is no layer and must not match a slot without a name.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (L().names[i] == name) return i;
  return -1;
}

void PhysicsLayers::SetName(int layer, const std::string& name) {
  EnsureLoaded();
  if (InRange(layer)) L().names[layer] = name;
}

bool PhysicsLayers::Collides(int a, int b) {
  EnsureLoaded();
  // An index outside 0..31 has no row in the matrix and is treated as colliding with everything.
  if (!InRange(a) || !InRange(b)) return true;
  return (L().masks[a] >> b & 1u) != 0;
}

void PhysicsLayers::SetCollides(int a, int b, bool collides) {
  EnsureLoaded();
  if (!InRange(a) || !InRange(b)) return;
  // Both rows are written to keep the matrix symmetric: for layers 8 and 9, bit 9 of row 8 and bit
  // 8 of row 9 change together.
  auto set = [&](int x, int y) {
    if (collides)
      L().masks[x] |= 1u << y;
    else
      L().masks[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  ++L().revision;
}

uint32_t PhysicsLayers::CollisionMask(int a) {
  EnsureLoaded();
  return InRange(a) ? L().masks[a] : 0xFFFFFFFFu;
}

// Goes through SetCollides, so the other layers' rows change as well. Mask 0x3 for layer 5 leaves
// it colliding with layers 0 and 1 only, and takes bit 5 out of the rest, its own row included.
void PhysicsLayers::SetCollisionMask(int a, uint32_t mask) {
  EnsureLoaded();
  if (!InRange(a)) return;
  for (int b = 0; b < 32; ++b) SetCollides(a, b, (mask >> b & 1u) != 0);
}

int PhysicsLayers::revision() { return L().revision; }

void PhysicsLayers::ResetToDefaults() {
  L().loaded = true;
  Defaults(L());
}

bool PhysicsLayers::Load(const nlohmann::json& config, const std::string& source) {
  L().loaded = true;
  // The old table is dropped before the config is looked at, so even a config that is refused
  // outright leaves the defaults, not the former settings.
  Defaults(L());
  bool ok = true;
  auto bad = [&](const std::string& what) {
    Debug::LogError("Error - " + source + ": " + what);
    ok = false;
  };
  if (!config.is_object()) {
    bad("expected an object with \"layers\" and \"ignore\"");
    return false;
  }
  if (config.contains("layers")) {
    const auto& layers = config["layers"];
    if (!layers.is_array()) {
      bad("\"layers\" must be an array");
    } else {
      for (const auto& e : layers) {
        if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string()) {
          bad("layer entry needs an integer \"id\" and a string \"name\": " + e.dump());
          continue;
        }
        int id = e["id"].get<int>();
        std::string name = e["name"].get<std::string>();
        if (!InRange(id)) {
          bad("layer id " + std::to_string(id) + " is outside 0..31");
          continue;
        }
        if (name.empty()) {
          bad("layer " + std::to_string(id) + " has an empty name");
          continue;
        }
        int existing = -1;
        // Names must be unique for Find to be unambiguous. Built-in names count too: giving layer
        // 8 the name "Water" is refused while layer 4 still has it, but an entry may repeat the
        // name its own layer already has.
        for (int i = 0; i < 32; ++i)
          if (i != id && L().names[i] == name) existing = i;
        if (existing >= 0) {
          bad("layer name \"" + name + "\" is used twice (" + std::to_string(existing) + " and " +
              std::to_string(id) + ")");
          continue;
        }
        L().names[id] = name;
      }
    }
  }
  if (config.contains("ignore")) {
    const auto& ignore = config["ignore"];
    if (!ignore.is_array()) {
      bad("\"ignore\" must be an array of [layer, layer] pairs");
    } else {
      for (const auto& p : ignore) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
          bad("ignore entry must be a pair of layer names: " + p.dump());
          continue;
        }
        // Looked up after all "layers" entries were applied, so pairs may use names this config
        // defines, whatever the order of the two keys in it.
        int a = Find(p[0].get<std::string>()), b = Find(p[1].get<std::string>());
        if (a < 0 || b < 0) {
          bad("ignore entry names an unknown layer: " + p.dump());
          continue;
        }
        SetCollides(a, b, false);
      }
    }
  }
  ++L().revision;
  return ok;
}

bool PhysicsLayers::LoadFromContent() {
  std::string error;
  auto json = Resources::LoadJson(kContentPath, &error);
  if (!json) {
    // An unreadable file also replaces whatever was set before with the defaults.
    L().loaded = true;
    Defaults(L());
    Debug::LogError(std::string("Error - cannot read ") + kContentPath + ": " + error);
    return false;
  }
  return Load(*json, kContentPath);
}

// LayerMask helpers live here: they are views of the same table.
int LayerMask::NameToLayer(std::string_view name) { return PhysicsLayers::Find(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsLayers::Name(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = PhysicsLayers::Find(n);
    if (l < 0)
      Debug::LogWarning("LayerMask.GetMask: no physics layer named \"" + std::string(n) + "\"");
    else
      mask |= 1 << l;
  }
  return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (auto& n : names) mask |= GetMask({std::string_view(n)});
  return mask;
}

}  // namespace platform
