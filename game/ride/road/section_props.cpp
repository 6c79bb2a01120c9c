/*
 * Keeps one process-wide table from prop type to builder and runs the matching builder on an
 * object the caller has already created. A build goes through the filter, then the table lookup,
 * then the builder, and the returned bool tells the caller whether the object was filled. The
 * table, the filter and the current-section pointer are shared statics without a lock, so
 * registering and building must not overlap on different threads.
 */
#include "game/ride/road/section_props.h"

#include <map>
#include <set>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

// A function-local static is created on first use, so a registration made during another file's
// static initialisation still finds the map ready.
std::map<std::string, SectionProps::Builder>& Builders() {
  static std::map<std::string, SectionProps::Builder> b;
  return b;
}
std::set<std::string>& Warned() {
  static std::set<std::string> w;
  return w;
}
SectionProps::Filter& CurrentFilter() {
  static SectionProps::Filter f;
  return f;
}
const SectionTemplate*& Current() {
  static const SectionTemplate* c = nullptr;
  return c;
}

}  // namespace

void SectionProps::Register(const std::string& type, Builder builder) { Builders()[type] = std::move(builder); }
void SectionProps::Unregister(const std::string& type) { Builders().erase(type); }
bool SectionProps::Known(const std::string& type) { return Builders().count(type) > 0; }

std::vector<std::string> SectionProps::Types() {
  std::vector<std::string> out;
  for (auto& [k, v] : Builders()) out.push_back(k);
  return out;
}

void SectionProps::SetFilter(Filter filter) { CurrentFilter() = std::move(filter); }

bool SectionProps::Build(platform::GameObject& object, const SectionTemplate::Prop& prop,
                         const std::string& sectionId, bool warnIfUnknown) {
  if (CurrentFilter() && !CurrentFilter()(prop)) return false;
  auto it = Builders().find(prop.type);
  if (it == Builders().end()) {
    // One line per section and type: a section is placed again on every ride.
    if (warnIfUnknown && Warned().insert(sectionId + "/" + prop.type).second)
      platform::Debug::LogError("Error - section \"" + sectionId + "\": prop \"" + prop.type +
                                "\": unknown prop type, skipped");
    return false;
  }
  // Components added before a builder throws stay on the object; disposing of it is up to the
  // caller.
  try {
    it->second(object, prop);
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError("Error - section \"" + sectionId + "\": prop \"" + prop.type + "\": " + e.what());
    return false;
  }
}

bool SectionProps::Build(platform::GameObject& object, const SectionTemplate::Prop& prop, const SectionTemplate& section,
                         bool warnIfUnknown) {
  // Saved and put back instead of cleared, so a builder that itself builds a prop for another
  // section finds its own section current again afterwards.
  const SectionTemplate* before = Current();
  Current() = &section;
  bool ok = Build(object, prop, section.id, warnIfUnknown);
  Current() = before;
  return ok;
}

const SectionTemplate* SectionProps::current() { return Current(); }

}  // namespace game
