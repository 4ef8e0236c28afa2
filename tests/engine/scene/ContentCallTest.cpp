/*
 * Loads small scenes and a template from JSON text whose components carry lists of method calls,
 * invokes them and checks what the receivers heard. A Trigger holds the event, Panels are the
 * targets, and each callable Panel method appends its name and argument to a journal, so the tests
 * compare plain strings. The fixture registers the component types and methods by name before a
 * test body runs, because the content refers to them by those names alone. Mistakes in a call are
 * looked for in the log right after loading, before the event is invoked.
 */
#include <gmock/gmock.h>

#include "engine/core/PersistentCall.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "tests/support/ContentFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using testing::ElementsAre;

class Panel : public engine::Component {
 public:
  // Entries are appended as the calls arrive, so comparing the whole list also checks that calls
  // run in the order the content gives them.
  std::vector<std::string> heard;
  void Close() { heard.push_back("Close"); }
  void SetSound(bool on) { heard.push_back(on ? "SetSound(on)" : "SetSound(off)"); }
  void AddCoins(int coins) { heard.push_back("AddCoins(" + std::to_string(coins) + ")"); }
  // std::to_string prints six decimals and the cut keeps four characters: 0.5 becomes "0.500000"
  // and then "0.50". Two decimals remain only for values from 0 to below 10.
  void SetVolume(float volume) { heard.push_back("SetVolume(" + std::to_string(volume).substr(0, 4) + ")"); }
  void Say(const std::string& text) { heard.push_back("Say(" + text + ")"); }
  // A null argument is written out as "null", so a reference that was not resolved shows up as a
  // failed comparison instead of a crash.
  void Show(Panel* other) { heard.push_back("Show(" + (other ? other->name() : std::string("null")) + ")"); }
  void Focus(GameObject* object) { heard.push_back("Focus(" + (object ? object->name() : std::string("null")) + ")"); }
};

class Trigger : public engine::Component {
 public:
  engine::PersistentEvent onFire;
  // The string given here is the JSON key of the event, and it comes back in error messages as
  // 'Trigger.onFire'.
  void Fields(engine::FieldVisitor& f) override { f("onFire", onFire); }
};

class ContentCallTest : public testing_support::ContentFixture {
 protected:
  ContentCallTest() {
    engine::ComponentRegistry::Register<Panel>("Panel");
    engine::ComponentRegistry::Register<Trigger>("Trigger");
    engine::ComponentRegistry::RegisterMethod<&Panel::Close>("Close");
    engine::ComponentRegistry::RegisterMethod<&Panel::SetSound>("SetSound");
    engine::ComponentRegistry::RegisterMethod<&Panel::AddCoins>("AddCoins");
    engine::ComponentRegistry::RegisterMethod<&Panel::SetVolume>("SetVolume");
    engine::ComponentRegistry::RegisterMethod<&Panel::Say>("Say");
    engine::ComponentRegistry::RegisterMethod<&Panel::Show>("Show");
    engine::ComponentRegistry::RegisterMethod<&Panel::Focus>("Focus");
  }

  // A scene of a trigger whose event carries the given calls, and two panels "menu" and "shop".
  engine::Scene* LoadCalls(const std::string& calls) {
    // The calls are pasted as they are between the array's brackets, so the caller passes one or
    // more JSON objects separated by commas. Calls refer to the lower-case ids, while the journal
    // shows the capitalised object names: a reference to "shop" is heard as "Shop".
    Write("scenes/test.json", R"({"objects": [
      {"name": "Button", "components": [{"type": "Trigger", "onFire": {"calls": [)" +
                                  calls + R"(]}}]},
      {"name": "Menu", "id": "menu", "components": [{"type": "Panel"}]},
      {"name": "Shop", "id": "shop", "components": [{"type": "Panel"}]}]})");
    // The build list holds just this scene, which is why it loads as index 0 and the log names
    // that index.
    manager.SetBuildList({"scenes/test.json"});
    return manager.LoadScene(0);
  }
  // The index follows the order of the objects in LoadCalls: 0 is Button, 1 is Menu, 2 is Shop.
  static GameObject& Root(engine::Scene& scene, int i) { return *scene.rootObjects()[static_cast<std::size_t>(i)]; }

  engine::SceneManager& manager = world.AddSystem<engine::SceneManager>();
};

// Only the first call names the component in its target; the others give just the object's id, and
// the Panel must still be found. SetVolume gets 0.5 and 1 because a whole number in the content
// must also do for a float. Show and Focus get the same reference, which has to arrive as a Panel
// for one and as a GameObject for the other, as the parameter type asks.
TEST_F(ContentCallTest, CallsCarryOneArgumentOfEachKind) {
  engine::LogCapture log;
  engine::Scene* scene = LoadCalls(R"(
      {"target": {"ref": "menu", "component": "Panel"}, "method": "Close"},
      {"target": {"ref": "menu"}, "method": "SetSound", "argument": false},
      {"target": {"ref": "menu"}, "method": "AddCoins", "argument": 25},
      {"target": {"ref": "menu"}, "method": "SetVolume", "argument": 0.5},
      {"target": {"ref": "menu"}, "method": "SetVolume", "argument": 1},
      {"target": {"ref": "menu"}, "method": "Say", "argument": "hello"},
      {"target": {"ref": "menu"}, "method": "Show", "argument": {"ref": "shop"}},
      {"target": {"ref": "menu"}, "method": "Focus", "argument": {"ref": "shop"}})");
  ASSERT_NE(scene, nullptr);
  // The complete log is compared, so a single extra warning or error from reading the calls fails
  // the test.
  EXPECT_EQ(log.Text(), "Scene 'test' loaded (build index 0)\n");
  Root(*scene, 0).GetComponent<Trigger>()->onFire.Invoke();
  EXPECT_THAT(Root(*scene, 1).GetComponent<Panel>()->heard,
              ElementsAre("Close", "SetSound(off)", "AddCoins(25)", "SetVolume(0.50)", "SetVolume(1.00)", "Say(hello)",
                          "Show(Shop)", "Focus(Shop)"));
}

TEST_F(ContentCallTest, ABadCallIsNamedWhenReadAndTheOthersStillRun) {
  struct Case {
    const char* call;
    const char* expected;
  };
  // The expected texts keep kinds and ranges apart: 2.5 is "a number" where a whole one is needed,
  // whereas 99999999999 is whole but above the int maximum of 2147483647, so it gets the range
  // message.
  const Case cases[] = {
      {R"({"target": {"ref": "menu"}, "method": "Open"})", "'Menu' has no method 'Open' that content can call"},
      {R"({"target": {"ref": "menu"}, "method": "AddCoins", "argument": "ten"})",
       "Panel.AddCoins takes a whole number, the call gives a string"},
      {R"({"target": {"ref": "menu"}, "method": "AddCoins", "argument": 2.5})",
       "Panel.AddCoins takes a whole number, the call gives a number"},
      {R"({"target": {"ref": "menu"}, "method": "AddCoins", "argument": 99999999999})",
       "99999999999 is outside the range of an int argument"},
      {R"({"target": {"ref": "menu"}, "method": "SetSound"})", "Panel.SetSound takes true or false, the call gives no"},
      {R"({"target": {"ref": "menu"}, "method": "Close", "argument": true})",
       "Panel.Close takes no argument, the call gives true or false"},
      {R"({"target": {"ref": "menu"}, "method": "Show", "argument": {"ref": "ghost"}})",
       "no object or component with id"},
      {R"({"target": {"ref": "menu"}, "method": "Say", "argument": [1]})", "an argument is true/false, a number"},
      {R"({"method": "Close"})", "the call of 'Close' needs a \"target\""},
      {R"({"target": {"ref": "menu"}, "method": "Close", "arg": 1})", "unknown key 'arg' in a call"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an error logged by an earlier case from satisfying this
    // one's checks.
    engine::LogCapture log;
    // The bad call goes first and a good one second. The "[0]" in the message then pins the error
    // to the bad call, and the "Close" heard later shows that the event went on past it.
    engine::Scene* scene = LoadCalls(std::string(c.call) + R"(, {"target": {"ref": "menu"}, "method": "Close"})");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(log.Contains("field 'Trigger.onFire': .calls: [0]: ", LogLevel::Error)) << c.call << "\n" << log.Text();
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error)) << c.call << "\n" << log.Text();
    Root(*scene, 0).GetComponent<Trigger>()->onFire.Invoke();
    EXPECT_THAT(Root(*scene, 1).GetComponent<Panel>()->heard, testing::Contains("Close")) << c.call;
    // Each case writes the same file with the same ids, so the scene is unloaded and a frame
    // stepped before the next one loads.
    world.UnloadScene(*scene);
    Step();
  }
}

// Target and argument both name the template's own panel, and both must lead to the copy's panel
// afterwards. If the target still pointed at the template, the copy would hear nothing; if only
// the argument did, it would hear the template's name.
TEST_F(ContentCallTest, ACopiedCallArgumentPointsIntoTheCopy) {
  Write("templates/dialog.json", R"({"name": "Dialog", "id": "dialog", "components": [
      {"type": "Panel", "id": "panel"},
      {"type": "Trigger", "onFire": {"calls": [{"target": {"ref": "panel"}, "method": "Show", "argument": {"ref": "panel"}}]}}]})");
  GameObject* source = engine::Templates::Find("dialog");
  ASSERT_NE(source, nullptr);
  GameObject& copy = engine::Instantiate(*source);
  // The new name tells the copy from its source in the journal.
  copy.SetName("Copy");
  copy.GetComponent<Trigger>()->onFire.Invoke();
  EXPECT_THAT(copy.GetComponent<Panel>()->heard, ElementsAre("Show(Copy)"));
}

}  // namespace
