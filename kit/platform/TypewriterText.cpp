/*
 * Reveals a line by elapsed time: Update turns the clock into a character count, BytesOf turns
 * that into a byte length, and ShowBytes puts that much of the line in the widget.
 */
#include "kit/platform/TypewriterText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace kit {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void TypewriterText::Awake() {
  if (!text) text.Reset(GetComponent<engine::Text>());
}

void TypewriterText::StartTyping(const std::string& line, float delay) {
  line_ = line;
  clock_ = 0;
  delay_ = delay > 0 ? delay : 0;
  shownBytes_ = 0;
  typing_ = true;
  ShowBytes(0);
}

void TypewriterText::Update() {
  if (!typing_) return;
  clock_ += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (clock_ < delay_) return;
  // A rate of 0 or less shows the whole line once the delay is over.
  float all = static_cast<float>(line_.size());
  // The cap is in bytes, never fewer than the characters, so it cannot cut the line short; at 30
  // per second, 0.5 s past the delay gives 15.
  float typed = charactersPerSecond > 0 ? std::min((clock_ - delay_) * charactersPerSecond, all) : all;
  size_t bytes = BytesOf(static_cast<size_t>(std::floor(typed)));
  if (bytes != shownBytes_) ShowBytes(bytes);
  if (bytes >= line_.size()) typing_ = false;
}

void TypewriterText::Finish() {
  typing_ = false;
  ShowBytes(line_.size());
}

size_t TypewriterText::BytesOf(size_t characters) const {
  size_t i = 0;
  for (size_t n = 0; n < characters && i < line_.size(); ++n) {
    // Steps over a lead byte, then its continuation bytes: a one-byte and a two-byte character
    // together give 3.
    ++i;
    while (i < line_.size() && IsContinuationByte(line_[i])) ++i;
  }
  return i;
}

void TypewriterText::ShowBytes(size_t bytes) {
  shownBytes_ = bytes;
  if (engine::Text* widget = text.Get()) widget->SetText(line_.substr(0, bytes));
}

}  // namespace kit
