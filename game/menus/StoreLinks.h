// Where the menus send the player outside the game: this game's store page
// (by its package identifier), the maker's developer and social pages. The
// addresses are designer data (content/data/StoreLinks.json), not code.
// Identifiers put into an address are percent-encoded, only http and https
// addresses are ever opened, and a file holding another address is refused at load.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeBuilder.h"

class StoreLinks : public engine::DataAsset {
  ENGINE_TYPE(StoreLinks, engine::DataAsset)
 public:
  std::string packageId;          // this game's package identifier
  std::string appDetailsAddress;  // the store's app page; the encoded identifier is appended
  std::string developerPage;      // the maker's page in the store
  std::string facebookPage;       // the maker's social page

  // The store page of the app whose package identifier is `id`.
  std::string StorePage(std::string_view id) const { return appDetailsAddress + PercentEncode(id); }

  // RFC 3986: every byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX.
  static std::string PercentEncode(std::string_view text);
  // No address a store or a social page uses comes near this.
  static constexpr size_t kMaxAddressBytes = 2048;
  // True for an absolute http or https address with a host, of printable ASCII
  // only (no blanks, control or non-ASCII bytes) and at most kMaxAddressBytes.
  static bool IsWebAddress(std::string_view address);
  // Why `address` is not a web address, for the loader; empty when it is.
  static std::string AddressProblem(const std::string& address);
  // Opens `address` when it is a web address; anything else is refused with a log line.
  static bool Open(const std::string& address);

  static void Describe(engine::TypeBuilder<StoreLinks>& t) {
    t.Field("packageId", &StoreLinks::packageId)
        .Field("appDetailsAddress", &StoreLinks::appDetailsAddress, AddressProblem)
        .Field("developerPage", &StoreLinks::developerPage, AddressProblem)
        .Field("facebookPage", &StoreLinks::facebookPage, AddressProblem);
  }
};
