#pragma once
// The pizza command line: parsing and checking. Any problem is one line of text and exit
// code 2; nothing is started, created or truncated before the arguments are known to be good.
//
// Rules every flag gets from its kind: values are echoed quoted with control characters
// escaped; a file the run writes (an output) is listed in Options::outputs and checked before
// anything starts, then written through a temporary file and a rename; a file the run reads
// (an input) is listed in Options::inputs and must be a regular file within SafeFile's limit.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<float> dt;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<std::string> scene;
  std::optional<std::string> order;  // section ids after "s0", comma separated
  std::optional<int> pizzas;
  std::optional<std::string> kitchen;  // "vip" or "quick": bake the order first
  std::optional<float> money;  // set on the profile before the first scene
  bool autopilot = false;
  std::optional<std::string> inputFile;
  std::optional<std::string> saveDir;
  bool resetSave = false;
  std::optional<unsigned> seed;
  std::optional<std::string> screenshot;
  std::optional<std::string> summary;  // "-" for standard output
  std::optional<std::string> eventsFile;
  std::optional<std::string> logFile;
  bool version = false;
  bool help = false;

  // The files named on the command line by role, one entry per flag (the last value wins).
  struct FileArgument {
    std::string flag, path;
    bool append = false;   // added to (--events) rather than replaced
    bool stdoutOk = false;  // "-" means standard output
  };
  std::vector<FileArgument> outputs, inputs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
