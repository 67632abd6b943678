#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "game/profile/GameData.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class GameDataTest : public profiletest::ProfileFixture {
 protected:
  std::shared_ptr<const GameData> LoadShipped() {
    engine::AssetDatabase shipped(STRIKELINE_CONTENT_DIR);
    engine::LoadContext ctx("test", &shipped);
    auto data = shipped.Load<GameData>("data/GameData.json", ctx);
    for (const auto& e : ctx.Errors()) ADD_FAILURE() << e;
    return data;
  }
};

TEST_F(GameDataTest, TheShippedTablesCoverBothCampaignsAndBothShops) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  const size_t one = data->levelObjectives_StoryOne.size();
  const size_t two = data->levelObjectives_StoryTwo.size();
  EXPECT_GE(one, 12u);
  EXPECT_GE(two, 3u);
  for (size_t n : {data->levelCash_StoryOne.size(), data->levelExperience_StoryOne.size(),
                   data->energyCostOfLevel_StoryOne.size()})
    EXPECT_GE(n, one);
  for (size_t n : {data->levelCash_StoryTwo.size(), data->levelExperience_StoryTwo.size(),
                   data->energyCostOfLevel_StoryTwo.size()})
    EXPECT_GE(n, two);
  EXPECT_EQ(data->characterPrices.size(), 5u);
  EXPECT_EQ(data->gunPrice.size(), 6u);
  EXPECT_EQ(data->gunPrice[3], 800);
  EXPECT_EQ(data->characterPrices[2], 800);
  EXPECT_EQ(data->levelCash_StoryOne[0], 100);
  EXPECT_TRUE(data->playerPrefab);
  for (const auto& text : data->levelObjectives_StoryOne) EXPECT_FALSE(text.empty());
}

TEST_F(GameDataTest, IndicesOutsideTheTablesReadAsNoData) {
  auto data = LoadShipped();
  ASSERT_TRUE(data);
  EXPECT_EQ(GameData::At(data->levelCash_StoryOne, 0), 100);
  EXPECT_FALSE(GameData::At(data->levelCash_StoryOne, -1));
  EXPECT_FALSE(GameData::At(data->gunPrice, 6));
}

TEST_F(GameDataTest, AMalformedRecordIsRefusedWithItsField) {
  engine::LoadContext ctx("test", &engine_.assets());
  EXPECT_FALSE(engine_.assets().Load<GameData>("bad/game_data.json", ctx));
  ASSERT_FALSE(ctx.Errors().empty());
  EXPECT_NE(ctx.Errors()[0].find("bad/game_data.json: GameData.gunPrice: expected a whole number"),
            std::string::npos)
      << ctx.Errors()[0];
}
}  // namespace
