/*
 * Keeps a field's text valid and within its limits by clipping on every write and again on every
 * read, since loading fills text_ directly. Typed keys go through SetText and Commit like any
 * other change.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8Text.h"
#include "engine/ui/WidgetInputObserver.h"

namespace engine {

std::string InputField::text() const { return ValidUtf8(text_, characterLimit(), kMaxTextBytes); }

void InputField::Commit(const std::string& requested, const std::string& before, bool notify) {
  text_ = ValidUtf8(requested, characterLimit(), kMaxTextBytes);
  if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  // Read under the old limit, so that raising the limit does not bring back loaded characters that
  // were clipped until now.
  const std::string before = text();
  characterLimit_ = limit;
  Commit(before, before, true);
}

void InputField::Type(const std::string& keys) {
  // Asked again for each character, since a listener may switch the field off midway.
  for (size_t i = 0; i < keys.size() && AcceptsInput();) {
    const size_t end = i + CharacterLength(keys, i);
    const std::string typed = text() + keys.substr(i, end - i);
    // The limits shorten the text only when the new character does not fit.
    if (ValidUtf8(typed, characterLimit(), kMaxTextBytes).size() < ValidUtf8(typed).size()) return;
    SetText(typed);
    i = end;
  }
}

void InputField::EndEdit() {
  if (!AcceptsInput()) return;
  if (auto* observer = WidgetInputObserver::Current()) observer->EditEnded(*this);
  onEndEdit.Invoke(text());
}

}  // namespace engine
