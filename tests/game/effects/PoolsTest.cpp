/*
 * Tests the pool that hands out copies of a template and takes them back. Creating a pool makes
 * all its copies at once, inactive under a holder object; they are handed out in queue order, and
 * a returned copy joins the back. A return can be immediate, delayed, or forced by the sweep when
 * a level starts loading, and a copy must never be queued twice however these overlap. A generator
 * component builds pools from a list of templates.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/core/GameC.h"
#include "game/effects/PoolGenerator.h"
#include "game/effects/PoolManager.h"
#include "game/effects/PoolObject.h"
#include "tests/support/WorldFixture.h"

namespace {

// Provides one manager and one coin template but no pool, so each test can make one of the size it
// needs.
class PoolsTest : public testing_support::WorldFixture {
 protected:
  PoolsTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);  // no level cycle: tests raise its events
    managerObject = &engine::GameObject::Create("Pools");
    manager = &managerObject->AddComponent<PoolManager>();
    coin = &engine::GameObject::CreateTemplate("Coin").AddComponent<PoolObject>();
    // An unusual placement, so copies that keep it can be told from ones left at the origin.
    coin->transform().SetLocalPosition({7.0f, 8.0f, 9.0f});
  }

  PoolObject* HandOut(glm::vec3 at = glm::vec3(0.0f)) {
    return manager->ReuseObject(*coin, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // The holder is named after the template and appears only once the pool is made, so call this
  // and Copies after CreatePool.
  engine::Transform* Holder() const { return managerObject->transform().Find("Coin pool"); }
  /// Every copy of the pool, in the order it was made.
  std::vector<PoolObject*> Copies() const {
    std::vector<PoolObject*> copies;
    // Lists what is under the holder now, so a copy handed out to another parent is missing from
    // it.
    for (engine::Transform* t : Holder()->children()) copies.push_back(t->gameObject().GetComponent<PoolObject>());
    return copies;
  }

  GameC* game = nullptr;
  engine::GameObject* managerObject = nullptr;
  PoolManager* manager = nullptr;
  PoolObject* coin = nullptr;
};

TEST_F(PoolsTest, APoolIsMadeOnceAndItsCopiesWaitInactiveUnderTheirHolder) {
  manager->CreatePool(coin->gameObject(), 5);
  // Asking again with a different size neither enlarges nor replaces the pool.
  manager->CreatePool(coin->gameObject(), 8);
  EXPECT_EQ(manager->IdleCount(coin->gameObject()), 5) << "the first size stands";
  ASSERT_NE(Holder(), nullptr);
  EXPECT_EQ(managerObject->transform().childCount(), 1) << "one pool holder";
  ASSERT_EQ(Holder()->childCount(), 5);
  for (PoolObject* copy : Copies()) {
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_FALSE(copy->gameObject().isTemplate());
    EXPECT_EQ(copy->transform().localPosition(), glm::vec3(7.0f, 8.0f, 9.0f)) << "kept the template's placement";
    ASSERT_NE(copy->objectInstance, nullptr);
    // The template's instance id is the key that ties a copy to its pool.
    EXPECT_EQ(copy->objectInstance->GetPoolKey(), coin->gameObject().instanceId());
    EXPECT_EQ(copy->poolParent.get(), Holder());
  }
}

TEST_F(PoolsTest, CopiesAreHandedOutInTheOrderTheyWaited) {
  manager->CreatePool(coin->gameObject(), 3);
  // Taken before anything is handed out, so the indices match the queue order.
  const std::vector<PoolObject*> abc = Copies();
  PoolObject* a = HandOut({1.0f, 2.0f, 3.0f});
  PoolObject* b = HandOut();
  EXPECT_EQ(a, abc[0]);
  EXPECT_EQ(b, abc[1]);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));

  b->Destroy();
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(b->transform().parent(), Holder());
  // Returning b put it behind c, which was still waiting, so c comes out first and b after it.
  EXPECT_EQ(HandOut(), abc[2]);
  EXPECT_EQ(HandOut(), abc[1]);
}

TEST_F(PoolsTest, AnEmptyPoolWarnsAndHandsOutNothingAndATemplateWithoutAPoolIsAnError) {
  manager->CreatePool(coin->gameObject(), 1);
  ASSERT_NE(HandOut(), nullptr);
  engine::LogCapture log;
  // An empty pool is an expected state: it gives null and a warning, so callers must be ready for
  // null.
  EXPECT_EQ(HandOut(), nullptr);
  EXPECT_TRUE(log.Contains("pool of 'Coin' is empty", engine::LogLevel::Warning)) << log.Text();
  EXPECT_EQ(Holder()->childCount(), 1) << "no copy is made beyond the pool's size";

  // This template is poolable but CreatePool was never called for it, which is reported as an
  // error and not as a warning.
  PoolObject& other = engine::GameObject::CreateTemplate("Gem").AddComponent<PoolObject>();
  EXPECT_EQ(manager->ReuseObject(other, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), nullptr);
  EXPECT_TRUE(log.Contains("No pool for template 'Gem'", engine::LogLevel::Error)) << log.Text();
}

TEST_F(PoolsTest, ACopyHandedOutUnderAParentKeepsItsLocalPlacementAndComesBackToItsHolder) {
  manager->CreatePool(coin->gameObject(), 2);
  engine::GameObject& counter = engine::GameObject::Create("Counter");
  // Away from the origin, so the local position checked below differs from the world one.
  counter.transform().SetPosition({100.0f, 50.0f, 0.0f});
  PoolObject* copy = manager->ReuseObject(*coin, counter.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &counter.transform());
  // Under a given parent the copy sits at the parent's origin, not at the template's (7, 8, 9).
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(0.0f));

  copy->transform().SetPosition({30.0f, 40.0f, 0.0f});
  copy->Destroy();
  EXPECT_EQ(copy->transform().parent(), Holder());
  // Changing the parent keeps the world position: at (30, 40) under the counter at (100, 50) its
  // local position was (-70, -10), and that offset is not carried over to the holder.
  EXPECT_EQ(copy->transform().position(), glm::vec3(30.0f, 40.0f, 0.0f)) << "keeps where it landed";
  EXPECT_EQ(counter.transform().childCount(), 0);
}

TEST_F(PoolsTest, TheLevelLoadSweepReturnsTheCopiesThatAreOutOnce) {
  managerObject->AddComponent<PoolGenerator>().pools = {{"", coin, 10}};
  Step();  // the generator starts: pools made, copies collected
  ASSERT_EQ(manager->IdleCount(coin->gameObject()), 10);
  PoolObject* held = HandOut();
  // A second copy goes out with no pointer kept, so the sweep has to find it without help from its
  // user.
  HandOut();

  game->OnLevelStartLoading.Invoke(2);
  EXPECT_EQ(manager->IdleCount(coin->gameObject()), 10);
  EXPECT_EQ(Holder()->childCount(), 10);
  held->Destroy();  // its user lets go later: no second place in the queue
  EXPECT_EQ(manager->IdleCount(coin->gameObject()), 10);

  std::vector<PoolObject*> handedOut;
  // Empties the whole queue. If a copy had been queued twice, it would appear twice among these
  // ten.
  for (int i = 0; i < 10; ++i) handedOut.push_back(HandOut());
  std::sort(handedOut.begin(), handedOut.end());
  // Sorting puts equal pointers next to each other, which is where adjacent_find looks for a
  // repeat.
  EXPECT_EQ(std::adjacent_find(handedOut.begin(), handedOut.end()), handedOut.end()) << "ten different copies";
  EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), nullptr), 0);
}

TEST_F(PoolsTest, ADelayedReturnHappensOnceAfterTheFirstDelayAndIsReArmedByTheNextHandOut) {
  manager->CreatePool(coin->gameObject(), 1);
  PoolObject* copy = HandOut();
  copy->Destroy(2.0f);
  copy->Destroy(0.5f);
  // 60 frames are one second, past the 0.5 s delay but short of the 2 s one. The 61 below bring
  // the total to 121, one more than the 120 that two seconds need.
  Step(60);
  EXPECT_TRUE(copy->gameObject().activeSelf()) << "the second, shorter delay is ignored";
  Step(61);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  EXPECT_EQ(manager->IdleCount(coin->gameObject()), 1);

  // The pool holds a single copy, so the same object must come out again.
  ASSERT_EQ(HandOut(), copy);
  copy->Destroy(0.5f);
  // Half a second is 30 frames, plus one to spare. The copy would stay active if its earlier
  // delayed return still blocked new ones.
  Step(31);
  EXPECT_FALSE(copy->gameObject().activeSelf()) << "handing out again re-arms the delayed return";
  EXPECT_EQ(manager->IdleCount(coin->gameObject()), 1);
}

TEST_F(PoolsTest, TheGeneratorNamesEachPoolAfterItsTemplate) {
  PoolGenerator& generator = managerObject->AddComponent<PoolGenerator>();
  // The second entry has no template, so the naming pass has to cope with null, and neither entry
  // may keep the name it was given here.
  generator.pools = {{"old name", coin, 3}, {"stale", nullptr, 2}};
  generator.OnValidate();
  EXPECT_EQ(generator.pools[0].name, "Coin");
  EXPECT_EQ(generator.pools[1].name, "");
}

}  // namespace
