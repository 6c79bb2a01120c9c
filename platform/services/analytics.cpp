/*
 * Passes each event through Send, which counts it, logs it as text and, while a descriptor is
 * open, appends it as a line of JSON. All calls share one static state. A failed write closes the
 * descriptor and leaves its reason in error, so later events reach only the log until
 * SetEventsFile succeeds again.
 */
#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/safe_file.h"
#include "platform/core/debug.h"
#include "platform/core/quoted.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// fd is -1 while no file is open. error outlives the closing so that it can still be read, and
// count runs on across files.
struct AnalyticsState {
  int fd = -1;
  std::string path, error;
  int count = 0;
};

// Ends writing with a reason; the events go on to the log only.
void Fail(AnalyticsState& s, int err) {
  s.error = "could not write to the events file " + EscapeControlCharacters(s.path) + ": " + std::strerror(err);
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

AnalyticsState& S() {
  static AnalyticsState s;
  return s;
}

void Send(const std::string& logText, nlohmann::json event) {
  auto& s = S();
  ++s.count;
  Debug::Log("Analytics: " + logText);
  if (s.fd < 0) return;
  event["time"] = Time::unscaledTime();
  event["frame"] = Time::frameCount();
  // The replace handler puts a substitute character in place of invalid UTF-8 instead of throwing,
  // and line breaks inside strings come out escaped, so an event stays on one line.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // One write per line; a line that does not fit (a full disk) is taken back whole, so the
  // file never ends in half an event.
  struct stat st {};
  // The size before the write is the point to cut back to; pipes and terminals cannot be
  // truncated, hence the test for a regular file.
  bool regular = ::fstat(s.fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!SafeFile::WriteAll(s.fd, line)) {
    // Saved first, since ftruncate may overwrite errno.
    int err = errno;
    if (regular && ::ftruncate(s.fd, st.st_size) != 0) {
      // Nothing more to do: the error below is what the run reports.
    }
    Fail(s, err);
  }
}

// Default stream formatting gives six significant digits, so 1234567 is logged as 1.23457e+06
// while the JSON line gets the double itself.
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
  struct stat st {};
  // A path that does not exist yet fails stat, passes this test and is created by the open below.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    s.error = "cannot open the events file " + EscapeControlCharacters(path) + ": it is a directory";
    return false;
  }
  s.fd = SafeFile::OpenForWriting(path, O_APPEND | O_CREAT);
  if (s.fd < 0) {
    s.error = "cannot open the events file " + EscapeControlCharacters(path) + ": " + std::strerror(errno);
    return false;
  }
  s.path = path;
  return true;
}

bool Analytics::CloseEventsFile() {
  auto& s = S();
  if (s.fd >= 0 && ::close(s.fd) != 0) {
    int err = errno;
    // Cleared before Fail, which would otherwise close the same number a second time, when it may
    // already belong to another file.
    s.fd = -1;
    Fail(s, err);
  }
  s.fd = -1;
  s.path.clear();
  // A write that failed earlier has already closed fd, but its message is still in error and makes
  // this return false.
  return s.error.empty();
}

const std::string& Analytics::error() { return S().error; }
int Analytics::eventCount() { return S().count; }

}  // namespace platform
