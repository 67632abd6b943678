// The mouse on the immediate-mode GUI's buttons: a left press and release on
// the same painted button clicks it (the button reports the press when next
// drawn), and those events are the GUI's, not the widgets' or the game's.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/ui/Gui.h"
#include "frontend/GuiPainter.h"

namespace {

using engine::Gui;

class GuiPainterTest : public ::testing::Test {
 protected:
  GuiPainterTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1280, 720};
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Gui::Reset();
  }
  ~GuiPainterTest() override {
    Gui::Reset();
    ImGui::DestroyContext();
  }
  // Draws the two buttons, as a menu's OnGUI does, and paints them; true when "Resume" reports a press.
  bool Frame() {
    ImGui::NewFrame();
    const bool resume = Gui::Button({100, 100, 200, 50}, "Resume", Gui::skin().button);
    Gui::Button({100, 160, 200, 50}, "Quit", Gui::skin().button);
    painter_.Paint(1);
    ImGui::EndFrame();
    return resume;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  frontend::GuiPainter painter_;
};

TEST_F(GuiPainterTest, APressAndReleaseOnAButtonClicksIt) {
  Frame();
  EXPECT_TRUE(painter_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 120)));
  EXPECT_TRUE(painter_.Handle(Mouse(SDL_MOUSEBUTTONUP, 160, 125)));
  EXPECT_TRUE(Frame()) << "the button reports the press";
  EXPECT_FALSE(Frame()) << "once";
}

TEST_F(GuiPainterTest, OtherMouseEventsAreNotTheGuis) {
  struct Case {
    const char* name;
    SDL_Event down, up;
    bool taken;
  };
  const Case cases[] = {
      {"outside every button", Mouse(SDL_MOUSEBUTTONDOWN, 600, 600), Mouse(SDL_MOUSEBUTTONUP, 600, 600),
       false},
      {"the right button", Mouse(SDL_MOUSEBUTTONDOWN, 150, 120, SDL_BUTTON_RIGHT),
       Mouse(SDL_MOUSEBUTTONUP, 150, 120, SDL_BUTTON_RIGHT), false},
      {"pressed on one, let go on another", Mouse(SDL_MOUSEBUTTONDOWN, 150, 120),
       Mouse(SDL_MOUSEBUTTONUP, 150, 180), true},
      {"pressed on it, let go outside", Mouse(SDL_MOUSEBUTTONDOWN, 150, 120),
       Mouse(SDL_MOUSEBUTTONUP, 600, 600), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame();
    EXPECT_EQ(painter_.Handle(c.down), c.taken);
    EXPECT_EQ(painter_.Handle(c.up), c.taken);
    EXPECT_FALSE(Frame()) << "no click";
  }
}

}  // namespace
#endif
