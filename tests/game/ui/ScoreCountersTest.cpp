/*
 * Checks score labels that count up and then pay coins into the saved game, and a row of stars. A
 * test calls AnimateScore and then SetScore, and Wait carries the counter through its delay and
 * its count. At the end the counter asks the recorded flight for a burst of coins, and the balance
 * changes only when LandAll runs the stored callbacks. All counters of a test share that one
 * balance and that one flight.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/StarsUI.h"
#include "game/ui/UILevelScoreBonus.h"
#include "tests/support/WorldFixture.h"

namespace {

using Vellum::UI::UILevelScore;
using Vellum::UI::UILevelScoreBonus;

// Stands in for the coin burst: keeps each request until the test lands its coins.
class RecordedFlight final : public engine::Component, public Vellum::UI::CoinFlight {
 public:
  // One burst: where the coins start, and the callback that makes the payment when they land.
  struct Request {
    glm::vec3 from;
    std::function<void()> onLanded;
  };
  void Animate(const glm::vec3& spawnPosition, std::function<void()> onComplete) override {
    requests.push_back({spawnPosition, std::move(onComplete)});
  }
  /// Lands every burst requested so far, oldest first.
  void LandAll() {
    std::vector<Request> landing;
    // The list is emptied before the callbacks run, so a callback that asks for a new burst can't
    // disturb the loop. Such a burst waits for the next LandAll, and no burst is landed twice.
    landing.swap(requests);
    for (Request& r : landing) r.onLanded();
  }
  std::vector<Request> requests;
};

class ScoreCountersTest : public testing_support::WorldFixture {
 protected:
  ScoreCountersTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    // Counter never passes this flight to a score; the counters find it in the world themselves.
    flight = &engine::GameObject::Create("Coins").AddComponent<RecordedFlight>();
  }

  template <class S = UILevelScore>
  S& Counter() {
    engine::GameObject& go = engine::GameObject::Create("Score");
    S& score = go.AddComponent<S>();
    score.scoreText = &engine::GameObject::Create("Label", &go.transform()).AddComponent<engine::Text>();
    engine::GameObject& icon = engine::GameObject::Create("Icon", &go.transform());
    // A position that only the icon is given, so a burst from any other object would show up in
    // the first test.
    icon.transform().SetPosition({320.0f, 640.0f, 0.0f});
    score.scoreImage = &icon.transform();
    return score;
  }
  static std::string Shown(const engine::Ref<engine::Text>& label) { return label->text(); }
  static int Coins() { return SLS::Data()->Game.Coins.Value(); }
  // Rounds up to whole frames. Taking off 1e-9 keeps a quotient such as 15.0000000001 at 15
  // frames, where ceil alone would give 16.
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  RecordedFlight* flight = nullptr;
};

TEST_F(ScoreCountersTest, TheLabelCountsUpAfterTheDelayThenCoinsFlyFromTheIconAndPayOnLanding) {
  UILevelScore& score = Counter();
  // Gives the label something to lose, so the "0.0" below proves that AnimateScore resets it.
  score.SetTextScore(55.0f);
  score.AnimateScore(1.0f);
  // Set after AnimateScore on purpose: the count-up takes its target when the delay ends, not when
  // it is asked for.
  score.SetScore(100.0f);
  EXPECT_EQ(Shown(score.scoreText), "0.0") << "reset at once";
  // The looks fall at 0.95, 1.45 and 2.05 s: before the 1 s delay ends, in the middle of the count
  // of about 1 s, and after it.
  Wait(0.95);
  EXPECT_EQ(Shown(score.scoreText), "0.0") << "still waiting";
  Wait(0.5);
  EXPECT_GT(score.TextScore(), 0.0f);
  EXPECT_LT(score.TextScore(), 100.0f);
  EXPECT_TRUE(flight->requests.empty());
  Wait(0.6);
  EXPECT_EQ(Shown(score.scoreText), "100.0");
  ASSERT_EQ(flight->requests.size(), 1u);
  EXPECT_EQ(flight->requests[0].from, glm::vec3(320.0f, 640.0f, 0.0f));
  EXPECT_EQ(Coins(), 0) << "paid when the coins land, not before";
  flight->LandAll();
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ScoreCountersTest, PaymentsAreTruncatedToWholeCoins) {
  UILevelScore& score = Counter();
  struct Case {
    float score;
    int paid;
  };
  // Fractions are cut off towards zero, so 99.9 pays 99 and -2.7 pays -2, not -3. A negative score
  // takes coins away.
  for (const Case c : {Case{99.9f, 99}, Case{0.4f, 0}, Case{250.0f, 250}, Case{-2.7f, -2}}) {
    // The balance carries over from case to case, so each payment is measured as a difference.
    const int before = Coins();
    score.AnimateScore(0.0f);
    score.SetScore(c.score);
    Wait(1.1);
    flight->LandAll();
    EXPECT_EQ(Coins() - before, c.paid) << c.score;
  }
  // The cases above leave 99 + 0 + 250 - 2 = 347 coins. The value 1e12 doesn't fit an int and
  // lifts the balance to the maximum, and the NaN after it must leave it there.
  for (const float wild : {1e12f, std::nanf("")}) {
    score.AnimateScore(0.0f);
    score.SetScore(wild);
    Wait(1.1);
    flight->LandAll();
  }
  EXPECT_EQ(Coins(), std::numeric_limits<int>::max()) << "clamped, not wrapped; and nothing is no payment";
}

// Each count-up counts to and pays what was set for it: a later SetScore in its wait still
// changes it, but the next AnimateScore starts a payment of its own.
TEST_F(ScoreCountersTest, EachCountUpPaysTheScoreSetForItWhileAnotherStillWaits) {
  UILevelScore& score = Counter();
  score.AnimateScore(1.0f);
  score.SetScore(100.0f);
  Wait(0.2);
  score.SetScore(120.0f);
  Wait(0.3);
  // Granted at 0.5 s, so the second count-up runs half a second behind the first: they end at
  // about 2.0 and 2.5 s.
  score.AnimateScore(1.0f);  // granted while the first still waits
  score.SetScore(200.0f);
  // Now at 2.1 s, between the two ends, so only the first has asked for coins. It pays 120, the
  // value set during its wait, and the later 200 doesn't touch it.
  Wait(1.6);
  ASSERT_EQ(flight->requests.size(), 1u) << "the first has counted up";
  flight->LandAll();
  EXPECT_EQ(Coins(), 120);
  Wait(0.6);
  EXPECT_EQ(Shown(score.scoreText), "200.0");
  flight->LandAll();
  EXPECT_EQ(Coins(), 320);
}

TEST_F(ScoreCountersTest, ACountUpStillWaitingWhenItsLabelIsSwitchedOffIsPaidAtOnce) {
  UILevelScore& waiting = Counter();
  waiting.AnimateScore(1.0f);
  waiting.SetScore(100.0f);
  UILevelScore& counting = Counter();
  counting.AnimateScore(0.1f);
  counting.SetScore(40.0f);
  // At 0.5 s the first counter is still in its 1 s delay, while the second, with a delay of 0.1 s,
  // is already counting.
  Wait(0.5);
  waiting.gameObject().SetActive(false);
  counting.gameObject().SetActive(false);
  // Long enough for both count-ups to have run out on their own, so a second payment would show in
  // the sum of 100 + 40.
  Wait(2.0);
  flight->LandAll();
  EXPECT_EQ(Coins(), 140) << "each paid once";
}

TEST_F(ScoreCountersTest, BonusAndTotalCountUpAfterTheScoreButOnlyTheScoreIsPaid) {
  UILevelScoreBonus& score = Counter<UILevelScoreBonus>();
  score.bonusText = &engine::GameObject::Create("Bonus").AddComponent<engine::Text>();
  score.totalText = &engine::GameObject::Create("Total").AddComponent<engine::Text>();
  score.scoreTextFormat = "F0";
  score.AddScore(30.0f);
  EXPECT_EQ(score.total, 0.0f) << "no bonus yet";
  score.SetBonus(2.0f);
  // The score is now 30 + 20 = 50, and with a bonus of 2 the total is 100. The first AddScore gave
  // 30 x 0 = 0.
  score.AddScore(20.0f);
  EXPECT_EQ(score.total, 100.0f) << "AddScore goes through the bonus counter's SetScore";

  score.SetTextBonus(9.0f);
  score.AnimateScore(0.5f);
  EXPECT_EQ(Shown(score.bonusText), "0.0");
  EXPECT_EQ(Shown(score.totalText), "0") << "the total in the score's format";
  // The score starts at 0.5 s, the bonus 0.3 s later at 0.8 and the total at 1.1. The look at 0.85
  // s finds the bonus moving and the total still at 0; the next one, at 1.15 s, finds the total
  // moving too.
  Wait(0.5 + 0.3 + 0.05);
  EXPECT_GT(score.TextBonus(), 0.0f) << "the bonus starts one step after the score";
  EXPECT_EQ(score.TextTotal(), 0.0f);
  Wait(0.3);
  EXPECT_GT(score.TextTotal(), 0.0f);
  Wait(1.2);
  EXPECT_EQ(Shown(score.scoreText), "50");
  EXPECT_EQ(Shown(score.bonusText), "2.0");
  EXPECT_EQ(Shown(score.totalText), "100");
  flight->LandAll();
  EXPECT_EQ(Coins(), 50);

  score.ResetScore();
  EXPECT_EQ(score.score + score.bonus + score.total, 0.0f);
}

TEST_F(ScoreCountersTest, StarsShowTheCountFilledAndTheRestEmpty) {
  Vellum::UI::StarsUI& stars = engine::GameObject::Create("Stars").AddComponent<Vellum::UI::StarsUI>();
  stars.starIcon = std::make_shared<engine::Sprite>(engine::Sprite{"star", {}});
  stars.starBackgroundIcon = std::make_shared<engine::Sprite>(engine::Sprite{"star_empty", {}});
  for (int i = 0; i < 3; ++i)
    stars.stars.emplace_back(&engine::GameObject::Create("Slot").AddComponent<engine::Image>());
  struct Case {
    int count;
    std::string shown;
  };
  // Counts outside the row are cut to it: -1 fills none of the three slots and 7 fills all of
  // them.
  for (const Case& c : {Case{-1, "---"}, Case{0, "---"}, Case{2, "**-"}, Case{3, "***"}, Case{7, "***"}}) {
    stars.SetCount(c.count);
    std::string shown;
    // Sprites are compared by pointer, so a star counts as filled only if it holds the very object
    // set as starIcon.
    for (const auto& star : stars.stars) shown += star->sprite == stars.starIcon ? '*' : '-';
    EXPECT_EQ(shown, c.shown) << c.count;
  }
}

}  // namespace
