#pragma once
// Builders for the things a section template places on its road ("props"): hazards,
// traffic, scenery pieces and the customer. Each owner registers a builder for its type;
// instantiating a section creates one child object per prop at its position and hands it to
// the builder, which adds the components and reads the prop's fields.
//
// Types: whatever the builders register ("Car", "Boost", "Windmill"...). "Customer" is built
// on the end section's customer spot.
#include <functional>
#include <string>
#include <vector>

#include "game/ride/road/section_template.h"

namespace platform {
class GameObject;
}

namespace game {

class SectionProps {
 public:
  // Fills the prop's object; may throw std::exception for bad fields (logged, prop skipped).
  using Builder = std::function<void(platform::GameObject& object, const SectionTemplate::Prop& prop)>;

  // Registering a type again replaces its builder.
  static void Register(const std::string& type, Builder builder);
  static void Unregister(const std::string& type);
  static bool Known(const std::string& type);
  static std::vector<std::string> Types();

  // Runs the type's builder on the object. False when there is none (an error line names the
  // section and the type, once per pair, when warnIfUnknown) or when the builder failed.
  static bool Build(platform::GameObject& object, const SectionTemplate::Prop& prop, const std::string& sectionId,
                    bool warnIfUnknown);
  // The same, with the section being built at hand for the builder (current()).
  static bool Build(platform::GameObject& object, const SectionTemplate::Prop& prop, const SectionTemplate& section,
                    bool warnIfUnknown);
  // The section whose props are being built right now (only during a builder's call).
  static const SectionTemplate* current();

  // Props the filter turns down are left out quietly (tests of the bare road's feel, tools).
  // An empty filter builds everything.
  using Filter = std::function<bool(const SectionTemplate::Prop& prop)>;
  static void SetFilter(Filter filter);
};

}  // namespace game
