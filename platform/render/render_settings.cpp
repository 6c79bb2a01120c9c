/*
 * Holds one shared settings object, created on first use; Reset restores its defaults.
 */
#include "platform/render/render_settings.h"

namespace platform {

RenderSettings& RenderSettings::Get() {
  static RenderSettings s;
  return s;
}

void RenderSettings::Reset() { Get() = RenderSettings(); }

}  // namespace platform
