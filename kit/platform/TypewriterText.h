// Types a string into a text widget a character at a time: after
// `startDelay` seconds, `charactersPerSecond` of them per second (UTF-8 aware:
// a character is never split). Stop leaves what has been typed; Finish shows
// the whole string at once. Unscaled time by default, so typing goes on
// behind a paused game clock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace kit {

class TypewriterText : public engine::Component {
  ENGINE_TYPE(TypewriterText, engine::Component)
 public:
  engine::Ref<engine::Text> text;  // the Text on this object when unset
  float charactersPerSecond = 30.0f;
  float startDelay = 0;  // seconds before the first character, for TypeText
  bool unscaledTime = true;

  // Clears the widget and starts typing `line` after `delay` seconds.
  void StartTyping(const std::string& line, float delay);
  // The same with `startDelay`; the form buttons and scheduled calls use.
  void TypeText(std::string line) { StartTyping(line, startDelay); }
  void Stop() { typing_ = false; }
  void Finish();

  bool typing() const { return typing_; }

  static void Describe(engine::TypeBuilder<TypewriterText>& t) {
    t.Field("text", &TypewriterText::text)
        .Field("charactersPerSecond", &TypewriterText::charactersPerSecond)
        .Field("startDelay", &TypewriterText::startDelay)
        .Field("unscaledTime", &TypewriterText::unscaledTime)
        .Method("TypeText", &TypewriterText::TypeText)
        .Method("Stop", &TypewriterText::Stop)
        .Method("Finish", &TypewriterText::Finish);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Bytes of the first `characters` UTF-8 characters of `line_`.
  size_t BytesOf(size_t characters) const;
  void ShowBytes(size_t bytes);

  std::string line_;
  float clock_ = 0;  // seconds since typing was asked for
  float delay_ = 0;
  size_t shownBytes_ = 0;
  bool typing_ = false;
};

}  // namespace kit
