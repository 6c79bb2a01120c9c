// The scene "Splash": a camera on the studio logo, which the splash controller shows and
// then leaves for the menu.
#include "game/menus/menu_scenes.h"

#include "game/menus/splash.h"
#include "game/menus/zenn_logo.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace game {

void RegisterSplashScene() {
  platform::SceneManager::Register("Splash", [] {
    platform::RenderSettings::Get() = platform::RenderSettings{};
    platform::GameObject* camGo = platform::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = camGo->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 6.0f;  // a landscape screen keeps this
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 50.0f;
    cam->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    ZennLogo* logo = ZennLogo::Build();
    auto* splash = platform::GameObject::Create("Splash")->AddComponent<Splash>();
    splash->zennLogo = logo->transform().parent()->gameObject();
  });
}

}  // namespace game
