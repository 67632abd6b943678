// A one-line text entry. The text is UTF-8; characterLimit counts characters
// (code points), not bytes, and clipping never splits a character. A limit of
// 0 means none; negative limits read as 0. Text loaded from a content file
// obeys the limit too.
//
// onValueChanged passes the new text after every change (every accepted
// keystroke while typing); onEndEdit passes the text when the player leaves
// the field. Each byte that is not valid UTF-8 (typed, pasted or loaded) is
// replaced by U+FFFD, which counts as one character, and no text is ever
// longer than kMaxTextBytes bytes. Defaults: empty, no character limit.
#pragma once

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
  ENGINE_TYPE(InputField, engine::Selectable)
 public:
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  // What one line of entry may hold whatever its character limit.
  static constexpr size_t kMaxTextBytes = 1024;

  // A copy of the text, within the limit.
  std::string text() const;
  // Clips to the limit; fires onValueChanged if the text changes.
  void SetText(const std::string& newText) { Commit(newText, text(), true); }
  // For code restoring a saved text: no event.
  void SetTextWithoutNotify(const std::string& newText) { Commit(newText, {}, false); }

  int characterLimit() const { return characterLimit_ > 0 ? characterLimit_ : 0; }
  // Clips the text to the new limit, firing onValueChanged if that shortens it.
  void SetCharacterLimit(int limit);

  // The player typing `keys`, one character after another: each accepted
  // character fires onValueChanged, those past the limit are dropped. Nothing
  // happens while the field does not accept input.
  void Type(const std::string& keys);
  // The player leaving the field: fires onEndEdit, unless the field does not accept input.
  void EndEdit();

  static void Describe(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText);
  }

 private:
  void Commit(const std::string& requested, const std::string& before, bool notify);

  std::string text_;  // as loaded or set; read through text()
  int characterLimit_ = 0;
};

}  // namespace engine
