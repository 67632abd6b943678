/*
 * Routes SDL events either to the game's key bindings or to the widgets' pointer and focus, as
 * Playing decides at the moment each event is handled. Handle dispatches one event at a time;
 * BeginFrame runs after them to set the cursor mode and text input and to report the controllers'
 * state. The controllers thus take two paths: their events move the widget focus, while the
 * player's input is polled. The keyboard and gamepad targets are looked up in the scene when
 * needed, and input is dropped when there is none.
 */
#include "frontend/DesktopInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "frontend/KeyNames.h"
#include "frontend/PadControls.h"
#include "kit/input/InputMapper.h"
#include "kit/player/PlayerController.h"

namespace frontend {

namespace {

// Searched anew on each call, so no pointer is kept across a scene change. A disabled player
// counts as none.
kit::PlayerController* LivePlayer() {
  auto* player = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  return player && player->isActiveAndEnabled() ? player : nullptr;
}

// Off play the gamepad moves the widget focus; only its pause key still
// reaches the player, so that Start resumes from the pause screen.
GamepadState PauseKeyOnly(const GamepadState& pad) {
  GamepadState state;
  state[kit::GamepadControl::Start] = pad[kit::GamepadControl::Start];
  return state;
}

// SDL's range is -32768 to 32767, so the far negative end comes out just below -1; ReadControllers
// clamps it.
float Stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

}  // namespace

// If the controller subsystem fails to start, controllers_ stays empty and keyboard and mouse work
// as usual.
DesktopInput::DesktopInput(Window& window, const UiLayout& layout) : window_(window), layout_(layout) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

// The controllers are closed while their subsystem is still running.
DesktopInput::~DesktopInput() {
  for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopInput::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(index)) controllers_.push_back(pad);
}

// Reads live state, so the answer can change between two events of the same frame, for instance
// when the first one pauses the player. A player without a mapper can still be in play.
bool DesktopInput::Playing() const {
  const kit::PlayerController* player = LivePlayer();
  // A switched-off mapper (a video over the game) frees the cursor for the widgets.
  const auto* mapper = player ? player->GetComponent<kit::InputMapper>() : nullptr;
  return focused_ && player && !player->paused && !player->menuDisplayed && !player->dead() &&
         (!mapper || mapper->enabled()) && !layout_.ShowsPanel();
}

// The cached source is kept while it is alive and enabled; otherwise the scene is searched again.
// Callers must expect null.
kit::KeyboardMouseInput* DesktopInput::Keyboard() {
  if (!keyboard_ || !keyboard_->isActiveAndEnabled())
    keyboard_ = engine::GameObject::FindObjectOfType<kit::KeyboardMouseInput>();
  return keyboard_.Get();
}

// Finds the pad source on the mapper's object or adds one there, then caches it for as long as it
// lives. Null without a mapper.
GamepadInput* DesktopInput::Gamepad() {
  if (gamepad_) return gamepad_.Get();
  auto* mapper = engine::GameObject::FindObjectOfType<kit::InputMapper>();
  if (!mapper) return nullptr;
  auto* pad = mapper->gameObject()->GetComponent<GamepadInput>();
  if (!pad) pad = mapper->gameObject()->AddComponent<GamepadInput>();
  // One bindings record for the keys and the pad.
  const auto* keys = mapper->gameObject()->GetComponentInChildren<kit::KeyboardMouseInput>();
  // Only an empty record is filled, so bindings already set on the pad stay.
  if (!pad->bindings && keys) pad->bindings = keys->bindings;
  gamepad_ = pad;
  return pad;
}

void DesktopInput::SetKey(const std::string& name, bool down) {
  if (name.empty()) return;
  if (kit::KeyboardMouseInput* keyboard = Keyboard()) keyboard->SetKey(name, down);
}

// Window y runs down from the top, canvas y up from the bottom. At scale 2 with the screen's top
// at 540, the mouse at (200, 100) maps to (100, 490).
engine::Vec2 DesktopInput::CanvasPoint(int x, int y, const UiLayout& layout) {
  return {static_cast<float>(x) / layout.Scale(),
          layout.Screen().max.y - static_cast<float>(y) / layout.Scale()};
}

void DesktopInput::Handle(const SDL_Event& event) {
  const UiLayout& layout = layout_;
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      pointer_.Type(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (Playing()) {
        // SDL's vertical travel is positive downwards, hence the minus sign.
        if (kit::KeyboardMouseInput* keyboard = Keyboard())
          keyboard->MoveMouse(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
      } else {
        pointer_.Move(layout, CanvasPoint(event.motion.x, event.motion.y, layout));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(event);
      break;
    case SDL_MOUSEWHEEL:
      if (Playing() && event.wheel.y != 0) {
        // A wheel notch has no release event, so press and release are sent together; otherwise
        // the key would stay down.
        const char* name = event.wheel.y > 0 ? "MouseWheelUp" : "MouseWheelDown";
        SetKey(name, true);
        SetKey(name, false);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index, which is what OpenController takes, not an
      // instance id.
      OpenController(event.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    default:
      break;
  }
}

// The key is offered in turn to fullscreen, key binding, a typing field, the widget focus and the
// bindings, and the first taker ends it. Releases skip the focus keys, so a key held while a panel
// opens can still be let go.
void DesktopInput::HandleKey(const SDL_KeyboardEvent& key) {
  // Counted before any return, so repeats and swallowed keys count too.
  ++keysRead_;
  const bool down = key.type == SDL_KEYDOWN;
  const SDL_Scancode code = key.keysym.scancode;
  // Without the repeat test, holding F11 would keep flipping the mode.
  if (down && !key.repeat &&
      (code == SDL_SCANCODE_F11 || (code == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT)))) {
    window_.ToggleFullscreen();
    return;
  }
  // A key pressed to bind it does nothing else.
  if (down && !key.repeat && engine::Platform::OfferKey(KeyName(code))) return;
  // Swallows releases as well as presses. The typed characters themselves arrive separately, as
  // SDL_TEXTINPUT.
  if (pointer_.focused()) {
    if (down && code == SDL_SCANCODE_BACKSPACE) pointer_.Backspace();
    if (down && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_ESCAPE)) pointer_.Submit();
    return;
  }
  // In a level Esc stays the pause key (the bindings' menu input) on every screen.
  if (down && !Playing() && focusKeys_.Key(key, !LivePlayer(), layout_, pointer_)) return;
  if (!key.repeat) SetKey(KeyName(code), down);
}

// In play the controllers reach the player through BeginFrame's polling, so their events are
// ignored here.
void DesktopInput::HandleController(const SDL_Event& event) {
  if (Playing()) return;
  if (event.type == SDL_CONTROLLERBUTTONDOWN)
    focusKeys_.ControllerButton(event.cbutton, layout_, pointer_);
  else
    focusKeys_.ControllerAxis(event.caxis, layout_);
}

// A press is offered to a waiting key binding first. After that all buttons are keys in play, but
// only the left one works the widgets.
void DesktopInput::HandleMouseButton(const SDL_MouseButtonEvent& button) {
  ++keysRead_;
  const UiLayout& layout = layout_;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (down && engine::Platform::OfferKey(MouseButtonName(button.button))) return;
  if (Playing()) {
    SetKey(MouseButtonName(button.button), down);
    return;
  }
  if (button.button != SDL_BUTTON_LEFT) return;
  const engine::Vec2 at = CanvasPoint(button.x, button.y, layout);
  down ? pointer_.Press(layout, at) : pointer_.Release(layout, at);
}

void DesktopInput::HandleWindow(const SDL_WindowEvent& window) {
  if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
  if (window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
  // Keys let go while another window has the focus would stay down for ever.
  if (kit::KeyboardMouseInput* keyboard = Keyboard()) keyboard->ReleaseAllKeys();
  if (kit::PlayerController* player = Playing() ? LivePlayer() : nullptr) player->Pause();
  // Cleared last: Playing is false without focus, so doing this earlier would skip the pause
  // above.
  focused_ = false;
}

// Compares with SDL's current mode and acts only on a change, so calling it several times a frame
// does no harm.
void DesktopInput::UpdateCapture() {
  const bool playing = Playing();
  if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == playing) return;
  SDL_SetRelativeMouseMode(playing ? SDL_TRUE : SDL_FALSE);
  // Buttons held across the switch would fire on their own in play.
  for (const char* name : {"Mouse0", "Mouse1", "Mouse2"}) SetKey(name, false);
}

void DesktopInput::BeginFrame() {
  UpdateCapture();
  const bool playing = Playing();
  pointer_.focused() ? SDL_StartTextInput() : SDL_StopTextInput();
  // With no controller opened, no GamepadInput is looked up or added to the player.
  if (controllers_.empty()) return;
  if (GamepadInput* pad = Gamepad())
    pad->Report(playing ? ReadControllers() : PauseKeyOnly(ReadControllers()));
}

// Merges all attached controllers into one state: a button held on any of them counts as 1, and
// axes add up before the clamp, so two sticks at 0.7 give 1, not 1.4. Detached controllers stay in
// the list and are skipped.
GamepadState DesktopInput::ReadControllers() const {
  GamepadState state;
  for (SDL_GameController* pad : controllers_) {
    if (!SDL_GameControllerGetAttached(pad)) continue;
    for (const PadButton& b : kButtons)
      if (SDL_GameControllerGetButton(pad, b.button)) state[b.control] = 1;
    for (const PadAxis& a : kAxes) state[a.control] += a.sign * Stick(pad, a.axis);
  }
  for (float& position : state.position) position = std::clamp(position, -1.0f, 1.0f);
  return state;
}

}  // namespace frontend
