/*
 * Copies the scene's references into each screen on waking, so that a screen's own methods find
 * their neighbours already set. Awake links the screens and dialogs, then LinkSounds hands out the
 * audio sources. A target that is unset is skipped.
 */
#include "game/menus/MenuLinks.h"

#include "engine/core/GameObject.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/GearSelection.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NameManager.h"
#include "game/menus/Settings.h"
#include "game/menus/Tutorial.h"

void MenuLinks::Awake() {
  if (MainMenu* m = mainMenu.Get()) {
    // levelSelect refers to a component while the field wants its object, hence Reset with
    // gameObject() and the check before it.
    if (levelSelect) m->levelSelection.Reset(levelSelect->gameObject());
    m->gearSelection = gearSelection;
    m->settings = settings;
    m->nameDialouge = nameDialog;
    m->infoDialoge = infoDialoge;
  }
  if (LevelSelect* l = levelSelect.Get()) {
    l->gearSelection = gearSelection;
    l->infoDialoge = infoDialoge;
  }
  // Weapon selection opened straight from the main menu ("Next" 3) goes back to level selection.
  if (GearSelection* g = gearSelection.Get()) {
    g->infoDialoge = infoDialoge;
    // Only an empty previousScreen is filled, so a back target that is already set wins over this
    // default.
    if (!g->previousScreen && levelSelect) g->previousScreen.Reset(levelSelect->gameObject());
  }
  if (CharacterSelection* c = characterSelection.Get()) {
    c->infoDialoge = infoDialoge;
    if (!c->previousScreen && mainMenu) c->previousScreen = mainMenu->mainMenuScreen;
  }
  if (Tutorial* t = tutorial.Get()) {
    t->charSel = characterSelection;
    t->gearSel = gearSelection;
  }
  LinkSounds();
}

void MenuLinks::LinkSounds() {
  if (mainMenu) mainMenu->buttonAudioSource = buttonAudioSource;
  if (levelSelect) levelSelect->buttonAudioSource = buttonAudioSource;
  if (gearSelection) gearSelection->buttonAudioSource = buttonAudioSource;
  if (characterSelection) characterSelection->buttonAudioSource = buttonAudioSource;
  // The dialog is held as a plain object, so its NameManager has to be looked up and may be
  // absent.
  if (nameDialog)
    if (auto* names = nameDialog->GetComponent<NameManager>()) names->buttonAudioSource = buttonAudioSource;
  if (settings) {
    settings->buttonAudioSource = buttonAudioSource;
    settings->bgMusicAudioSource = bgMusicAudioSource;
  }
}
