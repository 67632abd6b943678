// A text label's state: the string (UTF-8), its size in points (at least 1;
// smaller sizes, also from content files, read as 1), its colour, its font by
// name (empty: the front end's default) and where it sits in its rectangle.
// Defaults: empty, 14 points, dark grey, default font, upper left.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class Text : public Component {
  ENGINE_TYPE(Text, engine::Component)
 public:
  // Content files give the number: 0 UpperLeft ... 8 LowerRight.
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  friend constexpr int EnumCount(Alignment) { return 9; }

  Color color{0.196f, 0.196f, 0.196f, 1};
  Alignment alignment = Alignment::UpperLeft;
  std::string font;

  const std::string& text() const { return text_; }
  void SetText(const std::string& newText) { text_ = newText; }
  int fontSize() const { return fontSize_ > 1 ? fontSize_ : 1; }
  void SetFontSize(int size) { fontSize_ = size; }

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Method("SetText", &Text::SetText);
  }

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace engine
