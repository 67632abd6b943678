#include "game/menus/StoreLinks.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace {
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

std::string StoreLinks::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

bool StoreLinks::IsWebAddress(std::string_view address) {
  if (!StartsWithNoCase(address, "https://") && !StartsWithNoCase(address, "http://")) return false;
  const bool clean = std::none_of(address.begin(), address.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c <= ' ' || c == 0x7F;
  });
  return clean && address.size() > address.find("://") + 3;  // a host follows the scheme
}

bool StoreLinks::Open(const std::string& address) {
  if (!IsWebAddress(address)) {
    engine::Log::Warning("StoreLinks: refused to open '" + PercentEncode(address) +
                         "': not an http or https address");
    return false;
  }
  engine::Platform::OpenURL(address);
  return true;
}
