// The platform pieces the window loop is made of: frame pacing, the screen, audio, images.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioListener.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bitmap.h"

namespace {

// Exercises the platform classes without a window or real sound hardware: the frame pacer gets
// invented times, the mixer writes into plain arrays, and the device tests choose SDL drivers
// through the environment. The listener's volume and SDL_AUDIODRIVER are shared by the whole
// process, so AudioTest resets the volume after each test and the silent-device test puts the
// variable back before it opens the dummy driver. Sound and image files go to the temporary
// directory and are removed once loaded.
TEST(FramePacerTest, FramesStartOnAFixedGridAndAStallMovesIt) {
  engine::FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.BeginFrame(10.0), 0.0) << "the first frame has no predecessor";
  // A short frame waits for the rest of its 1/50 s.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.005, 50), 0.015, 1e-9);
  // Woken 1 ms late: the next start stays on the grid (10.04), not 1/50 s after the late start.
  EXPECT_NEAR(pacer.BeginFrame(10.021), 0.021, 1e-9);
  // 10.04 - 10.03 = 0.010. Counting from the late start at 10.021 would give 0.011, and such
  // delays would add up from frame to frame.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.030, 50), 0.010, 1e-9);
  // A frame that overran by far starts the next one at once, and the grid restarts there.
  pacer.BeginFrame(10.040);
  // The next start was due at 10.06, long past, so there is nothing to wait for.
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.200, 50), 0.0);
  pacer.BeginFrame(10.200);
  // The new grid starts at 10.2, which makes 10.22 the next start and leaves 0.015 s.
  EXPECT_NEAR(pacer.WaitBeforeNextFrame(10.205, 50), 0.015, 1e-9);
  // No target: as fast as possible.
  pacer.BeginFrame(10.220);
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.221, -1), 0.0);
  EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(10.221, 0), 0.0);
}

TEST(ScreenTest, WithoutAWindowResolutionRequestsApplyAtOnceAndBadOnesAreRefused) {
  engine::Screen::SetResolution(1080, 2340, true);
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 2340);
  engine::LogCapture log;
  // A width of 0 is refused with an error, and the size set before stays in force.
  engine::Screen::SetResolution(0, 500, false);
  EXPECT_TRUE(log.Contains("not possible", engine::LogLevel::Error));
  EXPECT_EQ(engine::Screen::width(), 1080);
}

// Samples are interleaved, so with two channels each pair is one frame. The name is what the
// refusal test later finds in the log.
std::shared_ptr<engine::AudioClip> Clip(std::vector<float> samples, int channels = 2) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "beep";
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  // The volume is static and would outlive the test; one that ends with the sound off would
  // silence the next.
  void TearDown() override { engine::AudioListener::SetVolume(1.0f); }
};

TEST_F(AudioTest, TheGlobalVolumeScalesEverythingMixed) {
  engine::AudioMixer mixer(2, 48000);
  mixer.Play(Clip({0.5f, -0.5f, 0.25f, 0.25f}));
  mixer.Play(Clip({0.25f, 0.25f}), 0.5f);
  // Set after both Play() calls and still effective, so the global volume is applied while mixing
  // and not when a clip starts.
  engine::AudioListener::SetVolume(0.5f);
  float out[6];
  mixer.Mix(out, 3);
  // Each clip is scaled by its own volume first, then the sum by the global one: (0.5 + 0.125) *
  // 0.5 = 0.3125.
  EXPECT_FLOAT_EQ(out[0], (0.5f + 0.25f * 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(out[1], (-0.5f + 0.25f * 0.5f) * 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.25f * 0.5f) << "the short clip has ended";
  EXPECT_FLOAT_EQ(out[4], 0.0f) << "silence after both";
  // Three frames outlast both clips, which are two frames and one frame long, and finished clips
  // no longer count as playing.
  EXPECT_EQ(mixer.playingCount(), 0u);

  engine::AudioListener::SetVolume(0.0f);
  mixer.Play(Clip({1.0f, 1.0f}));
  mixer.Mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "sound off";
}

TEST_F(AudioTest, VolumeIsClampedAndNotANumberIsRefused) {
  engine::AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  engine::AudioListener::SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  engine::LogCapture log;
  // Every ordered comparison with a NaN is false, so clamping alone does not reliably catch it.
  // The refused value leaves the volume at the 0 set before.
  engine::AudioListener::SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(log.Contains("must be a number", engine::LogLevel::Error));
}

TEST_F(AudioTest, ClipsInAnotherFormatAreRefused) {
  engine::AudioMixer mixer(2, 48000);
  engine::LogCapture log;
  // One channel against the mixer's two: the clip is not converted but dropped, with an error that
  // names it.
  mixer.Play(Clip({0.5f, 0.5f}, 1));
  EXPECT_EQ(mixer.playingCount(), 0u);
  EXPECT_TRUE(log.Contains("beep", engine::LogLevel::Error));
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameRunsSilent) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because a later setenv() may invalidate the pointer that getenv() returned.
  const std::string kept = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    engine::LogCapture log;
    std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open();
    // Failure to open the sound is no null pointer: callers get a closed device and can go on
    // calling Play().
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isOpen());
    device->Play(Clip({0.5f, 0.5f}));  // harmless
    EXPECT_TRUE(log.Contains("running silent", engine::LogLevel::Info));
  }
  // A variable that was not set has to be removed again, since an empty value is not the same as
  // none.
  if (previous) {
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  // The dummy driver (set for the tests) is a device that plays into nothing.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open();
  EXPECT_TRUE(device->isOpen());
  EXPECT_EQ(device->channels(), 2);
  engine::LogCapture log;
  EXPECT_EQ(device->LoadWav("/no/such/file.wav"), nullptr);
  EXPECT_TRUE(log.Contains("Cannot read the sound", engine::LogLevel::Error));
}

// A mono 16-bit WAV file at 24 kHz: half a second of a constant half-scale sample.
std::string WriteWav() {
  const std::string path = (std::filesystem::temp_directory_path() / "strand_sound_test.wav").string();
  constexpr std::uint32_t kRate = 24000;
  constexpr std::uint32_t kFrames = kRate / 2;
  std::vector<std::uint8_t> bytes;
  auto u32 = [&](std::uint32_t v) {
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order is.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus 2 bytes per frame.
  u32(36 + kFrames * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, then bytes per frame, then bits per sample; with one channel of 16 bits a
  // frame takes 2 bytes.
  u32(kRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(kFrames * 2);
  // 16384 of 32768 is 0.5, the value expected after conversion to float.
  for (std::uint32_t i = 0; i < kFrames; ++i) u16(16384);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

TEST_F(AudioTest, WavFilesAreConvertedToTheDevicesFormat) {
  // The final 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open();
  const std::string path = WriteWav();
  std::shared_ptr<engine::AudioClip> clip = device->LoadWav(path);
  // Removed before the assertions, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, device->channels());
  EXPECT_EQ(clip->sampleRate, device->sampleRate());
  // Half a second at the device's rate, give or take the resampler's edges.
  EXPECT_NEAR(clip->frameCount(), device->sampleRate() / 2, device->sampleRate() / 100);
  // The middle of the clip lies away from the resampler's edges. This sample and the next belong
  // to different channels, as the samples are interleaved.
  EXPECT_NEAR(clip->samples[clip->samples.size() / 2], 0.5f, 0.01f) << "both channels carry the mono signal";
  EXPECT_NEAR(clip->samples[clip->samples.size() / 2 + 1], 0.5f, 0.01f);
}

TEST(BitmapTest, PixelsUseScreenCoordinatesAndSurviveAPngRoundTrip) {
  engine::Bitmap image;
  image.width = 3;
  image.height = 2;
  image.pixels.assign(3 * 2 * 4, 0);
  auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Row 0 is the bottom of the picture, and each pixel takes four bytes.
    std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * 3 + x) * 4)];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  };
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) set(x, y, 0, 0, 0);
  }
  set(0, 0, 255, 0, 0);  // bottom left
  set(2, 1, 0, 0, 255);  // top right
  EXPECT_EQ(image.Pixel(0, 0), engine::Color(1, 0, 0, 1));
  // (99, 99) becomes (2, 1), the blue pixel at the top right.
  EXPECT_EQ(image.Pixel(99, 99), engine::Color(0, 0, 1, 1)) << "clamped into the image";
  // The upper bounds are exclusive, so this covers the bottom row alone: one red pixel in three.
  EXPECT_FLOAT_EQ(image.Average(0, 0, 3, 1).r, 1.0f / 3.0f);

  const std::string path = (std::filesystem::temp_directory_path() / "strand_image_test.png").string();
  ASSERT_TRUE(image.SavePng(path));
  std::optional<engine::Bitmap> loaded = engine::Bitmap::Load(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded.has_value());
  // Saving and loading must agree on the order of rows and channels for the bytes to match.
  EXPECT_EQ(loaded->pixels, image.pixels) << "the bottom row stays the bottom row";

  engine::LogCapture log;
  EXPECT_FALSE(engine::Bitmap::Load("/no/such/image.png").has_value());
  EXPECT_FALSE(engine::Bitmap{}.SavePng(path));
  // One error from the missing file and one from saving an empty image.
  EXPECT_EQ(log.Count("Cannot"), 2);
}

}  // namespace
