/*
 * Builds and checks the addresses that leave the game. Open passes an address to the platform only
 * after IsWebAddress accepts it, and AddressProblem turns the same test into a message for the
 * loader, so both apply one rule.
 */
#include "game/menus/StoreLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace {
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test comes first so that the comparison cannot run past the end of a short text. Only
  // the text is lowered, so the prefix must be given in lower case.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

std::string StoreLinks::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // A plain char may be negative, which isalnum does not accept and which would give a wrong
    // table index below.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High four bits first, then the low four: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool StoreLinks::IsWebAddress(std::string_view address) {
  if (address.size() > kMaxAddressBytes) return false;
  if (!StartsWithNoCase(address, "https://") && !StartsWithNoCase(address, "http://")) return false;
  // Printable ASCII only: a blank, a control byte or a non-ASCII byte (the
  // bidirectional controls that make an address read as another among them)
  // belongs percent-encoded.
  const bool printable = std::all_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c > ' ' && c < 0x7F;
  });
  const size_t host = address.find("://") + 3;
  const size_t hostEnd = std::min(address.find_first_of("/?#", host), address.size());
  return printable && hostEnd > host;  // "https:///etc/passwd" names no host
}

std::string StoreLinks::AddressProblem(const std::string& address) {
  return IsWebAddress(address)
             ? std::string()
             : "must be an http or https address with a host, in printable characters, of at most " +
                   std::to_string(kMaxAddressBytes) + " bytes";
}

bool StoreLinks::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    // Encoded so that line breaks and control bytes in a refused address cannot reach the log as
    // they are.
    engine::Log::Warning("StoreLinks: refused to open '" + PercentEncode(address) +
                         "': not an http or https address");
    return false;
  }
  engine::Platform::OpenURL(address);
  return true;
}
