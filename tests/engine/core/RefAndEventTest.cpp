/*
 * Checks what happens to references and event subscriptions when their objects go away or change
 * during use. A Ref turns null once the end-of-frame destruction has run, and an Event skips
 * subscribers that were destroyed. Listeners write "name:value" into a journal local to each test,
 * so one ordered comparison shows who was called, with what and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using engine::Event;
using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;

namespace {

class RefTest : public testing_support::WorldFixture {};

class Marker : public engine::Component {};

TEST_F(RefTest, ReadsNullOnceTheObjectIsDestroyedEvenWhenTheSlotIsReused) {
  GameObject& go = GameObject::Create("a");
  Marker& marker = go.AddComponent<Marker>();
  Ref<GameObject> refObject(&go);
  Ref<Marker> refMarker(&marker);
  // A handle converted to the base type must follow the same component and go null together with
  // the original.
  Ref<engine::Component> refBase = refMarker;
  EXPECT_EQ(refObject.get(), &go);
  EXPECT_EQ(refBase.get(), &marker);

  engine::Destroy(go);
  EXPECT_TRUE(refObject) << "destruction waits for the end of the frame";
  Step();
  EXPECT_FALSE(refObject);
  EXPECT_FALSE(refMarker);
  EXPECT_FALSE(refBase);

  // New objects take the freed registry slots; the old handles must not see them.
  for (int i = 0; i < 4; ++i) GameObject::Create("b").AddComponent<Marker>();
  EXPECT_FALSE(refObject);
  EXPECT_FALSE(refMarker);
  EXPECT_TRUE(refObject == nullptr);
}

// The journal must be set before a value is raised, since OnValue writes through it; event is
// needed only by the handler that unsubscribes.
class Listener : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  Event<int>* event = nullptr;
  void OnValue(int v) { journal->push_back(name() + ":" + std::to_string(v)); }
  void OnValueThenUnsubscribe(int v) {
    OnValue(v);
    event->Unsubscribe(this, &Listener::OnValueThenUnsubscribe);
  }
};

TEST_F(RefTest, EventsCallInSubscriptionOrderAndUnsubscribeByIdentity) {
  std::vector<std::string> journal;
  Event<int> event;
  auto& a = GameObject::Create("a").AddComponent<Listener>();
  auto& b = GameObject::Create("b").AddComponent<Listener>();
  a.journal = b.journal = &journal;
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  // A lambda has no object and method to be matched by, so the returned token is what removes it
  // later.
  const auto token = event.Subscribe([&](int v) { journal.push_back("fn:" + std::to_string(v)); });
  event.Invoke(1);
  event.Unsubscribe(&a, &Listener::OnValue);
  event.Unsubscribe(&a, &Listener::OnValue);  // not subscribed any more: no effect
  event.Unsubscribe(token);
  event.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("a:1", "b:1", "fn:1", "b:2"));
}

// The first raise calls self, which removes itself, then the lambda, which adds later and drops
// removed before its turn. The second raise reaches later once, although the lambda subscribes it
// again during that raise.
TEST_F(RefTest, HandlersMaySubscribeAndUnsubscribeDuringARaise) {
  std::vector<std::string> journal;
  Event<int> event;
  auto& self = GameObject::Create("self").AddComponent<Listener>();
  auto& later = GameObject::Create("later").AddComponent<Listener>();
  auto& removed = GameObject::Create("removed").AddComponent<Listener>();
  for (Listener* l : {&self, &later, &removed}) {
    l->journal = &journal;
    l->event = &event;
  }
  event.Subscribe(&self, &Listener::OnValueThenUnsubscribe);
  event.Subscribe([&](int) {
    event.Subscribe(&later, &Listener::OnValue);      // first called by the next raise
    event.Unsubscribe(&removed, &Listener::OnValue);  // not called after its removal
  });
  event.Subscribe(&removed, &Listener::OnValue);
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_THAT(journal, ElementsAre("self:1", "later:2"));
}

TEST_F(RefTest, DestroyedSubscribersAreSkipped) {
  std::vector<std::string> journal;
  Event<int> event;
  auto& gone = GameObject::Create("gone").AddComponent<Listener>();
  gone.journal = &journal;
  event.Subscribe(&gone, &Listener::OnValue);
  // Nothing unsubscribes by hand: after the Step the subscriber is gone, the raise passes it over
  // and the event then reports itself empty.
  engine::Destroy(gone.gameObject());
  Step();
  event.Invoke(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(event.empty());
}

}  // namespace
