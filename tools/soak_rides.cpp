// Rides many of the order generator's own orders headless with the autopilot and reports how
// the roads treat a careful rider: how many orders arrive, what ended the rides that did not
// (by hazard), the pizzas that got there, and how long a frame's logic takes.
//
//   soak_rides [--orders N] [--steps 0,1,2,3,4] [--seed S] [--retries R] [--out FILE] [--bare]
//   soak_rides --road c8,g11,ge --pizzas N [--steps S] [--seed S] [--tries N]   one ride, traced
//     (or N rides with other seeds, one line each and how many arrived)
//   either with [--trailers N] (trailer items bought, instead of the stage's) [--clock T] (the
//   game's clock at the start, instead of one drawn from the seed)
//     (TRACE_FROM=F traces every frame from frame F on; TRACE_WINDOWS=1 adds each nearby
//     hazard's next closed spell)
//
// For each price step (the story's price increases, which bring the harder sections) a
// profile of that stage of the game (its shop purchases, its range) draws N orders as the
// order board would, keeping those the player could accept. Each is ridden once; a failed
// one is ridden again with other seeds up to R times in all, and a road that never arrives
// is listed as a content fault. Prints one JSON object (also to FILE). --bare rides the same
// orders with no props at all, for what the traffic costs in time.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/orders.h"
#include "game/data/save_data.h"
#include "game/data/save_data_order.h"
#include "game/ride/controller/autopilot.h"
#include "game/ride/controller/game_controller.h"
#include "game/ride/road/level_builder.h"
#include "game/ride/road/section_props.h"
#include "game/ride/traffic/crush.h"
#include "game/ride/traffic/hazard.h"
#include "game/ride/traffic/hazard_timing.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/core.h"
#include "tests/support/ride_harness.h"

namespace {

using ojson = nlohmann::ordered_json;

struct Order {
  std::string ids;  // comma separated, after "s0"
  int pizzas = 0;
  float distance = 0.0f;
};

struct Outcome {
  bool arrived = false;
  std::string cause;  // what ended it, or "timeout"
  int delivered = 0;
  double rideSeconds = 0.0;
  int trailersCrushed = 0;
  std::map<std::string, int> trailersCrushedBy;
  std::set<std::string> hazards;  // the kinds met on the road
  std::map<std::string, double> waitSecondsBy;
};

// The shop and story at a price step: bigger trailers, more range, more ingredients.
int g_trailers = -1;  // --trailers: trailer items bought, instead of the stage's
void StageProfile(game::SaveData::Profile& p, int step) {
  p.priceIncreaseCount = step;
  p.trailerItemsPurchased = g_trailers >= 0 ? g_trailers : 2 + step;
  p.distanceItemsPurchased = std::min(step + 1, 5);
  p.ingredientItemsPurchased = std::min(step + 1, 4);
  p.presetOrdersCreated = 12;
  p.ordersCompleted = 12 + 8 * step;
  p.nextOrderId = 20 + 10 * step;
}

// What a "Hit <name>" line says ended the ride, by the object the rider's body met.
std::string CauseOfHit(const std::string& name) {
  struct Rule {
    const char* prefix;
    const char* cause;
  } rules[] = {{"Loop", "loop"},       {"Crane", "crane"},       {"Crate", "smashable"},     {"Stall", "smashable"},
               {"Barrier", "smashable"}, {"Barrel", "smashable"}, {"Wheel", "water wheel"}, {"Paddle", "water wheel"},
               {"Road", "road"},       {"v", "vehicle"}};
  for (const auto& r : rules)
    if (name.rfind(r.prefix, 0) == 0) return r.cause;
  return "other (" + name + ")";
}

std::vector<Order> DrawOrders(int step, int count, uint32_t seed) {
  std::vector<Order> out;
  auto dir = std::filesystem::temp_directory_path() / ("pizza-soak-orders-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  platform::PlayerPrefs::SetDirectory(dir);
  game::SaveData::Reload();
  StageProfile(game::SaveData::profile(), step);
  game::Orders::playedLayouts.clear();
  game::Orders::currentOrder.reset();
  platform::Random::InitState(seed + 7919u * static_cast<uint32_t>(step));
  for (int guard = 0; static_cast<int>(out.size()) < count && guard < count * 20; ++guard) {
    auto o = game::Orders::RandomOrder();
    if (!o || !o->IsPossible()) continue;  // the board would not let the player take it
    Order order;
    for (const auto& id : o->levelPieceIds) order.ids += (order.ids.empty() ? "" : ",") + id;
    order.pizzas = o->pizzaCount();
    order.distance = o->distance();
    // A road is not offered twice; the board forgets them after ten repeats as the game does.
    game::Orders::playedLayouts.push_back(o->levelPieceIds);
    out.push_back(order);
  }
  std::filesystem::remove_all(dir);
  return out;
}

bool g_trace = false;

// The game's clock when the ride starts: some set pieces (wind turbines) turn by it, so a
// ride an hour into the game meets them at another point of their turn than one at the start.
// --clock fixes it; otherwise each ride takes one from its seed, as the game's would vary.
float g_clock = -1.0f;
float ClockFor(uint32_t seed) { return g_clock >= 0.0f ? g_clock : static_cast<float>((seed * 2654435761u) % 9000u) * 0.1f; }

Outcome Ride(const Order& order, int step, uint32_t seed, std::vector<double>& frameMs) {
  Outcome out;
  std::string lastHit;
  int sink = platform::Debug::AddSink([&](const platform::LogLine& l) {
    if (l.text.rfind("Hit ", 0) == 0) lastHit = l.text.substr(4, l.text.find(" at angle") - 4);
  });
  game::Crush::Reset();
  {
    ride_support::RideHarness ride(order.ids, order.pizzas, true, 1.0f / 60.0f,
                                   [step](game::SaveData::Profile& p) { StageProfile(p, step); }, seed);
    {
      auto& clock = platform::Time::state();
      const double at = ClockFor(seed);
      clock.time += at;
      clock.fixedTime += at;
      clock.unscaledTime += at;
      clock.levelLoadTime += at;
    }
    float limit = 60.0f + order.distance * 0.6f;
    int frames = static_cast<int>(limit * 60.0f);
    double start = platform::Time::unscaledTime();
    bool began = false;
    for (int f = 0; f < frames; ++f) {
      auto* c = game::GameController::instance.get();
      if (c && c->receiptShown()) {
        out.arrived = true;
        out.delivered = c->alivePizzas();
        break;
      }
      if (ride_support::RideHarness::ride().exists() && ride_support::RideHarness::ride().dead()) break;
      if (f % 30 == 0)
        for (const game::Hazard* h : game::Hazard::All()) out.hazards.insert(h->hazardKind());
      // Time spent waiting, put down to the nearest hazard not yet behind the bike.
      if (game::Autopilot::instance().lastCall() == game::HazardTiming::Call::wait) {
        game::HazardTiming::Rider r;
        const game::Hazard* nearest = nullptr;
        if (game::HazardTiming::ReadRider(&r))
          for (const game::Hazard* h : game::Hazard::All())
            if (h->reachTo() > r.rear && (!nearest || h->reachFrom() < nearest->reachFrom())) nearest = h;
        out.waitSecondsBy[nearest ? nearest->hazardKind() : "none"] += 1.0 / 60.0;
      }
      if (g_trace && (f % 30 == 0 || (getenv("TRACE_FROM") && f >= atoi(getenv("TRACE_FROM")))) &&
          ride_support::RideHarness::ride().exists()) {
        auto& view = ride_support::RideHarness::ride();
        static const char* calls[] = {"go", "wait", "rush", "push", "set off"};
        std::fprintf(stderr, "t %6.1f x %7.2f y %6.2f v %5.2f hold %d %s\n", platform::Time::unscaledTime() - start,
                     view.riderPosition().x, view.riderPosition().y, view.frameVelocity().x,
                     game::Autopilot::instance().holding(),
                     calls[static_cast<int>(game::Autopilot::instance().lastCall())]);
        game::HazardTiming::Rider r;
        if (game::HazardTiming::ReadRider(&r)) {
          if (getenv("TRACE_WINDOWS"))
            for (const game::Hazard* w : game::Hazard::All()) {
              if (w->reachFrom() > r.front + 16 || w->reachTo() < r.rear) continue;
              float first = -1, last = -1;
              for (float t = 0; t < 6; t += 0.05f)
                if (w->Blocks(t, w->reachFrom(), w->reachTo())) {
                  if (first < 0) first = t;
                  last = t;
                } else if (first >= 0) break;
              std::fprintf(stderr, "    %s next closed %.2f..%.2f s from now\n", w->hazardKind(), first, last);
            }
          const game::Hazard* h = nullptr;
          if (!game::HazardTiming::instance().ClearToGo(r, &h) && h)
            std::fprintf(stderr, "    %s %.1f..%.1f blocks going on (bike %.1f..%.1f, slope %.2f, safe to stop %d)\n",
                         h->hazardKind(), h->reachFrom(), h->reachTo(), r.rear, r.front, r.slope,
                         game::HazardTiming::instance().SafeToStop(r, 0.45f));
        }
      }
      auto t0 = std::chrono::steady_clock::now();
      ride.Frame();
      auto t1 = std::chrono::steady_clock::now();
      if (began) frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      began = began || ride_support::RideHarness::riding();
    }
    out.rideSeconds = platform::Time::unscaledTime() - start;
    out.trailersCrushed = game::Crush::trailersCrushed();
    out.trailersCrushedBy = game::Crush::trailersCrushedBy();
    if (!out.arrived) {
      bool dead = ride_support::RideHarness::ride().exists() && ride_support::RideHarness::ride().dead();
      out.cause = !dead ? "timeout" : !game::Crush::lastCause().empty() ? game::Crush::lastCause()
                                      : !lastHit.empty()                 ? CauseOfHit(lastHit)
                                                                         : "unknown";
    }
  }
  platform::Debug::RemoveSink(sink);
  return out;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  size_t k = static_cast<size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  int orders = 200, retries = 10;
  uint32_t seed = 1;
  std::vector<int> steps{0, 1, 2, 3, 4};
  std::string outPath, road;
  int pizzas = 3, tries = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "soak_rides: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    try {
      if (a == "--orders") orders = std::stoi(value());
      else if (a == "--retries") retries = std::stoi(value());
      else if (a == "--seed") seed = static_cast<uint32_t>(std::stoul(value()));
      else if (a == "--out") outPath = value();
      else if (a == "--road") road = value();
      else if (a == "--bare") game::SectionProps::SetFilter([](const game::SectionTemplate::Prop&) { return false; });
      else if (a == "--pizzas") pizzas = std::stoi(value());
      else if (a == "--tries") tries = std::stoi(value());
      else if (a == "--trailers") g_trailers = std::stoi(value());
      else if (a == "--clock") g_clock = std::stof(value());
      else if (a == "--steps") {
        steps.clear();
        std::stringstream ss(value());
        for (std::string s; std::getline(ss, s, ',');) steps.push_back(std::stoi(s));
      } else {
        std::fprintf(stderr, "usage: soak_rides [--orders N] [--steps 0,1,2,3,4] [--seed S] [--retries R] [--out FILE] [--bare]\n"
                     "       soak_rides --road c8,g11,ge [--pizzas N] [--steps S] [--seed S] [--tries N]\n"
                     "       either with [--trailers N] [--clock T]\n");
        return a == "--help" ? 0 : 2;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "soak_rides: bad value for %s\n", a.c_str());
      return 2;
    }
  }
  if (orders < 1 || retries < 1 || steps.empty()) {
    std::fprintf(stderr, "soak_rides: --orders and --retries must be at least 1, and some --steps given\n");
    return 2;
  }
  platform::Debug::SetTerminalEcho(false);
  if (!road.empty()) {
    g_trace = true;
    platform::Debug::AddSink([](const platform::LogLine& l) {
      if (l.text.rfind("Hit ", 0) == 0 || l.text.find("lost") != std::string::npos || l.text.rfind("Crush", 0) == 0 || l.text.rfind("Error", 0) == 0)
        std::fprintf(stderr, "  %s\n", l.text.c_str());
    });
    std::vector<double> frames;
    Order o{road, pizzas, 0.0f};
    // The time limit follows the road's length as an order of it would have it.
    {
      game::SaveData::Order probe;
      std::stringstream ss(road);
      for (std::string id; std::getline(ss, id, ',');)
        if (id != "s0") probe.levelPieceIds.push_back(id);
      o.ids.clear();
      for (const auto& id : probe.levelPieceIds) o.ids += (o.ids.empty() ? "" : ",") + id;
      o.distance = probe.distance();
    }
    // --tries N: the same road with N seeds (and clocks), traced only when N is 1.
    int arrivedCount = 0;
    g_trace = tries == 1;
    for (int t = 0; t < tries; ++t) {
      // Each try sets off a little later, so it meets the traffic at another point of its cycle.
      game::Autopilot::instance().startDelay = 0.37f * static_cast<float>(t);
      Outcome r = Ride(o, steps.front(), seed + static_cast<uint32_t>(t) * 7919u, frames);
      arrivedCount += r.arrived ? 1 : 0;
      std::printf("{\"arrived\": %s, \"cause\": \"%s\", \"delivered\": %d, \"trailersCrushed\": %d, \"seconds\": %.1f, \"limit\": %.0f}\n",
                  r.arrived ? "true" : "false", r.cause.c_str(), r.delivered, game::Crush::trailersCrushed(), r.rideSeconds,
                  60.0f + o.distance * 0.6f);
      std::fflush(stdout);
    }
    if (tries > 1) std::printf("arrived %d of %d\n", arrivedCount, tries);
    return 0;
  }
  ojson report;
  report["orders"] = orders;
  report["retries"] = retries;
  report["seed"] = seed;
  ojson perStep = ojson::array();
  std::vector<double> allFrames;
  for (int step : steps) {
    auto list = DrawOrders(step, orders, seed);
    int arrived = 0, timeouts = 0, ordered = 0, delivered = 0;
    std::map<std::string, int> causes;
    std::map<std::string, int> trailerCauses;
    std::map<std::string, double> waits;
    std::map<std::string, std::array<int, 3>> byHazard;  // rides, arrived, pizzas lost
    double arrivalSeconds = 0.0;
    int trailers = 0;
    ojson faults = ojson::array();
    std::vector<double> frames;
    double simulated = 0.0, real = 0.0;
    for (size_t k = 0; k < list.size(); ++k) {
      const Order& o = list[k];
      auto t0 = std::chrono::steady_clock::now();
      Outcome first = Ride(o, step, seed * 1000003u + static_cast<uint32_t>(k) * 31u, frames);
      real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      simulated += first.rideSeconds;
      ordered += o.pizzas;
      trailers += first.trailersCrushed;
      for (const auto& [kind, n] : first.trailersCrushedBy) trailerCauses[kind] += n;
      for (const auto& [kind, w] : first.waitSecondsBy) waits[kind] += w;
      for (const std::string& kind : first.hazards) {
        auto& row = byHazard[kind];
        ++row[0];
        if (first.arrived) {
          ++row[1];
          row[2] += o.pizzas - first.delivered;
        }
      }
      if (first.arrived) {
        ++arrived;
        delivered += first.delivered;
        arrivalSeconds += first.rideSeconds;
        continue;
      }
      ++causes[first.cause];
      if (first.cause == "timeout") ++timeouts;
      // Again with other seeds: a road nobody can deliver is a content fault.
      bool ever = false;
      // Each try sets off a little later, as a player's would, meeting the traffic elsewhere in
      // its cycle: the same ride ten times over says nothing more than once.
      for (int r = 1; r < retries && !ever; ++r) {
        game::Autopilot::instance().startDelay = 0.37f * static_cast<float>(r);
        ever = Ride(o, step, seed * 7777u + static_cast<uint32_t>(k) * 131u + static_cast<uint32_t>(r), frames).arrived;
      }
      game::Autopilot::instance().startDelay = 0.0f;
      std::fprintf(stderr, "  step %d: s0,%s (%d pizzas) %s, %s\n", step, o.ids.c_str(), o.pizzas, first.cause.c_str(),
                   ever ? "delivered on a later try" : "never delivered");
      if (!ever) faults.push_back({{"road", "s0," + o.ids}, {"pizzas", o.pizzas}, {"cause", first.cause}});
    }
    ojson s;
    s["priceStep"] = step;
    s["orders"] = list.size();
    s["arrived"] = arrived;
    s["arrivalRate"] = list.empty() ? 0.0 : static_cast<double>(arrived) / static_cast<double>(list.size());
    s["pizzasOrdered"] = ordered;
    s["pizzasDeliveredByArrivals"] = delivered;
    s["meanArrivalSeconds"] = arrived ? arrivalSeconds / arrived : 0.0;
    s["crashes"] = causes;
    s["trailersCrushed"] = trailers;
    s["trailersCrushedBy"] = trailerCauses;
    ojson hazards = ojson::object();
    for (const auto& [kind, row] : byHazard)
      hazards[kind] = {{"rides", row[0]}, {"arrived", row[1]}, {"pizzasLostByArrivals", row[2]}};
    s["byHazardMet"] = hazards;
    s["waitSecondsBy"] = waits;
    s["undeliverableRoads"] = faults;
    s["frameLogicMs"] = {{"p50", Percentile(frames, 0.5)}, {"p99", Percentile(frames, 0.99)}, {"max", Percentile(frames, 1.0)}};
    s["simulatedSecondsPerSecond"] = real > 0 ? simulated / real : 0.0;
    perStep.push_back(s);
    allFrames.insert(allFrames.end(), frames.begin(), frames.end());
    std::fprintf(stderr, "step %d: %d of %zu arrived\n", step, arrived, list.size());
  }
  report["steps"] = perStep;
  report["frameLogicMs"] = {{"p50", Percentile(allFrames, 0.5)}, {"p99", Percentile(allFrames, 0.99)}};
  std::string text = report.dump(2);
  std::printf("%s\n", text.c_str());
  if (!outPath.empty()) std::ofstream(outPath) << text << "\n";
  return 0;
}
