// The pizza executable: reads the command line, picks the backends, runs the frame loop.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/command_line.h"
#include "app/input_script.h"
#include "app/run_loop.h"
#include "game/game_app.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "zenn/cached_sound_effects.h"

namespace fs = std::filesystem;

namespace {

int Usage(const std::string& message) {
  std::fprintf(stderr, "pizza: %s\n", message.c_str());
  return 2;
}

// A directory we can write to, created if missing.
bool UsableDirectory(const fs::path& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    why = "cannot use " + dir.string() + " as a directory";
    return false;
  }
  if (access(dir.c_str(), W_OK) != 0) {
    why = "cannot write to " + dir.string();
    return false;
  }
  return true;
}

bool WritableFile(const std::string& path, bool append, std::string& why) {
  std::ofstream f(path, append ? std::ios::app : std::ios::out);
  if (!f) {
    why = "cannot write to " + path;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return Usage(parsed.error);
  app::Options opt = parsed.options;
  if (opt.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("pizza %s\n", PIZZA_VERSION);
    return 0;
  }

  // Check every path before anything starts.
  std::string why;
  if (opt.saveDir && !UsableDirectory(*opt.saveDir, why)) return Usage(why);
  if (opt.logFile && !WritableFile(*opt.logFile, false, why)) return Usage(why);
  if (opt.eventsFile && !platform::Analytics::SetEventsFile(*opt.eventsFile))
    return Usage(platform::Analytics::error());
  if (opt.summary && *opt.summary != "-" && !WritableFile(*opt.summary, false, why)) return Usage(why);
  if (opt.screenshot && !WritableFile(*opt.screenshot, false, why)) return Usage(why);
  app::InputScript script;
  if (opt.inputFile && !script.Load(*opt.inputFile, why)) return Usage(why);

  game::Initialise();
  game::RegisterScenes();
  std::string firstScene = opt.scene.value_or(game::DefaultFirstScene());
  if (!platform::SceneManager::Exists(firstScene)) {
    std::string names;
    for (auto& n : platform::SceneManager::Names()) names += (names.empty() ? "" : ", ") + n;
    return Usage("no scene named \"" + firstScene + "\" (scenes: " + names + ")");
  }

  if (opt.logFile) platform::Debug::OpenLogFile(*opt.logFile);
  platform::PlayerPrefs::SetDirectory(opt.saveDir ? fs::path(*opt.saveDir) : platform::PlayerPrefs::DefaultDirectory());
  platform::Random::InitState(opt.seed ? *opt.seed : std::random_device{}());

  if (opt.resetSave && !game::ResetSave()) return Usage("cannot reset the saved profile in " + platform::PlayerPrefs::Directory().string());
  if (opt.inputFile) script.Install();
  if (opt.order) {
    std::string problem = game::StartRide(*opt.order, *opt.pizzas, opt.autopilot);
    if (!problem.empty()) return Usage(problem);
    if (!opt.scene) firstScene = opt.kitchen ? game::KitchenScene(*opt.kitchen) : game::RideScene();
  } else if (opt.autopilot) {
    game::EnableAutopilot();
  }

  // Headless runs never open a sound card; a window falls back to silence by itself.
  platform::AudioDevice::Open(opt.headless ? platform::AudioDevice::Backend::Null
                                           : platform::AudioDevice::Backend::OpenAL);
  if (!opt.headless) platform::Haptics::Open();

  app::RunLoop loop(opt);
  int code = loop.Run(firstScene);

  if (opt.summary) {
    nlohmann::ordered_json s = loop.Summary();
    game::FillSummary(s);
    std::string text = s.dump(2) + "\n";
    if (*opt.summary == "-") {
      std::fputs(text.c_str(), stdout);
    } else {
      std::ofstream(*opt.summary) << text;
    }
  }
  platform::Analytics::CloseEventsFile();
  platform::Engine::Reset();
  platform::AudioDevice::Close();
  platform::Haptics::Close();
  platform::Debug::CloseLogFile();
  return code;
}
