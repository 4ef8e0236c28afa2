/*
 * Checks the row of level markers, the progress bar and the stage list, each built in code without
 * a canvas or pointer input. Row stores a level, builds the two marker templates and steps one
 * frame, in which the row creates its seven markers. From then on a test writes the stored level
 * and raises OnLevelLoaded, in that order, and reads the markers' sprites, alpha and scale. The
 * bar and the stages do not use the controller; their tests call them directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/ui/progress/LevelsProgressUI.h"
#include "game/ui/progress/ProgressBar.h"
#include "game/ui/progress/StageProgress.h"
#include "tests/support/WorldFixture.h"

namespace {

using Vellum::UI::LevelInProgressBarUI;
using Vellum::UI::LevelsProgressUI;

// Markers and stages share these three objects, so a state is recognised by comparing pointers,
// not sprite names.
const auto kActive = std::make_shared<engine::Sprite>(engine::Sprite{"active"});
const auto kInactive = std::make_shared<engine::Sprite>(engine::Sprite{"inactive"});
const auto kCompleted = std::make_shared<engine::Sprite>(engine::Sprite{"completed"});

class LevelsProgressFixture : public testing_support::WorldFixture {
 protected:
  LevelsProgressFixture() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);  // the tests raise its events
  }

  // Builds a template for the row to copy: a square root whose width counts towards the row's
  // total, with the icon on a child. The alpha range of 0.4 to 0.9 stays below the resting alpha
  // of 1, so a reading tells whether a pulse has touched the icon.
  LevelInProgressBarUI& Marker(const char* name, float width) {
    engine::GameObject& root = engine::GameObject::CreateTemplate(name);
    root.AddComponent<engine::RectTransform>().SetSizeDelta({width, width});
    engine::GameObject& icon = engine::GameObject::CreateTemplate("Icon");
    icon.transform().SetParent(&root.transform(), false);
    LevelInProgressBarUI& marker = root.AddComponent<LevelInProgressBarUI>();
    marker.icon = &icon.AddComponent<engine::Image>();
    marker.activeSprite = kActive;
    marker.inactiveSprite = kInactive;
    marker.completedSprite = kCompleted;
    marker.pulseDuration = 0.5f;
    marker.minPulseAlpha = 0.4f;
    marker.maxPulseAlpha = 0.9f;
    return marker;
  }

  // The level is stored and both templates are set before the step, because the row fills levels
  // and marks the current one during it. Row(2) therefore has its second marker pulsing on return,
  // with no event raised.
  LevelsProgressUI& Row(int level) {
    SLS::Data()->Game.Level.SetValue(level);
    engine::GameObject& go = engine::GameObject::Create("Row");
    go.AddComponent<engine::RectTransform>();
    LevelsProgressUI& row = go.AddComponent<LevelsProgressUI>();
    row.commonLevelPrefab = &Marker("Common", 100.0f);
    row.lastLevelPrefab = &Marker("Last", 160.0f);
    Step();
    return row;
  }

  // Gives one character per marker from first to last: level 3 reads "ccA....". A sprite that is
  // none of the three shows as '?', so it cannot pass for an inactive marker.
  static std::string States(const LevelsProgressUI& row) {
    std::string out;
    for (const auto& marker : row.levels) {
      const auto& sprite = marker->icon->sprite;
      out += sprite == kCompleted ? 'c' : sprite == kActive ? 'A' : sprite == kInactive ? '.' : '?';
    }
    return out;
  }

  GameC* game = nullptr;
};

TEST_F(LevelsProgressFixture, RowSpreadsItsMarkersEvenlyAroundItsCentre) {
  const LevelsProgressUI& row = Row(1);
  ASSERT_EQ(row.levels.size(), 7u);
  // W = 100 × 6 + 160 = 760, step 760 / 7: marker i sits at (i + 0.5) × step − W / 2.
  const float step = 760.0f / 7.0f;
  // With a step of about 108.57, marker 0 sits at -325.71, marker 3 at 0 and marker 6 at 325.71.
  // The wider last marker adds to the total but gets no wider slot.
  for (std::size_t i = 0; i < row.levels.size(); ++i) {
    const auto* rect = engine::AsRectTransform(&row.levels[i]->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->anchoredPosition().x, (static_cast<float>(i) + 0.5f) * step - 380.0f, 1e-3f) << i;
  }
  // Searching from position 0 makes this a prefix test, so a copy may carry a suffix after the
  // template's name.
  EXPECT_EQ(row.levels.back()->gameObject().name().rfind("Last", 0), 0u);
}

TEST_F(LevelsProgressFixture, MarkersFollowTheStoredLevelAcrossTheCycle) {
  LevelsProgressUI& row = Row(1);
  struct Case {
    int level;
    const char* states;
  };
  // The expected index matches (level - 1) % 7 in C++, where the remainder keeps the sign: 8 gives
  // 0 and 14 gives 6, but 0 gives -1 and -5 gives -6, so no marker lights up; -6 gives 0 again.
  // One row serves all cases, so going from 7 to 8 must also clear six completed markers.
  for (const Case& c :
       {Case{1, "A......"}, Case{3, "ccA...."}, Case{7, "ccccccA"}, Case{8, "A......"}, Case{14, "ccccccA"},
        Case{15, "A......"}, Case{0, "......."}, Case{-5, "......."}, Case{-6, "A......"}}) {
    SLS::Data()->Game.Level.SetValue(c.level);
    game->OnLevelLoaded.Invoke(1);
    EXPECT_EQ(States(row), c.states) << "level " << c.level;
    // The sprite and the pulse have to agree: one pulsing marker where the states hold an 'A',
    // otherwise none.
    int pulsing = 0;
    for (const auto& marker : row.levels) pulsing += marker->isPulsing() ? 1 : 0;
    EXPECT_EQ(pulsing, std::string(c.states).find('A') == std::string::npos ? 0 : 1) << "level " << c.level;
  }
}

TEST_F(LevelsProgressFixture, MovingOnStopsThePulseAndRestoresTheMarkersLook) {
  LevelsProgressUI& row = Row(2);
  LevelInProgressBarUI& second = *row.levels[1];
  EXPECT_FLOAT_EQ(second.GetIconAlpha(), 0.9f) << "the pulse starts at its top alpha";
  // Marker sets the alpha range but no scale, so this 0.9 is the component's own value and not
  // maxPulseAlpha.
  EXPECT_FLOAT_EQ(second.icon->transform().localScale().x, 0.9f) << "and its smallest scale";
  Step(20);
  EXPECT_LT(second.GetIconAlpha(), 0.9f);

  SLS::Data()->Game.Level.SetValue(3);
  game->OnLevelLoaded.Invoke(1);
  EXPECT_EQ(second.icon->sprite, kCompleted);
  EXPECT_FALSE(second.isPulsing());
  EXPECT_FLOAT_EQ(second.GetIconAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(second.icon->transform().localScale().x, 1.0f);
  // These frames give a tween that survived the change time to overwrite the alpha.
  Step(20);
  EXPECT_FLOAT_EQ(second.GetIconAlpha(), 1.0f) << "a killed pulse writes nothing more";

  LevelInProgressBarUI& third = *row.levels[2];
  // Moves the running pulse away from its start, so the values below can come from a restart.
  Step(10);
  third.SetActive();
  EXPECT_FLOAT_EQ(third.GetIconAlpha(), 0.9f) << "activating again restarts the pulse";
  EXPECT_FLOAT_EQ(third.icon->transform().localScale().x, 0.9f);
}

TEST_F(LevelsProgressFixture, RowHidesWhenTheRunStartsAndReturnsWithTheNextLevel) {
  LevelsProgressUI& row = Row(1);
  // The second turn shows that the row still hears both events after having been hidden and shown.
  for (int turn = 0; turn < 2; ++turn) {
    game->OnLevelStarted.Invoke();
    EXPECT_FALSE(row.gameObject().activeSelf());
    game->OnLevelLoaded.Invoke(2);
    EXPECT_TRUE(row.gameObject().activeSelf());
  }
}

TEST_F(LevelsProgressFixture, ProgressBarFillsAndLabelsAsItsFormatSays) {
  engine::GameObject& go = engine::GameObject::Create("Bar");
  auto& bar = go.AddComponent<Vellum::UI::ProgressBar>();
  bar.bar = &engine::GameObject::Create("Fill", &go.transform()).AddComponent<engine::Image>();
  bar.bar->imageType = engine::ImageType::Filled;
  bar.bar->SetFillAmount(0.0f);
  bar.text = &engine::GameObject::Create("Label", &go.transform()).AddComponent<engine::Text>();

  bar.SetProgress(0.5f);
  EXPECT_EQ(bar.text->text(), "50 %");
  // The label is already final at this point, while the fill is still on its way after 8 frames.
  Step(8);
  EXPECT_GT(bar.bar->fillAmount(), 0.0f);
  EXPECT_LT(bar.bar->fillAmount(), 0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(bar.bar->fillAmount(), 0.5f) << "filled within 0.25 s";

  // The fill is 3 / 4, but the label's argument 0 is the plain 3, not the percentage.
  bar.SetProgress(3, 4);
  EXPECT_EQ(bar.text->text(), "3 %") << "the default format uses argument 0 only";
  Step(20);
  EXPECT_FLOAT_EQ(bar.bar->fillAmount(), 0.75f);
  bar.format = "{0}/{1}";
  // The fill has to run down from 0.75, so reaching 0 shows that a zero total was handled and not
  // skipped.
  bar.SetProgress(2, 0);
  EXPECT_EQ(bar.text->text(), "2/0");
  Step(20);
  EXPECT_FLOAT_EQ(bar.bar->fillAmount(), 0.0f) << "no stages: an empty bar, not a NaN";
}

TEST_F(LevelsProgressFixture, StagesMoveOnOneByOneAndAStageWithoutASuccessorIsRefused) {
  auto& progress = engine::GameObject::Create("Stages").AddComponent<Vellum::UI::StageProgress>();
  for (int i = 0; i < 3; ++i) {
    Vellum::UI::Stage stage;
    stage.image = &engine::GameObject::Create("Stage").AddComponent<engine::Image>();
    stage.inactiveSprite = kInactive;
    stage.inProgressSprite = kActive;
    stage.doneSprite = kCompleted;
    progress.stages.push_back(stage);
  }
  // Reads progress by reference, so each call gives the current sprites.
  auto states = [&] {
    std::string out;
    for (const auto& s : progress.stages)
      out += s.image->sprite == kCompleted ? 'c' : s.image->sprite == kActive ? 'A' : '.';
    return out;
  };
  progress.ResetStages();
  EXPECT_EQ(states(), "A..");
  // The number counts stages from 1 while the list starts at 0: ending stage 1 completes index 0
  // and activates index 1.
  progress.EndStage(1);
  EXPECT_EQ(states(), "cA.");
  progress.EndStage(2);
  EXPECT_EQ(states(), "ccA");
  engine::LogCapture log;
  // With three stages, ending the third would need an index 3 to activate, and stage 0 does not
  // exist. Both calls log a refusal and change nothing, so the last stage stays in progress.
  progress.EndStage(3);
  progress.EndStage(0);
  EXPECT_EQ(states(), "ccA");
  EXPECT_EQ(log.Count("cannot end"), 2);
}

}  // namespace
