#include "platform/services/analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/core/time.h"

namespace platform {
namespace {

struct AnalyticsState {
  std::ofstream file;
  std::string path, error;
  int count = 0;
};

AnalyticsState& S() {
  static AnalyticsState s;
  return s;
}

void Send(const std::string& logText, nlohmann::json event) {
  auto& s = S();
  ++s.count;
  Debug::Log("Analytics: " + logText);
  if (!s.file.is_open()) return;
  event["time"] = Time::unscaledTime();
  event["frame"] = Time::frameCount();
  s.file << event.dump() << '\n';
  s.file.flush();
  if (!s.file) {
    Debug::LogError("Error - could not write to the events file " + s.path);
    s.file.close();
  }
}

std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

void Analytics::GameStarted(const std::string& levelName) {
  Send("game started, level " + levelName, {{"event", "gameStarted"}, {"level", levelName}});
}

void Analytics::GameFinished(bool success, double score) {
  Send(std::string("game finished, ") + (success ? "success" : "failure") + ", score " + Number(score),
       {{"event", "gameFinished"}, {"success", success}, {"score", score}});
}

void Analytics::ProgressionComplete(const std::string& name) {
  Send("progression complete, " + name, {{"event", "progressionComplete"}, {"name", name}});
}

bool Analytics::SetEventsFile(const std::string& path) {
  auto& s = S();
  CloseEventsFile();
  s.error.clear();
  if (path.empty()) {
    s.error = "the events file needs a path";
    return false;
  }
  errno = 0;
  s.file.open(path, std::ios::out | std::ios::app);
  if (!s.file.is_open()) {
    int err = errno;
    s.error = "cannot open the events file " + path + (err ? std::string(": ") + std::strerror(err) : std::string());
    return false;
  }
  s.path = path;
  return true;
}

void Analytics::CloseEventsFile() {
  auto& s = S();
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  s.path.clear();
}

const std::string& Analytics::error() { return S().error; }
int Analytics::eventCount() { return S().count; }

}  // namespace platform
