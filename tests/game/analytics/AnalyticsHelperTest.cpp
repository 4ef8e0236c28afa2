/*
 * Runs the static analytics helpers against backends that write their calls to a journal file,
 * then reads back that file, the captured log and the saved counters. The fixture adds the
 * preference store and the services to the world first, because the helpers take no arguments and
 * find both there. Further tests cover a social network that fails to start, the loading of
 * settings and the shortening of secret values. A theme throughout is that secrets reach neither
 * the journal nor the log in full.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PrefsStore.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/analytics/AttributionAgent.h"
#include "game/analytics/PlaytimeAnalytics.h"
#include "game/analytics/Redact.h"
#include "game/analytics/SocialNetworkHelper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace Vellum::Analytics;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Settings with a key of this form, 40 letters, a dash and 45 letters, load without a log entry.
// The repeated letters also make its redacted form easy to tell.
const std::string kSdkKey = std::string(40, 'K') + "-" + std::string(45, 'k');
const std::string kAndroidToken = "abcdefgh1234";
const std::string kDeviceId = "f00dfeedcafe0123456789abcdef0123456789abcdef0123456789abcdef0123";

class AnalyticsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The store sits in the test's own folder, so counters begin fresh and can be read back from
    // disk.
    world.AddSystem<engine::PrefsStore>(folder.path() / "prefs.json");
    AnalyticsSettings settings{kSdkKey, kAndroidToken, "zyxwvuts9876"};
    services = &world.AddSystem<AnalyticsServices>(
        AnalyticsBackendSet::Journal(std::make_shared<AnalyticsJournal>(journalFile)), settings, kDeviceId);
  }

  // The journal holds one JSON object on each line. A file not yet written gives an empty list,
  // and a malformed line throws from parse and fails the test.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(journalFile);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Reduces the journal to "service.call" names, so order can be checked apart from the arguments.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& line : Lines())
      calls.push_back(line["service"].get<std::string>() + "." + line["call"].get<std::string>());
    return calls;
  }
  static std::vector<std::string> AnalyticsLogLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.entries()) {
      // With a start position of 0, rfind can match only at the beginning, which makes this a
      // prefix test.
      if (e.message.rfind("Analytics - ", 0) == 0) out.push_back(e.message);
    }
    return out;
  }

  // Must stay declared before the journal path, whose initializer uses it.
  platform_tests::TempFolder folder;
  std::filesystem::path journalFile = folder.path() / "analytics.jsonl";
  // Owned by the world; the pointer is only borrowed.
  AnalyticsServices* services = nullptr;
};

TEST_F(AnalyticsTest, InitStartsTheServicesInOrderWithSecretsRedacted) {
  // Capturing must begin before Init, or the lines written during start would be missed.
  engine::LogCapture log;
  AnalyticsHelper::Init();
  EXPECT_THAT(Calls(), ElementsAre("GameAnalytics.Initialize", "SocialNetwork.Init", "SocialNetwork.ActivateApp",
                                   "AdMediation.SetSdkKey", "AdMediation.SetUserId", "AdMediation.SetVerboseLogging",
                                   "AdMediation.Initialize", "Attribution.Start", "Publisher.GameStarted"));
  EXPECT_NE(engine::FindObjectOfType<PlaytimeAnalytics>(), nullptr) << "a fresh install tracks its playtime";
  EXPECT_EQ(log.entries().back().message, "Analytics - Init");
  ASSERT_NE(engine::FindObjectOfType<AttributionAgent>(), nullptr);

  const std::vector<nlohmann::json> lines = Lines();
  // The indices follow the call order checked above: 3 sets the key, 4 the user id and 7 starts
  // attribution. A new call placed earlier in that order shifts them.
  EXPECT_EQ(lines[3]["sdkKey"], Redact(kSdkKey));
  EXPECT_EQ(lines[4]["userId"], Redact(kDeviceId));
  EXPECT_EQ(lines[7]["appToken"], Redact(kAndroidToken));
  EXPECT_EQ(lines[7]["environment"], "production");
  EXPECT_EQ(lines[7]["logLevel"], "info");
  EXPECT_EQ(lines[7]["sendInBackground"], true);
  EXPECT_EQ(lines[7]["allowSuppressLogLevel"], true);
  EXPECT_TRUE(log.Contains(Redact(kSdkKey))) << "verbose ad mediation logs, redacted";

  const std::string file = engine::ReadWholeFile(journalFile).value();
  // Searching for the first eight characters also catches a value that was cut but still shows too
  // much. The redacted forms show at most four, so they pass.
  for (const std::string& secret : {kSdkKey, kAndroidToken, kDeviceId}) {
    EXPECT_THAT(file, Not(HasSubstr(secret.substr(0, 8))));
    EXPECT_THAT(log.Text(), Not(HasSubstr(secret.substr(0, 8))));
  }
}

// One row of the table: the calls to make, the exact analytics lines they must log, and the level
// and attempt that remain.
struct SequenceCase {
  const char* name;
  // Plain function pointers suffice because the helper's methods are static and take no arguments.
  std::vector<void (*)()> calls;
  std::vector<std::string> logged;
  int level;
  int attempt;
};

class AnalyticsSequenceTest : public AnalyticsTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AnalyticsSequenceTest, CountersAndReports) {
  const SequenceCase& c = GetParam();
  engine::LogCapture log;
  for (auto call : c.calls) call();
  // Only lines with the analytics prefix are compared, so messages from other systems do not
  // disturb the result.
  EXPECT_EQ(AnalyticsLogLines(log), c.logged);
  EXPECT_EQ(AnalyticsHelper::GetCurrentLevelIndex(), c.level);
  EXPECT_EQ(AnalyticsHelper::GetCurrentLevelAttempt(), c.attempt);
  // The counters are saved as they change, not at the end of the frame.
  engine::PrefsStore::Of(engine::World::current()).WaitForWrites();
  // A second store opened on the same file sees only what was written. The defaults 1 and 0 are
  // the values of a fresh install, so a sequence that changes nothing passes even if nothing was
  // saved.
  const engine::PrefsStore onDisk(folder.path() / "prefs.json");
  EXPECT_EQ(onDisk.GetInt(AnalyticsHelper::LevelKey, 1), c.level);
  EXPECT_EQ(onDisk.GetInt(AnalyticsHelper::AttemptKey, 0), c.attempt);
}

constexpr auto Start = &AnalyticsHelper::StartLevel;
constexpr auto Complete = &AnalyticsHelper::CompleteLevel;
constexpr auto Fail = &AnalyticsHelper::FailLevel;
constexpr auto Restart = &AnalyticsHelper::RestartLevel;

// Starting raises the attempt and completing raises the level and sets the attempt to 0, while
// failing and restarting leave both as they are. In the case with a win, three failures bring the
// attempt to 3, the fourth start wins at 4, and the last start gives level 2, attempt 1.
// Completing or failing without a running level is ignored, so a double completion moves up one
// level only. A restart is logged even after a failure.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AnalyticsSequenceTest,
    ::testing::Values(SequenceCase{"FirstLaunch", {Start}, {"Analytics - StartLevel:1, attempt: 1"}, 1, 1},
                      SequenceCase{"DoubleCompletion",
                                   {Start, Complete, Complete},
                                   {"Analytics - StartLevel:1, attempt: 1", "Analytics - CompleteLevel:1, attempt: 1"},
                                   2,
                                   0},
                      SequenceCase{"FailureWithoutStart", {Fail, Complete}, {}, 1, 0},
                      SequenceCase{"FailuresThenAWin",
                                   {Start, Fail, Start, Fail, Start, Fail, Start, Complete, Start},
                                   {"Analytics - StartLevel:1, attempt: 1", "Analytics - FailLevel:1, attempt: 1",
                                    "Analytics - StartLevel:1, attempt: 2", "Analytics - FailLevel:1, attempt: 2",
                                    "Analytics - StartLevel:1, attempt: 3", "Analytics - FailLevel:1, attempt: 3",
                                    "Analytics - StartLevel:1, attempt: 4", "Analytics - CompleteLevel:1, attempt: 4",
                                    "Analytics - StartLevel:2, attempt: 1"},
                                   2,
                                   1},
                      SequenceCase{"RestartDuringARun",
                                   {Start, Restart, Start, Fail, Restart},
                                   {"Analytics - StartLevel:1, attempt: 1", "Analytics - Restart:1, attempt: 1",
                                    "Analytics - StartLevel:1, attempt: 2", "Analytics - FailLevel:1, attempt: 2",
                                    "Analytics - Restart:1, attempt: 2"},
                                   1,
                                   2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnalyticsTest, LevelEventsCarryTheAnalyticsLevelAndAttempt) {
  AnalyticsHelper::StartLevel();
  AnalyticsHelper::CompleteLevel();
  const std::vector<nlohmann::json> lines = Lines();
  // Both calls write two lines, the progression event first and the publisher's event second.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[0]["progression01"], "Level_1");
  EXPECT_EQ(lines[1]["call"], "LevelStarted");
  EXPECT_EQ(lines[1]["levelNumber"], 1);
  EXPECT_EQ(lines[1]["attemptNumber"], 1);
  EXPECT_EQ(lines[1]["missionType"], "Level");
  EXPECT_EQ(lines[1]["missionName"], "Level");
  // Indexing a const JSON object requires the key to exist, so the score must be written as an
  // explicit null and not left out.
  EXPECT_TRUE(lines[1]["score"].is_null());
  EXPECT_EQ(lines[2]["status"], "Complete");
  EXPECT_EQ(lines[3]["call"], "LevelCompleted");
  EXPECT_TRUE(lines[3]["reward"].is_null());
  // The name follows the level that comes next, already raised by the completion.
  EXPECT_EQ(AnalyticsHelper::GetCurrentLevelName(), "Level_2");
}

// A social network that never comes up, and hides the game.
class UnavailableSocialNetwork final : public ISocialNetwork {
 public:
  bool IsInitialized() const override { return false; }
  void Init(std::function<void()> done, std::function<void(bool)> hide) override {
    // Kept so the test can play the network's part later and show or hide the game at will.
    hideGame = std::move(hide);
    // Reports back at once, within Init, while IsInitialized still answers false: this is how a
    // failed start looks to the caller.
    done();
  }
  void ActivateApp() override { ++activations; }
  std::function<void(bool)> hideGame;
  int activations = 0;
};

TEST_F(AnalyticsTest, SocialNetworkFailureIsLoggedAndItsScreensPauseTheGame) {
  auto network = std::make_unique<UnavailableSocialNetwork>();
  // Taken before the pointer is moved away. The object itself does not move, so the reference
  // stays valid as long as the world that ends up owning it.
  UnavailableSocialNetwork& sdk = *network;
  AnalyticsBackendSet backends = AnalyticsBackendSet::Journal(std::make_shared<AnalyticsJournal>(""));
  backends.socialNetwork = std::move(network);
  // The helper takes no world as an argument; the checks below hold only if it reaches the backend
  // placed in this second world.
  engine::World own;
  own.AddSystem<AnalyticsServices>(std::move(backends), AnalyticsSettings{}, "");
  engine::LogCapture log;
  SocialNetworkHelper::Initialize();
  EXPECT_TRUE(log.Contains("Failed to initialise the social network SDK", engine::LogLevel::Warning));
  // Activation must wait for a successful start.
  EXPECT_EQ(sdk.activations, 0);
  ASSERT_TRUE(sdk.hideGame);
  // The argument tells whether the game is shown: false stops time, and true brings the scale back
  // to 1.
  sdk.hideGame(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  sdk.hideGame(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(AnalyticsSettingsTest, WrongOrMissingSettingsAreReportedWithoutTheirValues) {
  platform_tests::TempFolder folder;
  const auto file = folder.path() / "analytics.json";
  struct Case {
    std::string text;
    // Text the log must contain, or null when loading must log nothing.
    const char* logged;
    std::string sdkKey;
  };
  const Case cases[] = {
      {R"({"AdMediationSdkKey":")" + kSdkKey +
           R"(","AttributionAndroidToken":"abcdefgh1234","AttributionIosToken":"abcdefgh5678"})",
       nullptr, kSdkKey},
      {R"({"AdMediationSdkKey":"short_secret!","AttributionAndroidToken":"abcdefgh1234","AttributionIosToken":"abcdefgh5678"})",
       "AdMediationSdkKey", "short_secret!"},
      {R"({"AttributionAndroidToken":"ABCDEFGH1234","AttributionIosToken":"abcdefgh5678"})", "AdMediationSdkKey", ""},
      {"not json", "not a JSON object", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. Opening it also empties the previous case's text.
    std::ofstream(file) << c.text;
    engine::LogCapture log;
    const AnalyticsSettings settings = AnalyticsSettings::Load(file);
    // A badly formed key is reported but still returned as written; a missing one comes back
    // empty.
    EXPECT_EQ(settings.AdMediationSdkKey, c.sdkKey);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_TRUE(log.entries().empty()) << log.Text();
    }
    // The log may name the setting but must not quote its value. Both searches run for all cases,
    // including those where the text does not occur in the input.
    EXPECT_THAT(log.Text(), Not(HasSubstr("short_secret")));
    EXPECT_THAT(log.Text(), Not(HasSubstr("ABCDEFGH")));
  }
  engine::LogCapture log;
  // A missing file gives empty settings and an error entry rather than an exception.
  EXPECT_TRUE(AnalyticsSettings::Load(folder.path() / "missing.json").AdMediationSdkKey.empty());
  EXPECT_TRUE(log.Contains("not read", engine::LogLevel::Error));
}

// The shown part is the smaller of four characters and a quarter of the length, rounded down. The
// 86 characters of the key would allow 21 and are held at 4, 12 characters give 3, and 3
// characters give none, leaving only the ellipsis.
TEST(RedactTest, ShowsAtMostAQuarterAndFourCharacters) {
  EXPECT_EQ(Redact(kSdkKey), "KKKK…");
  EXPECT_EQ(Redact(kAndroidToken), "abc…");
  EXPECT_EQ(Redact("abc"), "…");
  EXPECT_EQ(Redact(""), "…");
}

}  // namespace
