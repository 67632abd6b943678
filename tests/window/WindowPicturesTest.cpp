// The window scenarios' screenshots show what a player should see: each is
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

// Reads screenshots from disk and checks that chosen regions hold enough pixels of an expected
// colour, instead of comparing them with reference pictures. A table pairs a file with regions,
// and a region with a colour predicate and a least share; one parameterized test loads the file
// and measures its regions one after another. Nothing here takes a screenshot, so the pictures
// must be on disk before the tests start. Regions are fractions of the width and height, so they
// keep their meaning whatever the picture's size. Separate tests look for seams in tinted screens
// and compare pictures taken under different window settings.
struct Rgb {
  int r, g, b;
};

// Owns one decoded picture through a unique_ptr, so it can't be copied. A failed load doesn't
// throw: callers must check Loaded() before they ask for pixels, because At reads the buffer
// without a null check.
class Picture {
 public:
  explicit Picture(const std::string& file) {
    const std::string path = std::string(STRIKELINE_SCREENSHOTS) + "/" + file;
    // The last argument makes stb_image deliver three channels whatever the file holds, so an
    // alpha channel is dropped and a grey picture is widened. At relies on this with its fixed
    // step of 3 bytes.
    pixels_.reset(stbi_load(path.c_str(), &width_, &height_, nullptr, 3));
  }
  bool Loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // No bounds check: x must lie in 0 to width - 1 and y in 0 to height - 1. The loops below keep
  // to that as long as their fractions stay between 0 and 1.
  Rgb At(int x, int y) const {
    // Rows lie one after another without padding: in a picture 1280 wide, the pixel at x = 2, y =
    // 1 starts at byte (1 * 1280 + 2) * 3 = 3846. The cast to size_t comes first so that the whole
    // product is worked out in that type rather than in int.
    const unsigned char* p = pixels_.get() + (static_cast<size_t>(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // The share of the pixels in the region (fractions of the width and height,
  // from the upper left) that `test` accepts.
  double Share(double x0, double y0, double x1, double y1, const std::function<bool(Rgb)>& test) const {
    // The casts cut off the fraction and the right and bottom edges are exclusive, so x1 = 1 ends
    // at the last column. At 1280 by 720, a region from 0.25 to 0.75 both ways covers columns 320
    // to 959 and rows 180 to 539.
    const int left = static_cast<int>(x0 * width_), right = static_cast<int>(x1 * width_);
    const int top = static_cast<int>(y0 * height_), bottom = static_cast<int>(y1 * height_);
    long long hits = 0, all = 0;
    // Every second pixel of every second row is enough for a share: the 640 by 360 region above
    // gives 320 * 180 = 57600 samples. Thin regions get few rows: one from 0.55 to 0.555 of 720
    // spans rows 396 to 398, and only 396 and 398 are looked at.
    for (int y = top; y < bottom; y += 2)
      for (int x = left; x < right; x += 2, ++all) hits += test(At(x, y)) ? 1 : 0;
    // A region too small to hold a pixel counts as 0, so it fails a positive minimum instead of
    // dividing by zero.
    return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0;
  }
  // The share of the pixels in the region, every one of them, that stand out
  // from the region's average colour by more than `tolerance` in a channel.
  double Outliers(double x0, double y0, double x1, double y1, int tolerance) const {
    // The same rounding as in Share, but with no steps of two afterwards: a line one pixel wide
    // could fall between skipped pixels, and such a line is what this method has to find.
    const int left = static_cast<int>(x0 * width_), right = static_cast<int>(x1 * width_);
    const int top = static_cast<int>(y0 * height_), bottom = static_cast<int>(y1 * height_);
    // The sums are long long because a channel adds up to 255 per pixel: a whole 1280 by 720
    // picture can reach about 235 million, and larger ones would outgrow an int.
    long long sum[3] = {0, 0, 0}, all = 0, out = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x, ++all) {
        const Rgb c = At(x, y);
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
      }
    // An empty region reports the worst result, 1, where Share reports 0. Callers here want few
    // outliers, so 0 would let a region that measured nothing pass.
    if (all == 0) return 1;
    // The average has to be complete before any pixel can be judged, hence two passes over the
    // region. Integer division rounds it down, which shifts it by less than one step per channel.
    const Rgb mean{static_cast<int>(sum[0] / all), static_cast<int>(sum[1] / all),
                   static_cast<int>(sum[2] / all)};
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const Rgb c = At(x, y);
        // One channel off by more than the tolerance is enough, and a pixel counts once however
        // many channels are off. With a tolerance of 6, a difference of exactly 6 still belongs to
        // the even layer.
        out += std::abs(c.r - mean.r) > tolerance || std::abs(c.g - mean.g) > tolerance ||
               std::abs(c.b - mean.b) > tolerance;
      }
    return static_cast<double>(out) / static_cast<double>(all);
  }
  // How many of the colours a coarse 4-bit grid tells apart appear.
  size_t Colours() const {
    // The set's size is the answer, so a colour counts once whether it fills the screen or shows
    // in a single sampled pixel. Only every third pixel of every third row is read.
    std::set<int> seen;
    for (int y = 0; y < height_; y += 3)
      for (int x = 0; x < width_; x += 3) {
        const Rgb c = At(x, y);
        // Dropping the low four bits puts 16 neighbouring values in one step, and the three steps
        // are packed into one 12-bit key. The backdrop (199, 207, 217) becomes 12, 12, 13, or
        // 0xCCD; the sky (158, 184, 209) becomes 0x9BD. Slight noise therefore seldom adds colours
        // to an otherwise blank picture.
        seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
      }
    return seen.size();
  }

 private:
  // The buffer comes from stb_image's allocator, so it must go back through stbi_image_free;
  // unique_ptr's default delete would not match it.
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  // These zeros are set before the constructor's body runs, so the sizes stbi_load stores there
  // last. Moving the load into the initializer of pixels_, which is declared earlier, would let
  // these zeros overwrite the sizes.
  int width_ = 0, height_ = 0;
};

// Builds a predicate for a box around one colour, with both ends included: Near(kBackdrop, 6)
// takes red 193 to 205, green 201 to 213 and blue 211 to 223.
std::function<bool(Rgb)> Near(Rgb want, int tolerance) {
  // Captured by value, because the predicate is kept in the tables long after the arguments, often
  // temporaries, are gone.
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
const Rgb kDialog{240, 242, 247};  // a message dialog's panel
// The floor of 205 keeps the backdrop out, whose red is 199. The limit between red and blue asks
// for a nearly neutral tone, so a bright but strongly tinted pixel doesn't count as a plate.
bool ButtonPlate(Rgb c) { return c.r >= 205 && c.g >= 205 && c.b >= 205 && std::abs(c.r - c.b) < 20; }
// Compares the channels with each other instead of with fixed levels, so lighter and darker shades
// of the accent both pass. Red must lead blue by more than 50 in all, which no grey can do.
bool Accent(Rgb c) { return c.r > c.g + 25 && c.g > c.b + 25; }
bool DarkText(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }
// The exact complement of DarkText, for places that must stay clear of words: a least share of
// 0.995 allows dark text on at most 0.5% of the samples.
bool NoDarkText(Rgb c) { return !DarkText(c); }
bool Light(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
// Needs red above green, while Uniform needs green at least equal to red, so no pixel counts as
// both ground and soldier. ShadedDirt does overlap with this one: (130, 110, 80) passes both.
bool Dirt(Rgb c) { return c.r > c.g && c.g > c.b + 15 && c.r > 120; }
// The ground where the sun does not reach: the same hue, much darker than lit dirt.
bool ShadedDirt(Rgb c) { return c.r > c.g && c.g > c.b && c.r > 70 && c.r < 165; }
bool Uniform(Rgb c) { return c.g >= c.r && c.r > c.b + 10 && c.g < 140; }
// Ratios hold up under shading better than fixed differences do: (100, 40, 40) passes as well as
// (200, 80, 80), while a brown such as (180, 140, 100) fails because 180 is less than 2 * 140.
bool BarrelRed(Rgb c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Gunmetal(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; }
// The first-person gun's own greys, lighter than the HUD's plates.
bool HeldGun(Rgb c) { return c.r >= 30 && c.r < 70 && std::abs(c.r - c.b) < 12; }
// Sets only upper limits, so any dark pixel passes, those of Plate included. It tells a panel from
// the scene only where the region itself is well chosen.
bool MapPanel(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
// Green separates the two minimap markers: 111 to 169 here, above 180 for MineMarker. A change to
// either range must keep that gap, or mines could be taken for barrels.
bool BarrelMarker(Rgb c) { return c.r > 220 && c.g > 110 && c.g < 170 && c.b < 40; }
bool GuiPlate(Rgb c) { return c.r < 75 && c.g < 80 && c.b < 90 && c.b >= c.r; }
bool GuiText(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// The upper limit on blue keeps out the sky, whose blue is 209, so the bare scene behind the
// counter can't pass for its text.
bool FrameCounterText(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 40 && c.b < 160; }
// The level interface's plates and accents.
bool Plate(Rgb c) { return c.r < 30 && c.g < 36 && c.b < 42; }
// Wide enough to take in everything MineMarker accepts as well; the regions, not the colours, keep
// the two apart.
bool Gold(Rgb c) { return c.r > 220 && c.g > 180 && c.b < 170 && c.r > c.b + 60; }
bool Blue(Rgb c) { return c.b > 160 && c.b > c.r + 90 && c.g > 90; }
bool Orange(Rgb c) { return c.r > 190 && c.g > 110 && c.g < 170 && c.b < 60; }
bool Green(Rgb c) { return c.g > 190 && c.g > c.r + 80 && c.g > c.b + 80; }
bool Red(Rgb c) { return c.r > 200 && c.r > c.g + 110 && c.r > c.b + 110; }
bool White(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool MineMarker(Rgb c) { return c.r > 220 && c.g > 180 && c.b < 60; }
bool Grass(Rgb c) { return c.g > c.r && c.g > c.b + 20 && c.g > 60; }
// The night ground, and the same ground at least twice as bright in a
// flashlight's warm white beam.
bool NightGround(Rgb c) { return c.r < 18 && c.g < 20 && c.b < 20; }
// Starts above 26, while NightGround ends below 18 in red. The night and flashlight pictures test
// the same region, and ground with red between 18 and 26 satisfies neither, so a faint change in
// brightness can't count as a beam.
bool Lamplit(Rgb c) { return c.r > 26 && c.g > 26 && c.r > c.b; }
// The campaign levels' own grounds, walls and lights.
bool Sand(Rgb c) { return c.r > c.g + 15 && c.g > c.b + 30 && c.r > 150; }
bool Mud(Rgb c) { return c.r > c.g && c.g > c.b && c.r > 40 && c.r < 110; }
// The brighter part of Mud: red from 60 to 109, where Mud begins at 41. Used with a high least
// share, it makes a shadow on the ground fail the test, although shaded mud is still Mud.
bool LitMud(Rgb c) { return Mud(c) && c.r >= 60; }
bool Pine(Rgb c) { return c.g > c.r + 12 && c.g > c.b + 8 && c.g < 120; }
bool Night(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 80; }
bool FireLit(Rgb c) { return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 30; }
// Allows a small tint but needs red between 130 and 185. Asphalt stops at 105, so the harbour's
// drive and its quay can't be mistaken for each other.
bool Concrete(Rgb c) {
  return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 12 && c.r >= 130 && c.r <= 185;
}
bool FlagRed(Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }
bool Countdown(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
// Red between 61 and 149 lies well under ButtonPlate's floor of 205 and over the dark cover's 10,
// so both a button at full strength and a missing one fail. Green is not looked at.
bool FadedPlate(Rgb c) { return c.r > 60 && c.r < 150 && std::abs(c.r - c.b) < 20; }
bool MuzzleFlash(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 150; }
// Needs red above 190, while CrateWood needs it below 150. The two are tested in the same region,
// so the mark of a hit never counts as wood, nor wood as a hit.
bool ImpactGlow(Rgb c) { return c.r > 190 && c.g > 140 && c.b < 190 && c.r > c.b + 40; }
// A soldier's muzzle flash, yellower than the player's; the HUD's damage marker.
bool EnemyFlash(Rgb c) { return c.r > 220 && c.g > 180 && c.b < 150; }
bool DamageMarker(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 50; }
bool Olive(Rgb c) { return c.r > 50 && c.r < 100 && std::abs(c.r - c.g) < 8 && c.r > c.b + 20; }
// Red more than twice green keeps sand and dirt tones out, and the floor on green keeps out pure
// reds.
bool Brick(Rgb c) { return c.r > 150 && c.g > 55 && 2 * c.g < c.r && c.g > c.b + 15; }
bool DuskLit(Rgb c) { return c.r > 200 && c.g > 120 && c.g < 175 && c.b > 60 && c.b < 110; }
bool Sandbag(Rgb c) {
  return c.r > 150 && c.r < 200 && c.g > 100 && c.g < 140 && c.b > 60 && c.b < 95 && c.r > c.g + 40;
}
bool CrateWood(Rgb c) { return c.r > c.g + 15 && c.g > c.b + 15 && c.r < 150; }
// The harbour's asphalt, a shade darker than its concrete, and its painted containers.
bool Asphalt(Rgb c) { return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r >= 70 && c.r <= 105; }
bool ContainerGreen(Rgb c) { return c.g > c.r + 35 && c.g > c.b + 25 && c.g < 140; }

// One expectation about one part of a screen. The table fills it by position, so the order of the
// fields matters: left, top, right and bottom edges as fractions, then the predicate, then the
// share.
struct Region {
  // Goes into the failure message only, so several regions of a screen may share a name, as the
  // startup screen's two backdrops do.
  const char* what;
  double x0, y0, x1, y1;
  std::function<bool(Rgb)> test;
  double least;  // the smallest share of the region that must pass
};

struct Screen {
  const char* file;
  std::vector<Region> regions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Screen.
// It makes a failed case show its file name instead of the raw bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.file; }

// The settings screen drawn over the whole display, to its far corner: a window
// only SDL believes is fullscreen shows the old size's picture in one corner.
std::vector<Region> CoversTheDisplay() {
  // Both regions start at least 80% across. A picture 1024 wide in the upper left of a 1280-wide
  // display ends at 1024 / 1280 = 0.8 and would reach neither of them.
  return {{"the screen's backdrop to the lower right corner", 0.95, 0.9, 1, 1, Near(kBackdrop, 6), 0.9},
          {"the top bar along the top", 0.8, 0, 1, 0.1, Accent, 0.3}};
}

class WindowPictures : public testing::TestWithParam<Screen> {};

TEST_P(WindowPictures, AreTheWindowAndShowTheScreensColoursWhereTheyBelong) {
  const Screen& screen = GetParam();
  const Picture picture(screen.file);
  // Has to be an ASSERT: Colours and Share would go on to read pixels that aren't there. The
  // checks after it are EXPECTs, so one run reports every region that is wrong, not just the
  // first.
  ASSERT_TRUE(picture.Loaded()) << screen.file
                                << " was not written (or is no PNG): " << stbi_failure_reason();
  EXPECT_EQ(picture.width(), 1280);
  EXPECT_EQ(picture.height(), 720);
  // Counts coarse steps of colour, not exact colours, so a plain backdrop with slight noise stays
  // well below 12.
  EXPECT_GE(picture.Colours(), 12u) << "a blank or nearly blank picture";
  for (const Region& r : screen.regions) {
    const double share = picture.Share(r.x0, r.y0, r.x1, r.y1, r.test);
    EXPECT_GE(share, r.least) << screen.file << ": " << r.what << " covers " << share * 100 << "% of ["
                              << r.x0 << ", " << r.y0 << "] - [" << r.x1 << ", " << r.y1 << "]";
  }
}

// No name generator is given, so GoogleTest numbers the cases. That lets settings.png stand in the
// list twice with different regions, but an entry added in the middle shifts the numbers of those
// after it. A region that must stay empty is written as a predicate for what may be there, with a
// high share.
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
                {"the full energy bar", 0.82, 0.03, 0.98, 0.08, Accent, 0.6},
                {"the energy bar's label and count", 0.85, 0.03, 0.97, 0.08, DarkText, 0.03},
                {"the stat labels, left of their bars", 0.02, 0.32, 0.11, 0.68, DarkText, 0.01},
                {"the stat bars' fill, right of their labels", 0.12, 0.32, 0.25, 0.68,
                 Near({255, 255, 255}, 8), 0.15},
                {"the pistol's Fire Rate fill, a third of the quickest gun's", 0.12, 0.485, 0.16, 0.515,
                 Near({255, 255, 255}, 8), 0.8},
                {"the pistol's Range fill, half the rifle's", 0.12, 0.56, 0.18, 0.595,
                 Near({255, 255, 255}, 8), 0.8},
                {"the Select button", 0.4, 0.9, 0.6, 1, ButtonPlate, 0.3}}},
        Screen{"carbine.png",
               {{"the carbine's barrel", 0.6, 0.47, 0.7, 0.5, Gunmetal, 0.3},
                {"the \">\" button, clear of the barrel", 0.737, 0.46, 0.787, 0.54, ButtonPlate, 0.85},
                {"the \"<\" button, clear of the stock", 0.252, 0.46, 0.302, 0.54, ButtonPlate, 0.85}}},
        Screen{
            "breacher.png",
            {{"the shotgun's barrel, level", 0.6, 0.47, 0.7, 0.5, Gunmetal, 0.3},
             {"the sky between the gun and \"Drag to turn\"", 0.45, 0.25, 0.55, 0.4, Near(kSky, 12), 0.95}}},
        Screen{
            "longshot.png",
            {{"the rifle's barrel, level", 0.6, 0.47, 0.7, 0.5, Gunmetal, 0.3},
             {"the sky between the gun and \"Drag to turn\"", 0.45, 0.25, 0.55, 0.4, Near(kSky, 12), 0.95}}},
        Screen{
            "dialog.png",
            {{"the dialog's panel over the pistol, opaque", 0.47, 0.465, 0.53, 0.49, Near(kDialog, 1), 0.99},
             {"the dialog's panel over the \"<\" button, opaque", 0.255, 0.46, 0.275, 0.54, Near(kDialog, 1),
              0.99}}},
        Screen{
            "settings.png",
            {{"the Medium toggle's box, clear of its word", 0.292, 0.475, 0.309, 0.503, Light, 0.97},
             {"the 1080p toggle's box, clear of its word", 0.404, 0.558, 0.421, 0.587, Light, 0.97},
             {"the Look Sensitivity track, clear of its label", 0.2, 0.674, 0.45, 0.688, NoDarkText, 0.995},
             {"the Look Sensitivity label above it", 0.22, 0.625, 0.335, 0.653, DarkText, 0.05},
             {"under the window modes' words, none broken onto a second line", 0.66, 0.332, 0.95, 0.352,
              NoDarkText, 0.99}}},
        Screen{"privacy.png",
               {{"the privacy panel, over the menu's buttons", 0.3, 0.42, 0.45, 0.62, Near(kDialog, 1), 0.99},
                {"its words on it", 0.26, 0.25, 0.74, 0.37, DarkText, 0.03}}},
        Screen{"guide.png",
               {{"the guide's words, right of the model", 0.8, 0.4, 0.99, 0.6, DarkText, 0.01},
                {"\"Drag to turn\" above the model's head", 0.42, 0.17, 0.58, 0.23, DarkText, 0.01},
                {"the lock on the model, no words across it", 0.47, 0.46, 0.53, 0.54,
                 Near({238, 240, 243}, 30), 0.2}}},
        Screen{"video.png",
               {{"the dark cover over the shop", 0, 0.2, 0.15, 0.8, Near({10, 13, 20}, 8), 0.95},
                {"the video's screen", 0.25, 0.25, 0.75, 0.75, Near({33, 51, 82}, 8), 0.6},
                {"the countdown", 0.33, 0.44, 0.67, 0.54, Countdown, 0.02},
                {"the Skip button", 0.03, 0.87, 0.19, 0.95, ButtonPlate, 0.5},
                {"the Close button, faded until the end", 0.81, 0.05, 0.97, 0.12, FadedPlate, 0.5}}},
        Screen{"arena.png",
               {{"the sky, left of the minimap", 0, 0, 0.8, 0.3, Near(kSky, 12), 0.9},
                {"the ground, left of the held gun", 0, 0.75, 0.6, 1, Dirt, 0.9},
                {"the soldiers", 0.3, 0.35, 0.9, 0.65, Uniform, 0.003},
                {"the barrel", 0.3, 0.35, 0.9, 0.65, BarrelRed, 0.001},
                {"the hide wall's shadow on the ground, right of its foot", 0.695, 0.56, 0.72, 0.595,
                 ShadedDirt, 0.3},
                {"the minimap's panel", 0.84, 0.03, 0.98, 0.29, MapPanel, 0.6},
                {"the barrel's marker on the minimap", 0.84, 0.03, 0.98, 0.29, BarrelMarker, 0.001}}},
        Screen{"pause.png",
               {{"the pause menu's title bar", 0.2, 0.22, 0.8, 0.28, GuiPlate, 0.9},
                {"the \"Resume Game\" button", 0.19, 0.31, 0.49, 0.37, GuiPlate, 0.6},
                {"its label", 0.19, 0.31, 0.49, 0.37, GuiText, 0.03},
                {"the \"Exit Game\" button", 0.51, 0.67, 0.81, 0.72, GuiPlate, 0.6},
                {"its label", 0.51, 0.67, 0.81, 0.72, GuiText, 0.03},
                {"the frame counter", 0, 0, 0.1, 0.02, FrameCounterText, 0.02}}},
        Screen{"death.png",
               {{"\"You died\"", 0.42, 0.46, 0.58, 0.54, DarkText, 0.03},
                {"the \"Try Again\" button", 0.39, 0.58, 0.61, 0.66, ButtonPlate, 0.7},
                {"its label", 0.45, 0.6, 0.55, 0.64, DarkText, 0.03}}},
        Screen{"objective.png",
               {{"the objective panel", 0.2, 0.75, 0.5, 0.8, Plate, 0.9},
                {"the title", 0.33, 0.57, 0.67, 0.65, Gold, 0.05},
                {"the objective's letters", 0.17, 0.64, 0.75, 0.7, White, 0.03},
                {"the Play button", 0.53, 0.85, 0.68, 0.92, Blue, 0.6}}},
        // The first hour played with the window's real pointer and keys (first_hour.script).
        Screen{"objective_pointer.png",
               {{"the objective panel", 0.2, 0.75, 0.5, 0.8, Plate, 0.9},
                {"the Play button", 0.53, 0.85, 0.68, 0.92, Blue, 0.6}}},
        Screen{"pause_screen.png",
               {{"the pause panel", 0.26, 0.15, 0.4, 0.4, Plate, 0.8},
                {"the title \"Paused\"", 0.42, 0.17, 0.58, 0.25, White, 0.1},
                {"the Resume button", 0.39, 0.62, 0.61, 0.68, Blue, 0.6}}},
        Screen{"pause_focus.png",
               {{"the focus ring's top edge over Sound", 0.45, 0.254, 0.55, 0.266, Gold, 0.2},
                {"the focus ring's bottom edge under Sound", 0.45, 0.327, 0.55, 0.339, Gold, 0.2}}},
        // Level 1 reached with only a gamepad (gamepad_only.script): the focus on the completion screen.
        Screen{"completed_focus.png",
               {{"the focus ring's top edge over Double Reward", 0.4, 0.414, 0.6, 0.428, Gold, 0.2},
                {"the Double Reward button inside it", 0.4, 0.44, 0.6, 0.52, Orange, 0.6},
                {"the Next button", 0.6, 0.7, 0.74, 0.77, Blue, 0.6}}},
        Screen{"hud.png",
               {{"the timer's plate", 0.43, 0.025, 0.57, 0.1, Plate, 0.5},
                {"the timer's digits", 0.43, 0.025, 0.57, 0.1, Gold, 0.05},
                {"the minimap's panel", 0.83, 0.03, 0.98, 0.3, MapPanel, 0.6},
                {"the enemies on the minimap", 0.83, 0.03, 0.98, 0.3, Red, 0.001},
                {"the health plate", 0.02, 0.88, 0.2, 0.96, Plate, 0.4},
                {"the health cross", 0.02, 0.88, 0.07, 0.96, Red, 0.1},
                {"the health figure", 0.07, 0.88, 0.2, 0.96, White, 0.05},
                {"the crosshair", 0.48, 0.46, 0.52, 0.54, White, 0.04},
                {"the message line", 0.3, 0.12, 0.7, 0.17, White, 0.03},
                {"the pause button", 0.013, 0.025, 0.06, 0.11, Plate, 0.6},
                {"the ammunition's plate, above the health plate", 0.02, 0.78, 0.25, 0.87, Plate, 0.5},
                {"the magazine and reserve counts", 0.03, 0.79, 0.24, 0.86, White, 0.03},
                {"the held gun, clear of the plates", 0.76, 0.8, 0.8, 0.86, HeldGun, 0.6},
                {"the objective's plate, under the minimap", 0.61, 0.335, 0.98, 0.43, Plate, 0.6},
                {"the objective's words", 0.61, 0.335, 0.98, 0.395, White, 0.02},
                {"what is left of it", 0.61, 0.4, 0.75, 0.43, Gold, 0.01}}},
        Screen{"completed.png",
               {{"the completion panel", 0.23, 0.6, 0.77, 0.68, Plate, 0.9},
                {"the title", 0.3, 0.22, 0.7, 0.31, Green, 0.05},
                {"the cash earned", 0.34, 0.33, 0.66, 0.4, Gold, 0.05},
                {"the Double Reward button", 0.34, 0.44, 0.66, 0.52, Orange, 0.6},
                {"the Next button", 0.6, 0.7, 0.74, 0.77, Blue, 0.6}}},
        Screen{"video_completed.png",
               {{"the dark cover over the completion screen", 0, 0.2, 0.15, 0.8, Near({10, 13, 20}, 8), 0.95},
                {"the video's screen", 0.25, 0.25, 0.75, 0.75, Near({33, 51, 82}, 8), 0.6},
                {"the countdown", 0.33, 0.44, 0.67, 0.54, Countdown, 0.02},
                {"the Skip button", 0.03, 0.87, 0.19, 0.95, ButtonPlate, 0.5},
                {"the Close button, clear of the minimap", 0.81, 0.05, 0.97, 0.12, FadedPlate, 0.5},
                {"the cover where the minimap was", 0.85, 0.2, 0.98, 0.3, Near({10, 13, 20}, 8), 0.95}}},
        Screen{"failed.png",
               {{"the failure panel", 0.23, 0.6, 0.77, 0.68, Plate, 0.9},
                {"the title", 0.3, 0.22, 0.7, 0.31, Red, 0.05},
                {"the Skip Level button", 0.34, 0.44, 0.66, 0.52, Orange, 0.6},
                {"the offer's count-down bar", 0.34, 0.55, 0.66, 0.555, Gold, 0.5},
                {"the Retry button", 0.6, 0.7, 0.74, 0.77, Blue, 0.6}}},
        Screen{"minefield.png",
               {{"the minefield's grass", 0, 0.75, 1, 1, Grass, 0.6},
                {"the mines' markers on the minimap", 0.84, 0.03, 0.98, 0.29, MineMarker, 0.002}}},
        Screen{"level01.png",
               {{"the day sky", 0.1, 0.05, 0.8, 0.35, Near(kSky, 12), 0.8},
                {"the outpost's sand", 0.3, 0.6, 0.7, 0.85, Sand, 0.8}}},
        Screen{"level04.png",
               {{"the muddy clearing", 0.3, 0.6, 0.7, 0.8, Mud, 0.8},
                {"the lit mud in front of the truck, with no shadow of nothing on it", 0.27, 0.595, 0.42,
                 0.615, LitMud, 0.95},
                {"the pines round it", 0, 0.35, 1, 0.6, Pine, 0.02}}},
        Screen{"level09.png",
               {{"the night sky", 0.1, 0.05, 0.8, 0.45, Night, 0.9},
                {"the dark ground", 0.3, 0.6, 0.7, 0.85, Night, 0.9},
                {"the camp fire and the soldiers it lights", 0.35, 0.45, 0.65, 0.6, FireLit, 0.0025}}},
        Screen{"level12.png",
               {{"the headquarters' facade", 0.36, 0.44, 0.64, 0.54, Concrete, 0.5},
                {"its flags and banner", 0.4, 0.38, 0.6, 0.48, FlagRed, 0.02},
                {"the drive up to it", 0.4, 0.6, 0.6, 0.72, Near({68, 67, 68}, 12), 0.8}}},
        Screen{"range.png", {{"the lesson's line on the message line", 0.18, 0.08, 0.82, 0.2, White, 0.03}}},
        Screen{"defusal.png",
               {{"the count-down's plate under the crosshair", 0.4, 0.595, 0.6, 0.66, Plate, 0.6},
                {"its figures", 0.44, 0.6, 0.56, 0.655, White, 0.04}}},
        Screen{"planting.png",
               {{"the planting panel", 0.34, 0.68, 0.66, 0.74, Plate, 0.6},
                {"its label", 0.42, 0.68, 0.58, 0.73, White, 0.03},
                {"the bar's fill halfway", 0.36, 0.752, 0.49, 0.768, Gold, 0.8}}},
        Screen{"shot.png",
               {{"the crate in the crosshair", 0.47, 0.46, 0.53, 0.55, CrateWood, 0.3},
                {"the impact on the crate", 0.47, 0.46, 0.53, 0.55, ImpactGlow, 0.002},
                {"the muzzle flash at the barrel", 0.56, 0.6, 0.66, 0.72, MuzzleFlash, 0.1},
                {"the gun", 0.65, 0.7, 0.95, 1, Gunmetal, 0.3}}},
        Screen{"night.png", {{"the dark ground ahead", 0.42, 0.66, 0.58, 0.72, NightGround, 0.9}}},
        Screen{"flashlight.png",
               {{"the beam's pool on the ground ahead", 0.42, 0.66, 0.58, 0.72, Lamplit, 0.5}}},
        Screen{"harbour.png",
               {{"the asphalt drive ahead", 0.43, 0.72, 0.48, 0.95, Asphalt, 0.9},
                {"its centre dash at the gate", 0.493, 0.9, 0.507, 0.98, Near({244, 241, 226}, 14), 0.6},
                {"the quay's concrete beside it", 0.02, 0.6, 0.15, 0.72, Concrete, 0.9},
                {"the orange container's sunlit end", 0.245, 0.48, 0.285, 0.53, Near({183, 91, 26}, 14), 0.8},
                {"the green container", 0.71, 0.48, 0.79, 0.54, ContainerGreen, 0.8}}},
        Screen{"level10.png",
               {{"the convoy's trucks along the road", 0.35, 0.48, 0.77, 0.54, Olive, 0.1},
                {"the two fuel barrels beside them", 0.47, 0.5, 0.67, 0.55, BarrelRed, 0.005},
                {"the barrels' markers on the minimap", 0.84, 0.03, 0.98, 0.29, BarrelMarker, 0.001},
                {"the escorts' markers beside them", 0.84, 0.03, 0.98, 0.29, Red, 0.005}}},
        Screen{"settings.png",
               {{"the view and window rows' labels", 0.5, 0.15, 0.95, 0.75, DarkText, 0.005},
                {"the window size and frame-rate steppers", 0.6, 0.5, 0.95, 0.75, ButtonPlate, 0.15}}},
        Screen{"fov60.png", {{"the crate in the crosshair", 0.44, 0.44, 0.56, 0.56, CrateWood, 0.2}}},
        Screen{"borderless.png", CoversTheDisplay()}, Screen{"fullscreen.png", CoversTheDisplay()},
        Screen{"controls.png",
               {{"the rows' labels and keys", 0.05, 0.1, 0.95, 0.9, DarkText, 0.005},
                {"the keys' buttons", 0.05, 0.1, 0.95, 0.9, ButtonPlate, 0.1}}},
        Screen{"rebound_shot.png",
               {{"the crate in the crosshair", 0.47, 0.46, 0.53, 0.55, CrateWood, 0.3},
                {"the impact on the crate", 0.47, 0.46, 0.53, 0.55, ImpactGlow, 0.002},
                {"the muzzle flash at the barrel", 0.56, 0.6, 0.66, 0.72, MuzzleFlash, 0.1}}},
        Screen{"level11.png",
               {{"the fort's far brick wall", 0.25, 0.465, 0.7, 0.51, Brick, 0.6},
                {"a broken wall in the low sun", 0.72, 0.52, 0.9, 0.57, DuskLit, 0.5},
                {"the sandbags ahead of the player", 0.43, 0.59, 0.57, 0.68, Sandbag, 0.2}}},
        Screen{"fire.png",
               {{"a soldier's muzzle flash among them", 0.1, 0.35, 0.9, 0.65, EnemyFlash, 0.0001},
                {"the damage marker on its ring round the crosshair", 0.35, 0.23, 0.65, 0.77, DamageMarker,
                 0.003}}}));

// A full-screen tint is one even layer: where it lies over an even stretch of
// the scene (sky, a plain panel), no line or seam crosses it. The regions sit
// on the screen's diagonal, where two triangles of one rectangle meet.
struct EvenTint {
  const char* file;
  const char* what;
  // Fractions as in Region. The region must be even apart from the tint, since an edge of the
  // scene inside it would count as outliers too.
  double x0, y0, x1, y1;
};

void PrintTo(const EvenTint& t, std::ostream* os) { *os << t.file << ": " << t.what; }

class EvenTints : public testing::TestWithParam<EvenTint> {};

TEST_P(EvenTints, ShowNoSeam) {
  const EvenTint& t = GetParam();
  const Picture picture(t.file);
  ASSERT_TRUE(picture.Loaded()) << t.file;
  const double outliers = picture.Outliers(t.x0, t.y0, t.x1, t.y1, 6);
  // At 1280 by 720 the regions below cover 32 by 25 = 800 pixels. One stray pixel is 0.00125 and
  // passes, two are 0.0025 and fail, while a seam touching one pixel in each column would come to
  // 32 / 800 = 4%.
  EXPECT_LT(outliers, 0.002) << t.file << ": " << t.what << ", " << outliers * 100
                             << "% of its pixels stand out of [" << t.x0 << ", " << t.y0 << "] - [" << t.x1
                             << ", " << t.y1 << "]";
}

// The upper right corner region lies on the diagonal from lower left to upper right, where the two
// fractions add up to 1, as 0.8 and 0.2 do.
INSTANTIATE_TEST_SUITE_P(
    Tints, EvenTints,
    testing::Values(EvenTint{"completed.png", "the tint over the sky", 0.79, 0.185, 0.815, 0.22},
                    EvenTint{"failed.png", "the tint over the sky", 0.79, 0.185, 0.815, 0.22}));

// The same crate from the same spot: at a field of view of 100 degrees it
// covers a far smaller share of the middle of the screen than at 60, and is
// still there.
TEST(WindowSettingsPictures, AWiderFieldOfViewShowsTheCrateSmaller) {
  const Picture narrow("fov60.png"), wide("fov100.png");
  ASSERT_TRUE(narrow.Loaded() && wide.Loaded());
  const double atSixty = narrow.Share(0.44, 0.44, 0.56, 0.56, CrateWood);
  const double atHundred = wide.Share(0.44, 0.44, 0.56, 0.56, CrateWood);
  // In a flat perspective, size on the screen goes with 1 / tan(half the angle): tan 50° / tan 30°
  // is about 2.06, so the crate's area shrinks to roughly a quarter. Asking for only a factor of
  // two leaves room for a crate partly cut off by the region at 60 degrees.
  EXPECT_GT(atSixty, 2 * atHundred);
  // Without this, a crate missing from the wide picture would satisfy the comparison above, as its
  // share would be 0.
  EXPECT_GT(atHundred, 0.02);
}

// A window one size down from the display is that size and drawn to its corners.
TEST(WindowSettingsPictures, TheChosenWindowSizeIsTheWindowsSize) {
  const Picture picture("window_small.png");
  ASSERT_TRUE(picture.Loaded());
  EXPECT_EQ(picture.width(), 1024);
  EXPECT_EQ(picture.height(), 576);
  // The size alone doesn't prove that the screen was drawn at that size. This looks at columns 972
  // to 1023 and rows 518 to 575, which stay without the backdrop if the drawing stops short of the
  // corner.
  EXPECT_GE(picture.Share(0.95, 0.9, 1, 1, Near(kBackdrop, 6)), 0.9);
}

}  // namespace
