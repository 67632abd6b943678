/*
 * Checks that a component reapplies its font to the text beside it on each activation, replacing
 * one set meanwhile.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/FontFix.h"
#include "tests/engine/EngineFixture.h"

namespace {

class FontFixTest : public enginetest::EngineFixture {};

TEST_F(FontFixTest, TheFontFixPutsItsFontBackEachTimeTheTextIsShown) {
  engine::GameObject* o = engine::GameObject::Create("Label");
  // Inactive first, so theFont is set before the activation that applies it.
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  o->AddComponent<FontFix>()->theFont = "Stencil";
  EXPECT_EQ(text->font, "");
  o->SetActive(true);
  EXPECT_EQ(text->font, "Stencil");
  text->font = "Mono";
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(text->font, "Stencil");
}

}  // namespace
