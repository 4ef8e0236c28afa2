// A screen written as content: the loader places rect transforms from their fields, reads the
// UI enums by name and wires a button to a method.

#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ContentFixture.h"

namespace ui_tests {
namespace {

// Receives the button's call. It is registered by name, as content can reach a component and its
// method only through the registry.
class Counter : public engine::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

// Provides a world that can load scenes from written files and play scripted input on them.
class UiContent : public testing_support::ContentFixture {
 protected:
  UiContent()
      : input(world.AddSystem<engine::InputService>()),
        script(input.AddSource<engine::ScriptedInput>()),
        manager(world.AddSystem<engine::SceneManager>()) {
    // The event system needs the input service, which already exists because members are
    // initialized before this body runs.
    world.AddSystem<engine::EventSystem>(input);
    // Types and methods must be registered before a scene is loaded, since the loader looks them
    // up by the names in the JSON.
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Counter>("Counter");
    engine::ComponentRegistry::RegisterMethod<&Counter::Hit>("Hit");
    input.SetScreenSize({540, 960});
  }

  /// An object by its path from a root of the scene: "Root/Child".
  engine::GameObject* Find(const std::string& path) {
    // Reads the scene at index 0, so a scene must be loaded first. Requiring the slash after the
    // root's name keeps "Canvas2/Next" from matching a root called "Canvas". The first matching
    // root decides: if the rest of the path is not found below it, the result is null and later
    // roots are not tried.
    for (engine::GameObject* root : manager.GetSceneAt(0)->rootObjects()) {
      if (root->name() == path) return root;
      if (path.starts_with(root->name() + "/")) {
        engine::Transform* t = root->transform().Find(path.substr(root->name().size() + 1));
        return t ? &t->gameObject() : nullptr;
      }
    }
    return nullptr;
  }

  // The initializers run in this order, and the script is created from the input service, so input
  // must stay before it. The world owns all three.
  engine::InputService& input;
  engine::ScriptedInput& script;
  engine::SceneManager& manager;
};

TEST_F(UiContent, ScreenFromContentIsPlacedAndWired) {
  // The button names its target by the canvas's id and the component type, so the reference leads
  // upwards to an object that encloses the button. Fields left out, such as the list's anchors,
  // test the defaults.
  Write("scenes/menu.json", R"({"name": "menu", "objects": [
    {"name": "Canvas", "id": "canvas", "transform": {"type": "RectTransform"},
     "components": [{"type": "Canvas", "renderMode": "ScreenSpace", "matchWidthOrHeight": 0.5},
                    {"type": "Counter"}],
     "children": [
       {"name": "Next", "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                      "pivot": [1, 0], "anchoredPosition": [-40, 40], "sizeDelta": [300, 120]},
        "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5},
                       {"type": "Button", "onClick": {"calls": [
                         {"target": {"ref": "canvas", "component": "Counter"}, "method": "Hit"}]}}],
        "children": [{"name": "Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                                     "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
                      "components": [{"type": "Text", "text": "<b>Next</b>", "alignment": "Center",
                                      "verticalOverflow": "Overflow"}]}]},
       {"name": "List", "transform": {"type": "RectTransform", "sizeDelta": [400, 400]},
        "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"top": 20},
                        "childForceExpandHeight": false}],
        "children": [{"name": "Row", "transform": {"type": "RectTransform", "sizeDelta": [100, 50]}}]}
     ]},
    {"name": "Labels", "transform": {"type": "RectTransform", "localPosition": [0, 5, 2], "sizeDelta": [2, 1]},
     "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
     "children": [{"name": "Tag", "transform": {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                                "pivot": [1, 1], "sizeDelta": [0.5, 0.5]}}]}
  ]})");
  manager.SetBuildList({"scenes/menu.json"});
  // Capturing starts before the load, so complaints about fields, enum names or references are
  // seen as well as those of the first frame.
  engine::LogCapture log;
  ASSERT_NE(manager.LoadScene(0), nullptr);
  world.Step(1.0 / 60.0);
  // Any entry of another level than Info fails the test and prints its message.
  for (const engine::LogEntry& e : log.entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;

  // 540 x 960 at half scale: the button's lower right corner is 20 px in from the screen's.
  engine::GameObject* next = Find("Canvas/Next");
  ASSERT_NE(next, nullptr);
  // Casting to a reference throws if the loader made a plain transform.
  const auto corners = dynamic_cast<engine::RectTransform&>(next->transform()).GetWorldCorners();
  // In pixels the offset is (-20, 20) and the size 150 x 60. From the screen corner (540, 0) this
  // gives a right edge of 520, a left edge of 370 and a top of 80.
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(370, 20));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(520, 80));
  const auto& image = *next->GetComponent<engine::Image>();
  EXPECT_EQ(image.imageType, engine::ImageType::Filled);
  EXPECT_EQ(image.fillMethod, engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
  ASSERT_NE(Find("Canvas/Next/Label"), nullptr);
  const auto& label = *Find("Canvas/Next/Label")->GetComponent<engine::Text>();
  EXPECT_EQ(label.alignment, engine::Alignment::Center);
  EXPECT_EQ(label.verticalOverflow, engine::VerticalOverflow::Overflow);
  EXPECT_EQ(label.displayedText(), "Next");
  // The size is in canvas units, before scaling: 300 - 20 and 120 - 20.
  EXPECT_EQ(dynamic_cast<engine::RectTransform&>(label.transform()).rect().size(), glm::vec2(280, 100));

  // Laid out after the first frame: 20 units below the list's top edge, i.e. 10 px.
  ASSERT_NE(Find("Canvas/List/Row"), nullptr);
  const auto& row = dynamic_cast<engine::RectTransform&>(Find("Canvas/List/Row")->transform());
  // The list is centred on y = 480 and is 400 units high, so its top edge is 100 pixels above
  // that.
  EXPECT_FLOAT_EQ(row.GetWorldCorners()[1].y, 480.0f + 100.0f - 10.0f);

  // A world-space canvas keeps its written position; its child sits in its upper right corner.
  ASSERT_NE(Find("Labels/Tag"), nullptr);
  const auto& tag = dynamic_cast<engine::RectTransform&>(Find("Labels/Tag")->transform());
  // The canvas is 2 x 1 around (0, 5, 2), so its upper right corner is 1 to the right and 0.5 up.
  // No screen scale applies.
  EXPECT_EQ(tag.GetWorldCorners()[2], glm::vec3(1.0f, 5.5f, 2.0f));

  // The point lies over the label as well as the button, so the click must get from the text to
  // the button. Press and release fall in separate frames, hence the two steps.
  script.Press({500, 50}).NextFrame().Release();
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  // Exactly one hit also rules out a call on both press and release.
  EXPECT_EQ(Find("Canvas")->GetComponent<Counter>()->hits, 1);
}

}  // namespace
}  // namespace ui_tests
