/*
 * Both calls act on the component's own object; without an Animator there, HideAnimator does
 * nothing.
 */
#include "game/play/HideGameobject.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

void HideGameobject::HideThis() { gameObject()->SetActive(false); }

void HideGameobject::HideAnimator() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}
