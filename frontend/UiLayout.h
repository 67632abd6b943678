// Lays out the screen-space widget trees: every active root object on the UI
// layer (5) is a canvas covering the screen. A widget with a RectTransform
// sits where its anchors put it inside its parent's rectangle. Content
// written without rectangles still reads on screen: siblings without one are
// stacked top to bottom in centred columns (more columns side by side when
// one would not fit the height), a plain container (no widget of its own)
// among such widgets takes one row and lines its children up across it, a
// plain container with no widget beside it covers its parent (a screen, a
// panel), and widgets in a rectangle too low for a row lie over each other
// (an icon's fill and its label).
//
// Canvas units have y up and the canvas is RectTransform::kCanvasHeight units
// tall; Scale() turns them into window pixels.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace frontend {

struct UiItem {
  engine::Ref<engine::GameObject> object;
  engine::UiRect rect;  // canvas units
  int depth = 0;        // tree depth below the canvas
  bool placed = false;  // its own RectTransform put it there (else the fallback did)
};

class UiLayout {
 public:
  static constexpr int kUiLayer = 5;

  // Lays out the loaded scenes' canvases for a screen of `width` x `height` pixels; items
  // come parents first, in drawing order.
  void Build(int width, int height);

  const std::vector<UiItem>& Items() const { return items_; }
  // Pixels per canvas unit.
  float Scale() const { return scale_; }
  const engine::UiRect& Screen() const { return screen_; }
  // A canvas point in window pixels, y down.
  engine::Vec2 ToPixels(engine::Vec2 p) const { return {p.x * scale_, (screen_.max.y - p.y) * scale_}; }
  // The object's laid-out item, or null when it is in no widget tree on screen.
  const UiItem* Find(const engine::GameObject& object) const;
  // True while a panel that takes clicks is on screen: an image (a screen's or a
  // dialog's backdrop) holding a widget that takes input. A button's own image
  // is no panel, so the in-play pause button leaves play as it is.
  bool ShowsPanel() const;

 private:
  enum class Flow { Column, Row };
  void PlaceChildren(const engine::GameObject& parent, const engine::UiRect& rect, int depth);
  void PlaceColumns(const std::vector<engine::GameObject*>& stacked, const engine::UiRect& rect, int depth);
  void PlaceRow(const engine::GameObject& parent, const engine::UiRect& rect, int depth);
  void Add(engine::GameObject& object, const engine::UiRect& rect, int depth, Flow flow = Flow::Column,
           bool placed = false);

  std::vector<UiItem> items_;
  engine::UiRect screen_;
  float scale_ = 1;
};

// True when the object carries a widget that draws (text, image, button...).
bool IsWidget(const engine::GameObject& object);

}  // namespace frontend
