// Text from files, profiles and scripts on its way to a terminal or a listing:
// control bytes could move the cursor, clear the screen or forge a line, and
// a megabyte line buries everything around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Backslash as \\, tab \t, newline \n, carriage return \r, every other control
// byte (NUL and DEL included) as \xHH; everything else as it is.
std::string EscapeControlBytes(std::string_view text);

// EscapeControlBytes of at most the first `maxBytes` bytes of `text`; a longer
// text ends in "... (N bytes)" so the reader knows it was cut.
std::string PrintableLine(std::string_view text, std::size_t maxBytes);

}  // namespace engine
