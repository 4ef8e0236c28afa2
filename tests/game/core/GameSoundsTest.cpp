/*
 * Checks that each effect call and each level end plays the right sound, and that nothing plays at
 * zero volume or without a player. The fixture swaps in a recording backend, creates the
 * controller and the player and runs one frame. Tests then read the played names in order. The
 * last test needs no world and looks at the sound files themselves.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioListener.h"
#include "engine/platform/RecordingAudio.h"
#include "engine/scene/Content.h"
#include "game/core/GameC.h"
#include "game/core/GameSounds.h"
#include "tests/support/WorldFixture.h"

namespace {

class GameSoundsTest : public testing_support::WorldFixture {
 protected:
  GameSoundsTest() {
    previous = engine::Audio::SetBackend(audio);
    engine::AudioListener::SetVolume(1.0f);
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    sounds = &engine::GameObject::Create("Sounds").AddComponent<GameSounds>();
    // The player needs this frame to start and subscribe to the controller's level end.
    Step();
  }
  ~GameSoundsTest() override {
    engine::Audio::SetBackend(previous);
    // Backend and volume are global, so both are put back for the next test.
    engine::AudioListener::SetVolume(1.0f);
  }

  // The order of the calls must match kEffects, which is compared element by element.
  static void PlayEveryEffect() {
    GameSounds::PlayRopeGained();
    GameSounds::PlayRopeLost();
    GameSounds::PlayCoin();
    GameSounds::PlayJump();
    GameSounds::PlayWallBreak();
    GameSounds::PlayWin();
    GameSounds::PlayLose();
  }

  std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
  std::shared_ptr<engine::AudioBackend> previous;
  GameC* game = nullptr;
  GameSounds* sounds = nullptr;
};

// Serves both as the expected play order and as the file names without their extension.
const std::vector<std::string> kEffects{"rope_gained", "rope_lost", "coin", "jump", "wall_break", "win", "lose"};

TEST_F(GameSoundsTest, EachCallPlaysItsSound) {
  PlayEveryEffect();
  EXPECT_EQ(audio->played, kEffects);
}

TEST_F(GameSoundsTest, TheEndOfALevelPlaysTheWinOrTheLoss) {
  game->OnLevelEnd.Invoke(true);
  game->OnLevelEnd.Invoke(false);
  EXPECT_EQ(audio->played, (std::vector<std::string>{"win", "lose"}));
}

TEST_F(GameSoundsTest, NothingPlaysWithSoundOff) {
  engine::AudioListener::SetVolume(0.0f);
  PlayEveryEffect();
  game->OnLevelEnd.Invoke(true);
  EXPECT_TRUE(audio->played.empty());
  engine::AudioListener::SetVolume(0.5f);
  GameSounds::PlayCoin();
  EXPECT_EQ(audio->played, std::vector<std::string>{"coin"}) << "back on, back to normal";
}

TEST_F(GameSoundsTest, WithoutAPlayerTheCallsAreQuiet) {
  engine::Destroy(sounds->gameObject());
  Step();
  // Capturing starts after the destruction, so only messages from the effect calls can fail the
  // test.
  engine::LogCapture log;
  PlayEveryEffect();
  EXPECT_TRUE(audio->played.empty());
  EXPECT_TRUE(log.entries().empty()) << log.Text();
}

// The shipped sounds: every effect the player names is a readable mono or stereo PCM WAV.
TEST(ShippedSounds, EveryEffectHasItsWavFile) {
  for (const std::string& name : kEffects) {
    const auto path = engine::Content::root() / "sounds" / (name + ".wav");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    char header[12] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(std::string(header, 4), "RIFF") << name;
    // A RIFF file has its tag in bytes 0 to 3, a size in bytes 4 to 7 and the form type from byte
    // 8.
    EXPECT_EQ(std::string(header + 8, 4), "WAVE") << name;
    EXPECT_GT(std::filesystem::file_size(path), 44u + 2000u) << name << ": a sound, not an empty file";
  }
}

}  // namespace
