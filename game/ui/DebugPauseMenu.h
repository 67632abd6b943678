// The testers' menu over a level, drawn with the immediate-mode GUI while the
// player controller has paused the game through its own menu input: resume,
// restart, restart in one of three game types (stored under the kit's own
// "Game Type" key), give all weapons, switches for invulnerability, hunger
// and thirst, and free-aim zooming, and quitting. It is not the game's pause
// screen, and it opens only in a run started with the developers' tools
// (`--debug`).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Gui.h"
#include "kit/player/PlayerController.h"
#include "kit/player/PlayerMenu.h"

class DebugPauseMenu : public engine::Component, public kit::PlayerMenu {
  ENGINE_TYPE(DebugPauseMenu, engine::Component)
 public:
  static constexpr const char* kCaption = "Debug Menu";
  static constexpr int kGameTypes = 3;  // story, faction war, wave survival

  // --- Settings -------------------------------------------------------------
  bool useMainMenu = true;
  bool scaleWithScreenSize = false;
  std::vector<engine::Ref<engine::GameObject>> NpcGroups;  // one per game type
  std::string font;
  engine::Color GuiTint{1, 1, 1, 1};
  engine::Color btnTextColor{1, 1, 1, 1};
  engine::Color btnActiveTextColor{1, 0.8f, 0.2f, 1};
  float fontSizeScaled = 0.025f, titleFontSizeScaled = 0;  // fractions of the screen width
  int fontSize = 14, titleFontSize = 14;
  float menuPosV = 0.3f, menuPosH = 0.5f;  // fractions of the screen height and width
  float buttonHeight = 40, buttonWidth = 200;
  float buttonHeightScaled = 0.075f, buttonWidthScaled = 0.31f;
  float buttonSpacing = 10;  // pixels
  std::shared_ptr<const engine::AudioClip> buttonClickFx, invulClickFx, giveAllClickFx, beepClickFx;
  float buttonFxVol = 1, invulFxVol = 1, giveAllFxVol = 1, beepFxVol = 1;

  // --- Working state --------------------------------------------------------
  engine::Ref<kit::PlayerController> player;
  bool initSyles = false;
  float buttonHeightAmt = 0, buttonWidthAmt = 0;
  float buttonV = 0, buttonH = 0;
  bool resumePress = false;
  engine::Ref<engine::AudioSource> aSource;
  engine::GuiStyle mainStyle, mapStyle, invulStyle, hungerStyle, zoomStyle, titleStyle;
  bool npcGoupsNull = false;
  bool hungerThirstActive = false;

  // Only a run started with the developers' tools: a player's Esc opens the game's pause screen.
  bool UsesMainMenu() const override { return useMainMenu && engine::Platform::DeveloperTools(); }
  void PlayButtonFx(const std::shared_ptr<const engine::AudioClip>& clip, float vol);

  static void Describe(engine::TypeBuilder<DebugPauseMenu>& t);

 protected:
  void Awake() override { Install(*this); }
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void SwitchNpcGroups();
  void BuildStyles();
  void Measure(int width, int height);
  engine::GuiRect Cell(int column, int row) const;
  void DrawButtons();
  void GameType(int type);
  void SwitchInvulnerable();
  void SwitchHungerThirst();
  void SwitchFreeAim();
  void Paint(engine::GuiStyle& style, bool on) const;
};
