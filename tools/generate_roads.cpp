// Writes the road of level sections into content/sections/<id>.json ("template"), keeping the
// record keys and any props already placed.
//
//   generate_roads [--all] [--ids c3,g10] [--dir DIR] [--check]
//
// Without --all or --ids only sections that have no template yet are written. --check writes
// nothing and reports what would change. The same id always gets the same road.
//
// Roads come from two places. The sections a player meets first (the start, the ends, the
// transitions, the tutorial's and the preset roads) are shaped by hand in the table below.
// Every other section is made up from its id and difficulty: gentle rolls for easy and noFail,
// ramps, dips and bumps for medium, steep drops, climbs and jumps for hard. Every road starts
// at (0, 0) level, ends level, runs strictly towards +x and spans exactly the distance; a
// waterfront road comes back to its starting height and never sinks towards the water, so the
// boardwalks of one road share one water level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/ride/road/section_template.h"
#include "tools/pretty_json.h"
#include "platform/assets/resources.h"

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

// One anchor of the road: position and slope (dy/dx) there.
struct Anchor {
  float x, y, slope;
};

struct Limits {
  float maxUp, maxDown;  // steepest slope allowed uphill and downhill
  float minY, maxY;      // height range within the section
};

Limits LimitsFor(const std::string& difficulty, char theme) {
  Limits l{0.2f, 0.2f, -1.5f, 1.5f};
  if (difficulty == "medium") l = {0.42f, 0.45f, -3.0f, 3.0f};
  if (difficulty == "hard") l = {0.7f, 0.85f, -5.0f, 4.5f};
  if (theme == 'w') l.minY = -0.4f;  // the water lies 1 below the boardwalk's start
  return l;
}

// Hand-shaped roads: anchors (x, y, slope); the last x is the distance.
const std::map<std::string, std::vector<Anchor>>& HandShaped() {
  static const std::map<std::string, std::vector<Anchor>> roads = {
      // Start: a flat run-up past the pizzeria and the start line (x 13), then a gentle
      // roll down that gets the bike going.
      {"s0", {{0, 0, 0}, {17, 0, 0}, {22, -0.6f, 0}, {25, -0.6f, 0}}},
      // Ends: a last small roll, then flat and level to the customer and the barrier.
      {"ce", {{0, 0, 0}, {4, 0.35f, 0}, {9, 0, 0}, {25, 0, 0}}},
      {"ge", {{0, 0, 0}, {5, -0.4f, 0}, {10, -0.4f, 0}, {25, -0.4f, 0}}},
      {"we", {{0, 0, 0}, {4, 0.3f, 0}, {8, 0, 0}, {25, 0, 0}}},
      // Transitions: a short ramp between the land and the boardwalk.
      {"c2w", {{0, 0, 0}, {4, 0, 0}, {7, 0.3f, 0}, {10, 0.3f, 0}}},
      {"g2w", {{0, 0, 0}, {3, 0, 0}, {7, 0.4f, 0}, {10, 0.4f, 0}}},
      {"w2c", {{0, 0, 0}, {4, 0, 0}, {7, 0.3f, 0}, {10, 0.3f, 0}}},
      {"w2g", {{0, 0, 0}, {4, 0, 0}, {7, -0.3f, 0}, {10, -0.3f, 0}}},
      // The tutorial's rides: the gentlest streets.
      {"c3", {{0, 0, 0}, {5, 0, 0}, {11, 0.5f, 0}, {16, 0.5f, 0}, {23, 0, 0}, {30, 0, 0}}},
      {"c14", {{0, 0, 0}, {4, 0, 0}, {10, -0.5f, 0}, {16, -0.5f, 0}, {23, 0.2f, 0}, {29, 0.2f, 0}, {35, 0, 0}}},
      // The preset roads, one of each theme in turn, each a little livelier than the last.
      {"g10", {{0, 0, 0}, {4, 0, 0}, {11, 0.6f, 0}, {16, 0.6f, 0}, {23, -0.2f, 0}, {30, 0.4f, 0}, {36, 0, 0}, {40, 0, 0}}},
      {"w9", {{0, 0, 0}, {5, 0, 0}, {12, 0.7f, 0}, {18, 0.7f, 0}, {25, 0, 0}, {31, 0.4f, 0}, {36, 0, 0}, {40, 0, 0}}},
      {"c7",
       {{0, 0, 0}, {4, 0, 0}, {10, 0.6f, 0}, {15, 0.6f, 0}, {21, -0.3f, 0}, {27, -0.3f, 0}, {34, 0.5f, 0},
        {40, 0.2f, 0}, {45, 0.2f, 0}}},
      {"g15",
       {{0, 0, 0}, {5, -0.4f, 0}, {10, -0.4f, 0}, {17, 0.5f, 0}, {22, 0.5f, 0}, {29, -0.3f, 0}, {36, 0.4f, 0},
        {41, 0, 0}, {45, 0, 0}}},
      {"w13",
       {{0, 0, 0}, {4, 0, 0}, {10, 0.8f, 0}, {15, 0.8f, 0}, {21, 0.1f, 0}, {27, 0.6f, 0}, {33, 0, 0}, {39, 0.4f, 0},
        {45, 0, 0}}},
      {"g16",
       {{0, 0, 0}, {4, 0, 0}, {10, 0.7f, 0}, {14, 0.7f, 0}, {20, -0.2f, 0}, {26, 0.5f, 0}, {32, -0.4f, 0},
        {38, -0.4f, 0}, {45, 0.2f, 0}, {50, 0.2f, 0}}},
      {"w14",
       {{0, 0, 0}, {5, 0.6f, 0}, {10, 0.6f, 0}, {16, 0, 0}, {22, 0, 0}, {28, 0.9f, 0}, {33, 0.9f, 0}, {40, 0.1f, 0},
        {46, 0, 0}, {50, 0, 0}}},
      {"c16",
       {{0, 0, 0}, {4, 0, 0}, {10, -0.6f, 0}, {15, -0.6f, 0}, {21, 0.3f, 0}, {26, 0.3f, 0}, {32, 1.0f, 0},
        {37, 1.0f, 0}, {44, 0.3f, 0}, {50, 0.3f, 0}}},
      {"g17",
       {{0, 0, 0}, {4, 0, 0}, {9, 0.6f, 0}, {14, 0, 0}, {19, 0.6f, 0}, {24, 0, 0}, {31, 0.8f, 0}, {36, 0.8f, 0},
        {44, 0, 0}, {50, 0, 0}}},
      {"w15",
       {{0, 0, 0}, {4, 0, 0}, {10, 0.8f, 0}, {16, 0.8f, 0}, {22, 0.1f, 0}, {28, 0.7f, 0}, {34, 0.7f, 0}, {40, 0, 0},
        {46, 0.5f, 0}, {51, 0, 0}, {55, 0, 0}}},
      {"c17",
       {{0, 0, 0}, {4, 0, 0}, {10, 0.7f, 0}, {15, 0.7f, 0}, {21, 0, 0}, {26, -0.6f, 0}, {31, -0.6f, 0}, {38, 0.3f, 0},
        {43, 0.3f, 0}, {49, -0.2f, 0}, {55, -0.2f, 0}}},
      {"g18",
       {{0, 0, 0}, {4, 0, 0}, {9, 0.5f, 0}, {14, 0, 0}, {20, 0.9f, 0}, {26, 0.9f, 0}, {33, 0, 0}, {38, -0.5f, 0},
        {44, -0.5f, 0}, {50, 0.1f, 0}, {55, 0.1f, 0}}},
  };
  return roads;
}

// Sections that carry a big set piece (a loop, a train's level crossing, a roundabout, two
// crossings close together) get a level stretch of this length a quarter of the way along,
// where the props are placed (tools/place_props).
const std::map<std::string, float>& SetPieceRuns() {
  static const std::map<std::string, float> runs = {
      {"c11", 12}, {"c18", 12}, {"c12", 12}, {"c13", 10}, {"c20", 16}, {"c19", 11}, {"c21", 11},
      {"g11", 8},  {"g13", 8},  {"g21", 8},  {"g14", 10}, {"g12", 16}, {"w11", 10}, {"w19", 10},
      {"g7", 10},  {"g8", 10},  {"g20", 10}, {"g9", 8},   {"w18", 14}, {"w17", 14},
  };
  return runs;
}

// A loop wants speed: its level stretch comes at the foot of a long drop of this height
// (place_props gives a loop after such a drop a wider radius).
const std::map<std::string, float>& SetPieceDrops() {
  static const std::map<std::string, float> drops = {{"g14", 3.0f}, {"w11", 3.0f}};
  return drops;
}

// A small generator of our own, so the same id gives the same road on every machine.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
  int Int(int n) { return std::min(n - 1, static_cast<int>(Next() * n)); }
};

uint32_t Hash(const std::string& s, uint32_t salt) {
  uint32_t h = 2166136261u ^ salt * 2654435761u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// Cubic Hermite between two anchors, as bezier control points.
void AppendSegment(std::vector<glm::vec2>& cps, const Anchor& a, const Anchor& b) {
  float dx = b.x - a.x;
  if (cps.empty()) cps.push_back({a.x, a.y});
  cps.push_back({a.x + dx / 3, a.y + a.slope * dx / 3});
  cps.push_back({b.x - dx / 3, b.y - b.slope * dx / 3});
  cps.push_back({b.x, b.y});
}

std::vector<glm::vec2> ToControlPoints(const std::vector<Anchor>& anchors) {
  std::vector<glm::vec2> cps;
  for (size_t i = 0; i + 1 < anchors.size(); ++i) AppendSegment(cps, anchors[i], anchors[i + 1]);
  return cps;
}

// Samples the curve and checks it against the limits; a reason when it breaks one.
std::string Check(const std::vector<glm::vec2>& cps, const Limits& lim) {
  glm::vec2 prev = cps.front();
  for (size_t s = 0; s + 3 < cps.size(); s += 3) {
    for (int k = 1; k <= 40; ++k) {
      float t = k / 40.0f, u = 1 - t;
      glm::vec2 p = u * u * u * cps[s] + 3 * u * u * t * cps[s + 1] + 3 * u * t * t * cps[s + 2] + t * t * t * cps[s + 3];
      if (!(p.x > prev.x)) return "x does not rise";
      float slope = (p.y - prev.y) / (p.x - prev.x);
      if (slope > lim.maxUp * 1.02f) return "too steep uphill";
      if (-slope > lim.maxDown * 1.02f) return "too steep downhill";
      if (p.y < lim.minY - 1e-3f || p.y > lim.maxY + 1e-3f) return "out of height range";
      prev = p;
    }
  }
  return "";
}

// Made-up road for a section: features one after another, joined by level anchors.
std::vector<Anchor> MakeRoad(const std::string& id, const std::string& difficulty, float distance, char theme,
                             uint32_t attempt) {
  Rng rng(Hash(id, attempt));
  Limits lim = LimitsFor(difficulty, theme);
  std::vector<Anchor> a{{0, 0, 0}};
  auto x = [&] { return a.back().x; };
  auto y = [&] { return a.back().y; };
  auto add = [&](float dx, float dy, float slope = 0.0f) { a.push_back({x() + dx, y() + dy, slope}); };
  // A change of height over a length that keeps the Hermite's steepest point (1.5 dy/dx) in bounds.
  auto lengthFor = [&](float dy, float steep) { return 1.5f * std::fabs(dy) / steep; };

  float endFlat = 2.5f;
  float lead = difficulty == "easy" || difficulty == "noFail" ? rng.Range(2.0f, 4.0f) : rng.Range(2.5f, 4.0f);
  add(lead, 0);
  const float endY = theme == 'w' ? 0.0f : rng.Range(-0.5f, 0.5f) * (difficulty == "hard" ? 3.0f : 1.0f);

  auto run = SetPieceRuns().find(id);
  float setPiece = run == SetPieceRuns().end() ? 0.0f : run->second;
  for (int guard = 0; guard < 40; ++guard) {
    // Room left once the road has settled back to its end height.
    float settle = std::max(4.0f, lengthFor(endY - y(), std::min(lim.maxUp, lim.maxDown) * 0.6f));
    float room = distance - endFlat - settle - x();
    if (room < 4.0f) break;
    // On a short road it comes straight after the lead-in, or there may be no room left.
    if (setPiece > 0.0f && (x() >= distance * 0.2f || distance <= 35.0f || room <= setPiece + 8.0f) && setPiece <= room) {
      auto drop = SetPieceDrops().find(id);
      if (drop != SetPieceDrops().end()) {
        float d = drop->second;
        if (y() - d < lim.minY + 0.2f) {  // climb first when there is no height to lose
          add(lengthFor(d, lim.maxUp * 0.8f), d);
          add(2.0f, 0);
        }
        add(lengthFor(d, lim.maxDown * 0.75f), -d);
      }
      add(setPiece, 0);
      setPiece = 0.0f;
      continue;
    }
    int pick = rng.Int(4);
    if (difficulty == "easy" || difficulty == "noFail") {
      float amp = difficulty == "noFail" ? 0.35f : 0.6f;
      // Never dead flat: every roll rises or falls at least a little.
      float dy = rng.Range(0.25f, amp) * (rng.Next() < 0.5f ? -1.0f : 1.0f);
      if (y() + dy < lim.minY + 0.1f || y() + dy > lim.maxY - 0.1f) dy = -dy;
      float len = std::max(lengthFor(dy, lim.maxUp * 0.8f), std::min(rng.Range(5.0f, 9.0f), room));
      if (len > room) break;
      add(len, dy);
      if (pick == 0 && room - len > 3.0f) add(rng.Range(2.0f, 3.0f), 0);
    } else if (difficulty == "medium") {
      if (pick == 0 || pick == 1) {  // ramp up and down again, or a dip and back
        float h = rng.Range(1.0f, 2.2f) * (pick == 0 || theme == 'w' ? 1.0f : -1.0f);
        if (y() + h < lim.minY + 0.2f || y() + h > lim.maxY - 0.2f) h = -h;
        if (y() + h < lim.minY + 0.2f) h = std::fabs(h);
        float up = lengthFor(h, h > 0 ? lim.maxUp : lim.maxDown), top = rng.Range(1.5f, 3.5f);
        float back = -h * rng.Range(0.6f, 1.0f);
        float down = lengthFor(back, back > 0 ? lim.maxUp : lim.maxDown);
        if (up + top + down > room) break;
        add(up, h);
        add(top, 0);
        add(down, back);
      } else if (pick == 2) {  // rollers: two or three small bumps
        int n = 2 + rng.Int(2);
        float h = rng.Range(0.35f, 0.6f), half = lengthFor(h, lim.maxUp * 0.9f);
        if (n * 2 * half > room) break;
        for (int i = 0; i < n; ++i) {
          add(half, h);
          add(half, -h);
        }
      } else {  // a level stretch before the next thing
        float len = rng.Range(2.0f, 4.0f);
        if (len > room) break;
        add(len, 0);
      }
    } else {  // hard
      if (pick == 0) {  // a steep drop, after a climb when there is no height to lose
        float d = rng.Range(2.5f, 4.0f);
        if (y() - d < lim.minY + 0.2f) {
          float up = lengthFor(d, lim.maxUp * 0.9f);
          if (up + 2.0f + lengthFor(d, lim.maxDown) > room) break;
          add(up, d);
          add(2.0f, 0);
        }
        float len = lengthFor(d, lim.maxDown);
        if (len > room) break;
        add(len, -d);
        add(rng.Range(2.0f, 3.0f), 0);
      } else if (pick == 1) {  // a jump: kicker with a lip, a drop to the landing
        float rise = rng.Range(0.8f, 1.3f), lip = rng.Range(0.5f, 0.65f);
        float kick = std::max(2.4f, rise * 2.2f / lip), land = rng.Range(7.5f, 9.5f);
        float fall = -rise - rng.Range(0.3f, 1.5f);
        if (y() + fall < lim.minY + 0.2f) fall = -rise;
        if (kick + land + 2.0f > room) break;
        add(kick, rise, lip);
        add(land, fall);
        add(2.0f, 0);
      } else if (pick == 2) {  // a steep climb and a plateau
        float h = rng.Range(1.5f, 2.8f);
        if (y() + h > lim.maxY - 0.2f) h = -h;
        float len = lengthFor(h, h > 0 ? lim.maxUp : lim.maxDown);
        if (len + 2.0f > room) break;
        add(len, h);
        add(rng.Range(2.0f, 3.5f), 0);
      } else {  // a sharp hump the bike takes off from
        float h = rng.Range(0.9f, 1.3f);
        float half = lengthFor(h, lim.maxUp * 0.8f);
        if (2 * half > room) break;
        add(half, h);
        add(half, -h);
        // Somewhere level to land before whatever comes next.
        if (room - 2 * half > 2.5f) add(2.5f, 0);
      }
    }
  }
  // Settle to the end height and finish level.
  float settleLen = distance - endFlat - x();
  if (settleLen > 0.5f) add(settleLen, endY - y());
  a.push_back({distance, a.back().y, 0});
  return a;
}

double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace

int main(int argc, char** argv) {
  bool all = false, check = false;
  std::set<std::string> only;
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--all") {
      all = true;
    } else if (a == "--check") {
      check = true;
    } else if (a == "--ids" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      for (std::string id; std::getline(ss, id, ',');)
        if (!id.empty()) only.insert(id);
    } else if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "generate_roads [--all] [--ids c3,g10] [--dir DIR] [--check]\n";
      return 0;
    } else {
      std::cerr << "generate_roads: unknown argument \"" << a << "\" (try --help)\n";
      return 2;
    }
  }
  if (dir.empty()) dir = platform::Resources::ContentRoot() / "sections";
  if (!fs::is_directory(dir)) {
    std::cerr << "generate_roads: no folder " << dir << "\n";
    return 1;
  }
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());

  int written = 0, failed = 0;
  std::set<std::string> seen;
  for (const auto& path : files) {
    ojson j;
    try {
      std::ifstream in(path);
      j = ojson::parse(in);
    } catch (const std::exception& e) {
      std::cerr << path.filename().string() << ": not readable JSON: " << e.what() << "\n";
      ++failed;
      continue;
    }
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || !j.contains("distance") ||
        !j["distance"].is_number() || !j.contains("difficulty") || !j["difficulty"].is_string()) {
      std::cerr << path.filename().string() << ": not a section record (id, difficulty, distance)\n";
      ++failed;
      continue;
    }
    std::string id = j["id"];
    seen.insert(id);
    if (!only.empty() && !only.count(id)) continue;
    if (only.empty() && !all && j.contains("template")) continue;
    std::string difficulty = j["difficulty"];
    float distance = j["distance"].get<float>();
    bool isTransition = id.size() == 3 && id[1] == '2' && (id[2] == 'c' || id[2] == 'g' || id[2] == 'w');
    bool isEnd = id.size() == 2 && id[1] == 'e';
    char theme = id == "s0" ? 'c' : id[0];
    char endTheme = isTransition ? id[2] : theme;

    std::vector<Anchor> anchors;
    auto hand = HandShaped().find(id);
    if (hand != HandShaped().end()) {
      anchors = hand->second;
      if (std::fabs(anchors.back().x - distance) > 1e-3f) {
        std::cerr << id << ": the hand-shaped road is " << anchors.back().x << " long but the distance is " << distance
                  << "\n";
        ++failed;
        continue;
      }
    } else {
      // Waterfront limits hold whenever the road touches the water.
      char limitTheme = theme == 'w' || endTheme == 'w' ? 'w' : theme;
      Limits lim = LimitsFor(difficulty, limitTheme);
      std::string why = "no attempt";
      for (uint32_t attempt = 0; attempt < 200; ++attempt) {
        anchors = MakeRoad(id, difficulty, distance, limitTheme, attempt);
        why = Check(ToControlPoints(anchors), lim);
        if (why.empty()) break;
      }
      if (!why.empty()) {
        std::cerr << id << ": could not make a road within the limits (" << why << ")\n";
        ++failed;
        continue;
      }
    }

    ojson tmpl = ojson::object();
    tmpl["theme"] = isTransition ? id : std::string(1, theme);
    std::string road0 = game::SectionTemplate::RoadStyleName(game::SectionTemplate::DefaultRoad(theme));
    if (isTransition)
      tmpl["road"] = {road0, game::SectionTemplate::RoadStyleName(game::SectionTemplate::DefaultRoad(endTheme))};
    else
      tmpl["road"] = road0;
    ojson pts = ojson::array();
    for (auto& c : ToControlPoints(anchors)) pts.push_back({Round3(c.x), Round3(c.y)});
    tmpl["path"] = pts;
    if (id == "s0") tmpl["startLine"] = 13;
    // The customer holds the bike back and brings it to rest 2 units before the spot; the
    // display reads 0 m from 2 units before the road's end on. At the road's very end (still
    // on it), the display has counted down to 0 m by the time the bike stands at the door.
    if (isEnd) tmpl["customerSpot"] = {Round3(distance - 0.2f), Round3(anchors.back().y)};
    // Props belong to the traffic and scenery work: keep them.
    if (j.contains("template") && j["template"].is_object() && j["template"].contains("props"))
      tmpl["props"] = j["template"]["props"];
    else
      tmpl["props"] = ojson::array();

    ojson out = ojson::object();
    for (auto& [k, v] : j.items())
      if (k != "template") out[k] = v;
    out["template"] = tmpl;

    // The result must read back as a valid template.
    std::string error;
    if (!game::SectionTemplate::FromJson(nlohmann::json::parse(out.dump()), &error, id)) {
      std::cerr << error << "\n";
      ++failed;
      continue;
    }
    if (check) {
      bool same = j.contains("template") && j["template"] == tmpl;
      if (!same) std::cout << id << ": would change\n";
      continue;
    }
    std::string text;
    tools::Pretty(out, 0, text);
    std::ofstream o(path);
    o << text << "\n";
    if (!o) {
      std::cerr << path.string() << ": could not be written\n";
      ++failed;
      continue;
    }
    ++written;
  }
  for (const auto& id : only)
    if (!seen.count(id)) {
      std::cerr << "generate_roads: no section \"" << id << "\" in " << dir << "\n";
      ++failed;
    }
  std::cout << "{\"written\": " << written << ", \"failed\": " << failed << "}\n";
  return failed ? 1 : 0;
}
