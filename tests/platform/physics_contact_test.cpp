// Contact and trigger calls: order, who receives them, and handlers that destroy things.
#include <gtest/gtest.h>

#include "physics_helpers.h"
#include "support/frame_driver.h"

using namespace platform;
using namespace physics_test;
using testing_support::FrameDriver;

namespace {

// Index of the first call that starts with prefix, or -1.
int First(const std::vector<std::string>& calls, const std::string& prefix) {
  // rfind with position 0 matches only at the start, so "enter:" does not find "tenter:".
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(PhysicsContacts, EnterStayExitInOrderOnBothSides) {
  FrameDriver d(0.02f);
  GameObject* ground = Ground(0.0f);
  auto* groundRec = ground->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0.0f, 1.0f});
  auto* rec = ball->AddComponent<ContactRecorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  d.Frames(60);
  // An ASSERT, because without an enter the front() calls on rec below would read an empty vector.
  ASSERT_EQ(rec->Count("enter:"), 1);
  EXPECT_EQ(rec->calls.front(), "enter:Ground");
  EXPECT_GT(rec->Count("stay:"), 20);
  EXPECT_EQ(rec->Count("exit:"), 0);
  EXPECT_EQ(groundRec->calls.front(), "enter:Ball");
  EXPECT_EQ(groundRec->Count("stay:"), rec->Count("stay:"));

  // The collision as each side sees it.
  const Collision2D& c = rec->collisions.front();
  // From the receiver's view, collider is the other party's and otherCollider its own. c refers
  // into rec->collisions, so read it before the next enter, which can reallocate that vector.
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
  // The ground has no Rigidbody2D, so handlers must expect null here.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, rb);
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  // This is the other side's velocity minus the receiver's: still ground minus a ball moving at -v
  // gives +v.
  EXPECT_GT(c.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball
  EXPECT_NEAR(groundRec->collisions.front().GetContact(0).normal.y, -1.0f, 1e-3f);

  rb->SetVelocity({0.0f, 8.0f});
  d.Frames(5);
  EXPECT_EQ(rec->calls.back(), "exit:Ground");
  EXPECT_EQ(rec->Count("exit:"), 1);
  EXPECT_EQ(groundRec->calls.back(), "exit:Ball");
  // Nothing between exit and the next enter.
  rec->calls.clear();
  d.Frames(100);
  // Index 0 means enter came first; a late stay or a second exit would take that place.
  EXPECT_EQ(First(rec->calls, "enter:"), 0);
}

// The wheel has the collider and the bike the Rigidbody2D; each contact call must reach both
// objects, equally often.
TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  FrameDriver d(0.02f);
  Ground(0.0f);
  GameObject* bike = GameObject::Create("Bike");
  bike->transform().SetPosition({0.0f, 1.0f, 0.0f});
  bike->AddComponent<Rigidbody2D>();
  auto* bikeRec = bike->AddComponent<ContactRecorder>();
  GameObject* wheel = GameObject::Create("Wheel", &bike->transform());
  wheel->AddComponent<CircleCollider2D>()->radius = 0.3f;
  auto* wheelRec = wheel->AddComponent<ContactRecorder>();
  d.Frames(40);
  EXPECT_EQ(wheelRec->Count("enter:Ground"), 1);
  EXPECT_EQ(bikeRec->Count("enter:Ground"), 1);
  EXPECT_EQ(bikeRec->Count("stay:"), wheelRec->Count("stay:"));
}

TEST(PhysicsContacts, StaysReachAListenerWhereverTheOtherSideHasNone) {
  // Stays are only made for pairs with someone listening; who listens must not matter.
  enum Listener { OnTheBall, OnTheGround, OnTheBodyOfAChildCollider };
  for (Listener who : {OnTheBall, OnTheGround, OnTheBodyOfAChildCollider}) {
    FrameDriver d(0.02f);
    GameObject* ground = Ground(0.0f);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.0f, 1.0f, 0.0f});
    ball->AddComponent<Rigidbody2D>();
    // In the child case the collider sits on "Shape" but the recorder on its parent, so the
    // listener has to be found through the body.
    GameObject* shape = who == OnTheBodyOfAChildCollider ? GameObject::Create("Shape", &ball->transform()) : ball;
    shape->AddComponent<CircleCollider2D>()->radius = 0.5f;
    // Exactly one recorder exists per run, so the other side has no listener.
    auto* rec = (who == OnTheGround ? ground : ball)->AddComponent<ContactRecorder>();
    d.Frames(60);
    EXPECT_EQ(rec->Count("enter:"), 1) << who;
    EXPECT_GT(rec->Count("stay:"), 20) << who;
  }
}

TEST(PhysicsContacts, HandlerDestroyingTheOtherObjectIsSafe) {
  // Five steps in a frame, so the destroyed object lingers for the rest of the frame.
  FrameDriver d(0.1f);
  GameObject* ground = Ground(0.0f);
  std::vector<std::string> groundCalls;
  // The sink outlives the ground, whose own recorder and calls vector go with it.
  ground->AddComponent<ContactRecorder>()->sink = &groundCalls;
  // The ball's underside starts 0.01 above the ground, so contact comes within the first frame.
  GameObject* pizza = Ball({0.0f, 0.51f}, 0.5f, "Pizza");
  auto* rec = pizza->AddComponent<ContactRecorder>();
  rec->onEnter = [](const Collision2D& c) { GameObject::Destroy(c.gameObject); };
  d.Frame();
  // An exact match: despite the steps left in the frame, no stay or exit may follow once one side
  // is due for destruction.
  EXPECT_EQ(rec->calls, std::vector<std::string>{"enter:Ground"});
  d.Frames(6);
  EXPECT_EQ(rec->calls.size(), 1u);
  // The ground hears of the pizza at most once (not at all if the pizza was told first).
  EXPECT_LE(groundCalls.size(), 1u);
  EXPECT_LT(pizza->GetComponent<Rigidbody2D>()->position().y, -1.0f);  // the ground is gone
  GameObject::Destroy(pizza);

  // Destroying at once, and a handler destroying its own object, are safe too.
  GameObject* floor = Ground(-20.0f, 50.0f, "Floor");
  auto* floorRec = floor->AddComponent<ContactRecorder>();
  // Two handlers compete for "Other": the floor removes it at once, while its own handler asks for
  // a deferred Destroy. Either may run first, so the floor hears of it once or not at all.
  floorRec->onEnter = [](const Collision2D& c) {
    if (c.gameObject->name == "Other") GameObject::DestroyImmediate(c.gameObject);
  };
  GameObject* other = Ball({3.0f, -19.49f}, 0.5f, "Other");
  auto* otherRec = other->AddComponent<ContactRecorder>();
  otherRec->onEnter = [other](const Collision2D&) { GameObject::Destroy(other); };
  GameObject* third = Ball({-3.0f, -19.49f}, 0.5f, "Third");
  third->AddComponent<ContactRecorder>()->onEnter = [third](const Collision2D&) { GameObject::Destroy(third); };
  d.Frames(5);
  // Destroy lets the object linger, so the floor is told about "Third" whichever side hears first.
  EXPECT_EQ(floorRec->Count("enter:Third"), 1);
  EXPECT_LE(floorRec->Count("enter:Other"), 1);
  EXPECT_EQ(floorRec->Count("stay:") + floorRec->Count("exit:"), 0);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
  EXPECT_EQ(GameObject::Find("Third"), nullptr);
}

TEST(PhysicsContacts, DisablingAColliderSendsExit) {
  FrameDriver d(0.02f);
  GameObject* ground = Ground(0.0f);
  auto* groundRec = ground->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0.0f, 0.6f});
  d.Frames(10);
  ASSERT_EQ(groundRec->Count("enter:Ball"), 1);
  ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
  d.Frame();
  EXPECT_EQ(groundRec->calls.back(), "exit:Ball");
  ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
  // The collider is back on, but the object is deactivated before any step runs, so no new contact
  // forms and the exit count stays at 1.
  ball->SetActive(false);
  d.Frame();
  EXPECT_EQ(groundRec->Count("exit:Ball"), 1);  // the ball was no longer touching
}

// The area spans y from -1 to 1 with nothing solid below, so the ball falls from 3 right through
// it. Trigger stays are expected along with enter and exit; what must not come are collision
// calls.
TEST(PhysicsContacts, TriggersReportEnterAndExitOnly) {
  FrameDriver d(0.02f);
  GameObject* area = GameObject::Create("CameraArea");
  area->transform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* box = area->AddComponent<BoxCollider2D>();
  box->size = {4.0f, 2.0f};
  box->isTrigger = true;
  auto* areaRec = area->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0.0f, 3.0f}, 0.25f, "Mario");
  ball->tag = "Player";
  auto* rec = ball->AddComponent<ContactRecorder>();
  bool sawPlayerTag = false;
  areaRec->onTriggerEnter = [&](Collider2D& other) { sawPlayerTag = other.gameObject()->CompareTag("Player"); };
  d.Frames(80);
  EXPECT_TRUE(sawPlayerTag);
  EXPECT_EQ(areaRec->Count("tenter:Mario"), 1);
  EXPECT_EQ(areaRec->Count("texit:Mario"), 1);
  EXPECT_GT(areaRec->Count("tstay:Mario"), 3);
  EXPECT_EQ(rec->Count("tenter:CameraArea"), 1);
  EXPECT_EQ(rec->Count("texit:CameraArea"), 1);
  EXPECT_EQ(rec->Count("enter:") + rec->Count("stay:") + rec->Count("exit:"), 0);
  // The counts above show that both kinds occurred, so neither index is the -1 of a missing call.
  EXPECT_LT(First(areaRec->calls, "tenter:"), First(areaRec->calls, "tstay:"));
  EXPECT_EQ(areaRec->calls.back(), "texit:Mario");
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->position().y, -2.0f);  // fell straight through
}
