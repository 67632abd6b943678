// The names of keys and mouse buttons both ways, as a scripted player at the
// window turns a name back into SDL's key (built with the desktop front end only).
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>

#include "frontend/KeyNames.h"

namespace {

class KeyNameRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyNameRoundTrip, ANameTurnsIntoTheKeyOrButtonThatIsNamedSo) {
  const std::string name = GetParam();
  const SDL_Scancode code = frontend::ScancodeOf(name);
  const Uint8 button = frontend::MouseButtonOf(name);
  ASSERT_TRUE(code != SDL_SCANCODE_UNKNOWN || button != 0) << name;
  EXPECT_EQ(code != SDL_SCANCODE_UNKNOWN ? frontend::KeyName(code) : frontend::MouseButtonName(button), name);
}

INSTANTIATE_TEST_SUITE_P(Names, KeyNameRoundTrip,
                         ::testing::Values("G", "Z", "Alpha0", "Alpha9", "F12", "Space", "LeftControl",
                                           "Escape", "Mouse0", "Mouse1", "Mouse2", "Mouse4"));

TEST(KeyNames, ANameNoKeyOrButtonHasTurnsIntoNeither) {
  for (const char* name : {"Banana", "", "Mouse", "MouseWheelUp"}) {
    EXPECT_EQ(frontend::ScancodeOf(name), SDL_SCANCODE_UNKNOWN) << name;
    EXPECT_EQ(frontend::MouseButtonOf(name), 0) << name;
  }
}

}  // namespace

#endif  // STRIKELINE_FRONTEND
