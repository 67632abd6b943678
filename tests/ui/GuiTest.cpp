/*
 * Exercises the GUI's static state: the items recorded for the current frame, and a simulated
 * click that waits for a button with the same text. Because tests share that state, the fixture
 * clears it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Gui.h"
#include "tests/engine/EngineFixture.h"

namespace {

class GuiTest : public enginetest::EngineFixture {
 protected:
  GuiTest() { engine::Gui::Reset(); }
  ~GuiTest() override { engine::Gui::Reset(); }
};

TEST_F(GuiTest, ItemsBelongToTheFrameThatDrewThem) {
  Run(1);
  engine::Gui::SetColor({1, 0, 0, 1});
  engine::Gui::skin().font = "Mono";
  engine::Gui::Box({1, 2, 3, 4}, "Title", engine::Gui::skin().box);
  engine::Gui::Label({0, 0, 10, 10}, "Hello", engine::Gui::skin().label);
  ASSERT_EQ(engine::Gui::Items().size(), 2u);
  const engine::GuiItem* box = engine::Gui::Find("Title");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, engine::GuiItemKind::Box);
  EXPECT_FLOAT_EQ(box->rect.height, 4);
  EXPECT_EQ(box->font, "Mono");
  EXPECT_FLOAT_EQ(box->tint.g, 0);
  Run(1);
  EXPECT_TRUE(engine::Gui::Items().empty());  // nothing drawn this frame
}

TEST_F(GuiTest, APressIsReportedOnceByItsButtonInTheNextFrame) {
  Run(1);
  engine::Gui::Click("Resume Game");
  // A button with another text leaves the press pending. The matching one consumes it, so asking
  // again with the same text gives false.
  EXPECT_FALSE(engine::Gui::Button({}, "Restart Map", {}));
  EXPECT_TRUE(engine::Gui::Button({}, "Resume Game", {}));
  EXPECT_FALSE(engine::Gui::Button({}, "Resume Game", {}));
  engine::Gui::Click("Exit Game");
  Run(3);  // no such button drawn in time: the press fell on nothing
  EXPECT_FALSE(engine::Gui::Button({}, "Exit Game", {}));
}

}  // namespace
