/*
 * Checks how SaveLoadSystem moves game state between memory and the preference entry "Data". A
 * test that needs stored text puts it there before MakeSystem, because loading happens while the
 * component is added. It then reads the state through Data(), changes it with SetValue or calls
 * SLS::Save, and compares what is stored. The cool-down between writes runs on frame time, so the
 * timing tests advance it with Step and count frames of 1/60 s.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "tests/support/WorldFixture.h"

namespace {

// Compared as exact text, so member order and the absence of spaces count: reordering the members
// of the saved state breaks this expectation.
constexpr const char* kInitial =
    R"({"Game":{"Level":{"Value":1},"Coins":{"Value":0}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}}})";

class SaveLoadTest : public testing_support::WorldFixture {
 protected:
  SaveLoadSystem& MakeSystem(float saveDelay) {
    auto& system = engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    system.saveDelay = saveDelay;
    return system;
  }
  static std::string Stored() { return engine::Prefs::GetString("Data", "<none>"); }
  // Read with the JSON library: a second state tree would itself ask the system for saves.
  static int StoredCoins() {
    const auto doc = nlohmann::json::parse(Stored(), nullptr, false);
    return doc.is_object() ? doc["Game"]["Coins"]["Value"].get<int>() : -1;
  }
};

TEST_F(SaveLoadTest, FreshStateWritesTheInitialDocumentOnlyWhenAsked) {
  SaveLoadSystem& system = MakeSystem(1.0f);
  ASSERT_NE(system.Data(), nullptr);
  Step();
  EXPECT_EQ(Stored(), "<none>") << "loading writes nothing";
  SLS::Save();
  EXPECT_EQ(Stored(), kInitial);
}

TEST_F(SaveLoadTest, DocumentRoundTripsAndPartialDocumentsKeepInitialValues) {
  engine::Prefs::SetString("Data", R"({"Game":{"Coins":{"Value":250},"Extra":{"Value":3}},"Unknown":1})");
  engine::LogCapture log;
  SaveLoadSystem& system = MakeSystem(1.0f);
  SaveLoadData& data = *system.Data();
  EXPECT_EQ(data.Game.Coins.Value(), 250);
  EXPECT_EQ(data.Game.Level.Value(), 1);
  EXPECT_TRUE(data.Settings.VibrationEnabled.Value());
  EXPECT_FALSE(engine::Prefs::HasKey("Data.corrupt")) << "missing and unknown members are not damage";
  EXPECT_FALSE(log.Contains("damaged"));
  // Settings was missing from the text, so sound started as true and this is a real change. It
  // writes the whole state: Extra and Unknown are gone and the missing members are filled in.
  data.Settings.SoundEnabled.SetValue(false);
  EXPECT_EQ(
      Stored(),
      R"({"Game":{"Level":{"Value":1},"Coins":{"Value":250}},"Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}}})");
}

TEST_F(SaveLoadTest, DamagedDocumentIsKeptAndItsGoodMembersLoad) {
  struct Case {
    const char* stored;
    int level;
    int coins;
    bool sound;
  };
  // Once the text parses, damage is judged member by member: "7" is no number, so the level falls
  // back to 1 while coins 12 still load. Text that breaks off does not parse, so even its complete
  // level 7 is lost. 2.5 is no integer, 99999999999 exceeds an int, and 0 is no bool.
  const Case cases[] = {
      {R"({"Game":{"Level":{"Value":7},"Coins":{"Val)", 1, 0, true},
      {R"("just a string")", 1, 0, true},
      {R"({"Game":{"Level":{"Value":"7"},"Coins":{"Value":12}},"Settings":{"SoundEnabled":{"Value":false}}})", 1, 12,
       false},
      {R"({"Game":{"Level":{"Value":2.5},"Coins":{"Value":99999999999}},"Settings":{"SoundEnabled":{"Value":0}}})", 1,
       0, true},
      {R"({"Game":[1,2],"Settings":{"SoundEnabled":null,"VibrationEnabled":{"Value":false}}})", 1, 0, true},
      {R"({"Game":{"Level":{"Value":5}},"Settings":7})", 5, 0, true},
      // Numbers the game cannot use are clamped to the nearest it can.
      {R"({"Game":{"Level":{"Value":-3},"Coins":{"Value":-50}}})", 1, 0, true},
      {R"({"Game":{"Level":{"Value":0},"Coins":{"Value":7}}})", 1, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::World caseWorld;
    engine::Prefs::SetString("Data", c.stored);
    // The capture must exist before MakeSystem, since the error is logged during loading. The
    // check on Data.corrupt needs that key free when a case starts; an occupied one sends the copy
    // to Data.corrupt.2.
    engine::LogCapture log;
    SaveLoadSystem& system = MakeSystem(1.0f);
    EXPECT_EQ(engine::Prefs::GetString("Data.corrupt"), c.stored);
    EXPECT_TRUE(log.Contains("\"Data.corrupt\"", engine::LogLevel::Error));
    SaveLoadData& data = *system.Data();
    EXPECT_EQ(data.Game.Level.Value(), c.level);
    EXPECT_EQ(data.Game.Coins.Value(), c.coins);
    EXPECT_EQ(data.Settings.SoundEnabled.Value(), c.sound);
    EXPECT_EQ(Stored(), c.stored) << "the stored text is only replaced by the next save";
  }
}

TEST_F(SaveLoadTest, StateStoredAsANumberIsDamageAndEarlierCopiesAreKept) {
  engine::Prefs::SetString("Data.corrupt", "an earlier damaged state");
  engine::Prefs::SetInt("Data", 42);
  engine::LogCapture log;
  SaveLoadSystem& system = MakeSystem(1.0f);
  EXPECT_TRUE(log.Contains("\"Data.corrupt.2\"", engine::LogLevel::Error));
  EXPECT_EQ(engine::Prefs::GetString("Data.corrupt.2"), "42");
  EXPECT_EQ(engine::Prefs::GetString("Data.corrupt"), "an earlier damaged state");
  EXPECT_EQ(system.Data()->Game.Level.Value(), 1);
}

TEST_F(SaveLoadTest, SameValueNeitherSavesNorNotifies) {
  SaveLoadSystem& system = MakeSystem(1.0f);
  int notified = 0;
  system.Data()->Game.Coins.OnValueChanged.Subscribe([&](int) { ++notified; });
  system.Data()->Game.Coins.SetValue(0);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(Stored(), "<none>");
  system.Data()->Game.Coins.SetValue(5);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(StoredCoins(), 5) << "saved before subscribers hear of it";
}

TEST_F(SaveLoadTest, ChangesWithinTheCoolDownAreWrittenTogetherWhenItEnds) {
  SaveLoadSystem& system = MakeSystem(1.0f);
  StoredValue<int>& coins = system.Data()->Game.Coins;
  coins.SetValue(1);
  coins.SetValue(2);
  EXPECT_EQ(StoredCoins(), 1) << "the first change after a quiet period is written at once";
  // A second of float frame times ends on frame 60 or 61; the test leaves room for both.
  Step(58);
  // 58 frames are about 0.97 s, so the 3 has to wait; three more frames make 61 and pass the full
  // second.
  coins.SetValue(3);
  EXPECT_EQ(StoredCoins(), 1);
  Step(3);
  EXPECT_EQ(StoredCoins(), 3) << "written when the one-second cool-down ends";
  Step(70);
  coins.SetValue(4);
  EXPECT_EQ(StoredCoins(), 4) << "the write at the end started a new cool-down, which has passed";
}

TEST_F(SaveLoadTest, ForcedSaveWritesAtOnceClearsThePendingOneAndRestartsTheCoolDown) {
  SaveLoadSystem& system = MakeSystem(1.0f);
  StoredValue<int>& coins = system.Data()->Game.Coins;
  coins.SetValue(1);
  Step(30);
  coins.SetValue(2);
  SLS::Save();
  EXPECT_EQ(StoredCoins(), 2);
  // The pending 2 would have been written around frame 60. The marker makes any further write
  // visible, and by frame 70 the first cool-down is over without one.
  engine::Prefs::SetString("Data", "marker");
  Step(40);
  EXPECT_EQ(Stored(), "marker") << "the pending save was cleared by the forced one";
  coins.SetValue(3);
  // The forced save came at frame 30, so its cool-down ends near frame 90: 18 steps reach frame
  // 88, three more reach 91.
  Step(18);
  EXPECT_EQ(Stored(), "marker") << "the cool-down restarted at the forced save and still runs";
  Step(3);
  EXPECT_EQ(StoredCoins(), 3);
}

TEST_F(SaveLoadTest, WithoutACoolDownEveryChangeIsWritten) {
  for (float saveDelay : {0.0f, -1.0f}) {
    engine::World caseWorld;
    SaveLoadSystem& system = MakeSystem(saveDelay);
    StoredValue<int>& coins = system.Data()->Game.Coins;
    coins.SetValue(1);
    coins.SetValue(2);
    EXPECT_EQ(StoredCoins(), 2) << "saveDelay " << saveDelay;
  }
}

}  // namespace
