// The pizza executable: reads the command line, picks the backends, runs the frame loop.
//
// A run is checked in full before anything is created, truncated or loaded (the outputs, the
// input script, the save directory, the first scene, a ride's order against a peeked
// profile); a refused run prints one line and exits 2 with every file as it was. Outputs are
// written at the end through temporary files; one that cannot be written is one line and
// exit code 1.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/command_line.h"
#include "app/input_script.h"
#include "app/output_file.h"
#include "app/run_loop.h"
#include "game/game_app.h"
#include "platform/assets/addressables.h"
#include "platform/assets/player_prefs.h"
#include "platform/assets/safe_file.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/audio/audio_device.h"
#include "platform/core/core.h"
#include "platform/core/quoted.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"

namespace fs = std::filesystem;
using platform::Quoted;

namespace {

void Line(const std::string& message) {
  std::fprintf(stderr, "pizza: %s\n", platform::EscapeControlCharacters(message).c_str());
}

int Usage(const std::string& message) {
  Line(message);
  return 2;
}

bool IsDirectory(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that can be used, or made (its nearest existing ancestor is a writable
// directory). Nothing is created here.
bool CheckSaveDirectory(const fs::path& dir, std::string& why) {
  struct stat st {};
  std::string shown = Quoted(dir.string());
  if (::stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return why = "--save-dir " + shown + " is not a directory", false;
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return why = "cannot write to " + shown, false;
    return true;
  }
  fs::path up = dir.parent_path();
  while (!up.empty() && ::stat(up.c_str(), &st) != 0 && up != up.parent_path()) up = up.parent_path();
  if (up.empty()) up = ".";
  if (!IsDirectory(up) || ::access(up.c_str(), W_OK | X_OK) != 0)
    return why = "cannot make the save directory " + shown + " (" + Quoted(up.string()) + " is not a writable directory)", false;
  return true;
}

// Two arguments that would write, or write and read, the same file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == "-" || b == "-") return false;
  std::error_code ec1, ec2;
  fs::path pa = fs::weakly_canonical(a, ec1), pb = fs::weakly_canonical(b, ec2);
  if (ec1 || ec2 || pa != pb) return false;
  struct stat st {};
  return ::stat(pa.c_str(), &st) != 0 || S_ISREG(st.st_mode);  // devices may be shared
}

std::string CheckFiles(const app::Options& opt, const fs::path& saveDir) {
  std::string why;
  for (const auto& out : opt.outputs) {
    if (out.stdoutOk && out.path == "-") continue;
    if (!app::OutputFile::Check(out.flag, out.path, &why)) return why;
  }
  std::string store = (saveDir / "prefs.json").string();
  for (size_t i = 0; i < opt.outputs.size(); ++i) {
    const auto& out = opt.outputs[i];
    for (size_t k = i + 1; k < opt.outputs.size(); ++k)
      if (SameFile(out.path, opt.outputs[k].path))
        return out.flag + " and " + opt.outputs[k].flag + " both write " + Quoted(out.path);
    for (const auto& in : opt.inputs)
      if (SameFile(out.path, in.path)) return out.flag + " would overwrite " + in.flag + " " + Quoted(in.path);
    if (SameFile(out.path, store)) return out.flag + " would overwrite the saved game " + Quoted(store);
  }
  return "";
}

// Writes the summary to its file (through a temporary file) or to standard output.
bool WriteSummary(const std::string& path, const std::string& text, std::string& why) {
  if (path == "-") {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    why = std::strerror(errno);
    return false;
  }
  return platform::SafeFile::WriteAtomically(path, text, &why);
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

  // Every check first: nothing is created, truncated or loaded until the run is accepted.
  std::string why;
  fs::path saveDir = opt.saveDir ? fs::path(*opt.saveDir) : platform::PlayerPrefs::DefaultDirectory();
  if (opt.saveDir && !CheckSaveDirectory(saveDir, why)) return Usage(why);
  if (auto problem = CheckFiles(opt, saveDir); !problem.empty()) return Usage(problem);
  app::InputScript script;
  if (opt.inputFile && !script.Load(*opt.inputFile, why)) return Usage(why);

  game::Initialise();
  game::RegisterScenes();
  std::string firstScene = opt.scene.value_or(game::DefaultFirstScene());
  if (!platform::SceneManager::Exists(firstScene)) {
    std::string names;
    for (auto& n : platform::SceneManager::Names()) names += (names.empty() ? "" : ", ") + n;
    return Usage("no scene named " + Quoted(firstScene) + " (scenes: " + names + ")");
  }
  platform::PlayerPrefs::SetDirectory(saveDir);
  if (opt.order) {
    if (auto problem = game::CheckRide(*opt.order, *opt.pizzas, opt.resetSave); !problem.empty())
      return Usage(problem);
  }

  // The run is accepted.
  std::error_code ec;
  if (opt.saveDir && !IsDirectory(saveDir) && (fs::create_directories(saveDir, ec), !IsDirectory(saveDir)))
    return Usage("cannot make the save directory " + Quoted(saveDir.string()) + (ec ? ": " + ec.message() : ""));
  app::OutputFile log;
  int logSink = 0;
  if (opt.logFile) {
    if (!log.Open(*opt.logFile, &why)) return Usage("--log: " + why);
    logSink = platform::Debug::AddSink([&log](const platform::LogLine& line) {
      log.Write(std::string(platform::LevelPrefix(line.level)) + line.text + "\n");
    });
  }
  if (opt.eventsFile && !platform::Analytics::SetEventsFile(*opt.eventsFile))
    return Usage(platform::Analytics::error());
  platform::Random::InitState(opt.seed ? *opt.seed : std::random_device{}());

  if (opt.resetSave && !game::ResetSave())
    return Usage("cannot reset the saved profile in " + Quoted(platform::PlayerPrefs::Directory().string()));
  if (opt.money) game::SetMoney(*opt.money);
  if (opt.headless) game::UseFrameClock();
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
  // Loads still queued (the run may end at any frame) must not run on into the exit.
  platform::FinishAudioPrefetches();
  platform::Addressables::Shutdown();

  // Each output that cannot be written is one line and a failed run.
  if (opt.summary) {
    nlohmann::ordered_json s = loop.Summary();
    game::FillSummary(s);
    std::string text = s.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteSummary(*opt.summary, text, why)) {
      Line("cannot write the summary " + Quoted(*opt.summary) + ": " + why);
      code = 1;
    }
  }
  if (!platform::Analytics::CloseEventsFile()) {
    Line(platform::Analytics::error());
    code = 1;
  }
  platform::Engine::Reset();
  platform::AudioDevice::Close();
  platform::Haptics::Close();
  if (opt.logFile) {
    platform::Debug::RemoveSink(logSink);
    if (!log.Commit(&why)) {
      Line("cannot write the log " + Quoted(*opt.logFile) + ": " + why);
      code = 1;
    }
  }
  return code;
}
