#pragma once
// The engine log: information, warning and error lines.
// Lines keep their rich-text colour tags; each sink decides what to do with them
// (the terminal turns them into ANSI colours or strips them, a log file keeps them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks are called in the order they were added; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Echo to stderr (on by default). Colours become ANSI codes when stderr is a terminal.
  static void SetTerminalEcho(bool enabled);
  // Copy every line, tags kept, to a file. Returns false when it cannot be opened.
  static bool OpenLogFile(const std::string& path);
  static void CloseLogFile();
};

// "[warn] ", "[error] " or "": how a line of that level begins on the terminal and in log files.
const char* LevelPrefix(LogLevel level);

// Rich-text helpers for sinks.
std::string StripRichText(std::string_view text);
std::string RichTextToAnsi(std::string_view text);

// Collects log lines while alive; used by tests and by the summary.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_ = 0;
  std::vector<LogLine> lines_;
};

}  // namespace platform
