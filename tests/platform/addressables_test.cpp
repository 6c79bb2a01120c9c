#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/assets/addressables.h"
#include "platform/assets/prefab.h"
#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;

namespace {
struct Blob {
  std::string text;
  std::thread::id loadedOn;
};
}  // namespace

TEST(Addressables, CompletionsArriveOnTheMainThreadInALaterFrame) {
  FrameDriver d;
  Addressables::SetDeterministic(true);
  Addressables::RegisterLoader<Blob>([](const std::string& a) -> std::shared_ptr<Blob> {
    if (a == "missing") return nullptr;
    // The slow one is asked for first but must still be delivered first.
    if (a == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return std::make_shared<Blob>(Blob{a, std::this_thread::get_id()});
  });
  std::vector<std::string> order;
  std::vector<int64_t> frames;
  auto main = std::this_thread::get_id();
  bool onMain = true;
  for (std::string a : {"slow", "fast", "missing"}) {
    Addressables::LoadAssetAsync<Blob>(a, [&](AsyncHandle<Blob>& h) {
      onMain = onMain && std::this_thread::get_id() == main;
      order.push_back(h.status == AsyncStatus::Succeeded ? h.result->text : "failed:" + h.address);
      frames.push_back(Time::frameCount());
    });
  }
  int64_t requested = Time::frameCount();
  EXPECT_TRUE(order.empty());
  d.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast", "failed:missing"}));
  EXPECT_TRUE(onMain);
  for (auto f : frames) EXPECT_GT(f, requested);
  Addressables::SetDeterministic(false);
}

TEST(Addressables, InstantiateByAddressMakesACopyOfTheTemplate) {
  FrameDriver d;
  Addressables::SetDeterministic(true);
  Prefab::Register("Crate", [] { return GameObject::Create("Crate(Clone)"); });
  auto* parent = GameObject::Create("parent");
  GameObject* made = nullptr;
  bool missingCalled = false;
  Addressables::InstantiateAsync("Crate", &parent->transform(), [&](GameObject* g) { made = g; });
  Addressables::InstantiateAsync("Nope", nullptr, [&](GameObject* g) { missingCalled = g == nullptr; });
  d.Frame();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_TRUE(missingCalled);
  Addressables::SetDeterministic(false);
}

namespace {
struct SlowBlob {
  int n = 0;
};
}  // namespace

// What the program does before it exits: work not yet started is dropped and the running
// loads are waited for, so no loader runs on while the loaders' tables are destroyed (a run
// that ended during loads used to crash in its exit). Loading works again afterwards.
TEST(Addressables, ShutdownDropsQueuedWorkAndWaitsForTheRunningLoads) {
  FrameDriver d;
  // Static: the loader stays registered after the test.
  static std::atomic<int> started, finished;
  started = finished = 0;
  Addressables::RegisterLoader<SlowBlob>([](const std::string&) {
    ++started;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++finished;
    return std::make_shared<SlowBlob>();
  });
  int delivered = 0;
  for (int i = 0; i < 50; ++i) Addressables::LoadAssetAsync<SlowBlob>("blob", [&](AsyncHandle<SlowBlob>&) { ++delivered; });
  Addressables::Shutdown();
  EXPECT_EQ(started.load(), finished.load());  // nothing is left running
  EXPECT_LT(started.load(), 50);               // the queue was dropped, not worked through
  d.Frames(3);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(Addressables::pendingCount(), 0);

  Addressables::SetDeterministic(true);
  Addressables::LoadAssetAsync<SlowBlob>("again", [&](AsyncHandle<SlowBlob>&) { ++delivered; });
  d.Frame();
  EXPECT_EQ(delivered, 1);
  Addressables::SetDeterministic(false);
}

namespace {
struct PatientBlob {};
}  // namespace

// A long load that asks whether the loads are stopping is let go by Shutdown instead of
// being waited for to its end (the sound renders do this); outside Shutdown it is never told.
TEST(Addressables, ShutdownTellsTheRunningLoadsThatTheyMayGiveUp) {
  FrameDriver d;
  static std::atomic<bool> running, toldToStop;
  running = toldToStop = false;
  Addressables::RegisterLoader<PatientBlob>([](const std::string&) -> std::shared_ptr<PatientBlob> {
    running = true;
    // A minute unless told: the test would hang, not pass, if Shutdown never said so.
    for (int i = 0; i < 60000; ++i) {
      if (Addressables::stopping()) {
        toldToStop = true;
        return nullptr;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::make_shared<PatientBlob>();
  });
  int delivered = 0;
  Addressables::LoadAssetAsync<PatientBlob>("patient", [&](AsyncHandle<PatientBlob>&) { ++delivered; });
  while (!running) std::this_thread::yield();
  EXPECT_FALSE(Addressables::stopping());
  Addressables::Shutdown();
  EXPECT_TRUE(toldToStop.load());
  EXPECT_FALSE(Addressables::stopping());  // loads work again afterwards
  d.Frames(2);
  EXPECT_EQ(delivered, 0);
}

namespace {
struct QuickBlob {};
}  // namespace

// Background work (warming caches) runs beside the frames: a deterministic frame waits for
// the loads asked for before it, never for that work, and does not count it as pending.
TEST(Addressables, DeterministicFramesDoNotWaitForBackgroundWork) {
  FrameDriver d;
  Addressables::SetDeterministic(true);
  static std::atomic<bool> release, ran;
  release = ran = false;
  Addressables::RunInBackground([] {
    for (int i = 0; i < 60000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ran = true;
  });
  Addressables::RegisterLoader<QuickBlob>([](const std::string&) { return std::make_shared<QuickBlob>(); });
  int delivered = 0;
  Addressables::LoadAssetAsync<QuickBlob>("quick", [&](AsyncHandle<QuickBlob>&) { ++delivered; });
  EXPECT_EQ(Addressables::pendingCount(), 1);
  d.Frames(3);  // would hang for a minute if the frames waited for the background work
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(Addressables::pendingCount(), 0);
  EXPECT_FALSE(ran.load());
  release = true;
  Addressables::WaitForWork();
  EXPECT_TRUE(ran.load());
  Addressables::SetDeterministic(false);
}
