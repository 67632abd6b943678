// Where the menus send the player outside the game: this game's store page
// (by its package identifier), the maker's developer and social pages. The
// addresses are designer data (content/data/StoreLinks.json), not code.
// Identifiers put into an address are percent-encoded, and only http and
// https addresses are ever opened.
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
  // True for an absolute http or https address without blanks or control characters.
  static bool IsWebAddress(std::string_view address);
  // Opens `address` when it is a web address; anything else is refused with a log line.
  static bool Open(const std::string& address);

  static void Describe(engine::TypeBuilder<StoreLinks>& t) {
    t.Field("packageId", &StoreLinks::packageId)
        .Field("appDetailsAddress", &StoreLinks::appDetailsAddress)
        .Field("developerPage", &StoreLinks::developerPage)
        .Field("facebookPage", &StoreLinks::facebookPage);
  }
};
