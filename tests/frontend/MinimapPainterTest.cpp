// Where the minimap sits on screen and where its map coordinates land: the
// panel in the minimap widget's own rectangle or in the top-right corner, the
// map's top up on screen, its range the round the panel holds.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "frontend/MinimapPainter.h"
#include "frontend/UiLayout.h"
#include "kit/platform/Minimap.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::UiRect;
using engine::Vec2;
using frontend::MinimapPainter;

struct MapPoint {
  const char* what;
  UiRect panel;
  float x, y;
  Vec2 want;
};

TEST(MinimapPainterMapping, MapCoordinatesLandInTheRoundThePanelHolds) {
  // A 220-unit square has a 100-unit range after its inset of 10; a wide
  // panel's round is set by its height and centred across its width.
  const UiRect square{{100, 200}, {320, 420}};
  const UiRect wide{{0, 0}, {400, 120}};
  const MapPoint cases[] = {
      {"the centre", square, 0, 0, {210, 310}},
      {"the map's right rim", square, 1, 0, {310, 310}},
      {"the map's top rim, up on the canvas", square, 0, 1, {210, 410}},
      {"lower left inside", square, -0.5f, -0.25f, {160, 285}},
      {"a wide panel's centre", wide, 0, 0, {200, 60}},
      {"a wide panel's left rim", wide, -1, 0, {150, 60}},
      {"a wide panel's bottom rim", wide, 0, -1, {200, 10}},
  };
  for (const MapPoint& c : cases) {
    const Vec2 at = MinimapPainter::ToPanel(c.panel, c.x, c.y);
    EXPECT_NEAR(at.x, c.want.x, 1e-3f) << c.what;
    EXPECT_NEAR(at.y, c.want.y, 1e-3f) << c.what;
  }
  const Vec2 tiny = MinimapPainter::ToPanel({{0, 0}, {12, 12}}, 1, 1);  // smaller than its inset
  EXPECT_FLOAT_EQ(tiny.x, 6);
  EXPECT_FLOAT_EQ(tiny.y, 6);
}

class MinimapPanelTest : public enginetest::EngineFixture {};

TEST_F(MinimapPanelTest, APanelFollowsTheMinimapsWidgetElseSitsInTheTopRightCorner) {
  GameObject* camera = GameObject::Create("MapCamera");
  const auto* minimap = camera->AddComponent<kit::Minimap>();
  frontend::UiLayout layout;
  for (int width : {1280, 1920, 960}) {
    layout.Build(width, 720);
    const UiRect corner = MinimapPainter::Panel(layout, *minimap);
    EXPECT_NEAR(corner.max.x, layout.Screen().max.x - 16, 1e-3f) << width;
    EXPECT_NEAR(corner.max.y, engine::RectTransform::kCanvasHeight - 16, 1e-3f) << width;
    EXPECT_NEAR(corner.Width(), corner.Height(), 1e-3f) << width;
    EXPECT_GT(corner.min.x, layout.Screen().max.x / 2) << width;
  }

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->SetLayer(frontend::UiLayout::kUiLayer);
  GameObject* panel = GameObject::Create("MiniMap");
  panel->SetParent(canvas, false);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->anchoredPosition = {20, 30};
  rect->sizeDelta = {240, 180};
  const auto* widgetMap = panel->AddComponent<kit::Minimap>();
  layout.Build(1280, 720);
  const UiRect placed = MinimapPainter::Panel(layout, *widgetMap);
  EXPECT_FLOAT_EQ(placed.min.x, 20);
  EXPECT_FLOAT_EQ(placed.min.y, 30);
  EXPECT_FLOAT_EQ(placed.Width(), 240);
  EXPECT_FLOAT_EQ(placed.Height(), 180);
}

}  // namespace
#endif
