/*
 * Feeds scripted pointer input through the event system and checks which element receives it. A
 * script queues events split into frames, and Step plays those frames; a press is routed to the
 * element under the pointer or to a parent that handles it, and that element then gets the drags
 * and the release. Buttons are judged by a click counter and by their tint, raw routing by a probe
 * that keeps a journal. Because input is consumed frame by frame, the number of steps must cover
 * the frames queued.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

/// Writes every pointer event it gets into a journal.
class PointerProbe : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::DragHandler {
 public:
  std::vector<std::string> journal;
  // Kept apart from the journal, whose drag entries carry no movement.
  std::vector<glm::vec2> dragDeltas;

  void OnPointerDown(const engine::PointerEventData& d) override { Note("down", d.position); }
  void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d.position); }
  void OnBeginDrag(const engine::PointerEventData&) override { journal.push_back("begin"); }
  void OnDrag(const engine::PointerEventData& d) override {
    dragDeltas.push_back(d.delta);
    journal.push_back("drag");
  }
  void OnEndDrag(const engine::PointerEventData&) override { journal.push_back("end"); }

 private:
  // Coordinates are cut to whole numbers so that entries can be compared as plain text.
  void Note(const char* what, glm::vec2 p) {
    journal.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
  }
};

class ButtonFixture : public UiFixture {
 protected:
  // The button is 300 x 120 in the middle of the screen, so kCentre hits it and (10,10) misses it.
  ButtonFixture() {
    engine::Image& image = ImageElement("Button", nullptr, {300, 120});
    button = &image.gameObject().AddComponent<engine::Button>();
    button->onClick.listeners.Subscribe([this] { ++clicks; });
  }
  engine::Button* button;
  int clicks = 0;
};

TEST_F(ButtonFixture, ClickRaisesListenersOnlyWhenPressedAndReleasedOnTheButton) {
  Click(kCentre);
  EXPECT_EQ(clicks, 1);

  // Three queued frames, press, move and release, match the three steps below.
  script.Press(kCentre).NextFrame().MoveTo({10, 10}).NextFrame().Release();
  Step(3);
  EXPECT_EQ(clicks, 1) << "released away from the button";

  script.Press({10, 10}).NextFrame().MoveTo(kCentre).NextFrame().Release();
  Step(3);
  EXPECT_EQ(clicks, 1) << "pressed away from the button";

  // Leaving the button does not cancel the press; what counts is where the pointer is at the
  // release.
  script.Press(kCentre)
      .NextFrame()
      .MoveTo({10, 10})
      .NextFrame()
      .MoveTo(kCentre + glm::vec2(20, 0))
      .NextFrame()
      .Release();
  Step(4);
  EXPECT_EQ(clicks, 2) << "came back before the release";
}

// Each lock is undone before the next is tried, so every refusal has a single cause.
TEST_F(ButtonFixture, NonInteractableOrInactiveButtonNeverFires) {
  button->SetInteractable(false);
  Click(kCentre);
  EXPECT_EQ(clicks, 0);

  button->SetInteractable(true);
  auto& group = ImageElement("Holder", nullptr, {10, 10}).gameObject().AddComponent<engine::CanvasGroup>();
  // Puts the button below the group. Holder has an image at the same spot, but a child is drawn
  // over its parent, so the button is still the one hit.
  button->transform().SetParent(&group.transform(), true);
  group.interactable = false;
  Click(kCentre);
  EXPECT_EQ(clicks, 0) << "locked by a canvas group above";

  group.interactable = true;
  button->SetEnabled(false);
  Click(kCentre);
  EXPECT_EQ(clicks, 0) << "disabled component";

  button->SetEnabled(true);
  // The press is accepted while the button is active; hiding it before the release must drop the
  // click.
  script.Press(kCentre);
  Step();
  button->gameObject().SetActive(false);  // hidden between press and release
  script.Release();
  Step();
  EXPECT_EQ(clicks, 0);

  // The broken-off press must leave nothing behind that would spoil the next full click.
  button->gameObject().SetActive(true);
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, LockedButtonStillSwallowsTheClick) {
  auto& behind = ImageElement("Behind", nullptr, {600, 600});
  // Added later, it would be drawn on top; as first sibling it lies under the smaller button.
  behind.transform().SetAsFirstSibling();
  auto& behindButton = behind.gameObject().AddComponent<engine::Button>();
  int behindClicks = 0;
  behindButton.onClick.listeners.Subscribe([&] { ++behindClicks; });
  button->SetInteractable(false);
  Click(kCentre);
  EXPECT_EQ(behindClicks, 0);
  // 250 units to the right is beyond the button's half width of 150 but within the 300 of the one
  // behind.
  Click(kCentre + glm::vec2(250, 0));  // only the back one is there
  EXPECT_EQ(behindClicks, 1);
}

TEST_F(ButtonFixture, PressedAndDisabledTintsTheTargetGraphic) {
  engine::Graphic& graphic = *button->targetGraphic;
  EXPECT_EQ(graphic.tint(), button->normalColor);
  script.Press(kCentre);
  Step();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(graphic.tint(), button->pressedColor);
  script.Release();
  Step();
  EXPECT_EQ(graphic.tint(), button->normalColor);
  // The tint changes at once, with no frame in between.
  button->SetInteractable(false);
  EXPECT_EQ(graphic.tint(), button->disabledColor);
  EXPECT_EQ(graphic.color(), glm::vec4(1.0f)) << "the colour itself stays for tweens";
}

TEST_F(ButtonFixture, ClickOnALabelBubblesUpToTheButton) {
  auto& label = Element("Label", &button->transform(), {200, 60}).gameObject().AddComponent<engine::Text>();
  label.SetText("Continue");
  // Confirms that the label itself is hit, so the click below can reach the button only through
  // the parent.
  ASSERT_EQ(events.Raycast(kCentre), &label);
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, OverlayThatBlocksRaycastsShieldsEverythingBelow) {
  auto& overlay = engine::GameObject::Create("Fader").AddComponent<engine::Canvas>();
  overlay.sortingOrder = 100;
  auto& cover = Element("Cover", &overlay.transform(), {0, 0});
  // With anchors on opposite corners and a size of zero, the cover stretches over its whole
  // canvas.
  cover.SetAnchors({0, 0}, {1, 1});
  cover.gameObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // invisible yet there
  auto& group = overlay.gameObject().AddComponent<engine::CanvasGroup>();

  Click(kCentre);
  EXPECT_EQ(clicks, 0);
  group.blocksRaycasts = false;
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DragReportsMovementSinceThePreviousDragAndUpGoesToThePressedElement) {
  engine::Image& area = ImageElement("Area", nullptr, {1080, 1920});
  auto& probe = area.gameObject().AddComponent<PointerProbe>();
  // Its centre is (540 - 440, 960 - 860) = (100,100), exactly where the pointer is released. The
  // up event must go to the pressed area all the same.
  engine::Image& cover = ImageElement("Corner", nullptr, {100, 100}, {-440, -860});  // lower left, on top
  (void)cover;

  // The second move to (600,550) changes nothing and gives no drag. The next two share a frame yet
  // are reported one by one, with deltas (-20,-50) and (-480,-400).
  script.Press({500, 500}).NextFrame().MoveTo({600, 550}).NextFrame().MoveTo({600, 550}).NextFrame();
  script.MoveTo({580, 500}).MoveTo({100, 100}).NextFrame().Release();
  Step(5);

  EXPECT_EQ(probe.journal,
            (std::vector<std::string>{"down 500,500", "begin", "drag", "drag", "drag", "up 100,100", "end"}));
  EXPECT_EQ(probe.dragDeltas, (std::vector<glm::vec2>{{100, 50}, {-20, -50}, {-480, -400}}));
}

TEST_F(UiFixture, EachPointerIsRoutedOnItsOwn) {
  auto& left = ImageElement("Left", nullptr, {200, 200}, {-300, 0}).gameObject().AddComponent<PointerProbe>();
  auto& right = ImageElement("Right", nullptr, {200, 200}, {300, 0}).gameObject().AddComponent<PointerProbe>();
  // The elements are centred on x = 240 and x = 840. Pointer 0 never moves, so its release brings
  // no drag events; pointer 1 moves 10 pixels and begins a drag.
  script.Press({240, 960}, 0).Press({840, 960}, 1).NextFrame().MoveTo({850, 960}, 1).NextFrame().Release(0);
  Step(3);
  EXPECT_EQ(left.journal, (std::vector<std::string>{"down 240,960", "up 240,960"}));
  EXPECT_EQ(right.journal, (std::vector<std::string>{"down 840,960", "begin", "drag"}));

  // From here on neither the release of pointer 1 nor its new press adds to the three entries.
  input.SetMultiTouchEnabled(false);
  script.Release(1).NextFrame().Press({840, 960}, 1);
  Step(2);
  EXPECT_EQ(right.journal.size(), 3u) << "a second finger is ignored with multi-touch off";
}

TEST_F(UiFixture, SecondaryMouseButtonsDoNotReachTheUi) {
  auto& probe = ImageElement("Area", nullptr, {400, 400}).gameObject().AddComponent<PointerProbe>();
  // The last argument is the mouse button; 1 is not the primary one.
  script.Add(engine::InputEvent::PointerDown(kCentre, 0, 1))
      .NextFrame()
      .Add(engine::InputEvent::PointerUp(kCentre, 0, 1));
  Step(2);
  EXPECT_TRUE(probe.journal.empty());
}

}  // namespace
}  // namespace ui_tests
