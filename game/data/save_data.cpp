/*
 * Keeps one player profile in memory, fills it from a JSON record in the key-value store on first
 * use and writes it back as text. Stored text goes through ParseRecord, which checks each field
 * and then brings the counts into range; saving goes the other way, from ToJson through
 * ToRecordText to the store. The progression questions read the same shared profile, so they
 * reflect a change as soon as it is made, saved or not. A change reaches the store only through
 * Save.
 */
#include "game/data/save_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/assets/bounded_json.h"
#include "platform/assets/player_prefs.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// A null pointer means "not loaded yet": profile() fills it, Reload() empties it and PeekProfile()
// only looks at it.
std::unique_ptr<SaveData::Profile>& Loaded() {
  static std::unique_ptr<SaveData::Profile> p;
  return p;
}

// Shortest decimal text that reads back as the same float; JSON has no NaN or infinity.
std::string MoneyText(float money) {
  // to_chars would write "nan" or "inf" here, and one such word makes the whole record invalid
  // JSON.
  if (!std::isfinite(money)) {
    platform::Debug::LogError("Error - SaveData: money is not a finite number; it is saved as 0");
    return "0";
  }
  // 32 characters hold any float in its shortest form. to_chars adds no terminating zero, so the
  // string's end must come from res.ptr.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, money);
  return std::string(buf, res.ptr);
}

// Reads one field into `out` when the record holds it; a wrong type keeps the default and is
// reported.
class FieldReader {
 public:
  // Both arguments are kept by reference, so they must outlive the reader.
  FieldReader(const nlohmann::json& j, std::vector<std::string>& bad) : j_(j), bad_(bad) {}

  void Bool(const char* key, bool& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else bad_.push_back(key);
  }
  // Accepts 3 and also 3.0, since a whole number may be written with a fraction part. 3.5, "3" and
  // 3000000000 leave `out` as it was and report the key.
  void Int(const char* key, int& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    if (it->is_number_integer()) {
      auto v = it->get<long long>();
      if (v >= INT_MIN && v <= INT_MAX) {
        out = static_cast<int>(v);
        return;
      }
    } else if (it->is_number_float()) {
      double v = it->get<double>();
      // The range test has to come before the cast, because converting a double that does not fit
      // into an int is undefined.
      if (std::isfinite(v) && v == std::floor(v) && v >= INT_MIN && v <= INT_MAX) {
        out = static_cast<int>(v);
        return;
      }
    }
    bad_.push_back(key);
  }
  void Float(const char* key, float& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return;
    // Checked as a float: 1e39 is a fine double but no amount of money.
    if (!platform::BoundedJson::ToFloat(*it, &out)) bad_.push_back(key);
  }

 private:
  const nlohmann::json& j_;
  std::vector<std::string>& bad_;
};

// Tries the plain key, then the same key with "-2", "-3" and so on, so that a text kept earlier is
// not overwritten by a later one.
std::string FreeUnreadableKey() {
  std::string key = SaveData::kUnreadableKey;
  for (int n = 2; platform::PlayerPrefs::HasKey(key); ++n)
    key = std::string(SaveData::kUnreadableKey) + "-" + std::to_string(n);
  return key;
}

}  // namespace

int SaveData::Profile::priceIncrease() const {
  static constexpr int kIncreases[] = {0, 1, 3, 6, 11};
  // The story announces at most four increases; a damaged count must not index past the table.
  int i = priceIncreaseCount < 0 ? 0 : (priceIncreaseCount > 4 ? 4 : priceIncreaseCount);
  return kIncreases[i];
}

// With 4 completed, (4 + 1) % 5 is 0, so the order being ridden next is the fifth. The lower bound
// matters for negative counts: -1 would otherwise pass the remainder test. Widening to long long
// keeps the + 1 from overflowing.
bool SaveData::Profile::vipOrder() const {
  return ordersCompleted >= 3 && (static_cast<long long>(ordersCompleted) + 1) % 5 == 0;
}

// Hands out the number from before the step. Once the counter stands at kMaxCount, that same
// number is returned on every call.
int SaveData::Profile::TakeNextOrderId() {
  int id = nextOrderId;
  if (nextOrderId < kMaxCount) ++nextOrderId;
  return id;
}

// Moves both vipOrder() and the starting delivery range. From the default of 3, the first call
// gives 4 and makes vipOrder() true.
void SaveData::Profile::CountCompletedOrder() {
  if (ordersCompleted < kMaxCount) ++ordersCompleted;
}

// Starts from a default profile and overwrites only what can be read, so a partly damaged record
// still yields its good fields. `problem` may be null when the caller does not want the reasons.
SaveData::Profile SaveData::ParseRecord(const std::string& text, std::string* problem) {
  Profile p;
  if (problem) problem->clear();
  nlohmann::json j;
  try {
    j = platform::BoundedJson::Parse(text);
  } catch (const std::exception& e) {
    if (problem) *problem = std::string("not valid JSON: ") + e.what();
    return p;
  }
  // Valid JSON such as [] or 5 has no fields to find; without this test it would pass as a record
  // with everything missing, and no problem would be reported.
  if (!j.is_object()) {
    if (problem) *problem = "not a JSON object";
    return p;
  }
  std::vector<std::string> bad;
  FieldReader r(j, bad);
  r.Bool("hapticsEnabled", p.hapticsEnabled);
  r.Bool("soundEnabled", p.soundEnabled);
  r.Bool("firstPlay", p.firstPlay);
  r.Float("money", p.money);
  r.Int("trailerItemsPurchased", p.trailerItemsPurchased);
  r.Int("ovenItemsPurchased", p.ovenItemsPurchased);
  r.Int("ingredientItemsPurchased", p.ingredientItemsPurchased);
  r.Int("distanceItemsPurchased", p.distanceItemsPurchased);
  r.Int("nextOrderId", p.nextOrderId);
  r.Int("presetOrdersCreated", p.presetOrdersCreated);
  r.Int("priceIncreaseCount", p.priceIncreaseCount);
  r.Int("ordersCompleted", p.ordersCompleted);
  r.Bool("requestedReview", p.requestedReview);
  // Counts outside what the game can reach (a damaged or hand-edited record) are brought
  // into range, so that no rule downstream divides, indexes or overflows on them.
  struct Bound {
    const char* key;
    int* field;
    int lo, hi;
  };
  // The upper limits for trailer items and price increases are the last indexes of the tables in
  // GetCapacity and priceIncrease. A change to those tables needs the same change here.
  const Bound bounds[] = {
      {"trailerItemsPurchased", &p.trailerItemsPurchased, 0, 6},
      {"ovenItemsPurchased", &p.ovenItemsPurchased, 0, 4},
      {"ingredientItemsPurchased", &p.ingredientItemsPurchased, 0, 4},
      {"distanceItemsPurchased", &p.distanceItemsPurchased, 0, 5},
      {"nextOrderId", &p.nextOrderId, 1, Profile::kMaxCount},
      {"presetOrdersCreated", &p.presetOrdersCreated, 0, 12},
      {"priceIncreaseCount", &p.priceIncreaseCount, 0, 4},
      {"ordersCompleted", &p.ordersCompleted, 0, Profile::kMaxCount},
  };
  std::string clamped;
  for (const auto& b : bounds) {
    int v = std::clamp(*b.field, b.lo, b.hi);
    if (v == *b.field) continue;
    // The message needs the old value, so it is built before the field is overwritten. A
    // priceIncreaseCount of 9 adds " priceIncreaseCount 9 (now 4)".
    clamped += " " + std::string(b.key) + " " + std::to_string(*b.field) + " (now " + std::to_string(v) + ")";
    *b.field = v;
  }
  if (problem) {
    if (!bad.empty()) {
      *problem = "fields of the wrong type:";
      for (auto& k : bad) *problem += " " + k;
    }
    // Both kinds of trouble share one message, for example "fields of the wrong type: money;
    // counts out of range: ordersCompleted -2 (now 0)".
    if (!clamped.empty()) *problem += (problem->empty() ? "" : "; ") + std::string("counts out of range:") + clamped;
  }
  return p;
}

SaveData::Profile& SaveData::profile() {
  auto& p = Loaded();
  if (!p) {
    // A store without a record reads as an empty object, which parses without a problem, so a new
    // player gets the defaults and no error is logged.
    std::string text = platform::PlayerPrefs::TryGetString(kKey).value_or("{}");
    std::string problem;
    p = std::make_unique<Profile>(ParseRecord(text, &problem));
    if (!problem.empty()) {
      // The original text must be set aside now, because the next Save() replaces the record under
      // kKey with the repaired profile.
      std::string key = FreeUnreadableKey();
      platform::PlayerPrefs::SetString(key, text);
      platform::Debug::LogError("Error - SaveData: the saved profile could not be read in full (" + problem +
                                "); its text is kept under \"" + key +
                                "\", defaults are used for what could not be read and counts are brought into range");
    }
  }
  return *p;
}

// Destroys the profile object, so references obtained from profile() earlier must not be used
// afterwards.
void SaveData::Reload() { Loaded().reset(); }

// Gives a copy, so changing the result does not affect the shared profile.
SaveData::Profile SaveData::PeekProfile() {
  if (Loaded()) return *Loaded();
  return ParseRecord(platform::PlayerPrefs::PeekString(kKey).value_or("{}"), nullptr);
}

// ProfileText() goes through profile(), so a save made before anything was loaded reads the stored
// record first instead of replacing it with defaults.
bool SaveData::Save() {
  platform::PlayerPrefs::SetString(kKey, ProfileText());
  return platform::PlayerPrefs::Save();
}

bool SaveData::Clear() {
  // Assign rather than swap the object so that references held elsewhere stay valid.
  profile() = Profile{};
  return Save();
}

// The order of these assignments is the order of the keys in the record, because ordered_json
// keeps insertion order.
nlohmann::ordered_json SaveData::ToJson(const Profile& p) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["hapticsEnabled"] = p.hapticsEnabled;
  j["soundEnabled"] = p.soundEnabled;
  j["firstPlay"] = p.firstPlay;
  // Through the shortest float text, so that the JSON shows 12.49 and a whole amount shows
  // without a fraction, as in the saved record.
  double money = std::strtod(MoneyText(p.money).c_str(), nullptr);
  // Below 9.0e15 a double holds whole numbers exactly and the cast fits a long long, so 250.0 is
  // written as 250.
  if (money == std::floor(money) && std::fabs(money) < 9.0e15)
    j["money"] = static_cast<long long>(money);
  else
    j["money"] = money;
  j["trailerItemsPurchased"] = p.trailerItemsPurchased;
  j["ovenItemsPurchased"] = p.ovenItemsPurchased;
  j["ingredientItemsPurchased"] = p.ingredientItemsPurchased;
  j["distanceItemsPurchased"] = p.distanceItemsPurchased;
  j["nextOrderId"] = p.nextOrderId;
  j["presetOrdersCreated"] = p.presetOrdersCreated;
  j["priceIncreaseCount"] = p.priceIncreaseCount;
  j["ordersCompleted"] = p.ordersCompleted;
  j["requestedReview"] = p.requestedReview;
  return j;
}

nlohmann::ordered_json SaveData::ProfileJson() { return ToJson(profile()); }

std::string SaveData::ToRecordText(const Profile& p) {
  // Written by hand around the money so its text is exactly the shortest float form.
  std::string out = "{";
  bool first = true;
  const auto j = ToJson(p);
  for (auto& [key, value] : j.items()) {
    if (!first) out += ",";
    first = false;
    // Dumping the key as a JSON string supplies its quotes and any escaping.
    out += nlohmann::ordered_json(key).dump() + ":";
    out += key == "money" ? MoneyText(p.money) : value.dump();
  }
  return out + "}";
}

std::string SaveData::ProfileText() { return ToRecordText(profile()); }

// The first purchase leaves the capacity at 3; the fourth gives 10. The index is limited here too,
// since the count can change after the record was loaded.
int SaveData::GetCapacity() {
  static constexpr int kCapacity[] = {3, 3, 5, 8, 10, 13, 15};
  int n = profile().trailerItemsPurchased;
  return kCapacity[n < 0 ? 0 : (n > 6 ? 6 : n)];
}

bool SaveData::BigTrailerUnlocked(int id) { return BigTrailerUnlocked(profile(), id); }

// Trailer 0 needs two purchases, trailer 1 needs four, and any other id needs six.
bool SaveData::BigTrailerUnlocked(const Profile& profile, int id) {
  int n = profile.trailerItemsPurchased;
  if (id == 0) return n > 1;
  if (id == 1) return n > 3;
  return n > 5;
}

float SaveData::GetDistanceUnlocked() {
  const auto& p = profile();
  switch (p.distanceItemsPurchased) {
    case 1: return 125.0f;
    case 2: return 200.0f;
    case 3: return 300.0f;
    case 4: return 375.0f;
    default:
      // Zero and negative counts also arrive at the default label, so the top range must be split
      // off before the starting formula. With 3 completed orders that gives (150 + 30) * 0.5 = 90;
      // from 5 onwards it stays at 100.
      if (p.distanceItemsPurchased >= 5) return 500.0f;
      // No range item yet: the range grows with experience, 90 at the start up to 100.
      return std::min(150.0f + 10.0f * static_cast<float>(p.ordersCompleted), 200.0f) * 0.5f;
  }
}

// Purchases unlock in a fixed sequence, so a count of 2 means pepperoni and mushroom. A value
// outside the listed ingredients counts as locked.
bool SaveData::IngredientUnlocked(Pizza::Ingredient ingredient) {
  int n = profile().ingredientItemsPurchased;
  switch (ingredient) {
    case Pizza::Ingredient::cheese:
    case Pizza::Ingredient::tomato: return true;
    case Pizza::Ingredient::pepperoni: return n >= 1;
    case Pizza::Ingredient::mushroom: return n >= 2;
    case Pizza::Ingredient::ham: return n >= 3;
    case Pizza::Ingredient::pepper: return n >= 4;
  }
  return false;
}

namespace {
// A pizza with no ingredients counts as unlocked.
bool AllUnlocked(const Pizza::PizzaInfo& info) {
  for (auto ing : info.ingredients)
    if (!SaveData::IngredientUnlocked(ing)) return false;
  return true;
}
}  // namespace

std::vector<Pizza::Type> SaveData::GetAvailablePizzaTypes() {
  std::vector<Pizza::Type> out;
  for (const auto& info : Pizza::pizzaInfos())
    if (AllUnlocked(info)) out.push_back(info.type);
  return out;
}

// Catalogue order decides, even when a later locked pizza would need fewer purchases.
std::optional<Pizza::Type> SaveData::GetNextPizzaTypeToUnlock() {
  for (const auto& info : Pizza::pizzaInfos())
    if (!AllUnlocked(info)) return info.type;
  return std::nullopt;
}

}  // namespace game
