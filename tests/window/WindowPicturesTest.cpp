// The window scenario's screenshots show what a player should see: each is
// the window's size and not blank, and the menus' and the arena's colours sit
// where the screens put them. A picture that fails is kept in the build folder
// (tests/window/screenshots/) to look at.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& file) {
    const std::string path = std::string(STRIKELINE_SCREENSHOTS) + "/" + file;
    pixels_.reset(stbi_load(path.c_str(), &width_, &height_, nullptr, 3));
  }
  bool Loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // The share of the pixels in the region (fractions of the width and height,
  // from the upper left) that `test` accepts.
  double Share(double x0, double y0, double x1, double y1, const std::function<bool(Rgb)>& test) const {
    const int left = static_cast<int>(x0 * width_), right = static_cast<int>(x1 * width_);
    const int top = static_cast<int>(y0 * height_), bottom = static_cast<int>(y1 * height_);
    long long hits = 0, all = 0;
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2, ++all) hits += test(At(x, y)) ? 1 : 0;
    return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0;
  }
  // How many of the colours a coarse 4-bit grid tells apart appear.
  size_t Colours() const {
    std::set<int> seen;
    for (int y = 0; y < height_; y += 3)
      for (int x = 0; x < width_; x += 3) {
        const Rgb c = At(x, y);
        seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
      }
    return seen.size();
  }

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  int width_ = 0, height_ = 0;
};

std::function<bool(Rgb)> Near(Rgb want, int tolerance) {
  return [want, tolerance](Rgb c) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
  };
}

// The screens' own colours: the backdrop of a screen no camera draws, the 3D
// view's sky, the widgets' light plates, the accent of a highlighted button,
// texts' dark grey, and the arena's things.
const Rgb kBackdrop{199, 207, 217};
const Rgb kSky{158, 184, 209};
bool ButtonPlate(Rgb c) { return c.r >= 205 && c.g >= 205 && c.b >= 205 && std::abs(c.r - c.b) < 20; }
bool Accent(Rgb c) { return c.r > c.g + 25 && c.g > c.b + 25; }
bool DarkText(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }
bool Dirt(Rgb c) { return c.r > c.g && c.g > c.b + 15 && c.r > 120; }
// The ground where the sun does not reach: the same hue, much darker than lit dirt.
bool ShadedDirt(Rgb c) { return c.r > c.g && c.g > c.b && c.r > 70 && c.r < 165; }
bool Uniform(Rgb c) { return c.g >= c.r && c.r > c.b + 10 && c.g < 140; }
bool BarrelRed(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Gunmetal(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; }
bool MapPanel(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
bool BarrelMarker(Rgb c) { return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 40; }

struct Region {
  const char* what;
  double x0, y0, x1, y1;
  std::function<bool(Rgb)> test;
  double least;  // the smallest share of the region that must pass
};

struct Screen {
  const char* file;
  std::vector<Region> regions;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.file; }

class WindowPictures : public testing::TestWithParam<Screen> {};

TEST_P(WindowPictures, AreTheWindowAndShowTheScreensColoursWhereTheyBelong) {
  const Screen& screen = GetParam();
  const Picture picture(screen.file);
  ASSERT_TRUE(picture.Loaded()) << screen.file << " was not written (or is no PNG): " << stbi_failure_reason();
  EXPECT_EQ(picture.width(), 1280);
  EXPECT_EQ(picture.height(), 720);
  EXPECT_GE(picture.Colours(), 12u) << "a blank or nearly blank picture";
  for (const Region& r : screen.regions) {
    const double share = picture.Share(r.x0, r.y0, r.x1, r.y1, r.test);
    EXPECT_GE(share, r.least) << screen.file << ": " << r.what << " covers " << share * 100 << "% of ["
                              << r.x0 << ", " << r.y0 << "] - [" << r.x1 << ", " << r.y1 << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPictures,
    testing::Values(
        Screen{"startup.png",
               {{"the backdrop", 0, 0, 1, 0.3, Near(kBackdrop, 6), 0.95},
                {"the backdrop", 0, 0.7, 1, 1, Near(kBackdrop, 6), 0.95},
                {"the title's letters", 0.4, 0.4, 0.6, 0.6, DarkText, 0.01}}},
        Screen{"menu.png",
               {{"the backdrop", 0, 0.85, 1, 1, Near(kBackdrop, 6), 0.9},
                {"the buttons' plates", 0.05, 0.2, 0.95, 0.75, ButtonPlate, 0.3},
                {"the highlighted button", 0.05, 0.2, 0.95, 0.75, Accent, 0.02},
                {"the labels", 0.05, 0.2, 0.95, 0.75, DarkText, 0.001},
                {"the top bar's name and cash", 0, 0, 1, 0.08, DarkText, 0.002}}},
        Screen{"shop.png",
               {{"the showcase's sky", 0.3, 0.15, 0.7, 0.5, Near(kSky, 12), 0.8},
                {"the pistol's frame", 0.46, 0.47, 0.54, 0.53, Gunmetal, 0.6},
                {"the Back button", 0, 0.9, 0.15, 1, ButtonPlate, 0.3},
                {"the full energy bar", 0.82, 0.03, 0.98, 0.08, Accent, 0.9},
                {"the stat labels, left of their bars", 0.02, 0.32, 0.11, 0.68, DarkText, 0.01},
                {"the stat bars' fill, right of their labels", 0.12, 0.32, 0.25, 0.68, Near({255, 255, 255}, 8), 0.15},
                {"the Select button", 0.4, 0.9, 0.6, 1, ButtonPlate, 0.3}}},
        Screen{"arena.png",
               {{"the sky, left of the minimap", 0, 0, 0.8, 0.3, Near(kSky, 12), 0.9},
                {"the ground", 0, 0.75, 1, 1, Dirt, 0.9},
                {"the soldiers", 0.3, 0.35, 0.9, 0.65, Uniform, 0.003},
                {"the barrel", 0.3, 0.35, 0.9, 0.65, BarrelRed, 0.001},
                {"the hide wall's shadow on the ground, right of its foot", 0.695, 0.56, 0.72, 0.595, ShadedDirt, 0.3},
                {"the minimap's panel", 0.84, 0.03, 0.98, 0.29, MapPanel, 0.6},
                {"the barrel's marker on the minimap", 0.84, 0.03, 0.98, 0.29, BarrelMarker, 0.001}}}));

}  // namespace
