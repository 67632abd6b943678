/*
 * Draws the debug menu and applies its buttons straight to the player, its inventory and its
 * weapon pivot. Start finds the player, turns on the NPC group of the stored game type and then
 * disables the component, so nothing is drawn until it is enabled again. While it is enabled,
 * OnGUI builds the styles once, measures the layout on each pass and draws the buttons. Presses
 * act at once, except Resume, which sets resumePress for the next Update to carry out.
 */
#include "game/ui/DebugPauseMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/inventory/WeaponInventory.h"

using engine::Gui;
using engine::GuiRect;
using engine::GuiStyle;

namespace {
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Giving the three states one colour keeps a label from changing under the pointer or while
// pressed.
void SetAllStates(GuiStyle& style, engine::Color color) {
  style.normal.textColor = style.hover.textColor = style.active.textColor = color;
}

// Reaches the player through the main camera's CameraController. Any missing link gives null, so
// callers must test the result.
kit::PlayerController* FindPlayer() {
  engine::Camera* camera = engine::Camera::main();
  auto* view = camera ? camera->GetComponent<kit::CameraController>() : nullptr;
  return view && view->playerObj ? view->playerObj->GetComponent<kit::PlayerController>() : nullptr;
}
}  // namespace

// Binds the settings to their content names; the working state is left out.
void DebugPauseMenu::Describe(engine::TypeBuilder<DebugPauseMenu>& t) {
  t.Field("useMainMenu", &DebugPauseMenu::useMainMenu)
      .Field("scaleWithScreenSize", &DebugPauseMenu::scaleWithScreenSize)
      .Field("NpcGroups", &DebugPauseMenu::NpcGroups)
      .Field("font", &DebugPauseMenu::font)
      .Field("GuiTint", &DebugPauseMenu::GuiTint)
      .Field("btnTextColor", &DebugPauseMenu::btnTextColor)
      .Field("btnActiveTextColor", &DebugPauseMenu::btnActiveTextColor)
      .Field("fontSizeScaled", &DebugPauseMenu::fontSizeScaled)
      .Field("titleFontSizeScaled", &DebugPauseMenu::titleFontSizeScaled)
      .Field("fontSize", &DebugPauseMenu::fontSize)
      .Field("titleFontSize", &DebugPauseMenu::titleFontSize)
      .Field("menuPosV", &DebugPauseMenu::menuPosV)
      .Field("menuPosH", &DebugPauseMenu::menuPosH)
      .Field("buttonHeight", &DebugPauseMenu::buttonHeight)
      .Field("buttonWidth", &DebugPauseMenu::buttonWidth)
      .Field("buttonHeightScaled", &DebugPauseMenu::buttonHeightScaled)
      .Field("buttonWidthScaled", &DebugPauseMenu::buttonWidthScaled)
      .Field("buttonSpacing", &DebugPauseMenu::buttonSpacing)
      .Field("buttonClickFx", &DebugPauseMenu::buttonClickFx)
      .Field("invulClickFx", &DebugPauseMenu::invulClickFx)
      .Field("giveAllClickFx", &DebugPauseMenu::giveAllClickFx)
      .Field("beepClickFx", &DebugPauseMenu::beepClickFx)
      .Field("buttonFxVol", &DebugPauseMenu::buttonFxVol)
      .Field("invulFxVol", &DebugPauseMenu::invulFxVol)
      .Field("giveAllFxVol", &DebugPauseMenu::giveAllFxVol)
      .Field("beepFxVol", &DebugPauseMenu::beepFxVol);
}

void DebugPauseMenu::OnEnable() {
  // A campaign level creates its player after this menu has started: take it
  // when the player first opens the menu, or Resume could not give back its time.
  if (!player) player.Reset(FindPlayer());
}

void DebugPauseMenu::Start() {
  player.Reset(FindPlayer());
  aSource.Reset(gameObject()->AddComponent<engine::AudioSource>());
  // A blend of 0 makes the sound flat, so clicks are equally loud wherever the menu's object
  // stands.
  aSource->spatialBlend = 0;
  aSource->volume = 1;
  aSource->playOnAwake = false;
  // One flag stands for both needs, and it is read from the thirst setting alone.
  hungerThirstActive = player && player->usePlayerThirst;
  SwitchNpcGroups();
  SetEnabled(false);  // hidden until the player controller opens it
}

void DebugPauseMenu::SwitchNpcGroups() {
  // True when there are fewer than three groups or one of the first three is empty; the size test
  // comes first to guard the indexing. The same flag greys the game type buttons and makes
  // GameType refuse them.
  npcGoupsNull = NpcGroups.size() < kGameTypes || !NpcGroups[0] || !NpcGroups[1] || !NpcGroups[2];
  if (npcGoupsNull) return;
  // Every group goes off before one is chosen, so a stored type of 1 leaves only NpcGroups[1]
  // active.
  for (auto& group : NpcGroups)
    if (group) group->SetActive(false);
  const int type = PlayerPrefsManager::GetGameType();
  // A stored type that names no group (a hand-edited profile) leaves every group off.
  if (type < 0 || type >= static_cast<int>(NpcGroups.size()) || !NpcGroups[static_cast<size_t>(type)]) {
    engine::Log::Warning("DebugPauseMenu: stored \"Game Type\" " + std::to_string(type) +
                         " names no NPC group");
    return;
  }
  NpcGroups[static_cast<size_t>(type)]->SetActive(true);
}

void DebugPauseMenu::Update() {
  if (!resumePress) return;
  // Cleared before the work, so one press resumes once.
  resumePress = false;
  if (player) {
    engine::Time::SetTimeScale(player->menuTime);
    player->paused = false;
    player->menuDisplayed = false;
  }
  // The menu closes even when there is no player to unpause.
  SetEnabled(false);
}

// All the menu's sounds share one source, so volume and clip are set anew before each Play.
// Without an active source the call does nothing.
void DebugPauseMenu::PlayButtonFx(const std::shared_ptr<const engine::AudioClip>& clip, float vol) {
  if (!aSource || !aSource->isActiveAndEnabled()) return;
  aSource->volume = vol;
  aSource->clip = clip;
  aSource->Play();
}

void DebugPauseMenu::Paint(GuiStyle& style, bool on) const {
  SetAllStates(style, on ? btnActiveTextColor : kGrey);
}

void DebugPauseMenu::BuildStyles() {
  // The styles are copied from the skin, so colouring them leaves the skin's own button untouched;
  // only the font below is written to the shared skin.
  const GuiStyle& button = Gui::skin().button;
  invulStyle = hungerStyle = zoomStyle = mainStyle = mapStyle = button;
  titleStyle = Gui::skin().box;
  if (npcGoupsNull) {
    SetAllStates(mapStyle, kGrey);
  } else {
    mapStyle.normal.textColor = mapStyle.active.textColor = btnTextColor;
    mapStyle.hover.textColor = kWhite;
  }
  Gui::skin().font = font;
  auto* pivot = player ? player->pivot() : nullptr;
  // The switches take their first colours from the current state; afterwards each Switch method
  // repaints its own style.
  Paint(invulStyle, player && player->invulnerable);
  Paint(zoomStyle, pivot && pivot->deadzoneZooming);
  Paint(hungerStyle, hungerThirstActive);
  initSyles = true;
}

void DebugPauseMenu::Measure(int width, int height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  if (scaleWithScreenSize) {
    buttonHeightAmt = buttonHeightScaled * h;
    buttonWidthAmt = buttonWidthScaled * w;
    mainStyle.fontSize = static_cast<int>(std::lround(fontSizeScaled * w));
    titleStyle.fontSize = static_cast<int>(std::lround(titleFontSizeScaled * w));
  } else {
    buttonHeightAmt = buttonHeight;
    buttonWidthAmt = buttonWidth;
    mainStyle.fontSize = fontSize;
    titleStyle.fontSize = titleFontSize;
  }
  mapStyle.fontSize = invulStyle.fontSize = hungerStyle.fontSize = zoomStyle.fontSize = mainStyle.fontSize;
  SetAllStates(titleStyle, kWhite);
  // Centres the gap between the two columns on menuPosH. With the default sizes on a 1920 by 1080
  // screen, buttonH is 960 - 200 - 5 = 755 and buttonV is 324.
  buttonH = menuPosH * w - buttonWidthAmt - 0.5f * buttonSpacing;
  buttonV = menuPosV * h;
}

// Relies on Measure having run in this pass. With those same numbers, Cell(1, 2) starts at x = 755
// + 210 = 965 and y = 324 + 100 = 424.
GuiRect DebugPauseMenu::Cell(int column, int row) const {
  return {buttonH + static_cast<float>(column) * (buttonWidthAmt + buttonSpacing),
          buttonV + static_cast<float>(row) * (buttonHeightAmt + buttonSpacing), buttonWidthAmt,
          buttonHeightAmt};
}

void DebugPauseMenu::OnGUI() {
  Gui::SetColor(GuiTint);
  // Must come before Measure, which writes font sizes into the styles that BuildStyles would
  // overwrite.
  if (!initSyles) BuildStyles();
  mainStyle.normal.textColor = mainStyle.active.textColor = btnTextColor;
  mainStyle.hover.textColor = kWhite;
  Measure(engine::Platform::ScreenWidth(), engine::Platform::ScreenHeight());
  // Starts one row above the buttons to leave room for the caption, hence six rows for five
  // buttons. At the default sizes it is 430 wide and 300 high.
  const GuiRect frame{buttonH - buttonSpacing, buttonV - buttonHeightAmt - buttonSpacing,
                      3 * buttonSpacing + 2 * buttonWidthAmt, 6 * (buttonSpacing + buttonHeightAmt)};
  Gui::Box(frame, "", Gui::skin().box);
  Gui::Box({frame.x, frame.y, frame.width, buttonHeightAmt}, kCaption, titleStyle);
  DrawButtons();
}

void DebugPauseMenu::DrawButtons() {
  if (Gui::Button(Cell(0, 0), "Resume Game", mainStyle)) {
    resumePress = true;
    PlayButtonFx(buttonClickFx, buttonFxVol);
  }
  if (Gui::Button(Cell(0, 1), "Restart Map", mainStyle)) {
    if (player) player->RestartMap();
    PlayButtonFx(buttonClickFx, buttonFxVol);
    SetEnabled(false);
  }
  if (Gui::Button(Cell(0, 2), "Story Mode", mapStyle)) GameType(0);
  if (Gui::Button(Cell(0, 3), "Faction War", mapStyle)) GameType(1);
  if (Gui::Button(Cell(0, 4), "Wave Survival", mapStyle)) GameType(2);
  if (Gui::Button(Cell(1, 0), "Give All Weapons", mainStyle)) {
    if (auto* inventory = player ? player->inventory() : nullptr) inventory->GiveAllWeaponsAndAmmo();
    PlayButtonFx(giveAllClickFx, giveAllFxVol);
  }
  if (Gui::Button(Cell(1, 1), "Invulnerable", invulStyle)) SwitchInvulnerable();
  if (Gui::Button(Cell(1, 2), "Hunger and Thirst", hungerStyle)) SwitchHungerThirst();
  if (Gui::Button(Cell(1, 3), "Free Aim Zooming", zoomStyle)) SwitchFreeAim();
  if (Gui::Button(Cell(1, 4), "Exit Game", mainStyle)) {
    // Puts the stored type back to 0, so the next Start that reads it picks the first group.
    PlayerPrefsManager::SetGameType(0);
    PlayButtonFx(buttonClickFx, buttonFxVol);
    engine::Platform::Quit();
  }
}

void DebugPauseMenu::GameType(int type) {
  if (npcGoupsNull) {
    PlayButtonFx(beepClickFx, beepFxVol);
    return;
  }
  // Stored before the restart, because SwitchNpcGroups reads the type back when the menu starts
  // again.
  PlayerPrefsManager::SetGameType(type);
  if (player) player->RestartMap();
  PlayButtonFx(buttonClickFx, buttonFxVol);
  SetEnabled(false);
}

void DebugPauseMenu::SwitchInvulnerable() {
  if (!player) return;
  player->invulnerable = !player->invulnerable;
  Paint(invulStyle, player->invulnerable);
  if (player->invulnerable)
    PlayButtonFx(invulClickFx, invulFxVol);
  else
    PlayButtonFx(beepClickFx, beepFxVol);
}

void DebugPauseMenu::SwitchHungerThirst() {
  if (!player) return;
  hungerThirstActive = !hungerThirstActive;
  // Both needs follow the one flag, so they cannot differ after a switch.
  player->usePlayerHunger = player->usePlayerThirst = hungerThirstActive;
  Paint(hungerStyle, hungerThirstActive);
  if (!hungerThirstActive) {
    PlayButtonFx(beepClickFx, beepFxVol);
    return;
  }
  PlayButtonFx(buttonClickFx, buttonFxVol);
  // Reached only when switching on. Each call passes minus the full maximum, so a maximum of 100
  // gives -100.
  player->UpdateHunger(-player->maxHungerPoints);
  player->UpdateThirst(-player->maxThirstPoints);
}

void DebugPauseMenu::SwitchFreeAim() {
  auto* pivot = player ? player->pivot() : nullptr;
  if (!pivot) return;
  // The pivot owns this state, so label and sound follow the value it returns.
  const bool on = pivot->ToggleDeadzoneZooming();
  Paint(zoomStyle, on);
  PlayButtonFx(on ? buttonClickFx : beepClickFx, on ? buttonFxVol : beepFxVol);
}
