// The stand-in ad networks as the service meets them, made from a
// configuration file: loads that come later, videos that stop the game while
// they run, the networks' event orders and the configuration's errors.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/ads/AdNetworkStandIns.h"
#include "game/ads/AdVideoPanel.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LevelVideoRewards.h"
#include "kit/input/InputMapper.h"
#include "tests/ads/FakeAdNetworks.h"
#include "tests/engine/CaseName.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class StandInNetworksTest : public profiletest::ProfileFixture {
 protected:
  // The path is set through a static call and would outlive the fixture, so this test's file is
  // taken off it here.
  ~StandInNetworksTest() override { AdNetworkStandIns::UseConfigFile(""); }

  // The service and its stand-ins, as the game's template makes them, on `config`.
  AdsManager* Start(const std::string& config) {
    // One file per test: CTest runs the tests side by side.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests carry a slash in their names, which a path would read as a directory:
    // "Outcomes/AudienceOutcomeTest" becomes "Outcomes_AudienceOutcomeTest".
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    const std::string file = testing::TempDir() + "ads_" + name + ".json";
    std::ofstream(file) << config;
    AdNetworkStandIns::UseConfigFile(file);
    engine::GameObject* object = engine::GameObject::Create("Ads");
    // Both components are added while the object is inactive, so neither of them wakes before the
    // other is in place.
    object->SetActive(false);
    object->AddComponent<AdNetworkStandIns>();
    auto* ads = object->AddComponent<AdsManager>();
    object->SetActive(true);
    Run(1);
    return ads;
  }
  // Sixty frames make a second, and the added half rounds to the nearest frame: 1.1 seconds become
  // 66 frames.
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
  adstest::FakeLevel* Level() {
    auto* level = engine::GameObject::Create("Level")->AddComponent<adstest::FakeLevel>();
    LevelVideoRewards::Install(*level);
    return level;
  }
  // The log lines since the last clear that contain any of `fragments`, in order.
  std::vector<std::string> Lines(std::initializer_list<const char*> fragments) {
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::Tail())
      for (const char* f : fragments)
        if (line.find(f) != std::string::npos) {
          lines.push_back(line);
          // One matching fragment is enough; without the break, a line holding two of them would
          // be listed twice.
          break;
        }
    return lines;
  }
};

TEST_F(StandInNetworksTest, ALoadCompletesLaterNeverInsideTheCallThatAskedForIt) {
  AdsManager* ads = Start(R"({"admob": {"loadDelay": 0}, "audienceNetwork": {"loadDelay": 0.5}})");
  EXPECT_TRUE(ads->IsAdmobRewardedVideoLoaded()) << "a load of no delay comes in the frame after the request";
  EXPECT_FALSE(ads->IsFacebookRewardedVideoAvailable());
  ads->ShowAdmobRewardBasedVideo(AdsManager::kMainMenu);
  EXPECT_FALSE(ads->IsAdmobRewardedVideoLoaded()) << "the load asked by the show is not in yet";
  // Thirty frames, as long as the Audience Network's configured delay.
  RunSeconds(0.5);
  EXPECT_TRUE(ads->IsFacebookRewardedVideoAvailable());
  EXPECT_TRUE(engine::Log::Contains("AdMob stand-in: loading unit"));
}

TEST_F(StandInNetworksTest, AShownVideoStopsTheGameForItsLengthThenReportsInAdMobsOrder) {
  AdsManager* ads = Start(R"({"admob": {"loadDelay": 0.1, "videoLength": 1, "show": "rewarded"}})");
  auto* mapper = engine::GameObject::Create("Player")->AddComponent<kit::InputMapper>();
  // Twelve frames, twice the 0.1 second load delay, so a video is ready for the show.
  RunSeconds(0.2);
  engine::Time::SetTimeScale(1e-7f);  // as over a finished level
  engine::Log::ClearTail();
  ads->ShowAdmobRewardBasedVideo(AdsManager::kGunSelection);
  ASSERT_NE(AdVideoPanel::Current(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // Held from here on, so the false below comes from the video and not from an idle button.
  mapper->scripted().Hold(kit::InputAction::Fire);
  Run(1);
  EXPECT_FALSE(mapper->Held(kit::InputAction::Fire)) << "no input reaches the game under the video";
  // The video keeps its own time while the game clock stands at 0. With the frame above, 55 of its
  // 60 frames have passed after this line; the 12 run further down take it past its end.
  RunSeconds(0.9);
  EXPECT_FALSE(ads->gunSelectionReward);
  RunSeconds(0.2);
  EXPECT_EQ(AdVideoPanel::Current(), nullptr);
  // The scale from before the show comes back, not a plain 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1e-7f);
  EXPECT_TRUE(mapper->enabled());
  EXPECT_TRUE(AdsManager::TakeReward(AdsManager::kGunSelection));
  // "Closed event" is used instead of "Closed" because the service also writes a line "Closed Or
  // Something else", which would otherwise be listed too.
  EXPECT_EQ(Lines({"Opened", "Started", "VideoRewarded", "Closed event"}),
            (std::vector<std::string>{"HandleRewardBasedVideoOpened event received",
                                      "HandleRewardBasedVideoStarted event received",
                                      "HandleRewardBasedVideoRewarded event received for 10 coins",
                                      "HandleRewardBasedVideoClosed event received"}));
}

// `show` is the outcome word put into the configuration, `lines` the log expected in exact order,
// and `pays` whether the reward can be taken afterwards.
struct AudienceCase {
  const char* name;
  const char* show;
  std::vector<std::string> lines;
  bool pays;
};

class AudienceOutcomeTest : public StandInNetworksTest, public ::testing::WithParamInterface<AudienceCase> {};

TEST_P(AudienceOutcomeTest, TheVideoReportsInTheNetworksOrderAndPaysOnClose) {
  AdsManager* ads = Start(std::string(R"({"audienceNetwork": {"loadDelay": 0, "videoLength": 1, "show": ")") +
                          GetParam().show + "\"}}");
  // A load without delay arrives in the frame after its request, so one more frame is needed
  // before the show.
  Run(1);
  engine::Log::ClearTail();
  ads->ShowFacebookRewardedVideo(AdsManager::kMainMenu);
  RunSeconds(1.1);
  // The fragments also catch validation lines. Since the whole list is compared, an unexpected
  // server answer in the NoAnswer or ClosedEarly case would fail here.
  EXPECT_EQ(Lines({"RewardedVideo ad logged", "Rewarded video", "Game should resume"}), GetParam().lines);
  EXPECT_EQ(AdsManager::TakeReward(AdsManager::kMainMenu), GetParam().pays);
}

// What pays is the close, not the server's answer: the four outcomes that reach a close pay,
// closedEarly included, and only the destroyed activity pays nothing.
const AudienceCase kAudienceCases[] = {
    {"Validated",
     "validated",
     {"RewardedVideo ad logged impression.", "Rewarded video ad validated by server",
      "Rewarded video ad did close."},
     true},
    {"NotValidated",
     "notValidated",
     {"RewardedVideo ad logged impression.", "Rewarded video ad not validated, or no response from server",
      "Rewarded video ad did close."},
     true},
    {"NoAnswer", "noAnswer", {"RewardedVideo ad logged impression.", "Rewarded video ad did close."}, true},
    {"ClosedEarly",
     "closedEarly",
     {"RewardedVideo ad logged impression.", "Rewarded video ad did close."},
     true},
    {"Destroyed",
     "destroyed",
     {"RewardedVideo ad logged impression.", "Rewarded video activity destroyed without being closed first.",
      "Game should resume. User should not get a reward."},
     false},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, AudienceOutcomeTest, ::testing::ValuesIn(kAudienceCases),
                         enginetest::CaseName());

TEST_F(StandInNetworksTest, TheThirdNetworkReadiesItsPlacementsAndEndsEachShowWithItsResult) {
  // The Audience Network comes first for the skip-level purpose, so its load is made to fail and
  // the request moves on to the third network.
  Start(R"({"thirdNetwork": {"loadDelay": 0.5, "videoLength": 1, "show": "finished"},
            "audienceNetwork": {"load": "fail"}})");
  adstest::FakeLevel* level = Level();
  EXPECT_FALSE(AdsManager::IsThirdNetworkReady());
  RunSeconds(0.5);
  ASSERT_TRUE(AdsManager::IsThirdNetworkReady());
  AdsManager::RequestRewardedVideo(AdsManager::kSkipLevel, nullptr);
  EXPECT_NE(AdVideoPanel::Current(), nullptr);
  const auto& third = *AdNetworks::Installed().thirdNetwork;
  EXPECT_FALSE(third.IsReady("rewardedVideo")) << "the shown placement readies again later";
  // The show used up its own placement only; the default one, asked for without a name, is still
  // ready.
  EXPECT_TRUE(third.IsReady());
  RunSeconds(1.1);
  EXPECT_EQ(level->calls, std::vector<std::string>{"SkipTheLevel"});
  // Another half second, as long as the configured load delay, and the placement can be shown
  // again.
  RunSeconds(0.5);
  EXPECT_TRUE(third.IsReady("rewardedVideo"));
}

TEST_F(StandInNetworksTest, WhenThePlayerDecidesSkipEndsEarlyAndCloseWaitsForTheEnd) {
  // With "ask" the ending is left to the panel, whose Close() and Skip() the test calls in the
  // player's place.
  Start(R"({"thirdNetwork": {"loadDelay": 0, "videoLength": 2, "show": "ask"},
            "audienceNetwork": {"load": "fail"}})");
  adstest::FakeLevel* level = Level();
  Run(2);
  AdsManager::instance()->ShowThirdNetworkRewardedVideoForDoubleReward();
  AdVideoPanel* panel = AdVideoPanel::Current();
  ASSERT_NE(panel, nullptr);
  RunSeconds(1);
  panel->Close();  // too soon: nothing
  EXPECT_NE(AdVideoPanel::Current(), nullptr);
  // Skip() works in the middle of the video, one second into two, and the level hears a failure
  // instead of its reward.
  panel->Skip();
  Run(1);
  EXPECT_EQ(level->calls, std::vector<std::string>{"RewardedVideoFailed"});
  // Time for the used placement to become ready again before the second show.
  RunSeconds(0.1);
  AdsManager::instance()->ShowThirdNetworkRewardedVideoForDoubleReward();
  RunSeconds(3);
  EXPECT_NE(AdVideoPanel::Current(), nullptr) << "a watched video waits for the player's close";
  AdVideoPanel::Current()->Close();
  // Checked without running a frame in between: once the video has played to its end, Close()
  // reports the result at once.
  EXPECT_EQ(level->calls, (std::vector<std::string>{"RewardedVideoFailed", "DoubleTheReward"}));
}

TEST_F(StandInNetworksTest, AVideoWhoseScreenGoesAwayEndsInterruptedAndGivesTheClockBack) {
  AdsManager* ads = Start(R"({"audienceNetwork": {"loadDelay": 0, "videoLength": 5, "show": "validated"}})");
  Run(1);
  ads->ShowFacebookRewardedVideo(AdsManager::kLevelSelection);
  // Takes the panel away at the start of a five-second video, so the show can't end by running
  // out.
  engine::GameObject::Destroy(AdVideoPanel::Current()->gameObject());
  Run(2);
  // The show had stopped the clock at 0; 1 is the scale from before it.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(engine::Log::Contains("Rewarded video activity destroyed without being closed first."));
  EXPECT_FALSE(AdsManager::TakeReward(AdsManager::kLevelSelection));
}

// ---------------------------------------------------------------- the configuration

struct ConfigCase {
  const char* name;
  const char* json;
  const char* error;  // after "ads.json: "
};

// Hands parsed JSON straight to the reader, so it needs no service, no file and no frames.
class ConfigErrorTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigErrorTest, AMistakeIsRefusedNamingItsFieldAndReason) {
  std::string error;
  // Each row is well-formed JSON, so a refusal comes from the configuration's own rules and not
  // from the parser.
  const auto json = nlohmann::json::parse(GetParam().json);
  EXPECT_FALSE(AdsConfig::Read(json, "ads.json", error));
  // The name passed to Read heads the message, followed by the path of the field and the reason;
  // the full text is compared.
  EXPECT_EQ(error, std::string("ads.json: ") + GetParam().error);
}

// The rows cover a wrong shape, an unknown section, words outside a list, wrong types, a range and
// a format. 1e9 is a number but above 600, so it gets the same message as the text "soon".
const ConfigCase kConfigCases[] = {
    {"NotAnObject", "[]", "(the file): must be an object of fields"},
    {"UnknownSection", R"({"admobs": {}})",
     R"(admobs: unknown field; the fields are "identifiers", "admob", "audienceNetwork", "thirdNetwork")"},
    {"OtherNetworksOutcome", R"({"admob": {"show": "validated"}})",
     R"(admob.show: must be one of "rewarded", "closedEarly", "ask", not "validated")"},
    {"DelayAsText", R"({"audienceNetwork": {"loadDelay": "soon"}})",
     "audienceNetwork.loadDelay: must be a number of seconds from 0 to 600"},
    {"EndlessVideo", R"({"thirdNetwork": {"videoLength": 1e9}})",
     "thirdNetwork.videoLength: must be a number of seconds from 0 to 600"},
    {"LoadNeitherFillNorFail", R"({"admob": {"load": "sometimes"}})",
     R"(admob.load: must be one of "fill", "fail", not "sometimes")"},
    {"PlacementAsFlag", R"({"thirdNetwork": {"placements": {"video": true}}})",
     "thirdNetwork.placements.video: must be a text"},
    {"ShortTestDevice", R"({"identifiers": {"testDevice": "abc123"}})",
     "identifiers.testDevice: must be 32 upper-case hexadecimal digits"},
};
INSTANTIATE_TEST_SUITE_P(Mistakes, ConfigErrorTest, ::testing::ValuesIn(kConfigCases),
                         enginetest::CaseName());

TEST_F(StandInNetworksTest, ARefusedFileLeavesEveryNetworkEmptyAndTheGamePlaysOn) {
  // One bad field in AdMob's section is enough: the checks below find the Audience Network and the
  // third network empty as well.
  AdsManager* ads = Start(R"({"admob": {"videoLength": -1}})");
  EXPECT_TRUE(engine::Log::Contains(".json: admob.videoLength: must be a number of seconds from 0 to 600"));
  RunSeconds(2);
  EXPECT_TRUE(engine::Log::Contains(
      "HandleRewardBasedVideoFailedToLoad event received with message: the ad configuration was refused"));
  int noVideo = 0;
  // No network has a video to offer, so the request ends in the caller's refusal, as on any day
  // without ads.
  AdsManager::RequestRewardedVideo(AdsManager::kMainMenu, [&noVideo] { ++noVideo; });
  EXPECT_EQ(noVideo, 1);
  EXPECT_FALSE(ads->IsFacebookRewardedVideoAvailable());
  EXPECT_FALSE(AdsManager::IsThirdNetworkReady());
}

}  // namespace
