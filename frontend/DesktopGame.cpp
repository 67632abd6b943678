/*
 * Owns the window, the ImGui context and the helpers for input, sound and painting, and drives
 * them in a fixed order per frame. Run chooses a time step and calls Step, which takes events,
 * runs the game's callback and then calls Draw. The layout Draw builds is the one the next frame's
 * events are tested against. Game and window talk through engine_.platform(): screen sizes go in,
 * and display, quit and address requests come out.
 */
#include "frontend/DesktopGame.h"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "frontend/AudioDevice.h"
#include "frontend/DesktopInput.h"
#include "frontend/GuiPainter.h"
#include "frontend/KeyNames.h"
#include "frontend/MinimapPainter.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/SystemInput.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPainter.h"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;
// Each game saves the value it finds here in previous_ and puts it back when destroyed, so nested
// games must end in reverse order of creation.
DesktopGame* gCurrent = nullptr;

// A frame longer than this is a stall (a scene load, a dragged window), not time
// the game should jump over.
constexpr float kLongestFrame = 0.1f;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 32;  // rasterised large, drawn at each text's size

// Keeps the fraction, so stages shorter than a millisecond still add up in totals_.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Needs an open window with its GL context, to which both backends attach. StopImGui undoes this.
void StartImGui(const Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of the GUI's layout is kept between runs
  // Checked first, because ImGui asserts on a font file it cannot load.
  if (std::filesystem::exists(kFont))
    io.Fonts->AddFontFromFileTTF(kFont, kFontPixels);
  else
    io.Fonts->AddFontDefault();
  ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.context());
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The backends keep their data in the ImGui context, so it is destroyed last, and the GL context
// must still exist for the renderer to free its objects.
void StopImGui() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

}  // namespace

DesktopGame* DesktopGame::Current() { return gCurrent; }

// ImGui needs the window, and input_ keeps references to the window and the layout, so those are
// made first.
DesktopGame::DesktopGame(engine::Engine& engine, std::function<void(float)> frame,
                         const DesktopOptions& options)
    : engine_(engine), frame_(std::move(frame)), options_(options) {
  window_ = std::make_unique<Window>(options.window);
  StartImGui(*window_);
  audio_ = std::make_unique<AudioDevice>(engine.audio());
  layout_ = std::make_unique<UiLayout>();
  input_ = std::make_unique<DesktopInput>(*window_, *layout_);
  scene_ = std::make_unique<SceneRenderer>();
  painter_ = std::make_unique<UiPainter>();
  minimaps_ = std::make_unique<MinimapPainter>();
  gui_ = std::make_unique<GuiPainter>();
  engine.platform().resolutions = window_->DisplaySizes();
  // Each size brings its own leading space: two sizes log as "window sizes offered: 1280x720
  // 1920x1080".
  std::string sizes;
  for (const engine::ScreenSize& size : engine.platform().resolutions)
    sizes += " " + std::to_string(size.width) + "x" + std::to_string(size.height);
  engine::Log::Info("window sizes offered:" + sizes);
  hand_ = std::make_unique<SystemInput>(*window_);
  previous_ = gCurrent;
  gCurrent = this;
}

// The resets are explicit because member order would not do: layout_ is declared after input_,
// which refers to it, and StopImGui has to run before the window goes.
DesktopGame::~DesktopGame() {
  gCurrent = previous_;
  if (totals_.frames > 0) {
    const FrameTimes t = Times();
    engine::Log::Info("frame time over " + std::to_string(t.frames) + " frames: update " +
                      std::to_string(t.updateMs) + " ms, drawing " + std::to_string(t.drawMs) +
                      " ms, showing " + std::to_string(t.presentMs) + " ms");
  }
  hand_.reset();
  gui_.reset();
  minimaps_.reset();
  painter_.reset();
  scene_.reset();
  input_.reset();
  layout_.reset();
  audio_.reset();
  StopImGui();
  window_.reset();
}

// Divides a copy, so the running sums stay intact: 300 ms of drawing over 100 frames gives 3 ms.
// With no frames the zeros come back undivided.
FrameTimes DesktopGame::Times() const {
  FrameTimes t = totals_;
  if (t.frames > 0) {
    t.updateMs /= static_cast<double>(t.frames);
    t.drawMs /= static_cast<double>(t.frames);
    t.presentMs /= static_cast<double>(t.frames);
  }
  return t;
}

// The conditions are tested between frames, so a stop raised during a frame lets it finish.
// `seconds` counts the dt handed to the game, not wall time.
void DesktopGame::Run(const std::atomic<bool>& stop, double seconds) {
  auto last = Clock::now();
  double elapsed = 0;
  while (!stop && !input_->QuitRequested() && !engine_.platform().quitRequested &&
         (seconds < 0 || elapsed + 1e-9 < seconds)) {
    const auto now = Clock::now();
    const float wall = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stall of 0.5 s becomes 0.1 s, and the lower bound keeps dt above zero on the first pass,
    // where `last` was read just before. A fixed step bypasses both bounds.
    const float dt = options_.fixedDt > 0 ? options_.fixedDt : std::clamp(wall, 1e-4f, kLongestFrame);
    Step(dt, options_.fixedDt > 0);
    elapsed += dt;
    // The deadline counts from the frame's start: at a cap of 50, a frame that took 12 ms sleeps
    // about 8 ms, and one over 20 ms does not sleep.
    if (const int cap = engine_.platform().display.frameRateCap; cap > 0)
      std::this_thread::sleep_until(
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap)));
  }
}

// Compares with the last request applied, not with the window's actual state, so an unchanged
// request is not applied again.
void DesktopGame::ApplyDisplayRequest() {
  const engine::DisplayRequest& request = engine_.platform().display;
  if (request == displayApplied_) return;
  window_->Apply(request);
  displayApplied_ = request;
}

bool DesktopGame::PushKey(const std::string& name, bool down) {
  // Zeroed so that the repeat flag and modifiers read as none; DesktopInput would not pass a
  // repeat on to the bindings.
  SDL_Event event{};
  if (const SDL_Scancode code = ScancodeOf(name); code != SDL_SCANCODE_UNKNOWN) {
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  } else if (const Uint8 button = MouseButtonOf(name); button != 0) {
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // A pushed click lands wherever the mouse is now, so the pointer must be moved beforehand.
    SDL_GetMouseState(&event.button.x, &event.button.y);
  } else {
    return false;
  }
  return SDL_PushEvent(&event) == 1;
}

void DesktopGame::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    // The debug GUI's buttons sit over the widgets; outside play the mouse is the pointer.
    if (!input_->Playing() && gui_->Handle(event)) continue;
    input_->Handle(event);
  }
}

// addressesSeen_ also advances when opening is off or fails, so an address is never retried. The
// list must only be appended to, or new entries would be passed over.
void DesktopGame::OpenNewAddresses() {
  const std::vector<std::string>& opened = engine_.platform().openedUrls;
  for (; addressesSeen_ < opened.size(); ++addressesSeen_)
    if (options_.openAddresses && SDL_OpenURL(opened[addressesSeen_].c_str()) != 0)
      engine::Log::Warning("cannot open " + opened[addressesSeen_] + ": " + SDL_GetError());
}

// The display request comes first so that the sizes read below reflect it. The callback must run
// between ImGui::NewFrame and the ImGui::Render in Draw.
void DesktopGame::Step(float dt, bool fixedFrames) {
  ApplyDisplayRequest();
  PollEvents();
  input_->BeginFrame();
  audio_->Pump(fixedFrames ? dt : 0);
  int width = 0, height = 0;
  window_->PixelSize(width, height);
  engine_.platform().screenWidth = width;
  engine_.platform().screenHeight = height;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Timing starts here, so event handling and the audio pump count in none of the totals.
  const auto start = Clock::now();
  frame_(dt);
  OpenNewAddresses();
  const auto updated = Clock::now();
  Draw();
  totals_.frames++;
  const auto drawn = Clock::now();
  window_->Present();
  totals_.updateMs += Ms(updated - start);
  totals_.drawMs += Ms(drawn - updated);
  totals_.presentMs += Ms(Clock::now() - drawn);
}

void DesktopGame::Draw() {
  int width = 0, height = 0, pointsW = 0, pointsH = 0;
  window_->PixelSize(width, height);
  window_->PointSize(pointsW, pointsH);
  scene_->Draw(width, height);
  layout_->Build(pointsW, pointsH);
  input_->UpdateCapture();
  // The minimap belongs to the view under the widgets: an outcome screen's
  // dimmer and a rewarded video's cover must hide it as they hide the HUD.
  minimaps_->Paint(*layout_);
  painter_->Paint(*layout_, input_->pointer(), input_->focus().Focused(*layout_),
                  std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
  // Points per pixel: 800 points over 1600 pixels gives 0.5. A width of zero falls back to 1
  // instead of dividing by it.
  gui_->Paint(width > 0 ? static_cast<float>(pointsW) / static_cast<float>(width) : 1.0f);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Must come before Present, since a buffer swap leaves the back buffer's contents undefined.
  for (const std::string& path : screenshots_) WritePng(path, width, height);
  screenshots_.clear();
}

}  // namespace frontend
