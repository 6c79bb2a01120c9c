/*
 * Fits the camera to the screen, then chains timed steps that switch the logo on and leave for the
 * menu about 3.2 seconds after Start, while the menu's music is being prepared.
 */
#include "game/menus/splash.h"

#include "game/menus/menu_controller.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "zenn/aspect.h"
#include "zenn/co.h"
#include "zenn/transition.h"

namespace game {

float Splash::CameraSize(float current) {
  if (!Zenn::Aspect::isPortrait()) return current;
  float size = Zenn::Aspect::LerpPortraitTablet(7.0f, 9.0f, false);
  if (Zenn::Aspect::aspect() < Zenn::Aspect::kPhoneTabletBoundary) size = Zenn::Aspect::LerpPortraitPhone(9.0f, 10.0f, false);
  return size;
}

void Splash::Start() {
  platform::Time::SetTargetFrameRate(60);
  // The menu's tune is made on a worker while the logo plays.
  MenuController::MusicClip();
  // The delayed step holds its own reference and tests it, because the object may be gone when the
  // wait ends.
  platform::Ref<platform::GameObject> logo = zennLogo;
  Zenn::Co::Wait(kLogoDelay)
      ->Then([logo] {
        if (logo) logo->SetActive(true);
      })
      ->Wait(kLogoTime)
      ->Then([] { Zenn::Transition::ToScene("Menu"); });
  if (platform::Camera* cam = platform::Camera::main()) cam->orthographicSize = CameraSize(cam->orthographicSize);
}

}  // namespace game
