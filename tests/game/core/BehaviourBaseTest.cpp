/*
 * Checks the shared helpers that components build on: cached sibling lookup, the singleton base,
 * layer masks, layout transforms and waiting for several routines. Apart from the mask table, the
 * tests run in a fixture world where Step advances frames, and destruction and routines are
 * checked only after such steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/Extensions.h"
#include "game/core/ImprovedBehaviour.h"
#include "game/core/MonoSingleton.h"
#include "tests/support/WorldFixture.h"

namespace {

class Lookup final : public ImprovedBehaviour {};
class Sibling final : public engine::Component {};

class Only final : public MonoSingleton<Only> {
 public:
  int ownWakeWork = 0;
  // The base call comes first, so registration is settled before the counter rises. A count of 1
  // on a duplicate shows that the base neither destroys it nor cuts its Awake short.
  void Awake() override {
    MonoSingleton::Awake();
    ++ownWakeWork;
  }
};

using BehaviourBaseTest = testing_support::WorldFixture;

TEST_F(BehaviourBaseTest, SiblingLookupCachesHitsOnly) {
  engine::GameObject& go = engine::GameObject::Create("unit");
  Lookup& lookup = go.AddComponent<Lookup>();
  EXPECT_EQ(lookup.GetComponent<Sibling>(), nullptr);
  Sibling& first = go.AddComponent<Sibling>();
  EXPECT_EQ(lookup.GetComponent<Sibling>(), &first) << "a miss is not remembered";
  engine::Destroy(first);
  Step();
  // A living sibling exists again, yet the lookup still answers from the entry made for the first
  // one.
  go.AddComponent<Sibling>();
  EXPECT_EQ(lookup.GetComponent<Sibling>(), nullptr) << "the cached entry stays, and reads as null once destroyed";
}

TEST_F(BehaviourBaseTest, SingletonRegistersTheFirstAndFindsAnotherWhenItIsGone) {
  engine::LogCapture log;
  EXPECT_EQ(Only::Instance(), nullptr);
  EXPECT_EQ(Only::Instance(), nullptr);
  EXPECT_EQ(log.Count("Only MonoSingleton is null"), 2) << "logged at every access";

  engine::GameObject& a = engine::GameObject::Create("a");
  Only& first = a.AddComponent<Only>();
  Only& second = engine::GameObject::Create("b").AddComponent<Only>();
  EXPECT_EQ(Only::Instance(), &first);
  EXPECT_EQ(second.ownWakeWork, 1) << "a duplicate still does its own wake-up work";
  // Destroying the whole object takes the registered instance with it, and the next access then
  // has to search for another one.
  engine::Destroy(a);
  Step();
  EXPECT_EQ(Only::Instance(), &second);
}

TEST(ExtensionsTest, ExcludesIsTrueExactlyWhenTheLayerBitIsClear) {
  struct Case {
    int mask;
    int layer;
    bool excludes;
  };
  // 0b1010 has bits 1 and 3 set, so layers 1 and 3 are included and layer 0 is not. A mask of -1
  // has all 32 bits set, yet layers 32 and -1 still count as excluded because no such bit exists.
  const Case cases[] = {{0b1010, 1, false}, {0b1010, 0, true},   {0b1010, 3, false}, {0, 5, true},
                        {-1, 31, false},    {1 << 30, 31, true}, {-1, 32, true},     {-1, -1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::Excludes(c.mask, c.layer), c.excludes) << "mask " << c.mask << " layer " << c.layer;
  }
}

TEST_F(BehaviourBaseTest, GetRectTransformFindsTheLayoutTransformOfAComponentsObject) {
  auto& panel = engine::GameObject::Create("panel").AddComponent<Lookup>();
  EXPECT_EQ(Extensions::GetRectTransform(panel), nullptr) << "an object placed in 3D has none";
  auto& rect = panel.gameObject().AddComponent<engine::RectTransform>();
  EXPECT_EQ(Extensions::GetRectTransform(panel), &rect);
  // Adding the layout transform also makes it the object's transform, so there are not two side by
  // side.
  EXPECT_EQ(&panel.transform(), &rect);
}

engine::Routine Frames(int count, int* done) {
  for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
  ++*done;
}

engine::Routine AwaitAll(engine::Component* host, int* done, long long* resumedOn) {
  std::vector<engine::Routine> routines;
  routines.push_back(Frames(3, done));
  routines.push_back(Frames(1, done));
  co_await engine::StartTask(*host, Extensions::WaitAll(*host, std::move(routines)));
  *resumedOn = engine::Time::frameCount();
}

TEST_F(BehaviourBaseTest, WaitAllResumesWhenEveryRoutineHasEnded) {
  auto& host = engine::GameObject::Create("host").AddComponent<Lookup>();
  int done = 0;
  long long resumedOn = -1;
  engine::StartTask(host, AwaitAll(&host, &done, &resumedOn));
  Step(5);
  EXPECT_EQ(done, 2);
  // The longer routine decides the frame: 3 and 1 waits side by side end on frame 3, while one
  // after the other would need 4. A value of -1 would mean the wait never ended.
  EXPECT_EQ(resumedOn, 3);
}

}  // namespace
