/*
 * Registers one prefab template per customer and loads them into the `characters` slots.
 * LoadAfterFirstScene waits for the first scene and for pending asset loads, then calls
 * LoadCharacters, which registers the templates and starts a load per address. The completions
 * share a round number with Reset: one that belongs to an older round is dropped.
 */
#include "game/ride/people/characters.h"

#include <chrono>
#include <vector>

#include "game/ride/people/character_animator.h"
#include "game/ride/people/character_look.h"
#include "platform/assets/addressables.h"
#include "platform/core/core.h"
#include "zenn/co.h"

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<CharacterLook>& Looks() {
  static std::vector<CharacterLook> looks;
  return looks;
}

// Counts this load round, so completions of a round that Reset dropped are ignored.
int& Round() {
  static int r = 0;
  return r;
}

// Parameters are taken by value because the coroutine outlives the call that starts it. A changed
// round ends the wait without a log line.
platform::Routine ReportWhenLoaded(Clock::time_point start, int round) {
  while (!Characters::allLoaded()) {
    if (round != Round()) co_return;
    co_await platform::NextFrame{};
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  platform::Debug::Log("Characters: " + std::to_string(ms) + "ms");
}

}  // namespace

void Characters::RegisterTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::vector<std::string> problems;
  Looks() = CharacterLook::LoadAll(&problems);
  for (auto& p : problems) platform::Debug::LogError("Error - customer characters: " + p);
  if (static_cast<int>(Looks().size()) < kCount) {
    // If the file could not be read, the list is empty and the problem is already logged, so the
    // count is left out. With 18 entries it is logged, and two default looks are added.
    if (!Looks().empty() || problems.empty())
      platform::Debug::LogError("Error - customer characters: " + std::string(CharacterLook::kContentPath) +
                                " has " + std::to_string(Looks().size()) + " of " + std::to_string(kCount) +
                                " characters; the rest get the default look");
    Looks().resize(kCount);
  }
  for (int i = 0; i < kCount; ++i) {
    // The lambda keeps its own copy of the look, so building never reads Looks() again.
    CharacterLook look = Looks()[static_cast<size_t>(i)];
    platform::Prefab::Register(std::to_string(i), [look, i] { return Build(look, i); });
  }
  // Object templates by address: the address is the template's name.
  platform::Addressables::RegisterLoader<platform::Prefab>(
      [](const std::string& address) { return platform::Prefab::Find(address); });
}

void Characters::LoadCharacters() {
  RegisterTemplates();
  int round = ++Round();
  auto start = Clock::now();
  for (int i = 0; i < kCount; ++i) {
    platform::Addressables::LoadAssetAsync<platform::Prefab>(
        std::to_string(i), [i, round](platform::AsyncHandle<platform::Prefab>& h) {
          if (round != Round()) return;
          characters[static_cast<size_t>(i)] = h.result;
          ++loadedCount;
        });
  }
  Zenn::Co::StartCo(ReportWhenLoaded(start, round));
}

void Characters::LoadAfterFirstScene() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // The scene callback can run again for later scenes; this shared flag lets only the first one
  // through.
  auto done = std::make_shared<bool>(false);
  platform::SceneManager::OnSceneLoaded([done](const std::string&) {
    if (*done) return;
    *done = true;
    // Behind whatever the first scene asked for (a ride's road comes first; its customer
    // steps onto the spot when the characters arrive).
    Zenn::Co::WaitUntil([] { return platform::Addressables::pendingCount() == 0; })
        ->Then([] { LoadCharacters(); })
        ->Unscaled();
  });
}

void Characters::Reset() {
  // Raising the round first makes completions still under way leave the emptied slots and the
  // count alone.
  ++Round();
  characters.fill(nullptr);
  loadedCount = 0;
}

}  // namespace game
