/*
 * Runs UI panels in a simulated world and checks when they show, hide, fade and scale their
 * elements. Panel builds a panel and subscribes to its OnShow and OnHide, so that each event lands
 * in a shared journal; InitPanels then lets the panels start and raises the controller's event,
 * after which a test calls Show or Hide and moves time on with Wait. AnimatedFixture adds a list
 * of elements whose scales tell whether their tweens have started, stopped or ended. Times are
 * chosen just before and just after the moment under test, because steps come in whole frames.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameC.h"
#include "game/ui/BaseEndScreenUI.h"
#include "tests/support/WorldFixture.h"

namespace {

using Vellum::UI::AnimatedPanelsScreenUI;
using Vellum::UI::BaseCanvasGroupUI;
using Vellum::UI::BaseUIBehaviour;

// A game controller that never starts on its own: tests raise its initialisation event.
class PanelFixture : public testing_support::WorldFixture {
 protected:
  PanelFixture() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);
  }

  /// A panel of type P on its own object, with a content child (and a canvas group for fading
  /// panels, found by the validation hook as content loading would).
  template <class P>
  P& Panel(bool hideOnInit) {
    engine::GameObject& go = engine::GameObject::Create("Panel");
    // This holds for BaseCanvasGroupUI itself as well as for classes derived from it. The group
    // has to be on the object before OnValidate runs below, since that is the call that looks for
    // it.
    if constexpr (std::is_base_of_v<BaseCanvasGroupUI, P>) go.AddComponent<engine::CanvasGroup>();
    P& panel = go.AddComponent<P>();
    panel.hideOnInit = hideOnInit;
    panel.content = &engine::GameObject::Create("Content", &go.transform());
    panel.OnValidate();
    // Each entry also records whether the content was active when the event came, so a test can
    // tell an event raised before the switch from one raised after it. The lambda keeps references
    // to the fixture and the panel, so both must outlive the subscription.
    panel.OnShow.Subscribe(
        [this, &panel] { journal.push_back(panel.content->activeSelf() ? "show(on)" : "show(off)"); });
    panel.OnHide.Subscribe(
        [this, &panel] { journal.push_back(panel.content->activeSelf() ? "hide(on)" : "hide(off)"); });
    return panel;
  }

  /// Starts the panels, then raises the game controller's initialisation.
  void InitPanels() {
    // The step has to come first: panels subscribe to the event when they start, and an event
    // raised earlier reaches none of them.
    Step();
    game->OnInitCompleted.Invoke();
  }

  /// Steps about `seconds` of real time (whole frames, rounded up).
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  GameC* game = nullptr;
  // Entries of all panels of a test in the order they came. They don't name the panel, so with
  // several panels only the order and the number can be checked.
  std::vector<std::string> journal;
};

// The four panels cover both values of hideOnInit, with and without fading.
TEST_F(PanelFixture, InitHidesOnlyPanelsThatAskAndMakesEveryFadingPanelTransparent) {
  BaseUIBehaviour& hidden = Panel<BaseUIBehaviour>(true);
  BaseUIBehaviour& kept = Panel<BaseUIBehaviour>(false);
  BaseCanvasGroupUI& fadingKept = Panel<BaseCanvasGroupUI>(false);
  BaseCanvasGroupUI& fadingHidden = Panel<BaseCanvasGroupUI>(true);
  game->OnInitCompleted.Invoke();
  EXPECT_TRUE(journal.empty()) << "panels subscribe when they start, not before";

  InitPanels();
  EXPECT_FALSE(hidden.content->activeSelf());
  EXPECT_TRUE(kept.content->activeSelf());
  // A fading panel that isn't hidden keeps its content active but gets alpha 0, so it stays
  // invisible until it is shown.
  EXPECT_TRUE(fadingKept.content->activeSelf());
  EXPECT_FLOAT_EQ(fadingKept.canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(fadingHidden.content->activeSelf());
  EXPECT_FLOAT_EQ(fadingHidden.canvasGroup->alpha(), 0.0f);
  // One entry for each of the two panels with hideOnInit set. Both say "off", so at init the
  // content is switched off before OnHide is raised; the other two panels add nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"hide(off)", "hide(off)"}));
}

TEST_F(PanelFixture, FadingPanelShowsAtOnceAndRaisesOnHideOnlyWhenTheFadeHasEnded) {
  BaseCanvasGroupUI& panel = Panel<BaseCanvasGroupUI>(true);
  InitPanels();
  // Init has already written a "hide(off)" for this panel, which would spoil the comparison below.
  journal.clear();

  panel.Show();
  EXPECT_EQ(journal, std::vector<std::string>{"show(on)"});
  EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 0.0f);
  // The two waits look at 0.25 s, in the middle of the fade, and at 0.55 s, after its end.
  Wait(0.25);
  EXPECT_GT(panel.canvasGroup->alpha(), 0.0f);
  EXPECT_LT(panel.canvasGroup->alpha(), 1.0f);
  Wait(0.3);
  EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1.0f);

  for (int round = 0; round < 2; ++round) {  // hiding a hidden panel fades and reports again
    journal.clear();
    panel.Hide();
    // Hide puts alpha back to 1 before it fades, so the second round begins at 1 too, although the
    // first one ended at 0.
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1.0f);
    // Looks at 0.45 s and, after the next wait, at 0.55 s, either side of the end of the fade
    // where OnHide is due.
    Wait(0.45);
    EXPECT_TRUE(journal.empty()) << "round " << round;
    // In the second round the content is already off from the first, so only round 0 can check
    // that it stays on.
    if (round == 0) {
      EXPECT_TRUE(panel.content->activeSelf()) << "the content stays on during the fade";
    }
    Wait(0.1);
    EXPECT_EQ(journal, std::vector<std::string>{"hide(off)"}) << "round " << round;
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 0.0f);
  }
}

class AnimatedFixture : public PanelFixture {
 protected:
  // Builds an end screen with the given number of elements under its content and hands it out as
  // its animated base class.
  AnimatedPanelsScreenUI& Screen(int elements) {
    AnimatedPanelsScreenUI& screen = Panel<Vellum::UI::BaseEndScreenUI>(true);
    for (int i = 0; i < elements; ++i) {
      Vellum::UI::UIElementAppearData data;
      data.elementTransform = &engine::GameObject::Create("Element", &screen.content->transform()).transform();
      data.startValue = 0.5f;  // visible as soon as its tween has started
      screen.panels.push_back(data);
    }
    // Called once the list is filled, so that init finds the elements and sets their scales to 0.
    InitPanels();
    return screen;
  }
  // Reads x alone and lets it stand for the whole scale.
  static float ScaleOf(const Vellum::UI::UIElementAppearData& e) { return e.elementTransform->localScale().x; }
};

TEST_F(AnimatedFixture, ElementsStartOneAfterAnotherOnTheirRealTimeDelays) {
  AnimatedPanelsScreenUI& screen = Screen(3);
  for (const auto& e : screen.panels) EXPECT_EQ(ScaleOf(e), 0.0f) << "hidden on init";
  engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the screen back
  // Init has already left the scales at 0. With 7 in their place, a 0 after Show must have been
  // written by Show.
  for (const auto& e : screen.panels) e.elementTransform->SetLocalScale(glm::vec3(7.0f));

  screen.Show();
  for (const auto& e : screen.panels) EXPECT_EQ(ScaleOf(e), 0.0f) << "the task zeroes every element first";
  // With the default delays element k starts 0.2 s after element k - 1: look 0.05 s either side.
  double now = 0.0;
  // The waits are relative to the last look. For k = 0 they are 0.15 and 0.1 s, which ends at
  // 0.25; for k = 1 the start is 0.4, so the first wait is 0.4 - 0.05 - 0.25 = 0.1 s.
  for (std::size_t k = 0; k < 3; ++k) {
    const double start = 0.2 * static_cast<double>(k + 1);
    Wait(start - 0.05 - now);
    EXPECT_EQ(ScaleOf(screen.panels[k]), 0.0f) << "element " << k << " before its time";
    Wait(0.1);
    now = start + 0.05;
    // The delays run in real time but the growth follows the time scale, so a started element
    // stays at its startValue of 0.5 while the scale is 0.
    EXPECT_FLOAT_EQ(ScaleOf(screen.panels[k]), 0.5f) << "element " << k << " started, frozen by the pause";
    for (std::size_t later = k + 1; later < 3; ++later) EXPECT_EQ(ScaleOf(screen.panels[later]), 0.0f);
  }

  engine::Time::SetTimeScale(1.0f);
  Wait(0.35);
  for (const auto& e : screen.panels) EXPECT_FLOAT_EQ(ScaleOf(e), 1.0f);
}

TEST_F(AnimatedFixture, HideStopsElementsWhereTheyAreAndHideInstantZeroesThem) {
  AnimatedPanelsScreenUI& screen = Screen(2);
  screen.Show();
  // Element 0 started at 0.2 s and element 1 is due at 0.4 s, so 0.3 s lies between them.
  Wait(0.3);  // element 0 is growing, element 1 still waits
  const float reached = ScaleOf(screen.panels[0]);
  ASSERT_GT(reached, 0.5f);
  ASSERT_LT(reached, 1.0f);
  screen.Hide();
  Wait(0.05);
  EXPECT_FLOAT_EQ(ScaleOf(screen.panels[0]), reached) << "killed without completing";
  // This brings the time to 0.45 s, past the start of element 1. Hide kills the tweens that run
  // but not the task that starts them.
  Wait(0.1);
  EXPECT_GE(ScaleOf(screen.panels[1]), 0.5f) << "the running task still starts the next element";

  screen.HideInstant();
  EXPECT_FALSE(screen.content->activeSelf());
  for (const auto& e : screen.panels) EXPECT_EQ(ScaleOf(e), 0.0f);
  // Long enough for a tween that was still alive to lift a scale above 0 again.
  Wait(0.5);
  for (const auto& e : screen.panels) EXPECT_EQ(ScaleOf(e), 0.0f) << "their tweens are gone";
}

TEST_F(AnimatedFixture, EmptyListOnlyFades) {
  AnimatedPanelsScreenUI& screen = Screen(0);
  // Compared with a count taken before Show, so tasks that already run don't matter.
  const std::size_t before = engine::TaskScheduler::Of(world).runningCount();
  screen.Show();
  EXPECT_EQ(engine::TaskScheduler::Of(world).runningCount(), before) << "the appear task ended at once";
  Wait(0.55);
  EXPECT_FLOAT_EQ(screen.canvasGroup->alpha(), 1.0f);
}

TEST_F(PanelFixture, MissingConfigurationIsReportedAndNothingBreaks) {
  engine::GameObject& go = engine::GameObject::Create("Bare");
  auto& panel = go.AddComponent<BaseCanvasGroupUI>();
  panel.OnValidate();  // no canvas group on the object
  int hides = 0;
  // Subscribed before InitPanels, so the expected 1 is the total over init, Show and Hide.
  panel.OnHide.Subscribe([&] { ++hides; });
  InitPanels();
  // Created after OnValidate and InitPanels, so the messages checked below belong to Show and
  // Hide.
  engine::LogCapture log;
  panel.Show();
  panel.Hide();
  EXPECT_EQ(hides, 1) << "hidden at once when there is nothing to fade";
  EXPECT_TRUE(log.Contains("no canvas group", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("no content object", engine::LogLevel::Error));
}

}  // namespace
