// Where a widget sits on screen, relative to its parent widget's rectangle:
// the anchors are fractions of the parent's rectangle (0,0 its lower left,
// 1,1 its upper right), the pivot a fraction of the widget's own rectangle,
// anchoredPosition moves the pivot away from the anchors' reference point,
// and sizeDelta is what the widget measures beyond the anchors' span. With
// both anchors at one point the widget keeps its size (sizeDelta) and sticks
// to that point as the window changes; anchors apart stretch it with the
// parent. Units are canvas units with y up: a canvas is kCanvasHeight units
// tall and as wide as the screen's aspect makes it, so widgets scale with
// the window's height.
//
//   {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
//    "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [400, 60]}
//
// Defaults: anchored at the parent's centre, centred pivot, 100 x 100 units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle, y up.
struct UiRect {
  Vec2 min, max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
  ENGINE_TYPE(RectTransform, engine::Component)
 public:
  static constexpr float kCanvasHeight = 720.0f;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This widget's rectangle inside `parent`.
  UiRect Place(const UiRect& parent) const {
    const Vec2 lo{parent.min.x + parent.Width() * anchorMin.x, parent.min.y + parent.Height() * anchorMin.y};
    const Vec2 hi{parent.min.x + parent.Width() * anchorMax.x, parent.min.y + parent.Height() * anchorMax.y};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                  lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    const Vec2 min{at.x - size.x * pivot.x, at.y - size.y * pivot.y};
    return {min, {min.x + size.x, min.y + size.y}};
  }

  static void Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }
};

}  // namespace engine
