// Places the props of level sections into content/sections/<id>.json ("template.props"):
// each road's traffic, hazards and scenery, from its theme, difficulty and the shape of its
// road, the same way every time.
//
//   place_props [--all] [--ids c3,g10] [--dir DIR] [--check] [--report]
//
// Without --all or --ids only sections that have no props yet are written. --check writes
// nothing and reports what would change; --report prints each section's plan. End sections
// (ce, ge, we) are dressed by hand and left alone unless named with --ids.
//
// The rules, so that roads keep their character and hazards raise it:
//   noFail   scenery only (birds, grass), nothing that can end a ride
//   easy     scenery and gentle set pieces: birds, grass, a boost pad, a water wheel
//   medium   one hazard with generous timing: a crossing, a roundabout, something to smash,
//            a slow crane or windmill, a wind turbine
//   hard     hazards that need timing or speed: trains, cranes, loops after a boost pad,
//            windmills, two crossings close together
// Hazards stand where the road is level enough for them (their catalog entry says how
// level), apart from each other and away from the section's ends; every prop sits on the
// road's height at its x.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/ride/road/section_template.h"
#include "game/ride/traffic/prop_catalog.h"
#include "platform/assets/resources.h"
#include "tools/pretty_json.h"

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

namespace {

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
  bool Chance(float p) { return Next() < p; }
};

uint32_t Hash(const std::string& s, uint32_t salt) {
  uint32_t h = 2166136261u ^ salt * 2654435761u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }

struct Placed {
  std::string type;
  float x, z;
  ojson fields = ojson::object();
  float reach = 0.0f;  // room it takes along the road, each way
};

// The set pieces of each hazardous road, chosen by hand so that every theme has its own and
// every kind of hazard comes up on several roads; where they stand is worked out from the
// road. Roads not listed follow the rules for their difficulty.
const std::map<std::string, std::vector<std::string>>& Plans() {
  static const std::map<std::string, std::vector<std::string>> plans = {
      // City.
      {"c8", {"Car"}}, {"c9", {"Smashable"}}, {"c10", {"Car"}}, {"c11", {"CarRoundabout"}},
      {"c18", {"CarRoundabout", "Smashable"}}, {"c12", {"CarRoundabout!"}}, {"c13", {"Loop", "Crane!"}},
      {"c19", {"CarPair", "Crane!"}}, {"c20", {"CarPair", "Smashable"}}, {"c21", {"CarPair", "Crane!", "Car!"}},
      // Country.
      {"g6", {"Car", "WindTurbine"}}, {"g7", {"Windmill"}}, {"g8", {"Windmill"}}, {"g9", {"WindTurbine"}}, {"g20", {"Windmill", "Car"}},
      {"g11", {"Train", "WindTurbine"}}, {"g12", {"CarPair", "Windmill!"}}, {"g13", {"Train", "WindTurbine!"}},
      {"g14", {"Loop", "Windmill!", "Smashable"}}, {"g21", {"Train", "Windmill!", "WindTurbine!"}},
      // Waterfront.
      {"w6", {"Smashable"}}, {"w7", {"Crane"}}, {"w8", {"Smashable", "WaterWheel"}}, {"w17", {"Crane", "WaterWheel"}},
      {"w18", {"Smashable", "Crane"}}, {"w10", {"Crane!", "Smashable"}}, {"w11", {"Loop", "Crane!"}},
      {"w12", {"Crane!", "Crane!"}}, {"w19", {"Crane!", "Smashable", "Crane!"}}, {"w20", {"Crane!", "Smashable", "Crane!"}},
  };
  return plans;
}

class Planner {
 public:
  Planner(const game::SectionTemplate& t, game::LevelInfo::Difficulty d) : t_(t), d_(d), rng_(Hash(t.id, 7)) {}

  std::vector<Placed> Plan() {
    using D = game::LevelInfo::Difficulty;
    bool end = t_.customerSpot.has_value();
    if (auto plan = Plans().find(t_.id); plan != Plans().end()) {
      // A trailing "!" asks for the tight version.
      for (const auto& piece : plan->second) {
        bool tight = piece.back() == '!';
        std::string type = tight ? piece.substr(0, piece.size() - 1) : piece;
        if (type == "WaterWheel") WaterWheel();
        else if (!Hazard(type, tight) && !Hazard("Smashable", tight))
          std::fprintf(stderr, "place_props: no room for %s in %s\n", type.c_str(), t_.id.c_str());
      }
      if (rng_.Chance(0.3f) && d_ == D::medium) Boost();
    } else if (d_ == D::medium) {
      Medium();
    } else if (d_ == D::hard) {
      Hard();
    } else if (d_ == D::easy) {
      Easy();
    }
    if (!end || t_.id.size() != 2) Scenery();
    std::sort(out_.begin(), out_.end(), [](const Placed& a, const Placed& b) { return a.x < b.x; });
    return out_;
  }

  // The road is level (within 0.05) over x +- w.
  bool Level(float x, float w) const {
    float h = t_.HeightAt(x);
    for (float d = -w; d <= w + 1e-3f; d += 0.2f)
      if (std::fabs(t_.HeightAt(x + d) - h) > 0.045f) return false;
    return true;
  }

 private:
  char ThemeAt(float x) const { return t_.ThemeAt(x); }
  // Free of everything placed so far by `room` (and of the section's ends).
  bool Free(float x, float room) const {
    if (x - room < 2.5f || x + room > t_.distance - 2.5f) return false;
    if (t_.customerSpot && std::fabs(x - t_.customerSpot->x) < room + 4.0f) return false;
    for (const auto& p : out_)
      if (std::fabs(p.x - x) < room + p.reach) return false;
    return true;
  }
  // A level, free spot for something `w` level each way and `room` wide, in [from, to);
  // random among the candidates. Negative when there is none.
  float Spot(float w, float room, float from = 0.0f, float to = 1e9f, std::function<bool(float)> ok = nullptr) {
    std::vector<float> c;
    for (float x = std::max(from, 3.0f); x < std::min(to, t_.distance - 3.0f); x += 0.5f)
      if (Free(x, room) && (w <= 0.0f || Level(x, w)) && (!ok || ok(x))) c.push_back(x);
    if (c.empty()) return -1.0f;
    return c[static_cast<size_t>(rng_.Int(static_cast<int>(c.size())))];
  }
  // The way in is gentle: nothing over the last `run` units before x that a rider would brake
  // for (a steep drop or a jump), so a hazard's timing is the rider's own.
  // `before`: how far short of x the rider must be able to stop.
  bool GentleApproach(float x, float run = 6.0f, float climb = 0.3f, float before = 1.2f) const {
    for (float d = run + before; d > before; d -= 0.25f) {
      float a = t_.HeightAt(x - d), b = t_.HeightAt(x - d + 0.25f);
      if ((a - b) / 0.25f > 0.25f) return false;  // downhill: a rider letting go rolls on
      if ((b - a) / 0.25f > climb) return false;  // a climb a loaded bike crawls up
    }
    return true;
  }
  float WidthOf(const std::string& type) const {
    const auto* c = game::PropCatalog::Find(type);
    return c ? c->flatHalfWidth : 0.0f;
  }
  bool Place(const std::string& type, float x, float z, ojson fields, float reach) {
    if (x < 0.0f) return false;
    out_.push_back({type, x, z, std::move(fields), reach});
    return true;
  }
  // One hazard of `type` with generous or tight timing; false when the road has no room.
  bool Hazard(const std::string& type, bool tight) {
    char theme = 'c';
    auto themed = [&](char want, float run = 5.0f) {
      return [this, want, run](float x) { return ThemeAt(x) == want && GentleApproach(x, run, run > 6.0f ? 0.4f : 0.3f); };
    };
    (void)theme;
    if (type == "Car") {
      float x = Spot(WidthOf("Car"), 4.0f, 0, 1e9f, [this](float x) { return ThemeAt(x) != 'w' && GentleApproach(x); });
      const char* country[] = {"v15", "v17", "v16", "v5"};
      ojson f = {{"startTime", Round3(rng_.Next())}, {"loopDuration", tight ? 4.0f : Round3(rng_.Range(5.5f, 7.0f))}};
      if (x >= 0 && ThemeAt(x) == 'g') f["vehicle"] = country[rng_.Int(4)];
      return Place("Car", x, 0, f, 4.0f);
    }
    if (type == "CarPair") {  // two crossings close together, the second a moment after the first
      float x = Spot(WidthOf("Car"), 8.5f, 0, 1e9f, [this](float x) {
        return ThemeAt(x) != 'w' && ThemeAt(x + 5.5f) != 'w' && Level(x + 5.5f, WidthOf("Car")) && GentleApproach(x);
      });
      if (x < 0) return false;
      // Both cars keep the same beat, the far one crossing about 1.2 s after the near one: a
      // rider who sets off right behind the first car finds the second just gone, once every
      // loop. (Out of step, with loops of 4.5 and 4 s, the way through for a long load came
      // round only when the two drifted into line: waits of half a minute.)
      constexpr float kLoop = 4.5f;
      float a = Round3(rng_.Next());
      const float lag = 1.125f + rng_.Range(0.0f, 0.3f) * 0.45f;  // seconds, 1.125 to 1.26
      Place("Car", x, 0, {{"startTime", a}, {"loopDuration", kLoop}}, 3.0f);
      Place("Car", x + 5.5f, 0, {{"startTime", Round3(std::fmod(a + 1.0f - lag / kLoop, 1.0f))}, {"loopDuration", kLoop}}, 3.0f);
      return true;
    }
    if (type == "CarRoundabout")
      return Place(type, Spot(WidthOf(type), 6.0f, 0, 1e9f, themed('c')), 0,
                   {{"speed", tight ? 0.2f : 0.15f}, {"vehicle", rng_.Chance(0.5f) ? "v12" : "v9"}}, 6.0f);
    if (type == "Train")
      return Place(type, Spot(WidthOf(type), 5.0f, 0, 1e9f, themed('g')), 0,
                   {{"speed", tight ? 0.1f : 0.08f}, {"delay", Round3(rng_.Range(2.5f, 5.0f))},
                    {"start", Round3(rng_.Range(-0.3f, 0.9f))}},
                   5.0f);
    if (type == "Crane")
      return Place(type, Spot(WidthOf(type), 4.0f, 0, 1e9f, [this](float x) { return ThemeAt(x) != 'g' && GentleApproach(x, 6.0f, 0.3f, 4.3f); }), 0,
                   {{"speed", tight ? 0.14f : 0.09f}, {"low", tight ? 0.8f : 1.0f}, {"phase", Round3(rng_.Next())}}, 7.5f);
    if (type == "Windmill")
      return Place(type, Spot(WidthOf(type), 4.5f, 0, 1e9f, themed('g', 7.0f)), 0,
                   {{"speed", tight ? 0.1f : 0.07f}, {"phase", Round3(rng_.Next())}}, 4.5f);
    if (type == "WindTurbine") {
      // On a medium road the blades leave a gap long enough for a full train of trailers
      // setting off from a standstill; faster ones need a short load or good timing.
      float turn = tight ? 45.0f : d_ == game::LevelInfo::Difficulty::medium ? 24.0f : 36.0f;
      const float x = Spot(0.6f, 3.0f, 0, 1e9f, themed('g', 7.0f));
      // A full load waits with the bike under the blades and its trailers strung out over the
      // 8 units behind. If that stretch climbs, the load sets off uphill and gathers speed
      // slower than the gap of hard-road blades allows: those turn slower, still a gap to
      // time. (At 36 degrees a second on a climb of half a unit a full load lost trailers in
      // most rides however it timed them.)
      if (x >= 0.0f && !tight && t_.HeightAt(x) - t_.HeightAt(std::max(0.0f, x - 8.0f)) > 0.25f) turn = std::min(turn, 30.0f);
      return Place(type, x, 0, {{"turnSpeed", turn}}, 3.0f);
    }
    if (type == "Smashable") {
      float x = Spot(0.8f, 2.5f);
      if (x < 0) return false;
      char th = ThemeAt(x);
      const char* kinds[3][3] = {{"crates", "fence", "stall"}, {"crates", "fence", "barrels"}, {"crates", "barrels", "stall"}};
      int row = th == 'c' ? 0 : th == 'g' ? 1 : 2;
      return Place(type, x, 0, {{"kind", kinds[row][rng_.Int(3)]}}, 2.5f);
    }
    if (type == "Loop") {
      // The pad 2.2 before the loop, the camera framing the loop.
      float x = Spot(WidthOf("Loop"), 5.0f, 9.0f, 1e9f, [this](float x) { return Level(x - 2.2f, 0.8f); });
      if (x < 0) return false;
      Place("Boost", x - 2.2f, 0, ojson::object(), 0.0f);
      // After a long drop the bike comes in fast: a wider loop suits it (a tight one throws
      // it off).
      float before = t_.HeightAt(std::max(0.0f, x - 14.0f)) - t_.HeightAt(x);
      bool fast = before > 2.5f;
      Place("CameraArea", x, 0, {{"size", fast ? 8.0f : 7.5f}, {"area", {fast ? 9.5f : 8.5f, 6.5f}}}, 0.0f);
      return Place("Loop", x, 0, fast ? ojson{{"radius", 1.8f}} : ojson::object(), 5.0f);
    }
    return false;
  }
  // The first hazard of the list that fits.
  bool OneOf(std::vector<std::string> types, bool tight) {
    for (size_t i = types.size(); i > 1; --i) std::swap(types[i - 1], types[static_cast<size_t>(rng_.Int(static_cast<int>(i)))]);
    for (const auto& type : types)
      if (Hazard(type, tight)) return true;
    return false;
  }
  std::vector<std::string> MediumHazards(char theme) const {
    if (theme == 'c') return {"Car", "CarRoundabout", "Smashable", "Crane"};
    if (theme == 'g') return {"Car", "Smashable", "Windmill", "WindTurbine"};
    return {"Smashable", "Crane"};
  }
  std::vector<std::string> HardHazards(char theme) const {
    if (theme == 'c') return {"CarPair", "Crane", "Loop", "CarRoundabout"};
    if (theme == 'g') return {"Train", "Windmill", "Loop", "CarPair", "WindTurbine"};
    return {"Crane", "Loop", "Smashable"};
  }
  void Medium() {
    if (!OneOf(MediumHazards(t_.theme), false)) OneOf({"Smashable"}, false);
    if (t_.theme == 'w' && rng_.Chance(0.5f)) WaterWheel();
    if (rng_.Chance(0.35f)) Boost();
  }
  void Hard() {
    int want = t_.distance >= 50 ? 3 : 2;
    auto list = HardHazards(t_.theme);
    for (int k = 0; k < want; ++k) OneOf(list, true);
    if (rng_.Chance(0.4f)) OneOf(MediumHazards(t_.theme), true);
  }
  void Easy() {
    if (rng_.Chance(0.6f)) Boost();
    if (t_.theme == 'w' && rng_.Chance(0.6f)) WaterWheel();
  }
  void Boost() {
    // A boost wants a clear run after it: a rider shot into a bump or a drop goes over.
    float x = Spot(0.0f, 3.0f, 4.0f, 1e9f, [this](float x) {
      if (std::fabs(t_.HeightAt(x + 0.7f) - t_.HeightAt(x - 0.7f)) > 0.25f) return false;
      for (float d = 0.0f; d < 10.0f && x + d + 0.25f < t_.distance; d += 0.25f)
        if (std::fabs(t_.HeightAt(x + d + 0.25f) - t_.HeightAt(x + d)) / 0.25f > 0.25f) return false;
      return true;
    });
    Place("Boost", x, 0, ojson::object(), 3.0f);
  }
  void WaterWheel() {
    Place("WaterWheel", Spot(WidthOf("WaterWheel"), 3.0f, 0, 1e9f, [this](float x) { return ThemeAt(x) == 'w' && ThemeAt(x - 2) == 'w' && ThemeAt(x + 2) == 'w'; }),
          0, {{"rotationSpeed", -30.0f}}, 3.0f);
  }
  // Birds on the road in little groups, grass on the verges and lawns.
  void Scenery() {
    int groups = std::max(1, static_cast<int>(t_.distance / 18.0f)) + (rng_.Chance(0.5f) ? 1 : 0);
    for (int g = 0, tries = 0; g < groups && tries < 40; ++tries) {
      float x = rng_.Range(4.0f, t_.distance - 4.0f);
      bool clear = true;
      for (const auto& p : out_)
        if (std::fabs(p.x - x) < p.reach + 2.0f && (p.reach > 0.0f || p.type == "Bird")) clear = false;
      if (!clear) continue;
      ++g;
      int n = 1 + rng_.Int(3);
      for (int b = 0; b < n; ++b) {
        float bx = x + rng_.Range(-1.2f, 1.2f);
        ojson f = {{"chanceToAppear", rng_.Chance(0.3f) ? 0.7f : 1.0f}};
        out_.push_back({"Bird", bx, Round3(rng_.Range(-1.0f, 1.0f)), f, 0.0f});
      }
    }
    // Grass: on the lawns behind and before the city's pavements, in front of the country
    // fence and behind the verge; not on water.
    for (float x = rng_.Range(3.0f, 8.0f); x < t_.distance - 3.0f; x += rng_.Range(6.0f, 11.0f)) {
      char th = ThemeAt(x);
      if (th == 'w' || ThemeAt(x - 1.5f) != th || ThemeAt(x + 1.5f) != th) continue;
      bool inClearing = false;
      for (const auto& p : out_) inClearing |= p.reach > 0.0f && std::fabs(p.x - x) < p.reach + 1.5f;
      if (inClearing) continue;
      bool front = rng_.Chance(0.55f);
      float z = th == 'c' ? (front ? -5.3f : 4.3f) : (front ? -5.0f : 3.8f);
      glm::vec2 size = th == 'c' ? glm::vec2(rng_.Range(1.5f, 2.8f), front ? 2.4f : 1.0f)
                                 : glm::vec2(rng_.Range(2.0f, 3.5f), front ? 2.6f : 1.2f);
      out_.push_back({"GrassPatch", x, z,
                      {{"density", th == 'c' ? 5 : 7}, {"size", {Round3(size.x), Round3(size.y)}}, {"randomisation", 0.06f}},
                      0.0f});
    }
  }

  const game::SectionTemplate& t_;
  game::LevelInfo::Difficulty d_;
  Rng rng_;
  std::vector<Placed> out_;
};

ojson ToJson(const game::SectionTemplate& t, const std::vector<Placed>& plan) {
  ojson props = ojson::array();
  for (const auto& p : plan) {
    ojson j;
    j["type"] = p.type;
    j["position"] = {Round3(p.x), Round3(t.HeightAt(p.x)), Round3(p.z)};
    if (!p.fields.empty()) j["fields"] = p.fields;
    props.push_back(j);
  }
  return props;
}

bool IsEnd(const std::string& id) { return id.size() == 2 && id[1] == 'e'; }

}  // namespace

int main(int argc, char** argv) {
  bool all = false, check = false, report = false;
  std::set<std::string> ids;
  fs::path dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--all") all = true;
    else if (a == "--check") check = true;
    else if (a == "--report") report = true;
    else if ((a == "--ids" || a == "--dir") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--dir") dir = v;
      else {
        std::stringstream ss(v);
        for (std::string id; std::getline(ss, id, ',');)
          if (!id.empty()) ids.insert(id);
      }
    } else {
      std::fprintf(stderr, "usage: place_props [--all] [--ids c3,g10] [--dir DIR] [--check] [--report]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  if (dir.empty()) dir = platform::Resources::ContentRoot() / "sections";
  if (!fs::is_directory(dir)) {
    std::fprintf(stderr, "place_props: no folder %s\n", dir.string().c_str());
    return 1;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int changed = 0, problems = 0;
  for (const auto& path : files) {
    std::string id = path.stem().string();
    if (!ids.empty() && !ids.count(id)) continue;
    if (ids.empty() && IsEnd(id)) continue;
    std::ifstream in(path);
    ojson file = ojson::parse(in, nullptr, false);
    if (file.is_discarded()) {
      std::fprintf(stderr, "place_props: %s is not readable JSON\n", path.string().c_str());
      ++problems;
      continue;
    }
    bool hasProps = file.contains("template") && file["template"].contains("props") && !file["template"]["props"].empty();
    if (!all && ids.empty() && hasProps) continue;
    std::string error;
    auto t = game::SectionTemplate::FromJson(nlohmann::json::parse(file.dump()), &error, id);
    auto info = game::LevelInfo::FromJson(nlohmann::json::parse(file.dump()), &error);
    if (!t || !info) {
      std::fprintf(stderr, "place_props: %s\n", error.c_str());
      ++problems;
      continue;
    }
    auto plan = Planner(*t, info->difficulty).Plan();
    ojson props = ToJson(*t, plan);
    if (report) {
      std::printf("%-4s %-7s %5.0f:", id.c_str(), game::LevelInfo::DifficultyName(info->difficulty), t->distance);
      for (const auto& p : plan)
        if (p.type != "Bird" && p.type != "GrassPatch") std::printf(" %s@%.1f", p.type.c_str(), p.x);
      std::printf("\n");
    }
    // Check the result as the game will.
    auto with = file;
    with["template"]["props"] = props;
    auto t2 = game::SectionTemplate::FromJson(nlohmann::json::parse(with.dump()), &error, id);
    if (!t2) {
      std::fprintf(stderr, "place_props: %s\n", error.c_str());
      ++problems;
      continue;
    }
    for (const auto& p : game::PropCatalog::Check(*t2, info->difficulty)) {
      std::fprintf(stderr, "place_props: %s\n", p.c_str());
      ++problems;
    }
    if (file["template"].value("props", ojson::array()) == props) continue;
    ++changed;
    if (check) {
      std::printf("would change %s\n", id.c_str());
      continue;
    }
    file["template"]["props"] = props;
    std::string text;
    tools::Pretty(file, 0, text);
    std::ofstream out(path);
    out << text << "\n";
  }
  std::printf("%d section(s) %s\n", changed, check ? "would change" : "written");
  return problems ? 1 : 0;
}
