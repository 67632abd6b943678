/*
 * Drives buttons, toggles, sliders, images and input fields through the same calls a player's
 * actions or game code would make, and checks their values and events. Events reach two kinds of
 * receiver: calls stored in content files, which end in a Recorder that writes to the journal, and
 * listeners added in code. Widgets are either added directly or built from JSON, where loaded
 * values must obey the same limits as values that are set. Building goes through Build, which
 * activates the objects only after every reference is resolved without error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Utf8Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {
using Lines = std::vector<std::string>;

// The far end of persistent calls: notes each operation reached, on which object, with which argument.
class Recorder : public Component {
  ENGINE_TYPE(Recorder, Component)
 public:
  // The operations cover the argument kinds a stored call can give: none, int, float, string and
  // object.
  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  void Level(float v) {
    // A stream writes 0.25 as "0.25", where std::to_string would write "0.250000".
    std::ostringstream s;
    s << "Level " << v;
    Note(s.str());
  }
  void Say(const std::string& text) { Note("Say " + text); }
  // The object may be gone by the time the call runs, and then a null arrives.
  void Point(GameObject* o) { Note("Point " + (o ? o->name : std::string("null"))); }

  static void Describe(TypeBuilder<Recorder>& t) {
    // A stored call finds its operation by these names, and a name not listed here is refused at
    // load.
    t.Method("Ping", &Recorder::Ping)
        .Method("Count", &Recorder::Count)
        .Method("Level", &Recorder::Level)
        .Method("Say", &Recorder::Say)
        .Method("Point", &Recorder::Point);
  }

 private:
  // The object's name comes first, so a journal line shows which target was reached:
  // "Target:Ping".
  void Note(const std::string& what) { Journal().push_back(name() + ":" + what); }
};

class UiWidgetsTest : public EngineFixture {
 protected:
  UiWidgetsTest() {
    // Content can name only registered types, so this comes before any test builds a file.
    RegisterUiTypes();
    TypeRegistry::Global().Register<Recorder>();
  }

  // Builds a content file into the active scene and wakes it when it is sound; returns the loader's errors.
  Lines Build(const nlohmann::json& file) {
    // The name stands in for a file path and comes back at the front of the error messages.
    LoadContext ctx("inline.json", &engine_.assets());
    ObjectBuilder builder(ActiveScene(), ctx);
    builder.Build(file);
    builder.Resolve();
    // Asked after Resolve, because broken references are found there. A faulty build is discarded
    // as a whole, so none of its objects stay in the scene.
    if (ctx.Ok())
      builder.Activate();
    else
      builder.Discard();
    return ctx.Errors();
  }
  // One root "Canvas" holding `children`.
  Lines BuildCanvas(const std::string& children) {
    // The text is spliced in as it is, so it may hold several objects separated by commas.
    // Malformed JSON throws here instead of coming back as an error.
    return Build(
        nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "children": [)" + children + "]}]}"));
  }
  GameObject* InstantiateCalls() {
    LoadContext ctx("test", &engine_.assets());
    auto calls = engine_.assets().Load<Template>("ui/Calls.json", ctx);
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. Callers check for
    // null themselves.
    EXPECT_TRUE(ctx.Ok()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    return calls ? calls->Instantiate() : nullptr;
  }
  template <typename W>
  static W* On(GameObject* root, const std::string& child) {
    // A missing root, child or component all give null.
    GameObject* o = root ? root->FindChild(child) : nullptr;
    return o ? o->GetComponent<W>() : nullptr;
  }
  template <typename W>
  static W* Add(const std::string& name) {
    return GameObject::Create(name)->AddComponent<W>();
  }
};

TEST_F(UiWidgetsTest, FillAmountAlwaysReadsAsAFraction) {
  struct Case {
    float set, read;
  } cases[] = {{-1, 0}, {0.45f, 0.45f}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image* image = Add<Image>("Image");
  for (const Case& c : cases) {
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.read) << c.set;
  }
  // A value from a file is held to the same range as one that is set, so 2 reads as 1.
  ASSERT_TRUE(
      BuildCanvas(R"({"name": "Loaded", "components": [{"type": "Image", "fillAmount": 2}]})").empty());
  EXPECT_EQ(GameObject::Find("Loaded")->GetComponent<Image>()->fillAmount(), 1);
}

TEST_F(UiWidgetsTest, ClickRunsOnlyWhenInteractableActiveAndEnabled) {
  struct Case {
    // Each row after the first switches off one condition, so a wrong count points to that
    // condition.
    const char* name;
    bool interactable, active, enabled, clicks;
  } cases[] = {{"usable", true, true, true, true},
               {"not interactable", false, true, true, false},
               {"inactive", true, false, true, false},
               {"disabled", true, true, false, false}};
  for (const Case& c : cases) {
    Button* button = Add<Button>(c.name);
    int clicks = 0;
    // The counter is captured by reference and ends with this round. The button stays in the scene
    // but is not clicked again.
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = c.interactable;
    button->gameObject()->SetActive(c.active);
    button->SetEnabled(c.enabled);
    button->Click();
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
  }
}

TEST_F(UiWidgetsTest, OtherWidgetsIgnoreThePlayerWhenNotInteractable) {
  Toggle* toggle = Add<Toggle>("Toggle");
  Slider* slider = Add<Slider>("Slider");
  InputField* field = Add<InputField>("Field");
  // One counter serves all four events, since none of them may fire.
  int events = 0;
  toggle->onValueChanged.AddListener([&](bool) { ++events; });
  slider->onValueChanged.AddListener([&](float) { ++events; });
  field->onValueChanged.AddListener([&](std::string) { ++events; });
  field->onEndEdit.AddListener([&](std::string) { ++events; });
  toggle->interactable = slider->interactable = field->interactable = false;
  toggle->Click();
  slider->Drag(0.5f);
  field->Type("abc");
  field->EndEdit();
  EXPECT_EQ(events, 0);
  // A toggle starts on, so a click that got through would have turned it off.
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(field->text(), "");
}

TEST_F(UiWidgetsTest, AFieldHoldsValidTextWithinItsLimitWhateverArrives) {
  InputField* field = Add<InputField>("Field");
  field->SetCharacterLimit(16);
  field->Type("A" + std::string(1000000, '\x80'));  // one letter and a million stray bytes
  // Each stray byte becomes one replacement character, so the field keeps the "A" and 15 of those.
  EXPECT_EQ(engine::CharacterCount(field->text()), 16u);
  // Text that is already valid passes through ValidUtf8 unchanged, which is what makes this a
  // check of validity.
  EXPECT_EQ(engine::ValidUtf8(field->text()), field->text());
  field->SetText(std::string(5000, 'x'));
  EXPECT_EQ(field->text().size(), 16u);
  // 0 lifts the character limit, but the cap in bytes still holds.
  field->SetCharacterLimit(0);
  field->SetText(std::string(5000, 'x'));
  EXPECT_EQ(field->text().size(), InputField::kMaxTextBytes) << "no limit set: still one line's worth";
}

TEST_F(UiWidgetsTest, PersistentCallsReachTheirOperationsInOrderThenListeners) {
  GameObject* canvas = InstantiateCalls();
  ASSERT_NE(canvas, nullptr);
  Button* play = On<Button>(canvas, "Play");
  // Added last and heard last: the calls stored in the file run first, in their own order.
  play->onClick.AddListener([] { Journal().push_back("listener"); });
  play->Click();
  EXPECT_EQ(Journal(), (Lines{"Target:Ping", "Target:Count 2", "Target:Level 0.25", "Target:Say hi",
                              "Target:Point Other", "listener"}));
  Journal().clear();
  // The toggle in this template starts off, so the two clicks pass 1 and then 0.
  On<Toggle>(canvas, "Sound")->Click();
  On<Toggle>(canvas, "Sound")->Click();
  On<Slider>(canvas, "Volume")->Drag(0.5f);
  InputField* name = On<InputField>(canvas, "Name");
  // Typing "ok" is two keystrokes and so two events, "o" and "ok". Ending the edit adds no line to
  // the journal.
  name->Type("ok");
  name->EndEdit();
  EXPECT_EQ(Journal(),
            (Lines{"Target:Count 1", "Target:Count 0", "Target:Level 0.5", "Target:Say o", "Target:Say ok"}));
  EXPECT_EQ(On<Text>(canvas, "Label")->text(), "ok");
}

TEST_F(UiWidgetsTest, EachTemplateCopyCallsItsOwnTargets) {
  GameObject* first = InstantiateCalls();
  // Both copies exist before either is used, so a call bound to the wrong copy would change the
  // first label from its "-".
  GameObject* second = InstantiateCalls();
  ASSERT_TRUE(first && second);
  On<InputField>(second, "Name")->SetText("x");
  On<InputField>(second, "Name")->EndEdit();
  EXPECT_EQ(On<Text>(second, "Label")->text(), "x");
  EXPECT_EQ(On<Text>(first, "Label")->text(), "-");
}

TEST_F(UiWidgetsTest, CallsToDestroyedObjectsAreSkippedSilently) {
  GameObject* canvas = InstantiateCalls();
  ASSERT_NE(canvas, nullptr);
  Button* play = On<Button>(canvas, "Play");
  GameObject::Destroy(canvas->FindChild("Other"));
  // The destroyed object is gone once the frame has run, and the click has to come after that.
  Run(1);
  play->Click();
  // A lost argument does not cancel the call: its target is still there and receives null. A lost
  // target, as below, drops the call.
  EXPECT_EQ(Journal().back(), "Target:Point null");
  Journal().clear();
  GameObject::Destroy(canvas->FindChild("Target"));
  Run(1);
  // Cleared just before the click, so the empty log afterwards speaks for the click alone.
  Log::ClearTail();
  play->Click();
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(Log::Tail().empty());
}

TEST_F(UiWidgetsTest, ListenersMayChangeTheListenersWhileTheEventRuns) {
  Button* button = Add<Button>("Button");
  Lines heard;
  // A long string has to live outside the listener's own storage, so reading it too late would
  // show up.
  const std::string first = "first, with captures too big to sit inside the listener";
  button->onClick.AddListener([&, first] {
    // The running listener removes itself and then still reads its captured string, so the event
    // must keep it alive until it returns.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { heard.push_back("late"); });
    heard.push_back(first);
  });
  button->onClick.AddListener([&] { heard.push_back("second"); });
  button->Click();
  button->Click();
  // The first click still reaches "second", although it was removed on the way, and does not reach
  // "late", which was added on the way. The second click finds only "late".
  EXPECT_EQ(heard, (Lines{first, "second", "late"}));
}

// Each row breaks one call and gives the words its error must contain. In the Toggle row the event
// passes its state as an int, so Level, which takes a float, is refused.
TEST_F(UiWidgetsTest, BrokenCallsAreRefusedAtLoadNamingTheCall) {
  struct Case {
    const char* widget;  // component type and event field
    const char* call;
    const char* error;
  } cases[] = {
      {R"("Button", "onClick")", R"("target": "Canvas/Gone", "component": "Recorder", "method": "Ping")",
       "Button.onClick: no object at path 'Canvas/Gone'"},
      {R"("Button", "onClick")", R"("target": "Canvas/Plain", "component": "Recorder", "method": "Ping")",
       "call Recorder.Ping on 'Canvas/Plain': object 'Plain' has no Recorder"},
      {R"("Button", "onClick")", R"("target": "Canvas/Target", "component": "Nope", "method": "Ping")",
       "call Nope.Ping on 'Canvas/Target': no component type 'Nope'"},
      {R"("Button", "onClick")", R"("target": "Canvas/Target", "component": "Recorder", "method": "Explode")",
       "Recorder declares no operation 'Explode'"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Say", "int": 3)",
       "call Recorder.Say on 'Canvas/Target': the operation takes string but the call gives int"},
      {R"("Button", "onClick")", R"("target": "Canvas/Target", "component": "Recorder", "method": "Count")",
       "takes int but the call gives none"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Ping", "string": "x")",
       "takes none but the call gives string"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Level", "dynamic": true)",
       "this event has no value to pass"},
      {R"("Toggle", "onValueChanged")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Level", "dynamic": true)",
       "takes float but the call gives int (the event's value)"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Count", "int": 1, "float": 1)",
       "gives more than one argument"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Count", "int": 3000000000)",
       "32-bit range"},
      {R"("Button", "onClick")",
       R"("target": "Canvas/Target", "component": "Recorder", "method": "Point", "object": "Canvas/Nowhere")",
       "no object at path 'Canvas/Nowhere'"},
      {R"("Button", "onClick")", R"("target": "Canvas/Target", "component": "Recorder")",
       R"(a call needs a "method" string)"},
  };
  for (const Case& c : cases) {
    std::string widget = c.widget;
    // Splits the pair at the comma and keeps the quotes, since both halves go back into JSON:
    // "Button" is the type, and the + 2 skips the comma and the space to reach "onClick".
    std::string type = widget.substr(0, widget.find(','));
    std::string field = widget.substr(widget.find(',') + 2);
    // "Plain" carries no Recorder, which the row about a missing component relies on.
    Lines errors = BuildCanvas(R"({"name": "Target", "components": [{"type": "Recorder"}]},
                                  {"name": "Plain"},
                                  {"name": "Widget", "components": [{"type": )" +
                               type + ", " + field + ": [{" + c.call + "}]}]}");
    // Exactly one: a broken call must not set off further errors.
    ASSERT_EQ(errors.size(), 1u) << c.call;
    EXPECT_NE(errors[0].find("inline.json: object 'Canvas/Widget'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  // All the builds were discarded, so no widget is left in the scene.
  EXPECT_EQ(GameObject::Find("Widget"), nullptr);
}

TEST_F(UiWidgetsTest, ToggleFiresOnlyOnRealChanges) {
  Toggle* toggle = Add<Toggle>("Toggle");
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  toggle->SetIsOn(true);  // already on
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  toggle->Click();
  toggle->SetIsOn(false);
  // The first false comes from SetIsOn(false). The silent call turns the toggle on again, so Click
  // turns it off and sends the second. Had the silent call not changed the state, Click would have
  // sent true.
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiWidgetsTest, SliderFiresOnlyWhenItsValueReallyChanges) {
  Slider* slider = Add<Slider>("Slider");
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider->SetValue(0);  // unchanged
  slider->SetValue(5);  // clamped to 1
  slider->SetValue(7);  // still 1
  slider->SetValueWithoutNotify(0.8f);
  slider->SetMaxValue(0.5f);  // moves the value
  slider->SetMaxValue(0.6f);  // does not
  // The value is 0.5 in a range of 0 to 0.6, where 0 is the only whole number, so it moves to 0
  // and fires.
  slider->SetWholeNumbers(true);
  // NaN is not taken as a bound: the minimum stays 0 and no event follows.
  slider->SetMinValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(heard, (std::vector<float>{1, 0.5f, 0}));
  EXPECT_EQ(slider->minValue(), 0);
}

TEST_F(UiWidgetsTest, SliderValueStaysInItsRangeAndRoundsToWholeNumbers) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Reversed bounds work as if they were in order, so 12 in 10..0 reads 10, and NaN reads as the
  // lower end. Halves round up, 2.5 to 3, unless that leaves the range: with a maximum of 2.5 the
  // result is 2. Between -5.5 and -1 the lowest whole number is -5. With no whole number in the
  // range, as in 0.2..0.8, the value stays unrounded.
  struct Case {
    float min, max;
    bool whole;
    float set, read;
  } cases[] = {
      {0, 1, false, -3, 0},     {0, 1, false, 0.3f, 0.3f}, {0, 10, true, 2.4f, 2},
      {0, 10, true, 2.5f, 3},   {10, 0, false, 12, 10},    {10, 0, false, -1, 0},
      {0, 10, false, nan, 0},   {10, 0, false, nan, 0},    {0.2f, 0.8f, true, 0.5f, 0.5f},
      {0, 2.5f, true, 2.5f, 2}, {-5.5f, -1, true, -6, -5},
  };
  for (const Case& c : cases) {
    Slider* slider = Add<Slider>("Slider");
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.read) << c.min << ".." << c.max << (c.whole ? " whole, " : ", ") << c.set;
  }
}

TEST_F(UiWidgetsTest, LoadedSliderValueObeysTheLoadedRange) {
  // The value comes before its range in the file, so it can be judged only once all fields are
  // read. Against the default maximum of 1 it would be cut too early, whereas 2..4 gives 4.
  ASSERT_TRUE(BuildCanvas(R"({"name": "Loaded", "components": [{"type": "Slider",
      "value": 9.4, "wholeNumbers": true, "minValue": 2, "maxValue": 4}]})")
                  .empty());
  Slider* slider = GameObject::Find("Loaded")->GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 4);
  slider->SetMaxValue(10);  // the value read was 4, so 4 it stays
  EXPECT_EQ(slider->value(), 4);
}

TEST_F(UiWidgetsTest, CharacterLimitCountsCharactersNotBytes) {
  // The accented letter takes two bytes in UTF-8, the Japanese characters three and the emoji
  // four, so a limit counted in bytes would cut too early or in the middle of a character. A
  // negative limit means no limit, like 0.
  struct Case {
    int limit;
    const char* set;
    const char* read;
  } cases[] = {
      {3, "h\u00e9llo", "h\u00e9l"},
      {2, "\u65e5\u672c\u8a9e", "\u65e5\u672c"},
      {2, "\U0001F600\U0001F600\U0001F600", "\U0001F600\U0001F600"},
      {0, "\u65e5\u672c\u8a9e", "\u65e5\u672c\u8a9e"},
      {-4, "abc", "abc"},
      {2, "\200\200abc", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // stray continuation bytes: each replaced and counted
  };
  for (const Case& c : cases) {
    InputField* field = Add<InputField>("Field");
    field->SetCharacterLimit(c.limit);
    field->SetText(c.set);
    EXPECT_EQ(field->text(), c.read) << c.limit << " " << c.set;
  }
}

TEST_F(UiWidgetsTest, TypingStopsAtTheLimitAndEveryKeystrokeIsAnEvent) {
  InputField* field = Add<InputField>("Field");
  Lines heard;
  field->onValueChanged.AddListener([&](std::string t) { heard.push_back(t); });
  field->SetCharacterLimit(3);
  field->Type("a\u00e9\u65e5\u20ac!");
  // Five characters are typed and three fit. The two that do not fit change nothing and send no
  // event.
  EXPECT_EQ(heard, (Lines{"a", "a\u00e9", "a\u00e9\u65e5"}));
  // Lowering the limit cuts the text already there, and that change is the fourth event.
  field->SetCharacterLimit(1);
  EXPECT_EQ(heard.back(), "a");
  field->SetTextWithoutNotify("xyz");
  EXPECT_EQ(field->text(), "x");
  // Still four, because the silent call cut "xyz" to "x" without telling anyone.
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(UiWidgetsTest, LoadedTextObeysTheLoadedLimit) {
  ASSERT_TRUE(BuildCanvas(R"({"name": "Loaded", "components": [{"type": "InputField",
      "text": "\u00e9t\u00e9 2024", "characterLimit": 3}]})")
                  .empty());
  InputField* field = GameObject::Find("Loaded")->GetComponent<InputField>();
  EXPECT_EQ(field->text(), "\u00e9t\u00e9");
  field->SetCharacterLimit(0);  // the text read was clipped, so clipped it stays
  EXPECT_EQ(field->text(), "\u00e9t\u00e9");
}

}  // namespace
