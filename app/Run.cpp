#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/Autoplay.h"
#include "app/ContentWatch.h"
#include "app/FrameLoop.h"
#include "app/FrameStats.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/StartupTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/InputService.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/scene/Content.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/core/GameC.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) { gStopRequested = 1; }

// How long a stop asked for by a signal waits for the save: the system may kill the process
// soon after asking, and a huge save would keep it from stopping at all.
constexpr std::chrono::milliseconds kStopSaveBudget{500};

constexpr const char* kOrganisation = "Vellum";
constexpr const char* kApplication = "StrandRush";
// Frames left out of --stats after the first level has loaded (from the start without a game):
// loading, the first starts and the fader's uncovering are not what a running frame costs.
constexpr long long kStatsWarmupFrames = 60;

engine::PrefsStore& AddPrefs(engine::World& world, const std::optional<std::filesystem::path>& dataFolder) {
  if (!dataFolder) {
    engine::Log::Error("Preferences are kept in memory only for this run");
    return world.AddSystem<engine::PrefsStore>();
  }
  return world.AddSystem<engine::PrefsStore>(*dataFolder / "prefs.json");
}

void AddAnalytics(engine::World& world, const std::optional<std::filesystem::path>& dataFolder) {
  using namespace Vellum::Analytics;
  AnalyticsSettings settings;
  if (const auto path = engine::Content::PathOf("settings/analytics.json")) settings = AnalyticsSettings::Load(*path);
  auto journal =
      std::make_shared<AnalyticsJournal>(dataFolder ? *dataFolder / "analytics.jsonl" : std::filesystem::path());
  world.AddSystem<AnalyticsServices>(AnalyticsBackendSet::Journal(journal), std::move(settings),
                                     engine::DeviceUniqueIdentifier(kApplication));
}

// The preferences file as this run finds it, for a recording to start from.
std::optional<std::string> StartState(const std::optional<std::filesystem::path>& dataFolder) {
  if (!dataFolder) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path prefs = *dataFolder / "prefs.json";
  return std::filesystem::exists(prefs, ec) ? engine::ReadWholeFile(prefs) : std::nullopt;
}

}  // namespace

int Run(const Options& commandLine, const std::function<void(engine::World&)>& prepare) {
  gStopRequested = 0;  // a stop asked of an earlier run in this process is not this one's
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  Options options = commandLine;
  std::unique_ptr<RunReplayer> replayer;
  if (!options.replay.empty()) {
    replayer = RunReplayer::Load(options.replay);
    if (!replayer) return 2;
    replayer->ApplyTo(options);
  }
  engine::World world;
  engine::Random::InitState(options.seed);
  RegisterComponents();
  // A shipped build finds its content beside the executable; a development build uses the tree's.
  if (!options.contentDir.empty()) {
    engine::Content::SetRoot(options.contentDir);
  } else if (const std::filesystem::path content = engine::FindContentFolder(); !content.empty()) {
    engine::Content::SetRoot(content);
  }

  const std::optional<std::filesystem::path> dataFolder =
      engine::ResolveDataFolder(options.dataDir, kOrganisation, kApplication);
  std::unique_ptr<RunRecorder> recorder;
  if (!options.record.empty()) {
    recorder = std::make_unique<RunRecorder>(options.record, options, StartState(dataFolder));
  }
  if (replayer) replayer->PrepareDataFolder(dataFolder);
  StartupTiming::Get().Mark("set-up");
  engine::InputService& input = AddGameSystems(world);
  world.AddSystem<engine::DebugConsole>(world);
  engine::PrefsStore& prefs = AddPrefs(world, dataFolder);
  AddAnalytics(world, dataFolder);
  if (!options.headless) {
    if (auto haptics = engine::SdlHaptics::Open()) engine::Haptics::SetBackend(std::move(haptics));
  }
  std::unique_ptr<FrameLoop> loop = MakeFrameLoop(world, options);
  if (!loop) return 1;
  if (recorder && !recorder->Start(input, *loop)) return 1;
  if (replayer) replayer->Attach(input, *loop);
  if (options.autoplay) StartAutoplay(world);
  if (prepare) prepare(world);
  LoadMainScene(world, options);
  StartupTiming::Get().Mark("main scene");
  if (options.watch) {
    world.AddSystem<ContentWatch>([] {
      if (GameC* game = GameC::Instance()) game->LoadLevel();
    });
  }

  std::optional<FrameStats> stats;
  if (options.stats) {
    world.SetTimingStages(true);
    stats.emplace(kStatsWarmupFrames, options.frames);
    // The warm-up counts from the first level's load: the frames before are the start-up's.
    if (GameC* game = GameC::Instance()) {
      auto warmedOnce = std::make_shared<bool>(false);
      game->OnLevelLoaded.Subscribe([&stats, warmedOnce](int) {
        if (*warmedOnce) return;
        *warmedOnce = true;
        stats->RestartWarmup();
      });
    }
  }
  bool levelEnded = false;
  if (options.oneLevel) {
    if (GameC* game = GameC::Instance()) game->OnLevelEnd.Subscribe([&levelEnded](bool) { levelEnded = true; });
  }
  for (long long frame = 0; !gStopRequested && !levelEnded && (options.frames < 0 || frame < options.frames); ++frame) {
    if (replayer && replayer->finished()) break;
    if (!loop->RunFrame(frame + 1 == options.frames)) break;
    if (stats) stats->Note(world.lastFrameTimes());
    if (recorder) recorder->AfterFrame(world);
    if (replayer) replayer->AfterFrame(world);
  }
  if (stats) {
    if (stats->framesKept() == 0) {
      engine::Log::Warning("--stats: every frame was a warm-up frame; run more than " +
                           std::to_string(kStatsWarmupFrames) + " frames");
    }
    std::fputs(stats->Report(PeakRssMb()).c_str(), stdout);
    std::fflush(stdout);
  }
  const bool finished = loop->Finish();
  const bool saved = gStopRequested ? prefs.FlushWithin(kStopSaveBudget) : prefs.Flush();
  if (!saved) {
    engine::Log::Error("Progress could not be saved to " + prefs.file().string() + "; this run's changes are lost");
  }
  int exitCode = finished && saved ? 0 : 1;
  if (recorder && !recorder->Finish()) exitCode = 1;
  if (replayer && !replayer->Finish()) exitCode = 3;
  return exitCode;
}

}  // namespace app
