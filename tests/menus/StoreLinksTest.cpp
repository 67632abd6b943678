/*
 * Tests which link addresses may be opened and how text is encoded for use in one. Percent
 * encoding and the address check are plain functions run over tables of cases. The same address
 * rule is then tested through the asset loader, by writing a JSON record to a content folder and
 * loading it. A record with an unacceptable address must yield no asset and an error that names
 * the file and the field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "game/menus/StoreLinks.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/ContentFolder.h"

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

// Encoding works on bytes, not characters: the two-byte UTF-8 letter becomes two escapes, %C3%A9.
// The percent sign is escaped as %25, or existing percent signs would be read as the start of an
// escape.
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

const std::string kTenMegabytes = "https://example.org/" + std::string(10u << 20, 'a');
// The prefix is 20 bytes long, so the total is exactly kMaxAddressBytes, the longest address
// accepted. These strings must be defined above the case tables, which keep bare pointers into
// them.
const std::string kLongest = "https://example.org/" + std::string(StoreLinks::kMaxAddressBytes - 20, 'a');
const std::string kOneByteTooLong = kLongest + "x";

struct AddressCase {
  const char* name;
  const char* address;
  // The expected verdict; in the file test it also says whether the asset loads.
  bool web;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostOpen) {
  EXPECT_EQ(StoreLinks::IsWebAddress(GetParam().address), GetParam().web);
}

// A correct scheme is not enough: three slashes in a row, or a question mark right after the
// scheme, leave the host empty. The bytes E2 80 AE are the right-to-left override, which would
// display the ending gpj.exe as exe.jpg.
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
    {"NoHostBeforeThePath", "https:///etc/passwd", false},
    {"NoHostBeforeTheQuery", "https://?id=1", false},
    {"BidirectionalOverride", "https://example.org/\xE2\x80\xAEgpj.exe", false},
    {"Delete", "https://example.org/\x7F", false},
    {"TheLongestThatOpens", kLongest.c_str(), true},
    {"OneByteLonger", kOneByteTooLong.c_str(), false},
};
INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest, ::testing::ValuesIn(kAddressCases),
                         enginetest::CaseName());

class StoreLinksFileTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoreLinksFileTest, AFileWithAnAddressThatWouldNotOpenIsRefusedAtLoad) {
  enginetest::ContentFolder content;
  const nlohmann::json record = {{"type", "StoreLinks"}, {"developerPage", GetParam().address}};
  content.Write("data/Links.json", record.dump());
  engine::AssetDatabase assets(content.Root());
  engine::LoadContext ctx("test", &assets);
  EXPECT_EQ(assets.Load<StoreLinks>("data/Links.json", ctx) != nullptr, GetParam().web);
  if (!GetParam().web) {
    // Stops here if no error was recorded, because the next check reads the first entry.
    ASSERT_FALSE(ctx.Errors().empty());
    EXPECT_NE(ctx.Errors()[0].find("data/Links.json: StoreLinks.developerPage: must be an http or https"),
              std::string::npos)
        << ctx.Errors()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, StoreLinksFileTest,
                         ::testing::Values(AddressCase{"Shipped", "https://play.google.com/store", true},
                                           AddressCase{"NoHost", "https:///etc/passwd", false},
                                           AddressCase{"Bidirectional", "https://a.org/\xE2\x80\xAE", false},
                                           AddressCase{"TenMegabytes", kTenMegabytes.c_str(), false}),
                         enginetest::CaseName());

}  // namespace
