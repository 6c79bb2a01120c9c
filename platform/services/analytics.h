#pragma once
// The game's analytics events. Each event is one line in the log and, once an events file
// is set (the app's --events FILE), one JSON line appended to it:
//   {"event":"gameStarted","level":"Order3","time":12.5,"frame":750}
//   {"event":"gameFinished","success":true,"score":41.25,"time":...,"frame":...}
//   {"event":"progressionComplete","name":"tutorial2","time":...,"frame":...}
// "time" is unscaled seconds since start, "frame" the frame count. Each line is written at
// once, so a run that ends badly still has its events; a line that cannot be written (a full
// disk) is taken back whole, writing stops and error() says why.
#include <string>

namespace platform {

class Analytics {
 public:
  static void GameStarted(const std::string& levelName);
  static void GameFinished(bool success, double score);
  static void ProgressionComplete(const std::string& name);

  // Appends to path from now on. False when it cannot be opened; error() then says why
  // (and the events keep going to the log only).
  static bool SetEventsFile(const std::string& path);
  // Stops writing. False when a write failed since SetEventsFile (error() says why).
  static bool CloseEventsFile();
  static const std::string& error();
  static int eventCount();  // events sent since start
};

}  // namespace platform
