/*
 * Exercises the engine core by stepping a FrameDriver frame by frame and comparing what happened
 * with an exact expected order or value. Recorder components and coroutines append text entries to
 * a vector owned by the test, so the order of hooks, starts, resumptions and destruction can be
 * compared as one list. The transform tests need no frames: they compare results with hand-worked
 * numbers or with matrices composed afresh from the local values. The rest covers time scaling,
 * scene loads, pointer input, rich text and a component whose update throws.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "platform/assets/player_prefs.h"
#include "support/frame_driver.h"

using namespace platform;
using testing_support::FrameDriver;
using testing_support::UpdateProbe;

namespace {

// Records its hooks in a shared journal.
class Recorder : public Component {
 public:
  // The journal is borrowed. OnDisable and OnDestroy may still write to it while objects are being
  // torn down, so it must outlive the objects.
  explicit Recorder(std::vector<std::string>* journal) : j(journal) {}
  std::vector<std::string>* j;
  // The name is read when the hook runs, not when the component is attached.
  void Awake() override { j->push_back(name() + ".Awake"); }
  void OnEnable() override { j->push_back(name() + ".OnEnable"); }
  void Start() override { j->push_back(name() + ".Start"); }
  void FixedUpdate() override { j->push_back(name() + ".FixedUpdate"); }
  void Update() override { j->push_back(name() + ".Update"); }
  void LateUpdate() override { j->push_back(name() + ".LateUpdate"); }
  void OnDisable() override { j->push_back(name() + ".OnDisable"); }
  void OnDestroy() override { j->push_back(name() + ".OnDestroy"); }
};

// A recorder that also does something of its own in Start, or in Update.
class Actor : public Recorder {
 public:
  // Either action may be empty: passing nullptr makes an empty function, which the hooks test for
  // before calling.
  Actor(std::vector<std::string>* journal, std::function<void()> onStart, std::function<void()> onUpdate = {})
      : Recorder(journal), atStart(std::move(onStart)), atUpdate(std::move(onUpdate)) {}
  std::function<void()> atStart, atUpdate;
  void Start() override {
    // The journal entry comes first, so whatever the action sets off appears after this object's
    // own Start in the list.
    Recorder::Start();
    if (atStart) atStart();
  }
  void Update() override {
    Recorder::Update();
    if (atUpdate) atUpdate();
  }
};

// Only one hook of its own.
class UpdateOnly : public Component {
 public:
  // Having a single hook, it adds one entry per frame, which lets a test tell two components on
  // the same object apart.
  explicit UpdateOnly(std::vector<std::string>* journal) : j(journal) {}
  std::vector<std::string>* j;
  void Update() override { j->push_back(name() + ".Update"); }
};

// Waits before each entry, so nothing is written until the first resumption. An entry such as
// resume0@2 gives the loop index and the frame in which the routine woke.
Routine Journal(std::vector<std::string>* j, RoutinePhase phase, int times) {
  for (int i = 0; i < times; ++i) {
    if (phase == RoutinePhase::NextFrame) co_await NextFrame{};
    else if (phase == RoutinePhase::EndOfFrame) co_await EndOfFrame{};
    else co_await NextFixedStep{};
    j->push_back("resume" + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
  }
}

// The first entry is written before any suspension and the exception is thrown after one, so the
// error arises when the scheduler resumes the routine rather than in the code that started it.
Routine Throws(std::vector<std::string>* j) {
  j->push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear3(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Transform, WorldAndLocalPlacementFollowTheParent) {
  FrameDriver d;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({1, 0, 0});
  // The local point (1, 0, 0) is scaled by 2, turned 90 degrees about z to (0, 2, 0), then moved
  // by the parent's (10, 0, 0).
  ExpectNear3(child->transform().position(), {10, 2, 0});
  ExpectNear3(child->transform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
  child->transform().SetPosition({10, 4, 0});
  // The reverse path: the world offset (0, 4, 0) turns back to (4, 0, 0), and dividing by the
  // scale of 2 gives (2, 0, 0).
  ExpectNear3(child->transform().localPosition(), {2, 0, 0});
}

TEST(Transform, SetParentKeepsOrReplacesTheWorldPlacement) {
  FrameDriver d;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform().SetPosition({5, 5, 0});
  b->transform().SetPosition({1, 2, 3});
  // With true the world position stays and the local one is recomputed: (1, 2, 3) - (5, 5, 0) =
  // (-4, -3, 3).
  b->transform().SetParent(&a->transform(), true);
  ExpectNear3(b->transform().position(), {1, 2, 3});
  ExpectNear3(b->transform().localPosition(), {-4, -3, 3});
  auto* c = GameObject::Create("c");
  c->transform().SetPosition({1, 2, 3});
  // With false the local values stay, so the object moves along with its new parent, to (6, 7, 3).
  c->transform().SetParent(&a->transform(), false);
  ExpectNear3(c->transform().localPosition(), {1, 2, 3});
  ExpectNear3(c->transform().position(), {6, 7, 3});
  EXPECT_EQ(a->transform().childCount(), 2);
  EXPECT_EQ(a->transform().GetChild(1), &c->transform());
}

// The world values are cached (matrix, its inverse, the inverse rotation): after each kind of
// change, in any node of a chain, every node must read what a fresh composition gives.
TEST(Transform, CachedWorldValuesFollowEveryChangeAlongTheChain) {
  FrameDriver d;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  auto* c = GameObject::Create("c", &b->transform());
  Transform* chain[] = {&a->transform(), &b->transform(), &c->transform()};
  // Climbs from the node to the root, putting each ancestor's translation, rotation and scale in
  // front of the product so far. It reads local values only, so a stale world cache cannot leak
  // into the expected result.
  auto fresh = [](const Transform* t) {
    glm::mat4 m(1.0f);
    for (; t; t = t->parent()) {
      glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation());
      m = glm::scale(local, t->localScale()) * m;
    }
    return m;
  };
  auto expectFresh = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (Transform* t : chain) {
      SCOPED_TRACE(t->gameObject()->name);
      glm::mat4 m = fresh(t);
      for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
          EXPECT_NEAR(t->localToWorldMatrix()[col][row], m[col][row], 1e-4f);
          EXPECT_NEAR(t->worldToLocalMatrix()[col][row], glm::inverse(m)[col][row], 1e-4f);
        }
      glm::vec3 p(0.3f, -1.7f, 2.2f);
      ExpectNear3(t->position(), glm::vec3(m[3]));
      ExpectNear3(t->InverseTransformPoint(p), glm::vec3(glm::inverse(m) * glm::vec4(p, 1.0f)));
      // Rotations are multiplied up separately from the matrix because directions must ignore
      // scale. The quaternion constructor takes w first, so this is the identity.
      glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
      for (const Transform* u = t; u; u = u->parent()) q = u->localRotation() * q;
      ExpectNear3(t->TransformDirection(p), q * p);
      ExpectNear3(t->InverseTransformDirection(p), glm::inverse(q) * p);
    }
  };
  a->transform().SetPosition({4, 1, -2});
  // An uneven scale above a turned child shears the child's world matrix, a case that position,
  // rotation and scale alone could not describe.
  a->transform().SetLocalScale({2, 1, 0.5f});
  b->transform().SetLocalPosition({1, 2, 3});
  b->transform().SetLocalEulerAngles({30, 0, 45});
  c->transform().SetLocalPosition({0, -1, 1});
  c->transform().SetLocalScale({1, 3, 1});
  expectFresh("set up");
  struct Change {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"root turns", [&] { a->transform().SetEulerAngles({0, 20, 60}); }},
      {"root moves", [&] { a->transform().SetPosition({-3, 0, 1}); }},
      {"middle scales", [&] { b->transform().SetLocalScale({0.5f, 2, 1}); }},
      {"middle turns in world space", [&] { b->transform().SetRotation(Transform::Euler({10, 80, 0})); }},
      {"leaf placed in world space", [&] { c->transform().SetPositionAndRotation({1, 1, 1}, Transform::Euler({0, 0, 200})); }},
      {"root given its own rotation again", [&] { a->transform().SetRotation(a->transform().rotation()); }},
      {"leaf rotated about world axes", [&] { c->transform().Rotate({0, 0, 15}, true); }},
      {"middle leaves the root", [&] { b->transform().SetParent(nullptr, false); }},
      {"middle returns, keeping its world placement", [&] { b->transform().SetParent(&a->transform(), true); }},
  };
  // The changes pile up: each starts from the state the previous one left, so their order matters,
  // as when the middle node leaves the root and later returns.
  for (auto& change : changes) {
    // Read everything first, so that the caches are filled before the change.
    for (Transform* t : chain) {
      (void)t->worldToLocalMatrix();
      (void)t->InverseTransformDirection({1, 0, 0});
    }
    change.apply();
    expectFresh(change.name);
  }
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // (x, y, z) degrees → where the x axis ends up.
  struct Case {
    glm::vec3 euler;
    glm::vec3 xAxis;
  } cases[] = {
      {{0, 0, 90}, {0, 1, 0}},
      {{0, 90, 0}, {0, 0, -1}},
      {{90, 0, 0}, {1, 0, 0}},
      {{0, 90, 90}, {0, 1, 0}},  // z first turns x to y, y about y leaves it
      {{90, 0, 90}, {0, 0, 1}},  // z: x→y, then x: y→z
  };
  for (auto& c : cases) {
    // For (90, 0, 90), z turns the x axis to y first and x then carries it to z; the opposite
    // order would leave it at y.
    glm::quat q = Transform::Euler(c.euler);
    ExpectNear3(q * glm::vec3(1, 0, 0), c.xAxis);
  }
  // Angles must come back in the form they went in, so 350 may not return as -10. The x angles
  // keep away from 90 degrees, where y and z can no longer be told apart.
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 180), glm::vec3(0, 0, 270)}) {
    ExpectNear3(Transform::ToEuler(Transform::Euler(e)), e, 1e-2f);
  }
}

// The z angle alone is the full conversion's z, bit for bit: turns about z of every size
// (the 2D case), tilted ones, at and near the gimbal lock, unnormalised quaternions.
TEST(Transform, EulerZAloneIsTheFullConversionsZ) {
  std::vector<glm::quat> qs;
  // Steps of 0.0173 radians are just under one degree, so 800 of them reach about 13.8 radians,
  // more than two full turns each way.
  for (int i = -800; i <= 800; ++i) qs.push_back(glm::angleAxis(0.0173f * i, glm::vec3(0, 0, 1)));
  for (float x : {-90.0f, -89.9995f, -45.0f, 0.0f, 30.0f, 89.9995f, 90.0f})
    for (float z : {-170.0f, -0.0f, 0.0f, 1e-6f, 75.0f, 180.0f, 359.99f})
      qs.push_back(Transform::Euler({x, 20.0f, z}));
  // This quaternion is not of unit length, so a shortcut that assumes a normalised input would
  // show up here.
  qs.push_back(glm::quat(2.0f, 0.0f, 0.0f, 0.5f));
  qs.push_back(glm::quat(-1.0f, 0.0f, 0.0f, 0.0f));
  for (const glm::quat& q : qs) {
    float full = Transform::ToEuler(q).z, alone = Transform::ToEulerZ(q);
    // Comparing bytes is stricter than comparing floats: it also tells -0 from 0, which == treats
    // as equal.
    EXPECT_EQ(std::memcmp(&full, &alone, sizeof full), 0) << full << " vs " << alone;
  }
  testing_support::FrameDriver d;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  parent->transform().SetEulerAngles({0, 0, 33});
  child->transform().SetLocalEulerAngles({10, 0, 20});
  // Checks the same shortcut on a world rotation, built from a turned parent and a tilted child.
  EXPECT_EQ(child->transform().eulerAngleZ(), child->transform().eulerAngles().z);
}

TEST(Lifecycle, HooksRunInFramePhaseOrder) {
  std::vector<std::string> j;  // outlives the driver, whose reset destroys the recorders
  FrameDriver d(0.02f);        // exactly one fixed step per frame
  auto* g = GameObject::Create("g");
  g->AddComponent<Recorder>(&j);
  // On an active object, Awake and OnEnable run inside AddComponent itself, while Start waits for
  // the next frame.
  EXPECT_EQ(j, (std::vector<std::string>{"g.Awake", "g.OnEnable"}));
  j.clear();
  d.Frame();
  EXPECT_EQ(j, (std::vector<std::string>{"g.Start", "g.FixedUpdate", "g.Update", "g.LateUpdate"}));
  j.clear();
  g->SetActive(false);
  d.Frame();
  g->SetActive(true);
  // The frame spent inactive adds no entries, and switching the object on again does not repeat
  // Awake.
  EXPECT_EQ(j, (std::vector<std::string>{"g.OnDisable", "g.OnEnable"}));
  j.clear();
  GameObject::Destroy(g);
  EXPECT_TRUE(j.empty());  // deferred to the end of the frame
  d.Frame();
  EXPECT_EQ(j.back(), "g.OnDestroy");
}

TEST(Lifecycle, ObjectsInCreationOrderThenComponentsInAttachOrder) {
  std::vector<std::string> j;
  FrameDriver d(0.02f);
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  // Components are attached in the order c, a, b, a, which differs from the creation order a, b,
  // c, so the expected list can show which of the two decides.
  c->AddComponent<UpdateOnly>(&j);
  a->AddComponent<UpdateOnly>(&j);
  b->AddComponent<Recorder>(&j);
  a->AddComponent<Recorder>(&j);
  d.Frame();
  // The first frame also contains the Start entries; dropping it leaves a plain, repeatable frame
  // to compare.
  j.clear();
  d.Frame();
  EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.Update", "b.Update",
                                         "c.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, StartsDuringTheStartPass) {
  // What a Start does to others: objects the pass has not reached yet start in the same pass
  // (before this step's FixedUpdate); ones it has passed, its own object's new components and
  // new objects start in the next pass (before Update).
  std::vector<std::string> j;
  FrameDriver d(0.02f);
  auto* early = GameObject::Create("early");
  // Deactivated before the component is attached, so Awake is held back until the Start action of
  // self switches the object on.
  early->SetActive(false);
  early->AddComponent<Recorder>(&j);
  auto* self = GameObject::Create("self");
  auto* late = GameObject::Create("late");
  late->SetActive(false);
  late->AddComponent<Recorder>(&j);
  // The action captures locals by reference and runs inside the Frame call below, while they are
  // still in scope.
  self->AddComponent<Actor>(&j, [&] {
    early->SetActive(true);
    late->SetActive(true);
    self->AddComponent<UpdateOnly>(&j)->gameObject()->name = "self";
    GameObject::Create("made")->AddComponent<Recorder>(&j);
  });
  // Drops the Awake and OnEnable entries that self wrote when its component was attached.
  j.clear();
  d.Frame();
  // The object early was created before self, so the pass has gone by it: it starts after the
  // fixed step and gets no FixedUpdate this frame. The object late is still ahead, so it starts in
  // the same pass and does get one. The second self.Update comes from the component added during
  // Start.
  EXPECT_EQ(j, (std::vector<std::string>{"self.Start", "early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable",
                                         "made.Awake", "made.OnEnable", "late.Start", "self.FixedUpdate",
                                         "late.FixedUpdate", "early.Start", "made.Start", "early.Update",
                                         "self.Update", "self.Update", "late.Update", "made.Update",
                                         "early.LateUpdate", "self.LateUpdate", "late.LateUpdate",
                                         "made.LateUpdate"}));
}

TEST(Lifecycle, DestroyingImmediatelyDuringAPassSkipsNobodyElse) {
  std::vector<std::string> j;
  FrameDriver d(0.02f);
  // Declared ahead of the killer, whose action refers to it, but filled in later: the killer must
  // be created first so that it updates before its victim.
  GameObject* victim = nullptr;
  bool armed = false;
  auto* killer = GameObject::Create("killer");
  killer->AddComponent<Actor>(&j, nullptr, [&] {
    // The flag keeps the kill out of the first frame and limits it to once, as the victim pointer
    // must not be used after the object is destroyed.
    if (armed) GameObject::DestroyImmediate(victim);
    armed = false;
  });
  victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&j);
  GameObject::Create("after")->AddComponent<Recorder>(&j);
  d.Frame();
  j.clear();
  armed = true;
  d.Frame();
  // The victim has had its FixedUpdate but dies before its turn to update, so it has no Update or
  // LateUpdate entry. The object after it must still get both.
  EXPECT_EQ(j, (std::vector<std::string>{"killer.FixedUpdate", "victim.FixedUpdate", "after.FixedUpdate",
                                         "killer.Update", "victim.OnDisable", "victim.OnDestroy", "after.Update",
                                         "killer.LateUpdate", "after.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsAwakeOnActivation) {
  std::vector<std::string> j;
  FrameDriver d;
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>(&j);
  d.Frame();
  EXPECT_TRUE(j.empty());
  parent->SetActive(true);
  // Waking the child needs no frame: activating the parent runs the hooks at once, though the
  // child's own active state was never touched.
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST(Refs, EmptyOnceTheObjectIsDestroyedAtEndOfFrame) {
  FrameDriver d;
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  // These handles notice destruction, which a raw pointer such as parent cannot do.
  Ref<GameObject> rp(parent), rc(child);
  GameObject::Destroy(parent);
  EXPECT_TRUE(rp);  // still there until the frame ends
  d.Frame();
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);  // children go with their parent
}

TEST(Routines, EachSuspensionResumesAtItsPointOfTheFrame) {
  std::vector<std::string> j;
  FrameDriver d(0.02f);
  auto* host = GameObject::Create("host");
  auto* probe = host->AddComponent<UpdateProbe>();
  // The probe's entries mark Update and LateUpdate in the same journal, so each resumption can be
  // placed between them.
  probe->onUpdate = [&] { j.push_back("update@" + std::to_string(Time::frameCount())); };
  probe->onLateUpdate = [&] { j.push_back("late@" + std::to_string(Time::frameCount())); };
  d.Frame();  // frame 1
  j.clear();
  host->StartCoroutine(Journal(&j, RoutinePhase::NextFrame, 2));
  host->StartCoroutine(Journal(&j, RoutinePhase::EndOfFrame, 1));
  d.Frame();  // frame 2
  d.Frame();  // frame 3
  // NextFrame resumes between Update and LateUpdate, EndOfFrame after LateUpdate. That is why
  // resume0@2 appears twice in frame 2, once from each routine.
  EXPECT_EQ(j, (std::vector<std::string>{"update@2", "resume0@2", "late@2", "resume0@2", "update@3",
                                         "resume1@3", "late@3"}));
}

TEST(Routines, ASuspensionDuringItsOwnPhaseWaitsForTheNextOccurrence) {
  std::vector<std::string> j;
  FrameDriver d;
  auto* host = GameObject::Create("host");
  host->StartCoroutine(Journal(&j, RoutinePhase::EndOfFrame, 3));
  d.Frames(3);
  // Waiting for the end of the frame while already in that phase must not resume again at once, or
  // all three entries would carry frame 1.
  EXPECT_EQ(j, (std::vector<std::string>{"resume0@1", "resume1@2", "resume2@3"}));
}

TEST(Routines, StopWithTheirHostAndReportErrors) {
  std::vector<std::string> j;
  LogCapture log;
  FrameDriver d;
  auto* host = GameObject::Create("host");
  host->StartCoroutine(Journal(&j, RoutinePhase::NextFrame, 100));
  host->StartCoroutine(Throws(&j));
  // Starting a routine runs it up to its first wait, so this entry is there before any frame. The
  // other routine waits first and has written nothing yet.
  EXPECT_EQ(j, (std::vector<std::string>{"before"}));
  d.Frame();
  EXPECT_TRUE(log.Contains("boom"));
  GameObject::Destroy(host);
  d.Frames(3);
  // The journal routine still had 98 of its 100 rounds to go, so a count of zero means that
  // destroying the host ended it.
  EXPECT_EQ(RoutineScheduler::RunningCount(), 0);
  EXPECT_EQ(j.size(), 3u);  // before, resume0@1, resume1@2 (destroyed at the end of frame 2)
}

TEST(Time, ScaleFixedStepsAndLevelLoad) {
  FrameDriver d(0.01f);
  int fixedSteps = 0;
  int hook = Engine::AddHook(Engine::Hook::Physics, [&] { ++fixedSteps; });
  d.Frames(10);
  // Ten frames of 0.01 s make 0.1 s, which holds five fixed steps of 0.02 s.
  EXPECT_EQ(fixedSteps, 5);
  Time::SetTimeScale(0);
  d.Frames(10);
  // At time scale 0 no fixed steps are added, while unscaled time runs on to 20 x 0.01 = 0.2 s.
  EXPECT_EQ(fixedSteps, 5);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5);
  Time::SetTimeScale(1);
  d.SetDt(5.0f);  // one huge frame is capped
  d.Frame();
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
  SceneManager::Register("Other", [] {});
  SceneManager::LoadScene("Other");
  // LoadScene only requests the change; the old scene stays active until the next frame has run.
  EXPECT_EQ(SceneManager::activeSceneName(), "Test");
  d.Frame();
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
  // The hook refers to a local counter, so it must be removed before the test returns and the
  // counter goes away.
  Engine::RemoveHook(hook);
}

TEST(Scenes, LoadReplacesObjectsButKeepsSurvivors) {
  FrameDriver d;
  SceneManager::Register("Next", [] { GameObject::Create("built by Next"); });
  auto* keep = GameObject::Create("keep");
  auto* child = GameObject::Create("kept child", &keep->transform());
  // Marking the root is enough: its child is expected to survive the load as well.
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> lose(GameObject::Create("lose"));
  SceneManager::LoadScene("Next");
  d.Frame();
  EXPECT_FALSE(lose);
  EXPECT_EQ(GameObject::Find("keep"), keep);
  EXPECT_EQ(GameObject::Find("kept child"), child);
  EXPECT_NE(GameObject::Find("built by Next"), nullptr);
  // A name that was never registered is refused through the return value.
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST(Input, PressAndReleaseHoldForOneFrameEach) {
  FrameDriver d;
  // Fed events take effect in the next frame, which is why a Frame call comes before the checks.
  Input::FeedPointerDown({10, 20});
  d.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  d.Frame();
  // The down flag lasts for one frame, while the held state stays until the release is fed.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::FeedPointerUp({12, 20});
  d.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release also carries a position, so the pointer has moved from x = 10 to x = 12.
  EXPECT_EQ(Input::mousePosition(), glm::vec2(12, 20));
  // A tap inside one frame is both pressed and released in it.
  Input::FeedPointerDown({1, 1});
  // Feeding both events before a frame must not lose the press, though the button is no longer
  // held when the frame is read.
  Input::FeedPointerUp({1, 1});
  d.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Log, RichTextBecomesAnsiOrPlain) {
  // Tags that are not recognised stay in the text as they are.
  EXPECT_EQ(StripRichText("<color=#ffff55>Co</color> <b>x</b> <unknown>"), "Co x <unknown>");
  // The hex pair ff becomes 255 in the colour sequence, and the closing tag becomes code 39, which
  // restores the default text colour.
  EXPECT_EQ(RichTextToAnsi("<color=#ff0000>r</color>"), "\x1b[38;2;255;0;0mr\x1b[39m");
}

TEST(Components, AFailingUpdateIsLoggedAndTheComponentStopped) {
  LogCapture log;
  int calls = 0;
  FrameDriver d;
  auto* g = GameObject::Create("bad");
  auto* p = g->AddComponent<UpdateProbe>();
  p->onUpdate = [&] {
    ++calls;
    throw std::runtime_error("kaput");
  };
  d.Frames(3);
  // Three frames but one call: the first exception disables the component, so it is not updated
  // again. The component still exists, so its state can be read below.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(p->enabled());
  EXPECT_TRUE(log.Contains("kaput"));
}
