// The widget trees on screen: anchors that follow the window, the stacked
// fallback, panels that take clicks, the mouse operating buttons, toggles,
// sliders, input fields and the on-screen touch controls, and the keyboard's
// and gamepad's focus reaching the same widgets.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/FocusKeys.h"
#include "frontend/UiFocus.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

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

  // A button labelled by a text child, as the content builds them, counting its clicks.
  GameObject* LabelledButton(const char* label, Vec2 position, GameObject* parent = nullptr) {
    GameObject* o = Placed(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {160, 50}, parent);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>()->onClick.AddListener([this, label] { clicked_.push_back(label); });
    Child("Label", o)->AddComponent<engine::Text>()->SetText(label);
    return o;
  }
  // A backdrop image over the whole canvas, as a screen or a dialog has.
  GameObject* Backdrop(const char* name, Vec2 size = {0, 0}) {
    GameObject* o = Placed(name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, size);
    o->AddComponent<engine::Image>();
    return o;
  }
  engine::Selectable* WidgetOf(const GameObject* o) { return o->GetComponent<engine::Selectable>(); }

  GameObject* canvas_;
  frontend::UiLayout layout_;
  frontend::UiPointer pointer_;
  frontend::UiFocus focus_;
  std::vector<std::string> clicked_;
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

// The window frees the pointer for a panel that takes clicks; a button's own
// image (the in-play pause button), images without widgets (a HUD) or a
// panel whose buttons are all switched off keep play as it is.
TEST_F(UiLayoutTest, APanelIsABackdropImageHoldingAWidgetThatTakesInput) {
  GameObject* hud = Placed("Hud", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Child("Health", hud)->AddComponent<engine::Image>();
  GameObject* pause = LabelledButton("II", {-500, 300}, hud);
  layout_.Build(1280, 720);
  EXPECT_FALSE(layout_.ShowsPanel());
  GameObject* screen = Backdrop("PauseScreen");
  GameObject* resume = LabelledButton("Resume", {0, 0}, screen);
  layout_.Build(1280, 720);
  EXPECT_TRUE(layout_.ShowsPanel());
  WidgetOf(resume)->interactable = false;
  layout_.Build(1280, 720);
  EXPECT_FALSE(layout_.ShowsPanel());
  screen->SetActive(false);
  WidgetOf(pause)->interactable = true;
  layout_.Build(1280, 720);
  EXPECT_FALSE(layout_.ShowsPanel());
}

// A dialog over a screen: the click on the dialog's spot, and every key and
// pad press, reach the dialog only; the screen's button under it gets none.
TEST_F(UiLayoutTest, ADialogKeepsClicksAndFocusFromTheScreenUnderIt) {
  GameObject* screen = Backdrop("LevelCompleted");
  GameObject* next = LabelledButton("Next", {0, 80}, screen);
  GameObject* levels = LabelledButton("Levels", {0, -200}, screen);
  GameObject* dialog = Placed("Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {400, 200});
  dialog->AddComponent<engine::Image>();
  GameObject* ok = LabelledButton("OK", {0, -40}, dialog);
  layout_.Build(1280, 720);
  EXPECT_EQ(frontend::UiPointer::WidgetAt(layout_, Centre(next)), nullptr) << "the dialog covers Next";
  EXPECT_EQ(frontend::UiPointer::WidgetAt(layout_, Centre(ok)), WidgetOf(ok));
  EXPECT_EQ(frontend::UiPointer::WidgetAt(layout_, Centre(levels)), WidgetOf(levels)) << "beside the dialog";
  Click(next);
  EXPECT_TRUE(clicked_.empty());
  for (auto move :
       {frontend::UiFocus::Move::Next, frontend::UiFocus::Move::Next, frontend::UiFocus::Move::Up}) {
    focus_.Step(layout_, move);
    EXPECT_NE(focus_.Focused(layout_), WidgetOf(next));
  }
  dialog->SetActive(false);
  layout_.Build(1280, 720);
  EXPECT_EQ(frontend::UiPointer::WidgetAt(layout_, Centre(next)), WidgetOf(next));
}

// Keys and the pad move the focus by direction and in screen order, press it,
// move a focused slider, hand a focused field the typing, and Back presses
// the screen's Back button.
TEST_F(UiLayoutTest, TheFocusMovesByDirectionAndOrderAndPressesLikeAClick) {
  using Move = frontend::UiFocus::Move;
  GameObject* screen = Backdrop("Menu");
  LabelledButton("Play", {0, 100}, screen);
  LabelledButton("Settings", {0, 0}, screen);
  LabelledButton("Back", {-300, 0}, screen);
  GameObject* sliderObject =
      Placed("Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {300, 40}, screen);
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  slider->SetMaxValue(10);
  GameObject* fieldObject =
      Placed("Name", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {300, 40}, screen);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  layout_.Build(1280, 720);

  EXPECT_EQ(focus_.Focused(layout_), nullptr) << "nothing has the focus before a key";
  focus_.Confirm(layout_, pointer_);  // the first press only lands the focus
  EXPECT_TRUE(clicked_.empty());
  EXPECT_EQ(focus_.Focused(layout_)->gameObject()->name, "Play");
  struct Case {
    Move move;
    const char* lands;
  };
  for (const Case& c : {Case{Move::Down, "Settings"}, Case{Move::Left, "Back"}, Case{Move::Right, "Settings"},
                        Case{Move::Up, "Play"}, Case{Move::Up, "Play"},  // nothing above: it stays
                        Case{Move::Previous, "Name"},                    // the order wraps round
                        Case{Move::Next, "Play"}, Case{Move::Next, "Settings"}}) {
    focus_.Step(layout_, c.move);
    ASSERT_NE(focus_.Focused(layout_), nullptr);
    EXPECT_EQ(focus_.Focused(layout_)->gameObject()->name, c.lands);
  }
  focus_.Confirm(layout_, pointer_);
  EXPECT_EQ(clicked_, std::vector<std::string>{"Settings"});
  focus_.Back(layout_);
  EXPECT_EQ(clicked_, (std::vector<std::string>{"Settings", "Back"}));

  focus_.Step(layout_, Move::Down);
  EXPECT_EQ(focus_.Focused(layout_), slider);
  focus_.Step(layout_, Move::Right);
  focus_.Step(layout_, Move::Right);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  focus_.Step(layout_, Move::Left);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  focus_.Step(layout_, Move::Down);
  focus_.Confirm(layout_, pointer_);
  EXPECT_EQ(pointer_.focused(), field);
  // A focused widget that goes away leaves no focus behind.
  screen->SetActive(false);
  layout_.Build(1280, 720);
  EXPECT_EQ(focus_.Focused(layout_), nullptr);
}

// SDL's keys and pad events as the window hands them over: which ones the
// focus takes (so they reach nothing else) and what each does.
TEST_F(UiLayoutTest, TheFocusKeysAndThePadMoveAndPressTheFocus) {
  GameObject* screen = Backdrop("Menu");
  LabelledButton("Play", {0, 100}, screen);
  LabelledButton("Settings", {0, 0}, screen);
  LabelledButton("Back", {-300, 0}, screen);
  LabelledButton("Quit", {0, -100}, screen);
  layout_.Build(1280, 720);
  frontend::FocusKeys keys;
  auto key = [](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.keysym.scancode = code;
    e.keysym.mod = mod;
    return e;
  };
  auto focused = [&] {
    const engine::Selectable* f = keys.focus().Focused(layout_);
    return f ? f->gameObject()->name : std::string("none");
  };
  struct Case {
    const char* what;
    SDL_KeyboardEvent event;
    bool escapeGoesBack, taken;
    const char* focus;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {"W is no focus key", key(SDL_SCANCODE_W), true, false, "none", {}},
      {"Tab lands the focus", key(SDL_SCANCODE_TAB), true, true, "Play", {}},
      {"Down", key(SDL_SCANCODE_DOWN), true, true, "Settings", {}},
      {"Left", key(SDL_SCANCODE_LEFT), true, true, "Back", {}},
      {"Shift+Tab goes back in order", key(SDL_SCANCODE_TAB, KMOD_LSHIFT), true, true, "Settings", {}},
      {"Enter presses", key(SDL_SCANCODE_RETURN), true, true, "Settings", {"Settings"}},
      {"so does Space", key(SDL_SCANCODE_SPACE), true, true, "Settings", {"Settings", "Settings"}},
      {"Esc in a level is the pause key's",
       key(SDL_SCANCODE_ESCAPE),
       false,
       false,
       "Settings",
       {"Settings", "Settings"}},
      {"Esc elsewhere presses Back",
       key(SDL_SCANCODE_ESCAPE),
       true,
       true,
       "Settings",
       {"Settings", "Settings", "Back"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keys.Key(c.event, c.escapeGoesBack, layout_, pointer_), c.taken) << c.what;
    EXPECT_EQ(focused(), c.focus) << c.what;
    EXPECT_EQ(clicked_, c.clicked) << c.what;
  }
  // The pad: the d-pad and the left stick move (the stick once per push), A presses, B goes back.
  SDL_ControllerButtonEvent up{};
  up.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
  keys.ControllerButton(up, layout_, pointer_);
  EXPECT_EQ(focused(), "Play");
  SDL_ControllerAxisEvent stick{};
  stick.axis = SDL_CONTROLLER_AXIS_LEFTY;
  auto tilt = [&](std::initializer_list<Sint16> values) {
    for (Sint16 value : values) {
      stick.value = value;
      keys.ControllerAxis(stick, layout_);
    }
  };
  tilt({30000, 32000});  // pushed down and held there: one step
  EXPECT_EQ(focused(), "Settings");
  tilt({0, 30000});  // back to the middle and down again: the next step
  EXPECT_EQ(focused(), "Quit");
  clicked_.clear();
  SDL_ControllerButtonEvent press{};
  for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
    press.button = static_cast<Uint8>(button);
    keys.ControllerButton(press, layout_, pointer_);
  }
  EXPECT_EQ(clicked_, (std::vector<std::string>{"Quit", "Back"}));
}

}  // namespace
#endif
