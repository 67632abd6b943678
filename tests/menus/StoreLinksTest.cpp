#include <gtest/gtest.h>

#include "game/menus/StoreLinks.h"
#include "tests/engine/CaseName.h"

namespace {

struct EncodeCase {
  const char* name;
  const char* text;
  const char* encoded;
};

class PercentEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeTest, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(StoreLinks::PercentEncode(GetParam().text), GetParam().encoded);
}

const EncodeCase kEncodeCases[] = {
    {"PackageId", "com.strikeline.game", "com.strikeline.game"},
    {"Unreserved", "A-z_0.9~", "A-z_0.9~"},
    {"QueryBreakers", "a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
    {"SpaceAndSlash", "a b/c", "a%20b%2Fc"},
    {"Utf8Bytes", "\xC3\xA9", "%C3%A9"},
    {"ControlAndPercent", "\n%", "%0A%25"},
    {"Empty", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, PercentEncodeTest, ::testing::ValuesIn(kEncodeCases), enginetest::CaseName());

struct AddressCase {
  const char* name;
  const char* address;
  bool web;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostOpen) {
  EXPECT_EQ(StoreLinks::IsWebAddress(GetParam().address), GetParam().web);
}

const AddressCase kAddressCases[] = {
    {"Https", "https://play.google.com/store", true},
    {"Http", "http://example.org", true},
    {"UpperCaseScheme", "HTTPS://example.org", true},
    {"NoHost", "https://", false},
    {"JavaScript", "javascript:alert(1)", false},
    {"File", "file:///etc/passwd", false},
    {"Intent", "intent://scan#Intent;end", false},
    {"Relative", "play.google.com", false},
    {"Blank", "https://example.org/a b", false},
    {"Newline", "https://example.org/\nx", false},
    {"Empty", "", false},
};
INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest, ::testing::ValuesIn(kAddressCases), enginetest::CaseName());

}  // namespace
