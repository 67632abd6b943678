// The immediate-mode GUI: components draw boxes, labels and buttons from
// their OnGUI hook every frame, with styles taken from a global skin and
// tinted by a global colour. This layer keeps what was drawn as plain state:
// Items() lists the current frame's items (a test or the desktop front end
// reads them; the desktop front end draws them), and Click() makes the next
// frame's button of that text report a press. Nothing here draws pixels.
// Coordinates are screen pixels from the upper left corner.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct GuiStyleState {
  Color textColor{0, 0, 0, 1};
};

struct GuiStyle {
  GuiStyleState normal, hover, active;  // text colour at rest, under the pointer, pressed
  int fontSize = 0;                     // points; 0 takes the front end's default
  Text::Alignment alignment = Text::Alignment::UpperLeft;
};

// The default skin: light text, a box's caption along its top, a button's in its middle.
struct GuiSkin {
  static constexpr GuiStyleState kLight{{0.9f, 0.9f, 0.9f, 1}};
  std::string font;  // font name; empty for the front end's default
  GuiStyle box{kLight, kLight, kLight, 0, Text::Alignment::UpperCenter};
  GuiStyle button{kLight, {{1, 1, 1, 1}}, kLight, 0, Text::Alignment::MiddleCenter};
  GuiStyle label{kLight, kLight, kLight, 0, Text::Alignment::UpperLeft};
};

enum class GuiItemKind { Box, Label, Button };

// One drawn item, as it was when drawn (style, skin font and tint copied).
struct GuiItem {
  GuiItemKind kind;
  GuiRect rect;
  std::string text;
  GuiStyle style;
  std::string font;
  Color tint;
};

class Gui {
 public:
  static GuiSkin& skin();
  // The tint of everything drawn after it is set; white by default.
  static Color color();
  static void SetColor(Color tint);

  static void Box(const GuiRect& rect, const std::string& text, const GuiStyle& style);
  static void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style);
  // True in the frame in which the player pressed this button.
  static bool Button(const GuiRect& rect, const std::string& text, const GuiStyle& style);

  // What the current frame has drawn so far (empty once a frame passes without drawing).
  static std::span<const GuiItem> Items();
  // The first item of the current frame showing `text`, or null.
  static const GuiItem* Find(const std::string& text);
  // The player's press on the button showing `text`: reported by that button
  // in the next frame that draws it, within the frame after this one.
  static void Click(const std::string& text);
  // Back to the default skin and tint, nothing drawn, no press pending (tests).
  static void Reset();
};

}  // namespace engine
