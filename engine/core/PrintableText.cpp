/*
 * Rewrites text byte by byte so that it prints on one line, with an optional limit on its length.
 */
#include "engine/core/PrintableText.h"

#include <cstdio>

namespace engine {

std::string EscapeControlBytes(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20, and UTF-8 letters would
    // be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The cut comes before escaping, so the result can exceed `maxBytes`.
std::string PrintableLine(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return EscapeControlBytes(text);
  return EscapeControlBytes(text.substr(0, maxBytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
