#include "engine/ui/InputField.h"

#include "engine/ui/WidgetInputObserver.h"

namespace engine {

namespace {
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte length of the longest prefix of `s` holding at most `limit` characters (0: no limit).
size_t ClippedLength(const std::string& s, int limit) {
  if (limit <= 0) return s.size();
  const auto max = static_cast<size_t>(limit);
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!StartsCharacter(s[i])) continue;
    if (seen == max) return i;
    ++seen;
  }
  return s.size();
}

// Where the character starting at byte `i` ends.
size_t CharacterEnd(const std::string& s, size_t i) {
  size_t end = i + 1;
  while (end < s.size() && !StartsCharacter(s[end])) ++end;
  return end;
}
}  // namespace

std::string InputField::text() const { return text_.substr(0, ClippedLength(text_, characterLimit())); }

void InputField::Commit(const std::string& requested, const std::string& before, bool notify) {
  text_ = requested.substr(0, ClippedLength(requested, characterLimit()));
  if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  const std::string before = text();
  characterLimit_ = limit;
  Commit(before, before, true);
}

void InputField::Type(const std::string& keys) {
  for (size_t i = 0; i < keys.size() && AcceptsInput();) {
    const size_t end = CharacterEnd(keys, i);
    const std::string typed = text() + keys.substr(i, end - i);
    if (ClippedLength(typed, characterLimit()) < typed.size()) return;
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
