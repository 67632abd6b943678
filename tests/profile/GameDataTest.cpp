// What must hold of the designer's tables whatever figures they carry: every
// campaign has levels, every level has an objective and a row in every level
// table, and everything the player buys has a price.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AssetDatabase.h"
#include "game/profile/GameData.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/ContentFolder.h"
#include "tests/profile/ProfileFixture.h"

namespace {

// LoadShipped reads the real content folder through an AssetDatabase of its own; the malformed
// record further down comes instead from the test content behind engine_.assets().
class GameDataTest : public profiletest::ProfileFixture {
 protected:
  // Each load error is reported but does not end the test, because ADD_FAILURE is not fatal.
  // Callers must therefore still ASSERT the returned pointer before they dereference it. The
  // shared_ptr keeps the tables alive after the local database is gone.
  std::shared_ptr<const GameData> LoadShipped() {
    engine::AssetDatabase shipped(STRIKELINE_CONTENT_DIR);
    engine::LoadContext ctx("test", &shipped);
    auto data = shipped.Load<GameData>("data/GameData.json", ctx);
    for (const auto& e : ctx.Errors()) ADD_FAILURE() << e;
    return data;
  }
};

// One campaign's level tables; its objectives say how many levels it has.
struct Campaign {
  // Becomes the printed name of the case through PrintTo; without that friend, gtest would show
  // the struct as raw bytes.
  const char* name;
  // Pointers to members, not to vectors: the cases are built before any GameData is loaded, and
  // the test applies them to the loaded record with (*data).*c.objectives.
  std::vector<std::string> GameData::*objectives;
  std::vector<std::string> GameData::*hints;
  std::vector<int> GameData::*cash;
  std::vector<int> GameData::*experience;
  std::vector<int> GameData::*energyCost;
  friend void PrintTo(const Campaign& c, std::ostream* os) { *os << c.name; }
};

class CampaignTablesTest : public GameDataTest, public ::testing::WithParamInterface<Campaign> {};

TEST_P(CampaignTablesTest, EveryLevelHasAnObjectiveAndARowInEveryTable) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  const Campaign& c = GetParam();
  const auto& objectives = (*data).*c.objectives;
  // Stops here because the loops below run over the objectives and would pass without checking
  // anything if there were none.
  ASSERT_FALSE(objectives.empty()) << "a campaign without levels";
  for (size_t level = 0; level < objectives.size(); ++level)
    EXPECT_FALSE(objectives[level].empty()) << "level " << level + 1 << " has no objective";
  // A table may be longer than the list of objectives; the surplus rows are not looked at. Too few
  // rows is the failure.
  EXPECT_GE(((*data).*c.hints).size(), objectives.size()) << "hints";
  for (auto table : {c.cash, c.experience, c.energyCost}) {
    const auto& rows = (*data).*table;
    // Fatal, since the loop below indexes rows by level without a bounds check. A row may hold 0
    // but not a negative figure.
    ASSERT_GE(rows.size(), objectives.size());
    for (size_t level = 0; level < objectives.size(); ++level)
      EXPECT_GE(rows[level], 0) << "level " << level + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Campaigns, CampaignTablesTest,
    ::testing::Values(Campaign{"StoryOne", &GameData::levelObjectives_StoryOne,
                               &GameData::levelHints_StoryOne, &GameData::levelCash_StoryOne,
                               &GameData::levelExperience_StoryOne, &GameData::energyCostOfLevel_StoryOne},
                      Campaign{"StoryTwo", &GameData::levelObjectives_StoryTwo,
                               &GameData::levelHints_StoryTwo, &GameData::levelCash_StoryTwo,
                               &GameData::levelExperience_StoryTwo, &GameData::energyCostOfLevel_StoryTwo}),
    enginetest::CaseName());

// The shops: the first run owns weapons 0 and 1 and character 0, which may
// therefore be free; everything else must cost something.
struct Shop {
  const char* name;
  std::vector<int> GameData::*prices;
  // Counts items from index 0 on. With 2, prices[0] and prices[1] may be 0, while prices[2] and
  // later must be at least 1.
  size_t ownedFromFirstRun;
  friend void PrintTo(const Shop& s, std::ostream* os) { *os << s.name; }
};

class ShopPricesTest : public GameDataTest, public ::testing::WithParamInterface<Shop> {};

TEST_P(ShopPricesTest, EverythingTheFirstRunDoesNotGiveHasAPositivePrice) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  const auto& prices = (*data).*GetParam().prices;
  // Strictly greater, so that at least one item falls under the positive-price rule: a shop with 2
  // owned items needs 3 prices or more.
  ASSERT_GT(prices.size(), GetParam().ownedFromFirstRun) << "nothing left to buy";
  for (size_t i = 0; i < prices.size(); ++i) {
    if (i < GetParam().ownedFromFirstRun)
      EXPECT_GE(prices[i], 0) << "item " << i;
    else
      EXPECT_GT(prices[i], 0) << "item " << i;
  }
}

// The counts 2 and 1 must agree with the unlocks that the first run writes, which SplashTest
// checks: guns 0 and 1, character 0. An item given there but not counted here would have to carry
// a price.
INSTANTIATE_TEST_SUITE_P(Shops, ShopPricesTest,
                         ::testing::Values(Shop{"Weapons", &GameData::gunPrice, 2},
                                           Shop{"Characters", &GameData::characterPrices, 1}),
                         enginetest::CaseName());

TEST_F(GameDataTest, ThePlayerTemplateIsThere) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->playerPrefab);
}

TEST_F(GameDataTest, IndicesOutsideTheTablesReadAsNoData) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  const auto& cash = data->levelCash_StoryOne;
  // Signed, so that the indices just outside either end, -1 and size, can be passed as they are.
  const int size = static_cast<int>(cash.size());
  EXPECT_EQ(GameData::At(cash, 0), cash.front());
  EXPECT_EQ(GameData::At(cash, size - 1), cash.back());
  EXPECT_FALSE(GameData::At(cash, -1));
  EXPECT_FALSE(GameData::At(cash, size));
}

TEST_F(GameDataTest, AMalformedRecordIsRefusedWithItsField) {
  engine::LoadContext ctx("test", &engine_.assets());
  EXPECT_FALSE(engine_.assets().Load<GameData>("bad/game_data.json", ctx));
  // Fatal, because Errors()[0] on an empty list would be undefined behaviour. The same guard
  // stands before each look at an error below.
  ASSERT_FALSE(ctx.Errors().empty());
  EXPECT_NE(ctx.Errors()[0].find("bad/game_data.json: GameData.gunPrice: expected a whole number"),
            std::string::npos)
      << ctx.Errors()[0];
}

// One refused record: field and values are pasted into the JSON, and says is the text that must
// follow the file's path in the first error.
struct BadPrices {
  const char* name;
  const char* field;
  const char* values;
  const char* says;
};

// Elements are counted from 0, so in [300, -1000000] the valid 300 is passed over and element 1 is
// named. The last case is one above the bound and also pins down the wording of the permitted
// range.
const BadPrices kBadPrices[] = {
    {"PaysTheBuyer", "gunPrice", "[300, -1000000]", "GameData.gunPrice: element 1 is -1000000"},
    {"IntMin", "characterPrices", "[0, -2147483648]", "GameData.characterPrices: element 1 is -2147483648"},
    {"PastTheBound", "gunPrice", "[1000001]",
     "GameData.gunPrice: element 0 is 1000001; each must be from 0 to 1000000"},
};

class BadPricesTest : public ::testing::TestWithParam<BadPrices> {};

TEST_P(BadPricesTest, AreRefusedAtLoadWithFileAndField) {
  enginetest::ContentFolder content;
  // For the first case this writes {"type": "GameData", "gunPrice": [300, -1000000]}; the field
  // under test is the only one in the record.
  content.Write("data/Prices.json", std::string(R"({"type": "GameData", ")") + GetParam().field +
                                        "\": " + GetParam().values + "}");
  engine::AssetDatabase assets(content.Root());
  engine::LoadContext ctx("test", &assets);
  EXPECT_FALSE(assets.Load<GameData>("data/Prices.json", ctx));
  ASSERT_FALSE(ctx.Errors().empty());
  EXPECT_NE(ctx.Errors()[0].find(std::string("data/Prices.json: ") + GetParam().says), std::string::npos)
      << ctx.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPricesTest, ::testing::ValuesIn(kBadPrices), enginetest::CaseName());

TEST(GamePricesTest, ARecordAskedForAsATemplateIsNamedReadably) {
  enginetest::ContentFolder content;
  content.Write("data/Prices.json", R"({"type": "GameData", "gunPrice": [1]})");
  engine::AssetDatabase assets(content.Root());
  engine::LoadContext ctx("test", &assets);
  // Loading the file as its real type first shows that the record itself is good, so the refusal
  // that follows can only come from the requested type.
  ASSERT_TRUE(assets.Load<GameData>("data/Prices.json", ctx));
  EXPECT_FALSE(assets.Load<engine::Template>("data/Prices.json", ctx));
  ASSERT_FALSE(ctx.Errors().empty());
  // Both loads share one context, so the message of the latest one is looked for at the back of
  // the list.
  EXPECT_NE(ctx.Errors().back().find("asset 'data/Prices.json' is not a engine::Template"), std::string::npos)
      << ctx.Errors().back();
}

// Counterpart of the PastTheBound case: both ends of the range from 0 to 1000000 are included. It
// also shows that a record may leave out the other tables and still load.
TEST(GamePricesTest, FreeAndTheBoundItselfAreFine) {
  enginetest::ContentFolder content;
  content.Write("data/Prices.json", R"({"type": "GameData", "gunPrice": [0, 1000000]})");
  engine::AssetDatabase assets(content.Root());
  engine::LoadContext ctx("test", &assets);
  const auto data = assets.Load<GameData>("data/Prices.json", ctx);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->gunPrice, (std::vector<int>{0, 1000000}));
}

}  // namespace
