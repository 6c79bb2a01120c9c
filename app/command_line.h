#pragma once
// The pizza command line: parsing and checking. Any problem is one line of text and exit
// code 2; nothing is started before the arguments are known to be good.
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
};

struct ParseResult {
  Options options;
  std::string error;  // empty when fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
