#pragma once
// The twenty customer characters. Their object templates are registered under the addresses
// "0" to "19" (built from content/tuning/characters.json on the shared humanoid), and loaded
// once per run, all at once, after the first scene is up; the ride and the order board then
// take them from `characters`. Slots 20 to 26 stay empty.
#include <array>
#include <memory>
#include <string>

#include "platform/assets/prefab.h"

namespace game {

struct CharacterLook;

class Characters {
 public:
  static constexpr int kSlots = 27;
  static constexpr int kCount = 20;

  inline static std::array<std::shared_ptr<platform::Prefab>, kSlots> characters{};

  static bool allLoaded() { return loadedCount >= kCount; }
  static int loaded() { return loadedCount; }

  // Registers the templates "0" to "19" (idempotent). A missing or damaged look file is
  // reported and those characters are built with the default look, so no customer is missing.
  static void RegisterTemplates();
  // Starts the twenty loads by address; each completion fills its slot. Logs
  // "Characters: <ms>ms" once all have arrived.
  static void LoadCharacters();
  // Runs LoadCharacters once, right after the first scene of the run has loaded.
  static void LoadAfterFirstScene();
  // Builds character `id` from its look (what template "id" does).
  static platform::GameObject* Build(const CharacterLook& look, int id);
  // Empties the slots (tests).
  static void Reset();

 private:
  inline static int loadedCount = 0;
};

}  // namespace game
