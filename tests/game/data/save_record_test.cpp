// The saved record: its exact text, round trips, and damaged or partial records.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data_test_env.h"
#include "platform/core/debug.h"

namespace {
using game::SaveData;
using platform::PlayerPrefs;

constexpr const char* kDefaultRecord =
    R"({"hapticsEnabled":false,"soundEnabled":true,"firstPlay":false,"money":0,)"
    R"("trailerItemsPurchased":0,"ovenItemsPurchased":0,"ingredientItemsPurchased":0,)"
    R"("distanceItemsPurchased":0,"nextOrderId":1,"presetOrdersCreated":0,"priceIncreaseCount":0,)"
    R"("ordersCompleted":3,"requestedReview":false})";

class SaveRecordTest : public game_test::DataTest {
 protected:
  // The "SaveData" string as it stands in prefs.json on disk.
  std::string StoredOnDisk() {
    std::ifstream in(saveDir / "prefs.json");
    std::stringstream buf;
    buf << in.rdbuf();
    auto j = nlohmann::json::parse(buf.str());
    return j.at("SaveData").get<std::string>();
  }
  // Put a record into the store as if an earlier run had saved it, then load afresh.
  void StoreAndReload(const std::string& text) {
    PlayerPrefs::SetString("SaveData", text);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    SaveData::Reload();
  }
  int ErrorLines(const platform::LogCapture& log) {
    int n = 0;
    for (auto& l : log.lines())
      if (l.text.rfind("Error - ", 0) == 0) ++n;
    return n;
  }
};

TEST_F(SaveRecordTest, DefaultProfileRecordText) {
  EXPECT_EQ(SaveData::ProfileText(), kDefaultRecord);
  ASSERT_TRUE(SaveData::Save());
  EXPECT_EQ(PlayerPrefs::GetString("SaveData"), kDefaultRecord);
  EXPECT_EQ(StoredOnDisk(), kDefaultRecord);
  // The summary's JSON object has the same keys in the same order.
  EXPECT_EQ(SaveData::ProfileJson().dump(), kDefaultRecord);
}

TEST_F(SaveRecordTest, MoneyIsTheShortestTextOfTheFloat) {
  struct Case {
    float money;
    const char* text;
  };
  const Case cases[] = {{12.49f, "12.49"}, {0.1f, "0.1"},     {100.0f, "100"},
                        {0.01f, "0.01"},   {-3.5f, "-3.5"},   {1234.56f, "1234.56"},
                        {16777216.0f, "16777216"}};
  for (const auto& c : cases) {
    P().money = c.money;
    auto text = SaveData::ProfileText();
    EXPECT_NE(text.find(std::string("\"money\":") + c.text + ","), std::string::npos) << text;
    EXPECT_EQ(SaveData::ProfileJson()["money"].dump(), c.text);
    std::string problem;
    EXPECT_EQ(SaveData::ParseRecord(text, &problem).money, c.money);
    EXPECT_EQ(problem, "");
  }
}

TEST_F(SaveRecordTest, ChangedProfileRoundTripsWithoutOrders) {
  auto& p = P();
  p.hapticsEnabled = true;
  p.soundEnabled = false;
  p.firstPlay = true;
  p.money = 12.49f;
  p.trailerItemsPurchased = 4;
  p.ovenItemsPurchased = 2;
  p.ingredientItemsPurchased = 3;
  p.distanceItemsPurchased = 1;
  p.nextOrderId = 27;
  p.presetOrdersCreated = 12;
  p.priceIncreaseCount = 2;
  p.ordersCompleted = 19;
  p.requestedReview = true;
  p.orders[0] = MakeOrder({game::Pizza::Type::ham}, {"c7", "ce"});
  p.orders[3] = MakeOrder({game::Pizza::Type::margherita}, {"g10", "ge"});
  ASSERT_TRUE(SaveData::Save());

  EXPECT_EQ(StoredOnDisk(),
            R"({"hapticsEnabled":true,"soundEnabled":false,"firstPlay":true,"money":12.49,)"
            R"("trailerItemsPurchased":4,"ovenItemsPurchased":2,"ingredientItemsPurchased":3,)"
            R"("distanceItemsPurchased":1,"nextOrderId":27,"presetOrdersCreated":12,"priceIncreaseCount":2,)"
            R"("ordersCompleted":19,"requestedReview":true})");

  // A new run: the store is read from disk again.
  PlayerPrefs::Reload();
  SaveData::Reload();
  const auto& q = P();
  EXPECT_TRUE(q.hapticsEnabled);
  EXPECT_FALSE(q.soundEnabled);
  EXPECT_TRUE(q.firstPlay);
  EXPECT_EQ(q.money, 12.49f);
  EXPECT_EQ(q.trailerItemsPurchased, 4);
  EXPECT_EQ(q.ovenItemsPurchased, 2);
  EXPECT_EQ(q.ingredientItemsPurchased, 3);
  EXPECT_EQ(q.distanceItemsPurchased, 1);
  EXPECT_EQ(q.nextOrderId, 27);
  EXPECT_EQ(q.presetOrdersCreated, 12);
  EXPECT_EQ(q.priceIncreaseCount, 2);
  EXPECT_EQ(q.ordersCompleted, 19);
  EXPECT_TRUE(q.requestedReview);
  for (auto& slot : q.orders) EXPECT_EQ(slot, nullptr);
}

TEST_F(SaveRecordTest, MissingRecordOrKeysMeanDefaultsAndUnknownKeysAreIgnored) {
  platform::LogCapture log;
  EXPECT_EQ(SaveData::ProfileText(), kDefaultRecord);  // nothing stored at all
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveData"));       // reading alone writes nothing

  StoreAndReload(R"({"money":5.5,"ordersCompleted":10,"bogus":[1,2],"orders":[{"x":1}],"Money":7})");
  EXPECT_EQ(P().money, 5.5f);
  EXPECT_EQ(P().ordersCompleted, 10);
  EXPECT_EQ(P().nextOrderId, 1);
  EXPECT_TRUE(P().soundEnabled);
  for (auto& slot : P().orders) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(ErrorLines(log), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveData::kUnreadableKey));
  // Unknown keys are not written back.
  EXPECT_EQ(SaveData::ProfileText().find("bogus"), std::string::npos);
}

TEST_F(SaveRecordTest, UnparsableRecordIsKeptAsideAndDefaultsAreUsed) {
  const std::string damaged = R"({"money":812.5,"nextOrderId":40,)";  // cut short
  StoreAndReload(damaged);
  platform::LogCapture log;
  EXPECT_EQ(SaveData::ProfileText(), kDefaultRecord);
  EXPECT_EQ(ErrorLines(log), 1);
  EXPECT_EQ(PlayerPrefs::GetString(SaveData::kUnreadableKey), damaged);

  // The next save writes the fresh profile and the kept text together.
  ASSERT_TRUE(SaveData::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString(SaveData::kUnreadableKey), damaged);
  EXPECT_EQ(PlayerPrefs::GetString("SaveData"), kDefaultRecord);

  // A second damaged record does not overwrite the first one kept.
  StoreAndReload("[1, 2, 3]");
  log.Clear();
  EXPECT_EQ(P().nextOrderId, 1);
  EXPECT_EQ(ErrorLines(log), 1);
  EXPECT_EQ(PlayerPrefs::GetString(SaveData::kUnreadableKey), damaged);
  EXPECT_EQ(PlayerPrefs::GetString(std::string(SaveData::kUnreadableKey) + "-2"), "[1, 2, 3]");
}

TEST_F(SaveRecordTest, FieldOfTheWrongTypeKeepsTheRestAndTheText) {
  const std::string text = R"({"money":"lots","nextOrderId":7,"soundEnabled":0,"ordersCompleted":8.0})";
  StoreAndReload(text);
  platform::LogCapture log;
  EXPECT_EQ(P().nextOrderId, 7);
  EXPECT_EQ(P().ordersCompleted, 8);
  EXPECT_EQ(P().money, 0.0f);
  EXPECT_TRUE(P().soundEnabled);
  EXPECT_EQ(ErrorLines(log), 1);
  EXPECT_TRUE(log.Contains("money"));
  EXPECT_TRUE(log.Contains("soundEnabled"));
  EXPECT_EQ(PlayerPrefs::GetString(SaveData::kUnreadableKey), text);
}

TEST_F(SaveRecordTest, ClearSavesAFreshProfileInPlace) {
  auto& p = P();
  p.money = 99.0f;
  p.nextOrderId = 12;
  p.orders[1] = MakeOrder({game::Pizza::Type::margherita}, {"c7", "ce"});
  EXPECT_TRUE(SaveData::Clear());
  EXPECT_EQ(&P(), &p);  // references held elsewhere stay valid
  EXPECT_EQ(p.money, 0.0f);
  EXPECT_EQ(p.nextOrderId, 1);
  EXPECT_EQ(p.orders[1], nullptr);
  EXPECT_EQ(StoredOnDisk(), kDefaultRecord);
}

}  // namespace

namespace {

// Counts a damaged or hand-edited record may hold: each is brought into range on load (so
// that vipOrder, the range and the generator's counters never overflow or go negative), the
// original text is kept and one line says what changed.
TEST_F(SaveRecordTest, CountsOutOfRangeAreClampedOnLoadAndTheTextIsKept) {
  struct Case {
    const char* record;
    int SaveData::Profile::*field;
    int expected;
  };
  using P_ = SaveData::Profile;
  const int kMax = P_::kMaxCount;
  const Case cases[] = {
      {R"({"ordersCompleted":2147483647})", &P_::ordersCompleted, kMax},
      {R"({"ordersCompleted":-2147483648})", &P_::ordersCompleted, 0},
      {R"({"nextOrderId":2147483647})", &P_::nextOrderId, kMax},
      {R"({"nextOrderId":-4})", &P_::nextOrderId, 1},
      {R"({"trailerItemsPurchased":99})", &P_::trailerItemsPurchased, 6},
      {R"({"ovenItemsPurchased":-1})", &P_::ovenItemsPurchased, 0},
      {R"({"ingredientItemsPurchased":5})", &P_::ingredientItemsPurchased, 4},
      {R"({"distanceItemsPurchased":6})", &P_::distanceItemsPurchased, 5},
      {R"({"presetOrdersCreated":13})", &P_::presetOrdersCreated, 12},
      {R"({"priceIncreaseCount":-7})", &P_::priceIncreaseCount, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    PlayerPrefs::DeleteAll();
    StoreAndReload(c.record);
    platform::LogCapture log;
    EXPECT_EQ(P().*c.field, c.expected);
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_EQ(PlayerPrefs::GetString(SaveData::kUnreadableKey), c.record);
  }
}

TEST_F(SaveRecordTest, ExtremeCountsGiveSoundAnswers) {
  StoreAndReload(R"({"ordersCompleted":-2147483648})");
  EXPECT_EQ(SaveData::GetDistanceUnlocked(), 75.0f);  // was -1.07e10: every order impossible
  EXPECT_FALSE(P().vipOrder());

  // The counters that grow stop at the top instead of wrapping round.
  P().ordersCompleted = SaveData::Profile::kMaxCount - 1;
  P().CountCompletedOrder();
  P().CountCompletedOrder();
  EXPECT_EQ(P().ordersCompleted, SaveData::Profile::kMaxCount);
  P().nextOrderId = SaveData::Profile::kMaxCount;
  EXPECT_EQ(P().TakeNextOrderId(), SaveData::Profile::kMaxCount);
  EXPECT_EQ(P().nextOrderId, SaveData::Profile::kMaxCount);
  // Set by code rather than loaded, the largest int still answers without overflow.
  P().ordersCompleted = 2147483647;
  EXPECT_FALSE(P().vipOrder());
  P().ordersCompleted = 2147483644;  // + 1 is a multiple of 5
  EXPECT_TRUE(P().vipOrder());
}

TEST_F(SaveRecordTest, MoneyBeyondAFloatIsAFieldOfTheWrongKind) {
  StoreAndReload(R"({"money":1e39,"nextOrderId":9})");
  platform::LogCapture log;
  EXPECT_EQ(P().money, 0.0f);
  EXPECT_EQ(P().nextOrderId, 9);
  EXPECT_EQ(ErrorLines(log), 1);
  EXPECT_TRUE(log.Contains("money"));
}

}  // namespace
