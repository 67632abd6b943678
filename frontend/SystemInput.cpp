/*
 * Plays scripted clicks, key presses and gamepad buttons into the game's window. The constructor
 * chooses the pointer and key route once, and Click and Key then branch on that choice: one runs
 * the xdotool program and waits for it, the other builds SDL events and hands them to Push.
 * Gamepad buttons take neither route. They set the state of a virtual joystick, so PlugPad has to
 * succeed before Pad can do anything, and the destructor unplugs that joystick again.
 */
#include "frontend/SystemInput.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/KeyNames.h"
#include "frontend/PadControls.h"

extern char** environ;

namespace frontend {

namespace {

// X's names for the keys the bindings name differently.
constexpr std::pair<const char*, const char*> kKeysyms[] = {
    {"Space", "space"},        {"Backspace", "BackSpace"},   {"LeftShift", "Shift_L"},
    {"RightShift", "Shift_R"}, {"LeftControl", "Control_L"}, {"RightControl", "Control_R"},
    {"LeftAlt", "Alt_L"},      {"RightAlt", "Alt_R"},
};

// Tries the table first, then the name's shape: "W" becomes "w", the keysym of the unshifted key,
// "Alpha3" becomes "3", and a name such as "Escape" passes through unchanged.
std::string Keysym(const std::string& name) {
  for (const auto& [ours, x] : kKeysyms)
    if (name == ours) return x;
  if (name.size() == 1) return std::string(1, static_cast<char>(std::tolower(name[0])));
  if (name.rfind("Alpha", 0) == 0) return name.substr(5);
  return name;
}

// The mouse button a binding's name stands for (1 left, 2 middle, 3 right), or 0.
int MouseButton(const std::string& name) {
  // Searching through MouseButtonName keeps the names in one place. SDL numbers its buttons from
  // 1, which leaves 0 free to mean no button.
  for (int button = 1; button <= 5; ++button)
    if (MouseButtonName(static_cast<Uint8>(button)) == name) return button;
  return 0;
}

// The inverse of KeyName, found by trying each scancode in turn; if two codes shared a name, the
// lower one would win.
SDL_Scancode Scancode(const std::string& name) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (KeyName(static_cast<SDL_Scancode>(code)) == name) return static_cast<SDL_Scancode>(code);
  return SDL_SCANCODE_UNKNOWN;
}

// SDL's own driver is asked because DISPLAY can also be set in a Wayland session, where the window
// is not an X11 one. The driver is null until SDL's video is initialised, which counts as no.
bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0 && std::getenv("DISPLAY");
}

}  // namespace

SystemInput::SystemInput(Window& window) : window_(window) {
  // The trial run is skipped off X11. It succeeds only when xdotool can be started and exits with
  // 0.
  xdotool_ = OnX11() && Xdotool({"version"});
  engine::Log::Info(std::string("scripted pointer and keys go through ") + Way());
}

SystemInput::~SystemInput() {
  if (!pad_) return;
  // The id has to be read while the joystick is still open. Detaching needs a device index, which
  // can shift as other devices come and go, so the loop finds the current index by this id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
  SDL_JoystickClose(pad_);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

bool SystemInput::PlugPad() {
  if (pad_) return true;
  // The pad gets as many axes and buttons as SDL's game controller has, and no hats. A negative
  // index means that attaching failed, and then nothing is opened.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  pad_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!pad_) engine::Log::Warning(std::string("no virtual game controller: ") + SDL_GetError());
  return pad_ != nullptr;
}

bool SystemInput::Pad(kit::GamepadControl control, bool down) {
  const auto* button =
      std::ranges::find_if(kButtons, [control](const PadButton& b) { return b.control == control; });
  // A control that is missing from kButtons, such as a stick direction, is refused here, as is any
  // control before PlugPad has succeeded.
  if (!pad_ || button == std::end(kButtons)) return false;
  return SDL_JoystickSetVirtualButton(pad_, button->button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SystemInput::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> words{"xdotool"};
  words.insert(words.end(), args.begin(), args.end());
  // argv points into the strings of `words`, so `words` must not change from here until the spawn.
  // The list ends with a null, as exec-style calls require.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Drops what xdotool prints, such as the answer to "version"; its error output still shows.
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "xdotool", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  // Waiting for the child keeps successive calls in order and leaves no zombie process. The status
  // is read only once waitpid has filled it in.
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SystemInput::Push(SDL_Event event) const {
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

void SystemInput::Click(int x, int y) {
  if (xdotool_) {
    int left = 0, top = 0;
    SDL_GetWindowPosition(window_.sdl(), &left, &top);
    // xdotool counts from the screen's corner, so the window's position is added: with the window
    // at (100, 50), a click at (20, 30) goes to (120, 80). --sync holds the press back until the
    // pointer has moved.
    Xdotool({"mousemove", "--sync", std::to_string(left + x), std::to_string(top + y), "mousedown", "1",
             "mouseup", "1"});
    return;
  }
  const Uint32 id = SDL_GetWindowID(window_.sdl());
  SDL_Event move{};
  // The motion goes first, so that code following the pointer through motion events has it in
  // place before the press.
  move.motion = {SDL_MOUSEMOTION, 0, id, 0, 0, x, y, 0, 0};
  Push(move);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event press{};
    press.button = {type,
                    0,
                    id,
                    0,
                    SDL_BUTTON_LEFT,
                    static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                    1,
                    0,
                    x,
                    y};
    Push(press);
  }
}

bool SystemInput::Key(const std::string& name, bool down) {
  const int button = MouseButton(name);
  // Mouse names are tried first, and the scancode search runs only when none matches.
  const SDL_Scancode code = button ? SDL_SCANCODE_UNKNOWN : Scancode(name);
  if (!button && code == SDL_SCANCODE_UNKNOWN) return false;
  // Here the result also tells whether xdotool succeeded, so false can mean more than an unknown
  // name.
  if (xdotool_)
    return Xdotool(button ? std::vector<std::string>{down ? "mousedown" : "mouseup", std::to_string(button)}
                          : std::vector<std::string>{down ? "keydown" : "keyup", Keysym(name)});
  const Uint32 id = SDL_GetWindowID(window_.sdl());
  SDL_Event event{};
  if (button) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    event.button = {static_cast<Uint32>(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP),
                    0,
                    id,
                    0,
                    static_cast<Uint8>(button),
                    static_cast<Uint8>(down ? SDL_PRESSED : SDL_RELEASED),
                    1,
                    0,
                    x,
                    y};
  } else {
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = id;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    // The key symbol follows the current keyboard layout, while the scancode names the physical
    // key; both are filled in, as in a real key event.
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
  }
  Push(event);
  return true;
}

}  // namespace frontend
