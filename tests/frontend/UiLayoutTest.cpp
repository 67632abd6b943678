// The widget trees on screen: anchors that follow the window, the stacked
// fallback, and the mouse operating buttons, toggles, sliders, input fields
// and the on-screen touch controls.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

// Shared set-up: a canvas on the UI layer, a layout and a pointer. A test places its widgets,
// calls Build, and only then asks for rectangles or clicks, since the layout answers from the
// items of its last Build.
class UiLayoutTest : public enginetest::EngineFixture {
 protected:
  UiLayoutTest() {
    canvas_ = GameObject::Create("Canvas");
    canvas_->SetLayer(frontend::UiLayout::kUiLayer);
  }

  // A child of `parent` with a rectangle anchored as given.
  GameObject* Placed(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
                     GameObject* parent = nullptr) {
    // Widgets without a parent given go under the canvas. With equal minimum and maximum anchors
    // `size` is the widget's size; where the anchors differ it is added to the span between them,
    // so a negative value insets the widget.
    GameObject* o = Child(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin, r->anchorMax = anchorMax, r->pivot = pivot;
    r->anchoredPosition = position, r->sizeDelta = size;
    return o;
  }

  GameObject* Child(const char* name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(parent ? parent : canvas_, false);
    return o;
  }

  // Searches the laid-out items for the object. A missing one fails the test without stopping it,
  // and the default rectangle lets the remaining checks run.
  UiRect RectOf(const GameObject* o) const {
    for (const auto& item : layout_.Items())
      if (item.object == o) return item.rect;
    ADD_FAILURE() << "not laid out: " << o->name;
    return {};
  }

  Vec2 Centre(const GameObject* o) const {
    const UiRect r = RectOf(o);
    return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  }

  // A full tap in the middle of the widget. The widget must be in the last Build, or the centre
  // comes from a default rectangle.
  void Click(const GameObject* o) {
    pointer_.Press(layout_, Centre(o));
    pointer_.Release(layout_, Centre(o));
  }

  GameObject* canvas_;
  frontend::UiLayout layout_;
  frontend::UiPointer pointer_;
};

TEST_F(UiLayoutTest, AnchoredWidgetsFollowTheWindowAndStretchedOnesSpanIt) {
  // Anchor and pivot both sit in the lower right corner, so the right edge stays 20 units inside
  // the canvas at each window size.
  GameObject* corner = Placed("Ammo", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 50});
  // Stretched across the top: 40 units narrower than the canvas and, with the pivot in the middle,
  // inset by 20 on each side.
  GameObject* bar = Placed("TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80});
  // Anchored to the bar and not to the canvas, so its lower left corner is 10 units in from the
  // bar's own.
  GameObject* inner = Placed("Cash", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 30}, bar);
  for (int width : {1280, 1920, 800}) {
    const int height = width * 9 / 16 + (width == 800 ? 200 : 0);  // 800 x 650: another aspect
    layout_.Build(width, height);
    // The canvas keeps a fixed height in its own units while its width follows the window, so
    // pixels are divided by the scale before comparing.
    const float canvasWidth = static_cast<float>(width) / layout_.Scale();
    EXPECT_FLOAT_EQ(layout_.Screen().max.y, RectTransform::kCanvasHeight);
    const UiRect c = RectOf(corner);
    EXPECT_FLOAT_EQ(c.max.x, canvasWidth - 20) << width;
    EXPECT_FLOAT_EQ(c.min.y, 20);
    EXPECT_FLOAT_EQ(c.Width(), 200);
    const UiRect b = RectOf(bar);
    EXPECT_FLOAT_EQ(b.min.x, 20);
    EXPECT_FLOAT_EQ(b.max.x, canvasWidth - 20);
    EXPECT_FLOAT_EQ(b.max.y, RectTransform::kCanvasHeight);
    EXPECT_FLOAT_EQ(RectOf(inner).min.x, b.min.x + 10);
    EXPECT_FLOAT_EQ(RectOf(inner).min.y, b.min.y + 10);
  }
}

TEST_F(UiLayoutTest, WidgetsWithoutRectanglesStackInTheirContainerAndHiddenOnesAreLeftOut) {
  GameObject* panel = Child("Panel");  // a plain container: covers the canvas
  GameObject* message = Child("Message", panel);
  message->AddComponent<engine::Text>()->SetText("Hello");
  GameObject* hidden = Child("Hidden", panel);
  hidden->AddComponent<engine::Button>();
  // Switched off before the layout is built, so it must neither be listed nor take a place in the
  // stack.
  hidden->SetActive(false);
  GameObject* ok = Child("OK", panel);
  ok->AddComponent<engine::Button>();
  layout_.Build(1280, 720);
  EXPECT_FLOAT_EQ(RectOf(panel).Width(), 1280);
  // The y axis points up, so the widget added first, at the top of the stack, has the larger
  // values.
  EXPECT_GT(RectOf(message).min.y, RectOf(ok).max.y);  // the message above the button
  EXPECT_FLOAT_EQ(Centre(message).x, 640);
  for (const auto& item : layout_.Items()) EXPECT_NE(item.object, hidden);
  canvas_->SetActive(false);
  // Built again because the items are those of the previous call; with the canvas switched off
  // nothing is left to list.
  layout_.Build(1280, 720);
  EXPECT_TRUE(layout_.Items().empty());
}

TEST_F(UiLayoutTest, ClicksReachTheTopmostWidgetThatTakesInputAndOnlyWhenPressedAndReleasedOnIt) {
  GameObject* back = Placed("Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  // Shares its centre with the button behind and was created after it, which puts it on top where
  // the two overlap.
  GameObject* front = Placed("Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  int backClicks = 0, frontClicks = 0;
  back->AddComponent<engine::Button>()->onClick.AddListener([&] { ++backClicks; });
  auto* frontButton = front->AddComponent<engine::Button>();
  frontButton->onClick.AddListener([&] { ++frontClicks; });
  layout_.Build(1280, 720);
  Click(front);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // Pressed on the front button, let go beside it over the back one: no tap at all.
  pointer_.Press(layout_, Centre(front));
  // 120 units from the centre is outside the front button, which reaches 50, but inside the back
  // one, which reaches 150.
  pointer_.Release(layout_, {Centre(front).x + 120, Centre(front).y});
  // The single click counted is the one made before; the broken-off tap adds none to either
  // button.
  EXPECT_EQ(frontClicks + backClicks, 1);
  // No Build follows, so the pointer has to look at this flag when it is pressed, not when the
  // layout is made.
  frontButton->interactable = false;  // now the click falls through to the button behind
  Click(front);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiLayoutTest, TogglesFlipSlidersFollowTheDragAndFieldsTakeTypingUntilLeft) {
  auto* toggle =
      Placed("Sound", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 40})->AddComponent<engine::Toggle>();
  // The pivot lies on the left edge, so the slider starts at the canvas centre and runs 400 units
  // to the right.
  GameObject* sliderObject = Placed("Sensitivity", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {400, 30});
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  slider->SetMaxValue(10);
  GameObject* fieldObject = Placed("Name", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 50});
  auto* field = fieldObject->AddComponent<engine::InputField>();
  field->SetCharacterLimit(4);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
  layout_.Build(1280, 720);

  Click(toggle->gameObject());
  EXPECT_FALSE(toggle->isOn());

  const UiRect s = RectOf(sliderObject);
  // A press sets the value at once, without a drag: a quarter of the way along a range up to 10
  // gives 2.5.
  pointer_.Press(layout_, {s.min.x + s.Width() * 0.25f, Centre(sliderObject).y});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  // The height is off the slider too. The drag stays with the widget that was pressed, and the
  // value stops at the maximum.
  pointer_.Move(layout_, {s.max.x + 500, 0});  // dragged far past the end, off the slider
  EXPECT_FLOAT_EQ(slider->value(), 10);
  pointer_.Release(layout_, {s.max.x + 500, 0});

  Click(fieldObject);
  EXPECT_EQ(pointer_.focused(), field);
  // The limit counts characters, not bytes: a limit of four bytes would already stop after "Zoë",
  // and the first Backspace would then leave "Zo".
  pointer_.Type("Zoë!!");  // the limit of four characters keeps "Zoë!"
  pointer_.Backspace();
  EXPECT_EQ(field->text(), "Zoë");
  pointer_.Backspace();
  EXPECT_EQ(field->text(), "Zo");  // a two-byte character goes whole
  Click(toggle->gameObject());     // tapping elsewhere leaves the field
  EXPECT_EQ(pointer_.focused(), nullptr);
  // Leaving the field reports the edit once, with the final text; the typing and the Backspaces
  // reported nothing.
  EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
  // With no field focused, typed text goes nowhere.
  pointer_.Type("x");
  EXPECT_EQ(field->text(), "Zo");
}

TEST_F(UiLayoutTest, AWidgetDestroyedByItsOwnClickLeavesThePointerSafe) {
  GameObject* close = Placed("Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
  // Captures the pointer by value, since the listener runs as part of the click on the very object
  // it destroys.
  close->AddComponent<engine::Button>()->onClick.AddListener([close] { GameObject::Destroy(close); });
  layout_.Build(1280, 720);
  Click(close);
  // Lets a frame pass so that the destruction has taken place before the pointer is asked about
  // the widget.
  Run(1);
  EXPECT_EQ(pointer_.pressed(), nullptr);
  // The canvas centre is also the centre of the destroyed button, so the move lands on the stale
  // rectangle, and the pointer must notice that its object is gone.
  pointer_.Move(layout_, Centre(canvas_));  // the layout still names the gone widget
  EXPECT_EQ(pointer_.hovered(), nullptr);
}

}  // namespace
#endif
