/*
 * Loads a level's section templates by address into static slots, then lays them end to end as the
 * ride's road while the rider advances. A load fills one slot per id, in whatever order
 * completions arrive, and the loading flag clears only when the last slot is filled. Start reuses
 * or begins such a load and freezes time; Update waits for that flag, restores the scene, then
 * places and removes sections. A failed load leaves the flag set, so Update stays in its waiting
 * branch and shows the failure popup once.
 */
#include "game/ride/road/level_builder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/data/orders.h"
#include "game/data/save_data_order.h"
#include "game/game_app.h"
#include "game/ride/road/loading_road.h"
#include "platform/assets/addressables.h"
#include "platform/core/debug.h"
#include "platform/core/time.h"
#include "platform/services/bezier_path.h"
#include "platform/services/vertex_path.h"
#include "zenn/popup_manager.h"
#include "zenn/popups.h"
#include "zenn/transition.h"

namespace game {

LevelBuilder* LevelBuilder::instance = nullptr;

namespace {

// Each LoadSectionPrefabs call is one generation; completions of a replaced load are dropped
// so they cannot fill the new load's slots.
uint64_t g_generation = 0;
std::chrono::steady_clock::time_point g_loadStart;
LevelBuilder::LoadRequest g_request;

// Calls done on both paths, turning a missing result into one with an error, so Completed hears
// about each id either way. The loader registration runs before each request, hence once per id,
// and must tolerate repetition.
void RequestThroughAddressables(const std::string& id, std::function<void(SectionTemplateLoad)> done) {
  RegisterSectionTemplateLoader();
  platform::Addressables::LoadAssetAsync<SectionTemplateLoad>(id, [done, id](platform::AsyncHandle<SectionTemplateLoad>& h) {
    if (h.result) {
      done(*h.result);
    } else {
      SectionTemplateLoad failed;
      failed.error = "section \"" + id + "\": the loader delivered nothing";
      done(std::move(failed));
    }
  });
}

}  // namespace

// Takes effect from the next LoadSectionPrefabs; requests already issued are not redirected.
void LevelBuilder::SetLoadRequest(LoadRequest request) { g_request = std::move(request); }

void LevelBuilder::ResetLoadState() {
  // Bumping the generation makes completions still in flight fail the check in Completed, so they
  // cannot write into the cleared state.
  ++g_generation;
  sectionsToLoad.clear();
  sectionPrefabs.clear();
  loadingSectionPrefabs = false;
  loadFailed = false;
  loadError.clear();
}

void LevelBuilder::LoadSectionPrefabs(const std::vector<std::string>& ids) {
  uint64_t generation = ++g_generation;
  sectionsToLoad = ids;
  g_loadStart = std::chrono::steady_clock::now();
  loadingSectionPrefabs = true;
  loadFailed = false;
  loadError.clear();
  // The slots must exist before any request goes out: a request may call done immediately, and
  // Completed drops an index beyond the vector's size.
  sectionPrefabs.assign(ids.size(), nullptr);
  if (ids.empty()) {
    // Nothing to wait for; an empty level is simply an empty road.
    loadingSectionPrefabs = false;
    return;
  }
  LoadRequest request = g_request ? g_request : LoadRequest(RequestThroughAddressables);
  for (size_t i = 0; i < ids.size(); ++i)
    request(ids[i], [generation, i](SectionTemplateLoad result) { Completed(generation, i, std::move(result)); });
}

void LevelBuilder::Completed(uint64_t generation, size_t i, SectionTemplateLoad result) {
  // The index identifies the slot, not the id, so a level may contain the same id several times.
  if (generation != g_generation || i >= sectionPrefabs.size()) return;
  const std::string& id = sectionsToLoad[i];
  if (!result.section) {
    std::string why = result.error.empty() ? "section \"" + id + "\": could not be loaded" : result.error;
    platform::Debug::LogError("Error - section template " + std::to_string(i) + " (" + id + ") failed to load: " + why);
    // Each failure is logged, but loadError keeps only the first one of this load.
    if (!loadFailed) {
      loadFailed = true;
      loadError = why;
    }
    return;  // the slot stays empty, so loading never counts as finished
  }
  sectionPrefabs[i] = std::move(result.section);
  platform::Debug::Log("Setting section prefabs " + std::to_string(i) + " as " + id);
  // Completions come in any order, so the slots themselves are checked; filling the last index
  // proves nothing about the others.
  for (const auto& p : sectionPrefabs)
    if (!p) return;
  loadingSectionPrefabs = false;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_loadStart);
  platform::Debug::Log("Finished loading sections in " + std::to_string(ms.count()) + "ms");
}

// Only the x of the two end points counts, so hills and loops add nothing: from x 2 to x 42 gives
// 40, whatever lies between.
float LevelBuilder::PathLength(const std::vector<glm::vec3>& v) {
  if (v.empty()) return 0.0f;
  return v.back().x - v.front().x;
}

float LevelBuilder::PathLength(const platform::VertexPath& path) { return PathLength(path.localPoints); }

float LevelBuilder::totalLevelLength() const {
  if (loadingSectionPrefabs) return 5.0f;
  float sum = 0.0f;
  for (const auto& p : sectionPrefabs)
    if (p) sum += PathLength(p->vertices);
  // Extents of 30 and 40 give 65.
  return sum - 5.0f;
}

glm::vec3 LevelBuilder::GetFurthestPathPoint(const Section& section) const {
  if (!section.gameObject) return furthestPathPoint();
  auto* path = section.gameObject->GetComponentInChildren<platform::BezierPath>(true);
  // Without a path the section's own origin stands in for its end.
  if (!path) return section.gameObject->transform().position();
  return path->path().GetPointAtTime(1.0f, platform::EndOfPathInstruction::Stop);
}

glm::vec3 LevelBuilder::furthestPathPoint() const {
  if (sections.empty()) return kFirstSectionPosition;
  return GetFurthestPathPoint(sections.back());
}

float LevelBuilder::RiderX() const { return riderPosition ? riderPosition().x : 0.0f; }

void LevelBuilder::Awake() { instance = this; }

void LevelBuilder::OnDestroy() {
  // A newer builder may already have claimed the pointer in its Awake; only the current holder
  // clears it.
  if (instance == this) instance = nullptr;
}

void LevelBuilder::Start() {
  // Whether the static state already holds (or is fetching) every template of these ids.
  auto held = [](const std::vector<std::string>& ids) {
    // A failed load keeps loadingSectionPrefabs true, so without the loadFailed test it would pass
    // for one still being fetched and the ride would never retry.
    if (loadFailed || sectionsToLoad != ids || sectionPrefabs.size() != ids.size()) return false;
    return loadingSectionPrefabs || std::all_of(sectionPrefabs.begin(), sectionPrefabs.end(),
                                                [](const TemplatePtr& p) { return p != nullptr; });
  };
  std::vector<std::string> ids;
  if (const auto& order = Orders::currentOrder) {
    // The board (or the tutorial) starts the load; it is started here only when nobody did,
    // or it was for another road, or it failed, so the ride never waits for nothing.
    ids.push_back("s0");
    ids.insert(ids.end(), order->levelPieceIds.begin(), order->levelPieceIds.end());
  } else {
    // No accepted order (a ride opened on its own): the pending ids, after the start.
    ids = sectionsToLoad;
    // Pending ids a, b become s0, a, b; an empty list becomes just s0.
    if (ids.empty() || ids.front() != "s0") ids.insert(ids.begin(), "s0");
  }
  if (!held(ids)) LoadSectionPrefabs(ids);
  if (canvas) canvas->SetActive(false);
  platform::Time::SetTimeScale(0.0f);
  // Set even when all templates are already held, so the first Update that finds loading finished
  // undoes the freeze and the hidden canvas in one place.
  waitingForSections_ = true;
  loadingSpinner_ = platform::Ref<platform::GameObject>(platform::GameObject::Create("Loading Road"));
  loadingSpinner_->AddComponent<LoadingRoad>();
}

void LevelBuilder::Update() {
  if (loadingSectionPrefabs) {
    if (loadFailed && !failureShown_) ShowLoadFailure();
    return;
  }
  if (waitingForSections_) {
    waitingForSections_ = false;
    if (loadingSpinner_) platform::GameObject::Destroy(loadingSpinner_.get());
    if (canvas) canvas->SetActive(true);
    platform::Time::SetTimeScale(1.0f);
  }
  glm::vec3 end = furthestPathPoint();
  // With the road ending at x 100, the next section is placed once the rider passes 80. Placing
  // comes before removing because the new section's position is read from the last one in the
  // list.
  if (RiderX() > end.x - kPlaceAhead) LoadSection();
  // At most one section goes per frame, the oldest: one ending at x 100 is removed once the rider
  // passes 120.
  if (!sections.empty() && RiderX() > GetFurthestPathPoint(sections.front()).x + kRemoveBehind) {
    if (sections.front().gameObject) platform::GameObject::Destroy(sections.front().gameObject.get());
    sections.erase(sections.begin());
  }
}

void LevelBuilder::LoadSection() {
  // sectionsLoaded counts sections ever placed, not those still standing, so removals do not
  // affect which template comes next.
  if (sectionsLoaded >= static_cast<int>(sectionsToLoad.size()) ||
      sectionsLoaded >= static_cast<int>(sectionPrefabs.size()))
    return;
  const std::string& id = sectionsToLoad[static_cast<size_t>(sectionsLoaded)];
  platform::Debug::Log("Loading section " + std::to_string(sectionsLoaded) + "(" + id + ")");
  // Must be read before the push_back below, which makes the new section the last one.
  glm::vec3 at = furthestPathPoint();
  const TemplatePtr& prefab = sectionPrefabs[static_cast<size_t>(sectionsLoaded)];
  platform::GameObject* g = prefab->Instantiate();
  g->transform().SetPosition(at);
  sections.push_back(Section{g});
  ++sectionsLoaded;
}

void LevelBuilder::ShowLoadFailure() {
  failureShown_ = true;
  if (loadingSpinner_) platform::GameObject::Destroy(loadingSpinner_.get());
  // Time runs again so the message and the way out animate; the ride itself never started.
  platform::Time::SetTimeScale(1.0f);
  auto popup = std::make_shared<Zenn::Popups::SingleButtonNoTitle>();
  popup->message = kFailureMessage;
  popup->buttonLabel = "OK";
  // Captures nothing, so the button works without relying on this builder still existing.
  popup->clickAction = [] {
    platform::Time::SetTimeScale(1.0f);
    Zenn::Transition::ToScene(DefaultFirstScene());
  };
  Zenn::PopupManager::AddToQueue(popup);
}

}  // namespace game
