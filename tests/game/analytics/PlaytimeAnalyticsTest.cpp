/*
 * Checks that play time is counted in real seconds, kept under the "Playtime" key and reported
 * once for each full minute until the count passes ten minutes. The fixture freezes game time and
 * sends design events into a plain list. A test may seed the stored count, then calls Launch to
 * create the tracker and Seconds to run frames, and compares both the count and the list.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/PrefsStore.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/analytics/PlaytimeAnalytics.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::Analytics;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DesignEvents final : public IGameAnalytics {
 public:
  explicit DesignEvents(std::vector<std::string>* events) : events_(events) {}
  void Initialize() override {}
  void NewProgressionEvent(ProgressionStatus, const std::string&) override {}
  void NewDesignEvent(const std::string& id) override { events_->push_back(id); }

 private:
  std::vector<std::string>* events_;
};

class PlaytimeTest : public testing_support::WorldFixture {
 protected:
  PlaytimeTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::PrefsStore>();
    AnalyticsBackendSet backends = AnalyticsBackendSet::Journal(std::make_shared<AnalyticsJournal>(""));
    // This replaces the journal's own backend, so it has to happen before the set is moved into
    // the services.
    backends.gameAnalytics = std::make_unique<DesignEvents>(&events);
    world.AddSystem<AnalyticsServices>(std::move(backends), AnalyticsSettings{}, "device");
    // Real time counts, game time does not.
    engine::Time::SetTimeScale(0.0f);
  }
  // The tracker starts in the frame after it is made; its first second runs from there.
  void Launch() {
    PlaytimeAnalytics::Initialize();
    Step(2);
  }
  // Sixty frames make one second, so Seconds(59) runs 3540 frames.
  void Seconds(int seconds) { Step(seconds * 60); }
  static bool TrackerExists() { return engine::FindObjectOfType<PlaytimeAnalytics>() != nullptr; }

  std::vector<std::string> events;
};

TEST_F(PlaytimeTest, CountsRealSecondsAndReportsEachFullMinute) {
  Launch();
  ASSERT_TRUE(TrackerExists());
  Seconds(59);
  EXPECT_EQ(PlaytimeAnalytics::GetPlaytime(), 59);
  EXPECT_THAT(events, IsEmpty());
  Seconds(1);
  EXPECT_EQ(PlaytimeAnalytics::GetPlaytime(), 60);
  EXPECT_THAT(events, ElementsAre("Playtime:1"));
}

TEST_F(PlaytimeTest, StopsForGoodOncePastTenMinutes) {
  // The seed must be stored before Launch. From 599 one second gives 600, and 600 / 60 is the 10
  // in the event.
  engine::Prefs::SetInt("Playtime", 599);
  Launch();
  Seconds(1);
  EXPECT_EQ(PlaytimeAnalytics::GetPlaytime(), 600);
  EXPECT_THAT(events, ElementsAre("Playtime:10"));
  Seconds(5);
  EXPECT_EQ(PlaytimeAnalytics::GetPlaytime(), 601) << "one more second, then the routine ends";
  EXPECT_THAT(events, ElementsAre("Playtime:10"));
  EXPECT_TRUE(TrackerExists()) << "the tracker stays, idle";
}

TEST_F(PlaytimeTest, LaunchesAtTheBenchmarkCountOnceMoreAndLaterOnesMakeNoTracker) {
  engine::Prefs::SetInt("Playtime", 600);
  Launch();
  ASSERT_TRUE(TrackerExists());
  EXPECT_EQ(engine::FindObjectOfType<PlaytimeAnalytics>()->gameObject().scene(), &world.keptAliveScene())
      << "kept alive across scene loads";
  Seconds(3);
  EXPECT_EQ(PlaytimeAnalytics::GetPlaytime(), 601);
  // The count goes from 600 to 601, and neither starting on a full minute nor passing it sends an
  // event.
  EXPECT_THAT(events, IsEmpty());

  engine::Destroy(engine::FindObjectOfType<PlaytimeAnalytics>()->gameObject());
  // The old tracker has to be gone before the next launch, or the last check would find it.
  Step();
  PlaytimeAnalytics::Initialize();
  EXPECT_FALSE(TrackerExists());
}

}  // namespace
