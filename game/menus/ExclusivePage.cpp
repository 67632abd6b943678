/*
 * Closes the listed pages on enable, skipping empty entries and itself.
 */
#include "game/menus/ExclusivePage.h"

void ExclusivePage::OnEnable() {
  for (const auto& page : hides)
    if (page && page.Get() != gameObject()) page->SetActive(false);
}
