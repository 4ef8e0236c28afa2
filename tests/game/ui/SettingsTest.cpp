/*
 * Clicks through the compact and the full settings panel and checks the stored switches, the
 * icons, the audio volume, the haptics and the opening and closing looks. A Run is one launch of
 * the game with its own world, and a panel from MakePanel is created in it. The first step lets
 * the panel start and apply the stored state; clicks are then raised straight on the buttons.
 * Volume and haptics are global and outlive a Run, so SetUp and TearDown put them back.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/AudioListener.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/ui/settings/SettingsPanelUI.h"
#include "game/ui/settings/SettingsUI.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using Vellum::UI::BaseSettingsUI;
using Vellum::UI::SettingsPanelUI;
using Vellum::UI::SettingsUI;

// The tests compare sprites by pointer, so all panels must share these four objects; a second
// sprite with the same name would not be equal.
const auto kSoundOn = std::make_shared<engine::Sprite>(engine::Sprite{"sound_on"});
const auto kSoundOff = std::make_shared<engine::Sprite>(engine::Sprite{"sound_off"});
const auto kVibrationOn = std::make_shared<engine::Sprite>(engine::Sprite{"vibration_on"});
const auto kVibrationOff = std::make_shared<engine::Sprite>(engine::Sprite{"vibration_off"});

engine::Button& MakeButton(const char* name, engine::Transform& parent) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent);
  // A button gets an image of its own, which the ramp test reads to follow the button's alpha.
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

engine::Image& MakeImage(const char* name, engine::Transform& parent) {
  return engine::GameObject::Create(name, &parent).AddComponent<engine::Image>();
}

// A settings panel of either style in a world with a saved state kept in a prefs file, so a
// second world on the same file is the game started again.
class SettingsFixture : public ::testing::Test {
 protected:
  // One launch of the game. Its world ends with it, and what the next Run on the same path finds
  // is what was saved to the file.
  struct Run {
    explicit Run(const std::filesystem::path& prefs) {
      world.AddSystem<engine::TaskScheduler>(world);
      world.AddSystem<engine::TweenSystem>();
      world.AddSystem<engine::PrefsStore>(prefs);
      engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    }
    void Step(int frames = 1) {
      // Frames are 1/60 s long here, so 6 of them make 0.1 s and 40 make about 0.67 s.
      for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
    engine::World world;
  };

  void SetUp() override {
    // The backend belongs to the whole process, so the one in use is kept and handed back in
    // TearDown.
    previousHaptics_ = engine::Haptics::SetBackend(haptics_);
    engine::Haptics::SetEnabled(true);
    engine::AudioListener::SetVolume(1.0f);
  }
  void TearDown() override {
    engine::Haptics::SetBackend(previousHaptics_);
    engine::Haptics::SetEnabled(true);
    engine::AudioListener::SetVolume(1.0f);
  }

  // Wires up the parts both styles share and adds the holder and its buttons for the full panel.
  // Objects are created without naming a world, so a Run has to exist first.
  template <class Panel>
  Panel& MakePanel() {
    engine::GameObject& root = engine::GameObject::Create("Settings");
    Panel& panel = root.AddComponent<Panel>();
    panel.settingsButton = &MakeButton("Gear", root.transform());
    panel.soundButton = &MakeButton("SoundButton", root.transform());
    panel.vibrationButton = &MakeButton("VibrationButton", root.transform());
    panel.sound = &MakeImage("SoundIcon", root.transform());
    panel.vibration = &MakeImage("VibrationIcon", root.transform());
    panel.background = &MakeImage("Background", root.transform());
    panel.soundOn = kSoundOn;
    panel.soundOff = kSoundOff;
    panel.vibrationOn = kVibrationOn;
    panel.vibrationOff = kVibrationOff;
    if constexpr (std::is_same_v<Panel, SettingsPanelUI>) {
      engine::GameObject& holder = engine::GameObject::Create("Holder", &root.transform());
      panel.settingsHolder = &holder.AddComponent<engine::CanvasGroup>();
      panel.closeSettingsButton = &MakeButton("Close", holder.transform());
      panel.privacyPolicyButton = &MakeButton("Privacy", holder.transform());
      // Holder and background start switched off, the closed look of the full panel, so opening
      // has to switch them on.
      holder.SetActive(false);
      panel.background->gameObject().SetActive(false);
    }
    return panel;
  }

  // Raises the button's event directly, without any pointer input.
  static void Click(engine::Button* button) { button->onClick.Invoke(); }
  // Counts what was played since the fixture was made, so tests compare it with an earlier count.
  std::size_t Haptics() const { return haptics_->played.size(); }

  platform_tests::TempFolder folder;
  // Has to stay below folder: members are initialised in the order of their declaration, and this
  // one uses the folder's path.
  std::filesystem::path prefs = folder.path() / "prefs.json";

 private:
  // Kept under its own type so that the played list can be read, while the engine uses the same
  // object as its backend.
  std::shared_ptr<engine::RecordingHaptics> haptics_ = std::make_shared<engine::RecordingHaptics>();
  std::shared_ptr<engine::HapticsBackend> previousHaptics_;
};

TEST_F(SettingsFixture, SwitchesAreStoredAppliedAtOnceAndSurviveARelaunch) {
  {
    // The inner block ends this Run before the second one opens the same file.
    Run run(prefs);
    SettingsPanelUI& panel = MakePanel<SettingsPanelUI>();
    run.Step();
    EXPECT_EQ(panel.sound->sprite, kSoundOn);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);

    struct Case {
      const char* what;
      engine::Button* button;
      bool sound, vibration;
      float volume;
    };
    // The rows build on each other, each adding one click. Sound goes off, on and off again, and
    // vibration goes off in the second row and stays off. Both end up off, unlike at the first
    // start, so the relaunch can tell stored values from defaults.
    const Case cases[] = {
        {"sound off", panel.soundButton.get(), false, true, 0.0f},
        {"vibration off", panel.vibrationButton.get(), false, false, 0.0f},
        {"sound on", panel.soundButton.get(), true, false, 1.0f},
        {"sound off again", panel.soundButton.get(), false, false, 0.0f},
    };
    for (const Case& c : cases) {
      Click(c.button);
      SCOPED_TRACE(c.what);
      EXPECT_EQ(SLS::Data()->Settings.SoundEnabled.Value(), c.sound);
      EXPECT_EQ(SLS::Data()->Settings.VibrationEnabled.Value(), c.vibration);
      EXPECT_EQ(panel.sound->sprite, c.sound ? kSoundOn : kSoundOff);
      EXPECT_EQ(panel.vibration->sprite, c.vibration ? kVibrationOn : kVibrationOff);
      EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
      EXPECT_EQ(engine::Haptics::enabled(), c.vibration);
    }
    // The game state is saved first, so that it is in the prefs when those are saved in turn.
    SLS::Save();
    engine::Prefs::Save();
  }
  // Both globals are switched back on, so that finding them off below proves the new panel applied
  // the stored switches.
  engine::AudioListener::SetVolume(1.0f);
  engine::Haptics::SetEnabled(true);

  Run relaunched(prefs);
  // The other panel style this time: the stored switches don't belong to one kind of panel.
  SettingsUI& panel = MakePanel<SettingsUI>();
  relaunched.Step();
  EXPECT_FALSE(SLS::Data()->Settings.SoundEnabled.Value());
  EXPECT_EQ(panel.sound->sprite, kSoundOff);
  EXPECT_EQ(panel.vibration->sprite, kVibrationOff);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f) << "the stored switch is applied at start";
  EXPECT_FALSE(engine::Haptics::enabled());
}

TEST_F(SettingsFixture, OnlySwitchingVibrationOnIsConfirmedByAHaptic) {
  Run run(prefs);
  SettingsUI& panel = MakePanel<SettingsUI>();
  run.Step();
  const std::size_t before = Haptics();
  // Vibration starts on, so the first click turns it off and the second turns it on again.
  Click(panel.vibrationButton.get());
  EXPECT_EQ(Haptics(), before) << "switched off first, so the confirmation is silent";
  Click(panel.vibrationButton.get());
  EXPECT_EQ(Haptics(), before + 1);
}

TEST_F(SettingsFixture, CompactPanelRampsItsAlphasAndLeavesHiddenSwitchesAlone) {
  Run run(prefs);
  SettingsUI& panel = MakePanel<SettingsUI>();
  // Vibration is left out of the panel while its button object stays active, so the test can see
  // that opening and closing never switch that object.
  panel.showVibrationButton = false;
  panel.soundButton->gameObject().SetActive(false);
  run.Step();

  Click(panel.settingsButton.get());
  EXPECT_TRUE(panel.IsOpened());
  EXPECT_TRUE(panel.soundButton->gameObject().activeSelf());
  run.Step(6);  // 0.1 s of the 0.2 s ramp
  EXPECT_NEAR(panel.background->alpha(), 0.5f, 0.1f);
  EXPECT_NEAR(panel.vibrationButton->GetComponent<engine::Image>()->alpha(), 0.5f, 0.1f)
      << "a switch that is not part of the panel still follows the ramp";
  // With the 6 frames before, this makes 16, about 0.27 s, which is past the 0.2 s ramp.
  run.Step(10);
  EXPECT_FLOAT_EQ(panel.background->alpha(), 1.0f);

  Click(panel.settingsButton.get());
  // Three frames are 0.05 s, a quarter of the closing ramp, so alpha is still near 0.75. A value
  // under 0.2 after the next click therefore shows a ramp begun afresh at 0, not one carried on.
  run.Step(3);
  Click(panel.settingsButton.get());  // toggled again during the closing ramp
  EXPECT_TRUE(panel.IsOpened());
  EXPECT_LT(panel.background->alpha(), 0.2f) << "the new ramp starts from its beginning";
  run.Step(20);
  EXPECT_FLOAT_EQ(panel.sound->alpha(), 1.0f);

  Click(panel.settingsButton.get());
  run.Step(20);
  EXPECT_FALSE(panel.IsOpened());
  EXPECT_FLOAT_EQ(panel.background->alpha(), 0.0f);
  EXPECT_FALSE(panel.soundButton->gameObject().activeSelf());
  EXPECT_TRUE(panel.vibrationButton->gameObject().activeSelf()) << "never switched: not part of the panel";
}

TEST_F(SettingsFixture, FullPanelPopsInAndClosesFromItsOpenLookEvenMidTween) {
  Run run(prefs);
  SettingsPanelUI& panel = MakePanel<SettingsPanelUI>();
  // Duration and alpha are set here so that the waits and the expected values don't rest on the
  // panel's defaults.
  panel.fadeDuration = 0.5f;
  panel.maxBackgroundFadeAlpha = 0.75f;
  run.Step();

  Click(panel.settingsButton.get());
  EXPECT_TRUE(panel.IsOpened());
  EXPECT_TRUE(panel.settingsHolder->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.settingsHolder->transform().localScale().x, 0.5f);
  // About 0.67 s, which outlasts the 0.5 s fade.
  run.Step(40);
  EXPECT_FLOAT_EQ(panel.settingsHolder->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(panel.background->alpha(), 0.75f);

  Click(panel.closeSettingsButton.get());
  // Opened again in the same frame as the close, then left to run for 3 frames, or 0.05 s, so the
  // tweens are far from their ends.
  Click(panel.settingsButton.get());
  run.Step(3);
  Click(panel.closeSettingsButton.get());  // closing while the open tweens still run
  EXPECT_FALSE(panel.IsOpened());
  // Closing first jumps to the full open values, alpha 1 for the holder and 0.75 for the
  // background, and fades from there whatever the open tweens had reached.
  EXPECT_FLOAT_EQ(panel.settingsHolder->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel.background->alpha(), 0.75f);
  run.Step(40);
  EXPECT_FALSE(panel.settingsHolder->gameObject().activeSelf());
  EXPECT_FALSE(panel.background->gameObject().activeSelf());
}

TEST_F(SettingsFixture, FullPanelOpenedAgainDuringTheCloseFadeStaysOpen) {
  Run run(prefs);
  SettingsPanelUI& panel = MakePanel<SettingsPanelUI>();
  run.Step();
  Click(panel.settingsButton.get());
  run.Step(40);
  Click(panel.closeSettingsButton.get());
  // About 0.17 s into the close fade.
  run.Step(10);
  Click(panel.settingsButton.get());
  // A full second, so the end of the old close would have come by now. It must not switch off the
  // holder or the background of the panel opened since.
  run.Step(60);
  EXPECT_TRUE(panel.IsOpened());
  EXPECT_TRUE(panel.settingsHolder->gameObject().activeSelf());
  EXPECT_TRUE(panel.background->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.background->alpha(), panel.maxBackgroundFadeAlpha);
}

TEST_F(SettingsFixture, FullPanelShowsOnlyTheButtonsItIsConfiguredWith) {
  Run run(prefs);
  SettingsPanelUI& panel = MakePanel<SettingsPanelUI>();
  panel.showVibrationButton = false;
  panel.showPrivacyPolicyButton = false;
  // No step is run in this test, so the buttons have to follow the settings from validation alone.
  panel.OnValidate();
  EXPECT_TRUE(panel.soundButton->gameObject().activeSelf());
  EXPECT_FALSE(panel.vibrationButton->gameObject().activeSelf());
  EXPECT_FALSE(panel.privacyPolicyButton->gameObject().activeSelf());
}

}  // namespace
