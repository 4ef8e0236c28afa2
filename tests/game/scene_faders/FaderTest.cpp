/*
 * Checks how the scene fader, the level loading and the input blocking interleave, by stepping a
 * small world frame by frame. The fixture builds the game objects and the fader, then subscribes
 * to the game's events so that each one lands in a journal with its frame and time. The tests wait
 * for journal entries or overlay changes and compare the times with the animation's fadeTime. The
 * controller starts in the first Step, so a test that changes the fader's settings does so before
 * stepping.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/LevelsController.h"
#include "game/core/SaveLoadSystem.h"
#include "game/core/SceneLevelsProvider.h"
#include "game/registry/GameComponents.h"
#include "game/scene_faders/FaderBlackScreenAnimation.h"
#include "game/scene_faders/SceneFaderContoller.h"
#include "tests/support/ContentFixture.h"

namespace {

using namespace Vellum::SceneFaders;

// The main scene of the game, reduced to the controller, the level loading, a button behind the
// overlay and the black-screen fader.
class FaderTest : public testing_support::ContentFixture {
 protected:
  FaderTest() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PrefsStore>();
    auto& input = world.AddSystem<engine::InputService>();
    script = &input.AddSource<engine::ScriptedInput>();
    world.AddSystem<engine::EventSystem>(input);
    // Fixes the pixel space of the pointer: with 1080 x 1920 the press at (540, 960) in
    // ClickReachesButton is the exact centre.
    input.SetScreenSize({1080.0f, 1920.0f});
    scenes = &world.AddSystem<engine::SceneManager>();
    Write("scenes/main.json", R"({"objects": []})");
    Write("scenes/level.json", R"({"objects": [{"name": "track"}]})");
    // Both files are written before they are listed. Index 0 is loaded right here as the main
    // scene, which leaves index 1 as the level to load.
    scenes->SetBuildList({"scenes/main.json", "scenes/level.json"});
    scenes->LoadScene(0);

    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    GameC& game = engine::GameObject::Create("GameC").AddComponent<GameC>();
    engine::GameObject& levels = engine::GameObject::Create("Levels");
    levels.AddComponent<SceneLevelsProvider>();
    levels.AddComponent<LevelsController>();
    // Subscribed before the first Step so that start-up events reach the journal. Seen looks these
    // labels up by exact text, so a changed label has to change in the tests too.
    game.OnShowFadeUI.Subscribe([this] { Note("show fade"); });
    game.OnLevelStartLoading.Subscribe([this](int) { Note("start loading"); });
    game.OnLevelLoaded.Subscribe([this](int) { Note("loaded"); });

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& play = FullScreen("Play", canvas.transform()).AddComponent<engine::Image>().gameObject();
    // The button spans the whole canvas, so a press that gets past the overlay lands on it and the
    // click count alone tells whether input was blocked.
    play.AddComponent<engine::Button>().onClick.listeners.Subscribe([this] { ++clicks; });

    // The fader is built inactive so it wakes with its configuration in place, as from content.
    engine::GameObject& fader = FullScreen("Fader", canvas.transform());
    fader.SetActive(false);
    fader.AddComponent<engine::CanvasGroup>();
    engine::GameObject& black = FullScreen("Black", fader.transform());
    blackImage = &black.AddComponent<engine::Image>();
    // Starts transparent, so an alpha of 1 after the first Step can have come only from the fader
    // covering the screen.
    blackImage->SetColor({0, 0, 0, 0});
    engine::GameObject& label = FullScreen("Label", fader.transform());
    labelGroup = &label.AddComponent<engine::CanvasGroup>();
    labelText = &label.AddComponent<engine::Text>();
    animation = &black.AddComponent<FaderBlackScreenAnimation>();
    animation->fadeImage = blackImage;
    animation->loadingTextCanvas = labelGroup;
    animation->loadingText = labelText;
    controller = &fader.AddComponent<SceneFaderContoller>();
    controller->androidFader = animation;
    // This is the group on the fader's root, whose blocksRaycasts the tests read; the label has a
    // group of its own, used for its alpha.
    overlay = fader.GetComponent<engine::CanvasGroup>();
    fader.SetActive(true);
  }

  // Anchors at the parent's two opposite corners with a zero size delta make the rectangle exactly
  // as large as its parent, whatever that size is.
  static engine::GameObject& FullScreen(const std::string& name, engine::Transform& parent) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    return go;
  }

  void Note(const std::string& what) { journal.push_back({what, engine::Time::frameCount(), engine::Time::time()}); }

  // Clicks the middle of the screen and says whether the button behind the overlay got it.
  bool ClickReachesButton() {
    // Compared with the count before the press, so clicks that got through earlier in the same
    // test do not matter.
    const int before = clicks;
    // Press and release fall in neighbouring frames, and two steps play them out. Each call
    // therefore moves game time on by two frames, which counts towards a running fade.
    script->Press({540, 960}).NextFrame().Release();
    Step(2);
    return clicks > before;
  }

  struct Entry {
    std::string what;
    long long frame;
    double time;
  };
  // Returns the first entry with this label, or null while there is none. The pointer leads into
  // the vector, and a later Note may move its storage, so read what is needed before stepping on.
  const Entry* Seen(const std::string& what) const {
    for (const Entry& e : journal) {
      if (e.what == what) return &e;
    }
    return nullptr;
  }
  template <class Pred>
  void StepUntil(Pred pred, int maxFrames = 600) {
    // The predicate is tested before each step, so one that already holds costs no frame. Running
    // out of frames is not reported; the caller has to check the outcome itself.
    for (int i = 0; i < maxFrames && !pred(); ++i) Step();
  }

  engine::ScriptedInput* script = nullptr;
  engine::SceneManager* scenes = nullptr;
  engine::Image* blackImage = nullptr;
  engine::CanvasGroup* labelGroup = nullptr;
  engine::Text* labelText = nullptr;
  engine::CanvasGroup* overlay = nullptr;
  FaderBlackScreenAnimation* animation = nullptr;
  SceneFaderContoller* controller = nullptr;
  std::vector<Entry> journal;
  int clicks = 0;
};

TEST_F(FaderTest, CoversAtOnceAndStartsTheLoadOnlyWhenTheCoverEnds) {
  Step();
  EXPECT_FLOAT_EQ(blackImage->color().a, 1.0f) << "covered at once at start-up";
  EXPECT_TRUE(overlay->blocksRaycasts);
  StepUntil([&] { return Seen("start loading") != nullptr; });
  const Entry* show = Seen("show fade");
  const Entry* load = Seen("start loading");
  ASSERT_TRUE(show && load);
  EXPECT_GT(load->frame, show->frame) << "never in the frame of the cover request";
  // The slack of 1e-6 absorbs rounding, as fadeTime is compared with a difference of two summed
  // double times.
  EXPECT_GE(load->time - show->time, animation->fadeTime - 1e-6) << "only after the whole cover animation";
}

TEST_F(FaderTest, InputBehindTheOverlayIsBlockedUntilTheUncoverEnds) {
  StepUntil([&] { return Seen("show fade") != nullptr; });
  EXPECT_FALSE(ClickReachesButton()) << "covering";
  StepUntil([&] { return Seen("loaded") != nullptr; });
  EXPECT_TRUE(overlay->blocksRaycasts) << "loading";
  // Copied out as a number because the click and the waiting below step the world further and may
  // add entries.
  const double loadedAt = Seen("loaded")->time;
  EXPECT_FALSE(ClickReachesButton()) << "uncovering";
  // The overlay letting input through marks the end of the uncover, so the next line demands that
  // the block outlasted the load by a whole fadeTime.
  StepUntil([&] { return !overlay->blocksRaycasts; });
  EXPECT_GE(engine::Time::time() - loadedAt, animation->fadeTime - 1e-6);
  EXPECT_FLOAT_EQ(blackImage->color().a, 0.0f);
  EXPECT_FLOAT_EQ(labelGroup->alpha(), 0.0f);
  EXPECT_TRUE(animation->gameObject().activeSelf()) << "the fader stays, transparent";
  EXPECT_TRUE(ClickReachesButton()) << "open";
}

TEST_F(FaderTest, LoadingDotsStepWithGameTimeWhileTheScreenIsCovered) {
  // Both values are set before the first Step, ahead of the cover they shape. The 3 s fade
  // outlasts the 2.5 s of sampling, so the label is read during the cover throughout.
  animation->dotsSpeed = 2.0f;
  animation->fadeTime = 3.0f;
  Step();  // covered at once; the label is not touched by that
  EXPECT_EQ(labelText->text(), "");
  StepUntil([&] { return Seen("show fade") != nullptr; });
  std::vector<std::string> seen;
  for (int i = 0; i < 150; ++i) {  // 2.5 s of the 3 s fade-in, sampled every 1/4 s
    Step();
    // Samples fall at i = 0, 15, 30 and so on up to 135, which makes ten of them.
    if (i % 15 == 0) seen.push_back(labelText->text());
  }
  // Two dot steps per second, four steps a cycle: the count repeats every 2 s (8 samples).
  ASSERT_EQ(seen.size(), 10u);
  // Ten samples leave two pairs one full cycle apart: 0 with 8 and 1 with 9.
  for (std::size_t i = 0; i + 8 < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i + 8]) << i;
  for (const std::string& text : seen) EXPECT_THAT(text, testing::MatchesRegex("Loading\\.{0,3}"));
  std::set<std::string> distinct(seen.begin(), seen.end());
  EXPECT_EQ(distinct.size(), 4u) << "no, one, two and three dots";
}

TEST_F(FaderTest, WithoutAFaderAnimationNothingIsCoveredAndNoLevelLoads) {
  controller->androidFader = nullptr;
  // The fader already woke in the fixture with its animation set, so Awake is run again by hand to
  // take in the cleared reference before the first Step.
  controller->Awake();  // as if configured so
  Step(120);
  // The cover was asked for, so the missing load below comes from having no animation to finish
  // and not from a game that never got that far.
  ASSERT_NE(Seen("show fade"), nullptr);
  EXPECT_EQ(Seen("start loading"), nullptr);
  EXPECT_FLOAT_EQ(blackImage->color().a, 0.0f);
}

TEST_F(FaderTest, AFaderTemplateCanTakeTheConfiguredFadersPlace) {
  // The template names its components by type, so the types have to be registered before
  // UseFaderTemplate can build them.
  engine::RegisterEngineComponents();
  RegisterGameComponents();
  Write("templates/red_fader.json", R"({"name": "Red", "transform": {"type": "RectTransform"},
    "components": [{"type": "Image", "id": "red", "color": "#FF000000"}, {"type": "CanvasGroup", "id": "label"},
                   {"type": "FaderBlackScreenAnimation", "fadeImage": {"ref": "red"}, "loadingTextCanvas": {"ref": "label"}}]})");
  // Exists and parses but holds no fader animation, so it is refused for another reason than the
  // missing template.
  Write("templates/no_fader.json", R"({"name": "Plain", "transform": {"type": "RectTransform"}})");
  engine::LogCapture log;
  EXPECT_FALSE(controller->UseFaderTemplate("missing"));
  EXPECT_FALSE(controller->UseFaderTemplate("no_fader"));
  EXPECT_TRUE(log.Contains("no_fader", engine::LogLevel::Error)) << log.Text();
  EXPECT_TRUE(animation->gameObject().activeSelf()) << "a failed swap keeps the configured fader";

  ASSERT_TRUE(controller->UseFaderTemplate("red_fader"));
  EXPECT_FALSE(animation->gameObject().activeSelf()) << "the configured fader is switched off";
  Step();  // the controller starts and covers at once, with the template's fader
  auto* red = controller->androidFader.get();
  ASSERT_NE(red, nullptr);
  EXPECT_NE(red, animation);
  EXPECT_FLOAT_EQ(red->gameObject().GetComponent<engine::Image>()->color().a, 1.0f);
  EXPECT_EQ(&red->transform().parent()->gameObject(), &controller->gameObject()) << "placed under the controller";
  StepUntil([&] { return Seen("start loading") != nullptr; });
  EXPECT_NE(Seen("start loading"), nullptr) << "its cover ends and the level loads";
}

}  // namespace
