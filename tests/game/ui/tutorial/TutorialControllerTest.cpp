/*
 * Checks the gate between loading a level and running it: a load shows the first hint, and the
 * next touch hides it and raises the level start once. Touches are scripted and pass through an
 * input element, so the path from finger to controller is covered too. Results are read from the
 * recorded events and the captured log.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/input/InputSystem.h"
#include "game/ui/tutorial/TutorialController.h"
#include "tests/game/ui/HudFixture.h"

namespace {

using Vellum::UI::TutorialController;
using Vellum::UI::TutorialItem;

// The play area as the main scene has it: a full-screen input element with a main camera.
class TutorialGateTest : public hud_tests::HudFixture {
 protected:
  // The list is filled before the Step, so the controller's first frame finds both hints and stops
  // them.
  TutorialGateTest() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::GameObject& area = Element("Input", {540, 960}, {1080, 1920});
    area.AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
    area.AddComponent<InputSystem>();
    controller = &engine::GameObject::Create("Tutorial").AddComponent<TutorialController>();
    for (const char* name : {"First", "Second"}) {
      items.push_back(&engine::GameObject::Create(name).AddComponent<TutorialItem>());
      controller->tutorialItems.emplace_back(items.back());
    }
    Step();
  }

  // The release is scripted one frame after the press, so it takes two steps to play both.
  void Touch() {
    script->Press({540, 700}).NextFrame().Release();
    Step(2);
  }
  // Counts over the whole test, so the touch of the second level brings it to 2, not 1.
  int Starts() const { return static_cast<int>(std::count(events.begin(), events.end(), "level started")); }

  TutorialController* controller = nullptr;
  std::vector<TutorialItem*> items;
};

TEST_F(TutorialGateTest, TheFirstTouchAfterALoadHidesTheHintAndStartsTheRunOnce) {
  for (TutorialItem* item : items) EXPECT_FALSE(item->gameObject().activeSelf()) << "every hint stopped at start";
  Touch();
  EXPECT_EQ(Starts(), 0) << "no level has loaded yet";

  for (int level = 1; level <= 2; ++level) {
    game->OnLevelStartLoading.Invoke(level);
    EXPECT_TRUE(items[0]->gameObject().activeSelf()) << "level " << level;
    EXPECT_FALSE(items[1]->gameObject().activeSelf()) << "only the first hint is used";
    Touch();
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    EXPECT_EQ(Starts(), level) << "the first touch starts the run";
    Touch();
    Touch();
    EXPECT_EQ(Starts(), level) << "later touches of the run start nothing";
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
  }
}

TEST_F(TutorialGateTest, WithoutAHintTheTouchStillStartsTheRun) {
  // The controller has already run a frame with two hints, so it meets the empty list only at the
  // load.
  controller->tutorialItems.clear();
  engine::LogCapture log;
  game->OnLevelStartLoading.Invoke(1);
  Touch();
  Touch();
  EXPECT_EQ(Starts(), 1);
  EXPECT_EQ(log.Count("no first hint"), 1) << "said once per level, not at every touch";
  EXPECT_TRUE(log.Contains("no first hint", engine::LogLevel::Error)) << log.Text();
}

}  // namespace
