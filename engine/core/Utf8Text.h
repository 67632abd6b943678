// Text that came from outside (a profile, a typed field, a file) made safe to
// keep and to draw: valid UTF-8, and no longer than its use allows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The replacement character U+FFFD, which stands for each byte of `text` that
// does not begin a well-formed UTF-8 sequence (a stray continuation byte, an
// overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// `text` with every ill-formed byte replaced, then cut at a character boundary
// to at most `maxCharacters` characters (code points) and `maxBytes` bytes; a
// limit of 0 is none. Reads no further into `text` than the limits need.
std::string ValidUtf8(std::string_view text, std::size_t maxCharacters = 0, std::size_t maxBytes = 0);

// The bytes of the character that starts at `text[at]` as ValidUtf8 reads it:
// a well-formed sequence, or 1 for an ill-formed byte (which it replaces).
std::size_t CharacterLength(std::string_view text, std::size_t at);

// Characters (code points) in `text` as ValidUtf8 reads it.
std::size_t CharacterCount(std::string_view text);

}  // namespace engine
