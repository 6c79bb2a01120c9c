// The scenes "Bruno" (the owner's story visits) and "Tutorial" (the job interview): the same
// stage, each with its controller wired to Bruno and his speech panel.
#include "game/story/story_scenes.h"

#include "game/story/bruno.h"
#include "game/story/bruno_character.h"
#include "game/story/speech_panel.h"
#include "game/story/story_music.h"
#include "game/story/story_set.h"
#include "game/story/story_stage.h"
#include "game/story/tutorial.h"
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// Registers a builder under each scene name. Both builders make the set first, because the
// controller and the stage component are wired from the parts it returns.
void RegisterStoryScenes() {
  platform::SceneManager::Register("Bruno", [] {
    StorySet set = StorySet::Build();
    // Shows the panel fully at once, as Change would otherwise be the one to bring it in.
    SpeechPanel::SetVisibility(set.background.get(), set.line.get(), set.blur.get(), 1.0f);
    platform::GameObject* go = platform::GameObject::Create("Bruno Story");
    auto* bruno = go->AddComponent<Bruno>();
    // These fields are filled after AddComponent returns, so nothing that runs inside that call
    // can rely on them.
    bruno->dialogueBg = set.background;
    bruno->dialogueText = set.line;
    bruno->blur = set.blur;
    bruno->character = set.bruno;
    bruno->music = StoryMusic::Clip("StoryMusic");
    auto* stage = go->AddComponent<StoryStage>();
    stage->hint = set.hint;
    platform::Ref<Bruno> ref(bruno);
    // Holds a reference, not the raw pointer, so a destroyed controller reads as busy instead of
    // being dereferenced.
    stage->busy = [ref] { return !ref || ref->changingDialogues; };
  });
  platform::SceneManager::Register("Tutorial", [] {
    StorySet set = StorySet::Build();
    SpeechPanel::SetVisibility(set.background.get(), set.line.get(), set.blur.get(), 1.0f);
    platform::GameObject* go = platform::GameObject::Create("Tutorial");
    auto* tutorial = go->AddComponent<Tutorial>();
    tutorial->instructionsBg = set.background;
    tutorial->instructions = set.line;
    tutorial->blur = set.blur;
    tutorial->character = set.bruno;
    tutorial->music = StoryMusic::Clip("TutorialMusic");
    auto* stage = go->AddComponent<StoryStage>();
    stage->hint = set.hint;
    platform::Ref<Tutorial> ref(tutorial);
    // Unlike the story's test, an opened board overrides a running change: with
    // changingInstructions still true, the stage is no longer busy once boardOpened() holds.
    stage->busy = [ref] { return !ref || (ref->changingInstructions && !ref->boardOpened()); };
  });
}

}  // namespace game
