/*
 * Loads scenes and templates from JSON written by each test and checks the objects, components,
 * references and log entries that come out. The fixture registers the component types, a string
 * asset loader and one layer name before a test loads anything, since the files refer to them by
 * name. Most tests go through LoadNow, which writes one scene file and loads it at once, and then
 * look up root objects with Find. Mover carries one field of each kind under test, and Journal
 * records the lifecycle order for the asynchronous loads. Assets and layers are static, so the
 * destructor clears them again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/PersistentCall.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "tests/support/ContentFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using testing::ElementsAre;

namespace {

enum class Mode { Walk, Run };

}  // namespace

// Maps names in a file to values, so "Run" reads as 1, and a number not listed here, such as 7, is
// refused. The unnamed namespace is closed around it because a specialization must stand in a
// namespace that encloses engine.
template <>
struct engine::EnumNames<Mode> {
  static std::vector<EnumName> Get() { return {{"Walk", 0}, {"Run", 1}}; }
};

namespace {

// A plain struct, not a component: it becomes readable as a list element through its own Fields,
// and errors inside it carry the index, as in "[0]: .point".
struct Waypoint {
  glm::vec3 point{0.0f};
  Ref<GameObject> marker;
  void Fields(engine::FieldVisitor& f) {
    f("point", point);
    f("marker", marker);
  }
};

// Test component with a field for each kind of value the loader reads: numbers, enum, text,
// colour, rotation, references, a list, an event and an asset. The last three members are counters
// and probes for the tests.
class Mover : public engine::Component {
 public:
  float speed = 1.0f;
  int lives = 3;
  bool loops = false;
  Mode mode = Mode::Walk;
  std::string title = "none";
  glm::vec4 tint{1.0f};
  glm::quat turn{1, 0, 0, 0};
  Ref<GameObject> target;
  Ref<Mover> partner;
  Ref<GameObject> prefab;
  std::vector<Waypoint> path;
  engine::PersistentEvent onArrive;
  std::shared_ptr<std::string> sound;
  // This and the two members after it are left out of Fields, so they record what the engine
  // called and are not part of the loaded data.
  int validations = 0;
  int arrivals = 0;
  // The value -1 stands until Awake runs, which lets a test tell "not awake" from any speed it
  // loads.
  float speedAtAwake = -1.0f;

  // The strings are the JSON keys, and errors repeat them after the type name, as in
  // "Mover.speed". A member missing here would be reported as no such field.
  void Fields(engine::FieldVisitor& f) override {
    f("speed", speed);
    f("lives", lives);
    f("loops", loops);
    f("mode", mode);
    f("title", title);
    f("tint", tint);
    f("turn", turn);
    f("target", target);
    f("partner", partner);
    f("prefab", prefab);
    f("path", path);
    f("onArrive", onArrive);
    f("sound", sound);
  }
  void OnValidate() override { ++validations; }
  // Keeps the speed seen at this moment; if fields were filled in later, the probe would hold the
  // default 1 instead of the file's value.
  void Awake() override { speedAtAwake = speed; }
  void Arrive() { ++arrivals; }
};

class Marker : public engine::Component {};

class LoaderTest : public testing_support::ContentFixture {
 protected:
  // Registration has to come before the first load, because a type or method name in a file is
  // looked up in the registry; an unregistered one gives an error instead of a component.
  LoaderTest() {
    engine::ComponentRegistry::Register<Mover>("Mover");
    engine::ComponentRegistry::Register<Marker>("Marker");
    engine::ComponentRegistry::RegisterMethod<&Mover::Arrive>("Arrive");
    engine::Assets::Clear();
    // Stands in for real asset loading: "jump" yields the text "sound:jump", and the name
    // "missing" yields null to provoke the missing asset error.
    engine::Assets::RegisterLoader<std::string>([](std::string_view name) -> std::shared_ptr<std::string> {
      if (name == "missing") return nullptr;
      return std::make_shared<std::string>("sound:" + std::string(name));
    });
    // Lets a file write "Units" where another writes 8; both end up as layer 8.
    engine::Layers::SetName(8, "Units");
    manager = &world.AddSystem<engine::SceneManager>();
  }
  ~LoaderTest() override {
    engine::Assets::Clear();
    engine::Layers::Reset();
  }

  // Every call overwrites the same file and makes it the one entry of the build list, so index 0
  // is always the text just given. Errors about it therefore start with "scenes/test.json".
  engine::Scene* LoadNow(const std::string& sceneText) {
    Write("scenes/test.json", sceneText);
    manager->SetBuildList({"scenes/test.json"});
    return manager->LoadScene(0);
  }

  // Looks at root objects alone and returns the first with that name, or null. Children have to be
  // reached through the transform of their root.
  GameObject* Find(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.rootObjects()) {
      if (root->name() == name) return root;
    }
    return nullptr;
  }

  engine::SceneManager* manager;
};

TEST_F(LoaderTest, BuildsObjectsComponentsAndForwardReferences) {
  // The template is written before the scene loads, since the scene's "prefab" field asks for it
  // by name.
  Write("templates/coin.json", R"({"name": "Coin", "layer": "Units", "components": [{"type": "Marker"}],
      "children": [{"name": "Shine"}]})");
  // A points at B, its child and its Mover before B has been read, so references can be resolved
  // only after the objects exist. The single numbers are shorthand: a scale of 2 means (2, 2, 2),
  // and a point of 5 means (5, 5, 5).
  engine::Scene* scene = LoadNow(R"({"name": "level", "objects": [
    {"name": "A", "id": "a", "tag": "Player", "layer": 8,
     "transform": {"localPosition": [1, 2, 3], "localRotation": [0, 90, 0], "localScale": 2},
     "components": [{"type": "Mover", "id": "moverA", "speed": 4.5, "lives": 7, "loops": true,
       "mode": "Run", "title": "hello", "tint": "#FF000080", "turn": [0, 0, 90],
       "target": {"ref": "b", "path": "Child"}, "partner": {"ref": "b"},
       "prefab": {"template": "coin"}, "sound": "jump",
       "path": [{"point": [1, 0, 0], "marker": {"ref": "a"}}, {"point": 5}],
       "onArrive": {"calls": [{"target": {"ref": "b", "component": "Mover"}, "method": "Arrive"}]}}]},
    {"name": "B", "id": "b", "active": false,
     "components": [{"type": "Mover", "enabled": false}],
     "children": [{"name": "Child", "components": [{"type": "Marker"}]}]}
  ]})");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), "level");
  GameObject* a = Find(*scene, "A");
  GameObject* b = Find(*scene, "B");
  ASSERT_TRUE(a && b);
  const Mover& m = *a->GetComponent<Mover>();
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(a->layer(), 8);
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
  // The angle has gone through a quaternion and back, so it is compared with a tolerance, unlike
  // the position and scale.
  EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(m.speed, 4.5f);
  EXPECT_FLOAT_EQ(m.speedAtAwake, 4.5f) << "fields are set before Awake";
  // Many fields were set, yet validation ran once for the whole component.
  EXPECT_EQ(m.validations, 1);
  EXPECT_EQ(m.lives, 7);
  EXPECT_TRUE(m.loops);
  EXPECT_EQ(m.mode, Mode::Run);
  EXPECT_EQ(m.title, "hello");
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(m.tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(m.tint.r, 1.0f);
  // The "path" beside the reference is walked from B down to its child named Child.
  EXPECT_EQ(m.target.get(), &b->transform().GetChild(0)->gameObject());
  EXPECT_EQ(m.partner.get(), b->GetComponent<Mover>()) << "an object stands for its component of the field's type";
  ASSERT_TRUE(m.prefab);
  EXPECT_TRUE(m.prefab->isTemplate());
  EXPECT_EQ(m.prefab.get(), engine::Templates::Find("coin")) << "a template has one identity";
  EXPECT_EQ(m.prefab->layer(), 8);
  ASSERT_TRUE(m.sound);
  EXPECT_EQ(*m.sound, "sound:jump");
  ASSERT_EQ(m.path.size(), 2u);
  EXPECT_EQ(m.path[0].marker.get(), a);
  EXPECT_EQ(m.path[1].point, glm::vec3(5));
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(b->GetComponent<Mover>()->enabled());

  // B is inactive and its Mover disabled, yet the call arrives: a persistent call depends on the
  // target, not on its active state.
  a->GetComponent<Mover>()->onArrive.Invoke();
  EXPECT_EQ(b->GetComponent<Mover>()->arrivals, 1);
}

TEST_F(LoaderTest, TemplateInstancesTakeOverridesAndCopiesKeepTheirOwnReferences) {
  // The target refers to an id inside the template, so each instance has to get its own Body and
  // not the template's.
  Write("templates/unit.json", R"({"name": "Unit", "components": [{"type": "Mover", "speed": 2,
      "target": {"ref": "body"}}], "children": [{"name": "Body", "id": "body"}]})");
  // Hero lists a Mover, which the template has, so that one is changed: lives becomes 9 and speed
  // stays 2. It also lists a Marker, which the template lacks, so one is added. "at" reaches a
  // child by its name.
  engine::Scene* scene = LoadNow(R"({"objects": [
    {"template": "unit", "name": "Hero", "components": [{"type": "Mover", "lives": 9}, {"type": "Marker"}],
     "at": {"Body": {"tag": "Skin"}}},
    {"template": "unit"}
  ]})");
  ASSERT_NE(scene, nullptr);
  GameObject* hero = Find(*scene, "Hero");
  GameObject* plain = Find(*scene, "Unit");
  ASSERT_TRUE(hero && plain);
  EXPECT_EQ(hero->GetComponents<Mover>().size(), 1u) << "an override changes the template's component";
  const Mover& m = *hero->GetComponent<Mover>();
  EXPECT_FLOAT_EQ(m.speed, 2.0f);
  EXPECT_EQ(m.lives, 9);
  EXPECT_NE(hero->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(m.target.get(), &hero->transform().GetChild(0)->gameObject()) << "inside reference remapped to the copy";
  EXPECT_EQ(hero->transform().GetChild(0)->gameObject().tag(), "Skin");
  // The second instance still has the default 3 lives, so Hero's overrides were not written into
  // the shared template.
  EXPECT_EQ(plain->GetComponent<Mover>()->lives, 3);
  EXPECT_EQ(plain->transform().GetChild(0)->gameObject().tag(), "Untagged");
  EXPECT_EQ(m.validations, 1) << "the override is validated once";
}

// A rope point carries two colliders of one type: instances and references reach the second by
// its place among them or by the id the template gave it.
TEST_F(LoaderTest, TheSecondComponentOfATypeIsReachedByIndexOrById) {
  // The first Mover has no id and speed 1, the second has the id "trigger" and speed 2, so the two
  // can be told apart by their values.
  Write("templates/point.json", R"({"name": "Point", "components": [
      {"type": "Mover", "speed": 1}, {"type": "Mover", "id": "trigger", "speed": 2}]})");
  engine::LogCapture log;
  engine::Scene* scene = LoadNow(R"({"objects": [
    {"template": "point", "name": "ByIndex", "id": "p1", "components": [{"type": "Mover", "index": 1, "lives": 5}]},
    {"template": "point", "name": "ById", "id": "p2", "components": [{"type": "Mover", "id": "trigger", "lives": 6}]},
    {"template": "point", "name": "First", "components": [{"type": "Mover", "lives": 7}]},
    {"name": "Watcher", "components": [
      {"type": "Mover", "partner": {"ref": "p1", "component": "Mover", "index": 1}},
      {"type": "Mover", "partner": {"ref": "p2", "componentId": "trigger"}}]}
  ]})");
  ASSERT_NE(scene, nullptr);
  // Picking by index or id must work without a complaint about the scene file.
  EXPECT_EQ(log.Count("scenes/test.json"), 0) << log.Text();
  // Fetches the components in the order they have on the object, so [0] and [1] match the "index"
  // values in the files, counted from 0.
  auto movers = [&](const char* name) { return Find(*scene, name)->GetComponents<Mover>(); };
  ASSERT_EQ(movers("ByIndex").size(), 2u);
  EXPECT_EQ(movers("ByIndex")[0]->lives, 3);
  EXPECT_EQ(movers("ByIndex")[1]->lives, 5);
  EXPECT_EQ(movers("ById")[0]->lives, 3);
  EXPECT_EQ(movers("ById")[1]->lives, 6);
  EXPECT_EQ(movers("First")[0]->lives, 7) << "without index or id the first is changed";
  EXPECT_EQ(movers("First")[1]->lives, 3);
  // One watcher goes through "index" and the other through "componentId"; both must end at the
  // second Mover of their own instance, not at the first.
  EXPECT_EQ(movers("Watcher")[0]->partner.get(), movers("ByIndex")[1]);
  EXPECT_EQ(movers("Watcher")[1]->partner.get(), movers("ById")[1]);
  EXPECT_FLOAT_EQ(movers("Watcher")[1]->partner->speed, 2.0f);
}

// Puts one faulty object in front of a good one for each kind of error. The error has to name the
// object or field, be logged once, and leave the good object whole.
TEST_F(LoaderTest, EachKindOfErrorIsNamedAndTheRestStillLoads) {
  struct Case {
    const char* what;
    const char* object;  // JSON of one object, loaded beside a good one
    const char* expected;
  };
  // The layer 4294967304 is 2^32 + 8: cut down to 32 bits it would turn into the valid layer 8, so
  // the range has to be checked before the number is narrowed.
  const Case cases[] = {
      {"unknown component", R"({"name": "X", "components": [{"type": "Nope"}]})",
       "object 'X', field 'components': unknown component type 'Nope'"},
      {"unknown field", R"({"name": "X", "components": [{"type": "Mover", "sped": 1}]})",
       "object 'X', field 'Mover.sped': no such field"},
      {"wrong type", R"({"name": "X", "components": [{"type": "Mover", "speed": "fast"}]})",
       "object 'X', field 'Mover.speed': expected a number, got a string"},
      {"dangling reference", R"({"name": "X", "components": [{"type": "Mover", "target": {"ref": "ghost"}}]})",
       "field 'Mover.target': no object or component with id 'ghost'"},
      {"missing template", R"({"name": "X", "template": "nothing"})",
       "object 'X', field 'template': no template named 'nothing'"},
      {"missing asset", R"({"name": "X", "components": [{"type": "Mover", "sound": "missing"}]})",
       "field 'Mover.sound': no std::"},
      {"bad list element", R"({"name": "X", "components": [{"type": "Mover", "path": [{"point": [1, 2]}]}]})",
       "field 'Mover.path': [0]: .point: expected an array of 3 numbers"},
      {"bad layer", R"({"name": "X", "layer": "Nowhere"})", "object 'X', field 'layer'"},
      {"layer past an int", R"({"name": "X", "layer": 4294967304})", "object 'X', field 'layer'"},
      {"whole number beyond an int", R"({"name": "X", "components": [{"type": "Mover", "lives": 99999999999}]})",
       "field 'Mover.lives': 99999999999 is outside the range of this field (-2147483648…2147483647)"},
      {"float beyond any int", R"({"name": "X", "components": [{"type": "Mover", "lives": 1e300}]})",
       "field 'Mover.lives': 1e+300 is outside the range of this field"},
      {"number beyond a float", R"({"name": "X", "components": [{"type": "Mover", "speed": -1e39}]})",
       "field 'Mover.speed': -1e+39 is outside the range of this field (a float)"},
      {"enum number without a name", R"({"name": "X", "components": [{"type": "Mover", "mode": 7}]})",
       "field 'Mover.mode': 7 is not a value of this field (Walk = 0, Run = 1)"},
      {"index past the template's components", R"({"name": "X", "template": "pair", "components": [
           {"type": "Mover", "index": 2, "speed": 1}]})",
       "field 'Mover.index': the template has no Mover at index 2 (counted from 0)"},
      {"index on a new object", R"({"name": "X", "components": [{"type": "Mover", "index": 0}]})",
       "field 'Mover.index': \"index\" picks one of a template's components"},
      {"reference past the components", R"({"name": "X", "id": "x", "template": "pair", "components": [
           {"type": "Mover", "partner": {"ref": "x", "component": "Mover", "index": 2}}]})",
       "field 'Mover.partner': the referenced object has no such component (index 2, counted from 0)"},
      {"unknown component id", R"({"name": "X", "id": "x", "template": "pair", "components": [
           {"type": "Mover", "partner": {"ref": "x", "componentId": "nope"}}]})",
       "field 'Mover.partner': the referenced object has no such component"},
  };
  // Two Movers make 0 and 1 the valid indices, so the cases use 2, the first one past the end.
  Write("templates/pair.json", R"({"name": "Pair", "components": [{"type": "Mover"}, {"type": "Mover"}]})");
  for (const Case& c : cases) {
    engine::LogCapture log;
    // The faulty object comes first, so a loader that gave up at the error would never reach Good.
    engine::Scene* scene = LoadNow(std::string(R"({"objects": [)") + c.object + R"(, {"name": "Good",
        "components": [{"type": "Mover", "speed": 8}]}]})");
    ASSERT_NE(scene, nullptr) << c.what;
    // Counts the entries that carry the file's path, so a follow-up error about the same mistake
    // would fail the case.
    EXPECT_EQ(log.Count("scenes/test.json: "), 1) << c.what << "\n" << log.Text();
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error)) << c.what << "\n" << log.Text();
    GameObject* good = Find(*scene, "Good");
    ASSERT_NE(good, nullptr) << c.what;
    EXPECT_FLOAT_EQ(good->GetComponent<Mover>()->speed, 8.0f) << c.what;
    // The scene is taken down and a frame run before the next case loads the same path again.
    world.UnloadScene(*scene);
    Step();
  }
}

// The first text breaks the grammar with a doubled comma. The second is well formed, but 1e400
// does not fit a double, so the parser rejects the whole file; 1e300 does fit and costs only its
// field.
TEST_F(LoaderTest, AFileThatIsNotJsonGivesOneErrorAndAnEmptyScene) {
  for (const char* text : {R"({"objects": [ {"name": "A",, } ]})",
                           R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 1e400}]}]})"}) {
    engine::LogCapture log;
    engine::Scene* scene = LoadNow(text);
    ASSERT_NE(scene, nullptr) << text;
    // The caller still gets a scene, with no objects in it, rather than null.
    EXPECT_EQ(scene->rootCount(), 0) << text;
    EXPECT_EQ(log.entries().size(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("scenes/test.json: not valid JSON", LogLevel::Error)) << log.Text();
  }
}

TEST_F(LoaderTest, ChildrenNestedTooDeepAreCutWithOneError) {
  std::string nested = R"({"name": "leaf"})";
  // Each pass wraps the text in one more parent, giving 10001 levels with the leaf. A build that
  // recursed without a limit could exhaust the stack on this.
  for (int i = 0; i < 10000; ++i) nested = R"({"name": "n", "children": [)" + nested + "]}";
  engine::LogCapture log;
  engine::Scene* scene = LoadNow(R"({"objects": [)" + nested + R"(, {"name": "Beside"}]})");
  ASSERT_NE(scene, nullptr);
  // One error covers the whole cut, not one for every level left out.
  EXPECT_EQ(log.Count("objects nest deeper than 256 levels; the deeper ones are left out"), 1) << log.Text();
  ASSERT_NE(Find(*scene, "Beside"), nullptr);
  // Counting starts at 1 for the root and follows the first child down, so the result is the
  // number of levels kept, the root included.
  int depth = 1;
  for (engine::Transform* t = &Find(*scene, "n")->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, engine::ObjectBuilder::kMaxDepth);
}

TEST_F(LoaderTest, ContentPathsCannotLeaveTheContentFolder) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::Content::PathOf("../secret.json"));
  EXPECT_FALSE(engine::Content::PathOf("/etc/passwd"));
  EXPECT_EQ(engine::Templates::Find("../../x"), nullptr);
  // The test writes no such file; a path is accepted for its form, and subfolders are allowed.
  EXPECT_TRUE(engine::Content::PathOf("templates/ui/panel.json"));
  EXPECT_TRUE(log.Contains("not a relative path inside the content folder", LogLevel::Error));
}

// Writes each lifecycle call to a shared list as "name.Method", so one comparison checks both
// which calls came and their order.
class Journal : public engine::Component {
 public:
  // Static because the loader creates the components itself and the test cannot hand them a list.
  // It has to be set before the first Journal awakes, as the methods use it unchecked.
  static std::vector<std::string>* log;
  void Awake() override { log->push_back(name() + ".Awake"); }
  void Start() override { log->push_back(name() + ".Start"); }
  void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};
std::vector<std::string>* Journal::log = nullptr;

TEST_F(LoaderTest, AsyncLoadsAndUnloadsFinishOnLaterFramesInLoadingOrder) {
  std::vector<std::string> journal;
  // The list is local to the test. The one scene with a Journal that gets loaded is unloaded
  // before the end, so its OnDestroy still finds the list alive.
  Journal::log = &journal;
  engine::ComponentRegistry::Register<Journal>("Journal");
  Write("scenes/main.json", R"({"name": "main", "objects": [{"name": "hub"}]})");
  Write("scenes/l1.json", R"({"name": "l1", "objects": [{"name": "one", "components": [{"type": "Journal"}]}]})");
  Write("scenes/l2.json", R"({"name": "l2", "objects": [{"name": "two", "components": [{"type": "Journal"}]}]})");
  // The position in this list is the build index: main is 0, l1 is 1, l2 is 2, and 7 is past the
  // end.
  Write("build.json", R"({"scenes": ["scenes/main.json", "scenes/l1.json", "scenes/l2.json"]})");
  ASSERT_TRUE(manager->LoadBuildList());
  EXPECT_EQ(manager->sceneCountInBuildSettings(), 3);
  manager->LoadScene(0);

  auto load = manager->LoadSceneAsync(1);
  int completions = 0;
  load->completed.Subscribe([&](engine::AsyncOperation&) { ++completions; });
  Step();  // the request frame
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(journal.empty());
  // The second frame finishes the load: objects awake and the completion is reported once, while
  // Start waits for the frame after.
  Step();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(journal, ElementsAre("one.Awake"));
  ASSERT_NE(load->scene(), nullptr);
  EXPECT_EQ(load->scene()->buildIndex(), 1);
  EXPECT_EQ(manager->sceneCount(), 2);
  EXPECT_EQ(manager->GetSceneAt(0)->name(), "main");
  EXPECT_EQ(manager->GetSceneAt(1)->name(), "l1");
  Step();
  EXPECT_THAT(journal, ElementsAre("one.Awake", "one.Start"));

  // The scene leaves the count in the first frame, but its objects are destroyed in the second,
  // when the operation is done.
  auto unload = manager->UnloadSceneAsync(*manager->GetSceneAt(1));
  Step();
  EXPECT_FALSE(unload->isDone());
  EXPECT_EQ(manager->sceneCount(), 1) << "an unloading scene no longer counts";
  Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_THAT(journal, ElementsAre("one.Awake", "one.Start", "one.OnDestroy"));

  auto bad = manager->LoadSceneAsync(7);
  // The capture opens after the request, so the expected error has to come from the two frames
  // that follow.
  engine::LogCapture log;
  Step(2);
  // A load that fails still completes, with a null scene, so code waiting for it is not left
  // hanging.
  EXPECT_TRUE(bad->isDone());
  EXPECT_EQ(bad->scene(), nullptr);
  EXPECT_TRUE(log.Contains("No scene with build index 7", LogLevel::Error));
}

TEST_F(LoaderTest, TemplatesAreNeverAwakeAndCopiesAreIndependent) {
  Write("templates/walker.json", R"({"name": "Walker", "components": [{"type": "Mover", "speed": 3}]})");
  GameObject* tmpl = engine::Templates::Find("walker");
  ASSERT_NE(tmpl, nullptr);
  // Still -1: finding a template builds its objects and fields without running Awake.
  EXPECT_FLOAT_EQ(tmpl->GetComponent<Mover>()->speedAtAwake, -1.0f);
  EXPECT_EQ(engine::Templates::NameOf(*tmpl), "walker");
  GameObject& copy = engine::Instantiate(*tmpl);
  // Instantiate wakes the copy before it returns, with the template's speed already in place; no
  // frame is run here.
  EXPECT_FLOAT_EQ(copy.GetComponent<Mover>()->speedAtAwake, 3.0f);
  copy.GetComponent<Mover>()->speed = 10;
  EXPECT_FLOAT_EQ(tmpl->GetComponent<Mover>()->speed, 3.0f);
}

}  // namespace
