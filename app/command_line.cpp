/*
 * Turns the argument list into an Options, or into the first problem found. ParseCommandLine
 * builds two tables, one of switches that point at bools and one of setters that check a value
 * before storing it, then walks the arguments once and looks each name up in them. Setters report
 * through a shared fail closure, and a set error ends the walk. Rules between two flags run after
 * it, so the order of flags does not matter to them. Files are only listed by role here, not
 * opened.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/quoted.h"

namespace app {
namespace {

// Takes the whole string or nothing: "12x" stops from_chars before the end, an empty string is an
// invalid argument, and a number too big for long long is reported as out of range instead of
// wrapping. Leading blanks and a plus sign are refused too.
bool ParseLong(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// stod throws for text without a number and for values out of range, and the catch turns both into
// false. It also reads "nan" and "inf", which isfinite refuses; a NaN would slip past a check such
// as d < 0, because that comparison is false for it.
bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

using platform::Quoted;

// The shortest frame step: below it a run hardly advances (and 1e-300 is 0 as a float).
constexpr double kMinDt = 1e-4;

// Keeps one entry per flag, replaced where it stands. After "--log a --log b" the list holds just
// b; with both entries kept, naming the same file twice would look like two outputs that clash.
void Remember(std::vector<Options::FileArgument>& list, Options::FileArgument arg) {
  for (auto& a : list)
    if (a.flag == arg.flag) {
      a = std::move(arg);
      return;
    }
  list.push_back(std::move(arg));
}

}  // namespace

std::string HelpText() {
  return R"(pizza - deliver pizzas on a bicycle

usage: pizza [options]
  --headless               no window, no GL, no audio device; fixed frame step
  --dt S                   frame step in seconds (headless default 1/60)
  --frames N | --seconds S stop after N frames or S seconds of unscaled time
  --scene NAME             first scene (default "Splash")
  --order IDS --pizzas N   ride this layout (section ids after "s0", comma separated) with N pizzas
  --kitchen vip|quick      with --order: bake it first, by hand (vip) or in the quick oven
  --autopilot              a simple rider that pedals and brakes on its own
  --input FILE             scripted pointer and key timeline (JSON) for demos and tests
  --save-dir DIR           where the key-value store lives (default: the XDG data directory)
  --reset-save             replace the saved profile by a fresh one and save it
  --money N                set the profile's money before the first scene (saved at the next scene change)
  --seed N                 seed every random source
  --screenshot FILE        write a PNG of the last frame (window or offscreen)
  --summary FILE|-         at exit, write a JSON summary of the run
  --events FILE            append analytics events as JSON lines
  --log FILE               copy the log to FILE
  --version, --help
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    if (r.error.empty()) r.error = std::move(msg);
  };

  using Setter = std::function<void(const std::string& flag, const std::string& value)>;
  // Files the run writes or reads: checked by their kind (see the header).
  auto output = [&](std::optional<std::string>& into, bool append = false, bool stdoutOk = false) -> Setter {
    // The setters hold references to r.options and to the local fail, so they must not outlive
    // this call.
    return [&into, &o, &fail, append, stdoutOk](const std::string& f, const std::string& v) {
      if (v.empty()) return fail(f + " wants a file name");
      into = v;
      Remember(o.outputs, {f, v, append, stdoutOk});
    };
  };
  auto input = [&](std::optional<std::string>& into) -> Setter {
    return [&into, &o, &fail](const std::string& f, const std::string& v) {
      if (v.empty()) return fail(f + " wants a file name");
      into = v;
      Remember(o.inputs, {f, v});
    };
  };
  std::map<std::string, Setter> withValue = {
      {"--dt",
       [&](const std::string& f, const std::string& v) {
         double d;
         // Checked as the float the loop runs on: 1e-300 passes as a double and is 0 as a float.
         if (!ParseDouble(v, d) || !(d >= kMinDt && d <= 1) || !(static_cast<float>(d) >= static_cast<float>(kMinDt)))
           return fail(f + " wants seconds from 0.0001 to 1, got " + Quoted(v));
         o.dt = static_cast<float>(d);
       }},
      {"--frames",
       [&](const std::string& f, const std::string& v) {
         long long n;
         if (!ParseLong(v, n) || n < 0) return fail(f + " wants a whole number of frames, got " + Quoted(v));
         o.frames = n;
       }},
      {"--seconds",
       [&](const std::string& f, const std::string& v) {
         double d;
         if (!ParseDouble(v, d) || d < 0) return fail(f + " wants a number of seconds, got " + Quoted(v));
         o.seconds = d;
       }},
      {"--scene", [&](const std::string& f, const std::string& v) {
         if (v.empty()) return fail(f + " wants a scene name");
         o.scene = v;
       }},
      {"--order", [&](const std::string& f, const std::string& v) {
         if (v.empty()) return fail(f + " wants section ids, comma separated");
         o.order = v;
       }},
      {"--pizzas",
       [&](const std::string& f, const std::string& v) {
         long long n;
         if (!ParseLong(v, n) || n < 1 || n > 1000) return fail(f + " wants a number of pizzas from 1 to 1000, got " + Quoted(v));
         o.pizzas = static_cast<int>(n);
       }},
      {"--kitchen",
       [&](const std::string& f, const std::string& v) {
         if (v != "vip" && v != "quick") return fail(f + " wants vip or quick, got " + Quoted(v));
         o.kitchen = v;
       }},
      {"--money",
       [&](const std::string& f, const std::string& v) {
         double d;
         if (!ParseDouble(v, d) || d < 0 || d > 1e9)
           return fail(f + " wants an amount of money from 0 to 1000000000, got " + Quoted(v));
         // A float holds whole numbers exactly up to 16777216, so a larger amount may be rounded:
         // 16777217 is stored as 16777216.
         o.money = static_cast<float>(d);
       }},
      {"--input", input(o.inputFile)},
      {"--save-dir", [&](const std::string& f, const std::string& v) {
         if (v.empty()) return fail(f + " wants a directory");
         o.saveDir = v;
       }},
      {"--seed",
       [&](const std::string& f, const std::string& v) {
         long long n;
         // Parsing as long long first lets the range check see the real number: 4294967296 is
         // refused here, where a direct cast to a 32-bit unsigned would make it 0 and turn -1 into
         // 4294967295.
         if (!ParseLong(v, n) || n < 0 || n > 0xffffffffLL) return fail(f + " wants a whole number from 0 to 4294967295, got " + Quoted(v));
         o.seed = static_cast<unsigned>(n);
       }},
      {"--screenshot", output(o.screenshot)},
      {"--summary", output(o.summary, false, true)},
      {"--events", output(o.eventsFile, true)},
      {"--log", output(o.logFile)},
  };
  std::map<std::string, bool*> switches = {
      {"--headless", &o.headless}, {"--autopilot", &o.autopilot}, {"--reset-save", &o.resetSave},
      {"--version", &o.version},   {"--help", &o.help},           {"-h", &o.help},
  };

  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    std::string a = args[i];
    std::string inlineValue;
    bool hasInline = false;
    // Splits at the first '=' only, so "--scene=a=b" gives the value "a=b". hasInline is kept
    // apart from the text because "--scene=" does carry a value, an empty one, which the setter
    // refuses; without the flag the next argument would be taken instead.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a = a.substr(0, eq);
      hasInline = true;
    }
    if (auto s = switches.find(a); s != switches.end()) {
      if (hasInline) fail(Quoted(a) + " takes no value");
      *s->second = true;
      continue;
    }
    auto w = withValue.find(a);
    if (w == withValue.end()) {
      fail("unknown option " + Quoted(args[i]) + " (see pizza --help)");
      break;
    }
    // Without '=', the next argument is the value unless it is "--" followed by more, so "--scene
    // --headless" is a missing value and not a scene name. A single dash passes: "--summary -"
    // works, and "--dt -1" gets as far as the range check. A value that starts with "--" has to be
    // joined with '='.
    if (hasInline) {
      w->second(a, inlineValue);
    } else if (i + 1 < args.size() && !(args[i + 1].rfind("--", 0) == 0 && args[i + 1].size() > 2)) {
      w->second(a, args[++i]);
    } else {
      fail(a + " is missing its value");
    }
  }
  if (!r.error.empty()) return r;
  if (o.frames && o.seconds) fail("--frames and --seconds cannot be used together");
  if (o.pizzas && !o.order) fail("--pizzas needs --order");
  if (o.kitchen && !o.order) fail("--kitchen needs --order");
  if (o.screenshot && o.headless)
    fail("--screenshot needs a picture: drop --headless (SDL_VIDEODRIVER=offscreen draws with no display)");
  // With --order alone the ride gets 3 pizzas, so after a successful parse pizzas is set whenever
  // order is.
  if (o.order && !o.pizzas) o.pizzas = 3;
  return r;
}

}  // namespace app
