/*
 * Sends a log line to stderr, to an open log file and to the registered sinks. The three level
 * methods all go through Debug::Write, which does the terminal and file output under the mutex of
 * the one shared LogState and calls the sinks after releasing it. A single tag walker serves both
 * rich-text helpers: one drops the tags it recognises, the other turns them into escape codes.
 * LogCapture is itself a sink, registered for as long as the object lives.
 */
#include "platform/core/debug.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;  // worker threads (Threads.Start, loaders) may log too
  std::map<int, Debug::Sink> sinks;
  int nextId = 1;
  bool terminalEcho = true;
  std::ofstream file;
};

LogState& State() {
  // Built on first use, so code that logs while other statics are being initialised still finds it
  // ready.
  static LogState state;
  return state;
}


// Named colours used in rich text; anything else must be #rrggbb[aa] or #rgb.
bool ParseColour(std::string_view spec, int& r, int& g, int& b) {
  static const std::map<std::string_view, int> named = {
      {"red", 0xff0000},   {"green", 0x00ff00}, {"blue", 0x0000ff},   {"yellow", 0xffff00},
      {"white", 0xffffff}, {"black", 0x000000}, {"orange", 0xffa500}, {"navy", 0x000080},
      {"grey", 0x808080},  {"gray", 0x808080},  {"purple", 0xa020f0}, {"cyan", 0x00ffff}};
  if (auto it = named.find(spec); it != named.end()) {
    // Packed as 0xRRGGBB: orange, 0xffa500, comes apart as 255, 165, 0.
    r = (it->second >> 16) & 255;
    g = (it->second >> 8) & 255;
    b = it->second & 255;
    return true;
  }
  if (spec.empty() || spec[0] != '#') return false;
  std::string hex(spec.substr(1));
  auto hexval = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Checks every digit before any arithmetic, so the -1 for a bad character never reaches a colour
  // value.
  for (char c : hex)
    if (hexval(c) < 0) return false;
  if (hex.size() == 3 || hex.size() == 4) {
    // A short digit stands for itself doubled, and 17 does that: 'a' gives 10 * 17 = 170, the same
    // as "aa". A fourth digit, the alpha, is accepted but ignored.
    r = hexval(hex[0]) * 17;
    g = hexval(hex[1]) * 17;
    b = hexval(hex[2]) * 17;
    return true;
  }
  if (hex.size() == 6 || hex.size() == 8) {
    r = hexval(hex[0]) * 16 + hexval(hex[1]);
    g = hexval(hex[2]) * 16 + hexval(hex[3]);
    b = hexval(hex[4]) * 16 + hexval(hex[5]);
    return true;
  }
  return false;
}

// Walks text, calling onText for plain runs and onTag for each <...> tag body.
template <typename OnText, typename OnTag>
void WalkTags(std::string_view text, OnText onText, OnTag onTag) {
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      onText(text.substr(i));
      return;
    }
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      // With no closing bracket the rest is plain text, taken from i and not from open because the
      // run before the bracket has not been passed on yet.
      onText(text.substr(i));
      return;
    }
    std::string_view body = text.substr(open + 1, close - open - 1);
    bool known = body.starts_with("color") || body.starts_with("/color") || body == "b" ||
                 body == "/b" || body == "i" || body == "/i" || body.starts_with("size") ||
                 body.starts_with("/size") || body.starts_with("alpha") ||
                 body.starts_with("cspace") || body.starts_with("/cspace") ||
                 body.starts_with("sprite");
    onText(text.substr(i, open - i));
    if (known) {
      onTag(body);
    } else {
      onText(text.substr(open, close - open + 1));
    }
    i = close + 1;
  }
}

}  // namespace

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

std::string StripRichText(std::string_view text) {
  std::string out;
  WalkTags(text, [&](std::string_view t) { out.append(t); }, [](std::string_view) {});
  return out;
}

std::string RichTextToAnsi(std::string_view text) {
  std::string out;
  std::vector<std::string> colourStack;
  WalkTags(
      text, [&](std::string_view t) { out.append(t); },
      [&](std::string_view tag) {
        if (tag.starts_with("color=")) {
          int r, g, b;
          if (ParseColour(tag.substr(6), r, g, b)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "\x1b[38;2;%d;%d;%dm", r, g, b);
            // Keeps the whole escape code so that a closing tag can bring back the outer colour:
            // in "<color=red>a<color=blue>b</color>c" the c is red again.
            colourStack.emplace_back(buf);
            out += buf;
          }
        } else if (tag == "/color") {
          if (!colourStack.empty()) colourStack.pop_back();
          out += colourStack.empty() ? std::string("\x1b[39m") : colourStack.back();
        } else if (tag == "b") {
          out += "\x1b[1m";
        } else if (tag == "/b") {
          out += "\x1b[22m";
        } else if (tag == "i") {
          out += "\x1b[3m";
        } else if (tag == "/i") {
          out += "\x1b[23m";
        }
      });
  // Colours left open would otherwise run on into whatever the terminal prints next.
  if (!colourStack.empty()) out += "\x1b[39m";
  return out;
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.terminalEcho) {
      // Asked once, at the first echoed line, and kept for the rest of the run.
      static const bool tty = isatty(fileno(stderr));
      std::string shown = tty ? RichTextToAnsi(text) : StripRichText(text);
      if (tty && level == LogLevel::Error) shown = "\x1b[31m" + shown + "\x1b[0m";
      if (tty && level == LogLevel::Warning) shown = "\x1b[33m" + shown + "\x1b[0m";
      std::fprintf(stderr, "%s%s\n", LevelPrefix(level), shown.c_str());
    }
    if (s.file.is_open()) {
      s.file << LevelPrefix(level) << text << '\n';
      // Flushed line by line, so the lines already written are not lost in the stream's buffer if
      // the program dies.
      s.file.flush();
    }
    // Copied under the lock but called after it is released: a sink may then log, or add and
    // remove sinks, without locking this non-recursive mutex a second time. The map is ordered by
    // id, which gives the order of adding.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(line);
}

int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Debug::SetTerminalEcho(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.terminalEcho = enabled;
}

bool Debug::OpenLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails and leaves the old file in place, and is_open()
  // would then still say yes.
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void Debug::CloseLogFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why copying is deleted and the destructor takes
  // the sink out.
  sink_ = Debug::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences, and searches the text with its tags: "ab" is not found in
// "a<b>b</b>".
int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace platform
