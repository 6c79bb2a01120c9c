// The command line's save handling: --reset-save writes a fresh profile, and a run without it
// writes nothing until something asks for a save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/run_pizza.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kDefaultRecord =
    R"({"hapticsEnabled":false,"soundEnabled":true,"firstPlay":false,"money":0,)"
    R"("trailerItemsPurchased":0,"ovenItemsPurchased":0,"ingredientItemsPurchased":0,)"
    R"("distanceItemsPurchased":0,"nextOrderId":1,"presetOrdersCreated":0,"priceIncreaseCount":0,)"
    R"("ordersCompleted":3,"requestedReview":false})";

class SaveCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pizza-save-cli-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Run(const std::string& args) {
    auto r = e2e::RunPizza("--headless --save-dir '" + dir.string() + "' " + args);
    if (r.exitCode != 0) ADD_FAILURE() << "exit " << r.exitCode << ": " << r.err;
    return r.exitCode;
  }
  std::string SavedRecord() {
    std::ifstream in(dir / "prefs.json");
    std::stringstream buf;
    buf << in.rdbuf();
    return nlohmann::json::parse(buf.str()).at("SaveData").get<std::string>();
  }
  fs::path dir;
};

TEST_F(SaveCliTest, ResetSaveWritesTheDefaultRecord) {
  // An earlier, advanced profile is replaced.
  std::ofstream(dir / "prefs.json") << R"({"SaveData":"{\"money\":500,\"nextOrderId\":30}"})";
  ASSERT_EQ(Run("--reset-save --frames 1"), 0);
  ASSERT_TRUE(fs::exists(dir / "prefs.json"));
  EXPECT_EQ(SavedRecord(), kDefaultRecord);
}

TEST_F(SaveCliTest, RunWithoutResetWritesNothing) {
  ASSERT_EQ(Run("--frames 1"), 0);
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

// A refused run never touches the save: a damaged store is neither moved aside nor logged
// about, and the refusal is the only line.
TEST_F(SaveCliTest, ARefusedRunLeavesADamagedSaveAlone) {
  const char* refusals[] = {"--order nowhere", "--order c3,ce --pizzas 12", "--scene nope", "--dt 0"};
  for (const char* refusal : refusals) {
    SCOPED_TRACE(refusal);
    std::ofstream(dir / "prefs.json") << "{ damaged";
    auto r = e2e::RunPizza("--headless --frames 1 --save-dir '" + dir.string() + "' " + refusal);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(e2e::CountLines(r.err), 1) << r.err;
    std::ifstream in(dir / "prefs.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ damaged");
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1);
  }
  // Peeked, the profile of a good save decides what fits: three big trailers carry 15.
  std::ofstream(dir / "prefs.json") << R"({"SaveData":"{\"trailerItemsPurchased\":6}"})";
  EXPECT_EQ(Run("--order c3,ce --pizzas 15 --frames 1"), 0);
}

}  // namespace
