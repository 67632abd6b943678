// The rewarded-video service against doubles of the three networks' clients.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/ads/LevelVideoRewards.h"
#include "game/profile/PlayerPrefsManager.h"
#include "tests/ads/FakeAdNetworks.h"
#include "tests/engine/CaseName.h"
#include "tests/profile/ProfileFixture.h"

using P = PlayerPrefsManager;
using C = RewardedVideoAdCallbacks;

namespace {

// Runs one service per test against fake networks. `nets` installs the fakes when the fixture is
// built, before a test can create the service, and removes them when the fixture goes.
class AdsManagerTest : public profiletest::ProfileFixture {
 protected:
  AdsManager* Service(const char* name = "Ads", AdMode mode = AdMode::TestMode) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object stays inactive until adMode is set, so the service never wakes with the wrong
    // mode. The single frame run afterwards carries out its start step, which makes the first
    // request to AdMob and to the Audience Network.
    object->SetActive(false);
    auto* ads = object->AddComponent<AdsManager>();
    ads->adMode = mode;
    object->SetActive(true);
    Run(1);
    return ads;
  }
  // Route(code)->flag is a pointer to a member of AdsManager, so the loop reads the reward flag of
  // each purpose from 2 to 7 without naming the fields.
  bool AnyFlag(AdsManager& ads) const {
    for (int code = 2; code <= 7; ++code)
      if (ads.*AdsManager::Route(code)->flag) return true;
    return false;
  }

  adstest::FakeNetworks nets;
};

// ---------------------------------------------------------------- set-up

struct ModeCase {
  const char* name;
  AdMode mode;
  const char* app;
  const char* unit;
};

class ModeTest : public AdsManagerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, TheModeChoosesTheIdentifiersAndEveryRequestCarriesTheSameSettings) {
  // Stored before the service starts, because the start step already sends a request; this 1 is
  // the "npa=1" that closes the expected settings.
  P::SetGDPRValue(1);
  Service("Ads", GetParam().mode);
  ASSERT_EQ(nets.admob->initialisedWith, std::vector<std::string>{GetParam().app});
  ASSERT_EQ(nets.admob->units, std::vector<std::string>{GetParam().unit});
  const std::vector<std::string> settings = {
      "testDevice=SIMULATOR", "testDevice=0123456789ABCDEF0123456789ABCDEF",
      "keyword=game",         "gender=male",
      "birthday=1985-01-01",  "childDirected=false",
      "color_bg=9B30FF",      "npa=1"};
  // Vectors compare element by element, so the order of the settings is checked along with their
  // values.
  EXPECT_EQ(nets.admob->requests[0].settings, settings);
  ASSERT_EQ(nets.audience->made.size(), 1u) << "the first Audience Network request ends the start step";
  EXPECT_EQ(nets.audience->Latest().placement, "fb-placement");
  EXPECT_EQ(nets.audience->Latest().loads, 1);
}

const ModeCase kModes[] = {{"Test", AdMode::TestMode, "sample-app", "sample-unit"},
                           {"Live", AdMode::LiveMode, "live-app", "live-unit"}};
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, ::testing::ValuesIn(kModes), enginetest::CaseName());

// Three requests carry three readings of the consent: the start step finds none stored and sends
// 0, the direct request sends 1, and the show, which has no video to play, requests again and
// sends 0.
TEST_F(AdsManagerTest, EveryAdMobRequestReadsTheConsentAnew) {
  AdsManager* ads = Service();  // a profile without "GDPRValue"
  P::SetGDPRValue(1);
  ads->RequestAdmobRewardBasedVideo();
  P::SetGDPRValue(0);
  ads->ShowAdmobRewardBasedVideo(AdsManager::kMainMenu);  // not loaded: still a request
  std::vector<std::string> npa;
  for (const AdRequest& r : nets.admob->requests) npa.push_back(r.Extra("npa"));
  EXPECT_EQ(npa, (std::vector<std::string>{"0", "1", "0"}));
}

TEST_F(AdsManagerTest, ASecondServiceDestroysItselfAndLeavesTheFirstAsItWas) {
  AdsManager* first = Service("First");
  // Raised by hand so that a second service resetting the first would be noticed below.
  first->mainMenuReward = true;
  Service("Second");
  EXPECT_EQ(AdsManager::instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_TRUE(first->mainMenuReward);
  // Still one initialisation and one Audience Network video, both from the first service: the
  // second one left before it asked the networks for anything.
  EXPECT_EQ(nets.admob->initialisedWith.size(), 1u);
  EXPECT_EQ(nets.audience->made.size(), 1u);
}

TEST_F(AdsManagerTest, TheStartStepClearsEveryFlagAndDestructionDisposesTheAudienceVideo) {
  // Built by hand instead of through Service(), because the flags have to be raised after the
  // object is activated and before the frame that runs the start step.
  engine::GameObject* object = engine::GameObject::Create("Ads");
  object->SetActive(false);
  auto* ads = object->AddComponent<AdsManager>();
  object->SetActive(true);
  for (int code = 2; code <= 7; ++code) ads->SetRewardFlag(code);
  Run(1);
  EXPECT_FALSE(AnyFlag(*ads));
  engine::GameObject::Destroy(object);
  Run(1);
  EXPECT_TRUE(nets.audience->Latest().disposed);
  EXPECT_TRUE(engine::Log::Contains("RewardedVideoAdTest was destroyed!"));
  EXPECT_EQ(AdsManager::instance(), nullptr);
}

// ---------------------------------------------------------------- AdMob

TEST_F(AdsManagerTest, AdMobIsNotLoadedBetweenAShowAndTheLoadItRequested) {
  Service();
  // Delivers the load that the start step requested.
  nets.admob->Fill();
  int noVideo = 0;
  auto refuse = [&noVideo] { ++noVideo; };
  AdsManager::RequestRewardedVideo(AdsManager::kMainMenu, refuse);
  EXPECT_EQ(nets.admob->shows, 1);
  EXPECT_EQ(nets.admob->requests.size(), 2u) << "the next load is asked at once";
  // The first show used up the video and its follow-up load has not arrived. The other two
  // networks have nothing either, so the refusal callback runs and the number of shows stays at 1.
  AdsManager::RequestRewardedVideo(AdsManager::kMainMenu, refuse);
  EXPECT_EQ(noVideo, 1);
  EXPECT_EQ(nets.admob->shows, 1);
  nets.admob->Fill();
  AdsManager::RequestRewardedVideo(AdsManager::kMainMenu, refuse);
  EXPECT_EQ(nets.admob->shows, 2);
  // Emptied so that the message looked for below can come only from the next call.
  engine::Log::ClearTail();
  AdsManager::instance()->ShowAdmobRewardBasedVideo(AdsManager::kMainMenu);
  EXPECT_TRUE(engine::Log::Contains("Reward based video ad is not ready yet"));
  // One request from the start step, one from each of the two shows, and one from the direct call
  // that found nothing loaded: 1 + 2 + 1 = 4.
  EXPECT_EQ(nets.admob->requests.size(), 4u);
}

TEST_F(AdsManagerTest, AnAdMobVideoPaysOnItsRewardedEventOnlyAndOnce) {
  AdsManager* ads = Service();
  nets.admob->Fill();
  // The first round opens, starts and closes the video without a Rewarded event, so no flag may
  // come up.
  ads->ShowAdmobRewardBasedVideo(AdsManager::kGunSelection);
  nets.admob->OnAdOpening.Raise();
  nets.admob->OnAdStarted.Raise();
  nets.admob->OnAdClosed.Raise();
  EXPECT_FALSE(AnyFlag(*ads)) << "closed before its reward";

  nets.admob->Fill();
  ads->ShowAdmobRewardBasedVideo(AdsManager::kGunSelection);
  nets.admob->OnAdRewarded.Raise({2.5, "coins"});
  // TakeReward both reports the flag and lowers it. That is why the repeated event below is a real
  // check: a second payment would raise the flag again and AnyFlag would see it.
  EXPECT_TRUE(AdsManager::TakeReward(AdsManager::kGunSelection));
  nets.admob->OnAdRewarded.Raise({2.5, "coins"});  // the network reports it again
  nets.admob->OnAdLeavingApplication.Raise();
  EXPECT_FALSE(AnyFlag(*ads));
  for (const char* line :
       {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoClosed event received", "Closed Or Something else",
        "HandleRewardBasedVideoRewarded event received for 2.5 coins",
        "HandleRewardBasedVideoLeftApplication event received",
        "HandleRewardBasedVideoLoaded event received"})
    EXPECT_TRUE(engine::Log::Contains(line)) << line;
  nets.admob->OnAdFailedToLoad.Raise("No fill");
  EXPECT_TRUE(
      engine::Log::Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  // One request from the start step and one from each of the two shows; the failed load adds none.
  EXPECT_EQ(nets.admob->requests.size(), 3u) << "a failed load waits for the next show";
}

TEST_F(AdsManagerTest, APurposeOutsideTwoToSevenShowsTheVideoAndSetsNoFlag) {
  AdsManager* ads = Service();
  nets.admob->Fill();
  // Calls the AdMob show directly, past the routing. The video plays and is rewarded, but 9
  // belongs to no flag, so nothing is paid.
  ads->ShowAdmobRewardBasedVideo(9);
  nets.admob->OnAdRewarded.Raise({10, "coins"});
  EXPECT_EQ(nets.admob->shows, 1);
  EXPECT_FALSE(AnyFlag(*ads));
  nets.admob->Fill();
  int noVideo = 0;
  // Purpose 1 goes through the routing instead. It is refused although AdMob has a video loaded,
  // and the number of shows stays at 1.
  AdsManager::RequestRewardedVideo(1, [&noVideo] { ++noVideo; });
  EXPECT_EQ(noVideo, 1);
  EXPECT_EQ(nets.admob->shows, 1);
}

// ---------------------------------------------------------------- Audience Network

TEST_F(AdsManagerTest, AnAudienceShowAsksForAFreshVideoTwoGameSecondsLater) {
  AdsManager* ads = Service();
  // The start step has already requested this video; only its arrival is played here.
  nets.audience->Fill();
  EXPECT_TRUE(ads->IsFacebookRewardedVideoAvailable());
  ads->ShowFacebookRewardedVideo(AdsManager::kCharacterSelection);
  EXPECT_EQ(nets.audience->Latest().shows, 1);
  EXPECT_FALSE(ads->IsFacebookRewardedVideoAvailable());
  engine::Time::SetTimeScale(0);  // a stopped clock holds the request back
  // At 60 frames a second these are three seconds, more than the two-second wait, yet no request
  // comes while the time scale is 0.
  Run(180);
  EXPECT_EQ(nets.audience->made.size(), 1u);
  engine::Time::SetTimeScale(1);
  // 110 frames are about 1.8 seconds of running game time, just short of the wait. The 20 that
  // follow bring it to 130 frames, about 2.2 seconds, and the second video is made.
  Run(110);
  EXPECT_EQ(nets.audience->made.size(), 1u);
  Run(20);
  ASSERT_EQ(nets.audience->made.size(), 2u);
  EXPECT_FALSE(nets.audience->made[0]->disposed) << "replaced, not disposed, by the request";
  EXPECT_EQ(nets.audience->Latest().loads, 1);
  EXPECT_EQ(nets.audience->Latest().registeredTo, ads->gameObject());
}

// Names the server's answer by pointer to member, so one test body can raise a different callback
// for each row.
struct ServerCase {
  const char* name;
  std::function<void()> C::*answer;  // null: the server says nothing
};

class AudienceServerTest : public AdsManagerTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(AudienceServerTest, TheVideoPaysOnCloseOnceWhateverTheServerSaid) {
  AdsManager* ads = Service();
  nets.audience->Fill();
  ads->ShowFacebookRewardedVideo(AdsManager::kDoubleReward);
  // The reference stays valid after the service disposes of the video, because the fake network's
  // `made` list shares ownership of it.
  adstest::FakeAudienceVideo& video = nets.audience->Latest();
  video.Raise(&C::willLogImpression);
  if (GetParam().answer) video.Raise(GetParam().answer);
  EXPECT_FALSE(ads->doubleReward) << "nothing before the close";
  video.Raise(&C::didClose);
  // Lowers the flag again, so the checks after the repeated close would notice a second payment.
  EXPECT_TRUE(AdsManager::TakeReward(AdsManager::kDoubleReward));
  EXPECT_TRUE(video.disposed);
  // Leaves only what the two late callbacks write for the log check at the end.
  engine::Log::ClearTail();
  video.Raise(&C::didClose);  // reported twice
  video.Raise(&C::activityDestroyed);
  EXPECT_FALSE(ads->doubleReward);
  EXPECT_FALSE(engine::Log::Contains("destroyed without being closed")) << "the close came first";
}

const ServerCase kServerCases[] = {
    {"Validated", &C::didSucceed}, {"NotValidated", &C::didFail}, {"NoAnswer", nullptr}};
INSTANTIATE_TEST_SUITE_P(Answers, AudienceServerTest, ::testing::ValuesIn(kServerCases),
                         enginetest::CaseName());

TEST_F(AdsManagerTest, AnAudienceActivityDestroyedWithoutACloseWritesTwoLinesAndPaysNothing) {
  AdsManager* ads = Service();
  nets.audience->Fill();
  ads->ShowFacebookRewardedVideo(AdsManager::kSkipLevel);
  // The whole tail of the log is compared below, so the lines written by the start and the show
  // have to go first.
  engine::Log::ClearTail();
  nets.audience->Latest().Raise(&C::activityDestroyed);
  EXPECT_FALSE(AnyFlag(*ads));
  EXPECT_EQ(engine::Log::Tail(),
            (std::vector<std::string>{"Rewarded video activity destroyed without being closed first.",
                                      "Game should resume. User should not get a reward."}));
  nets.audience->Latest().Raise(&C::didClose);  // a late close of that video
  EXPECT_FALSE(AnyFlag(*ads));
}

// ---------------------------------------------------------------- routing

enum Offer { Third = 1, Audience = 2, AdMob = 4 };

// One expectation of the routing table. `offers` is a sum of Offer bits, so Third | AdMob is 1 + 4
// = 5, while `shownOn` is a single bit or 0.
struct RouteCase {
  const char* name;
  int purpose;
  int offers;   // which networks have a video
  int shownOn;  // the one expected to show it, 0 for none
};

class RouteTest : public AdsManagerTest, public ::testing::WithParamInterface<RouteCase> {
 protected:
  // Call it after Service(): Fill() on the Audience Network works on the latest video made, and
  // the start step is what makes the first one. The third network is asked by placement name, so
  // its two placements are switched together.
  void Offer(int offers) {
    nets.third->ready = {{"video", (offers & Third) != 0}, {"rewardedVideo", (offers & Third) != 0}};
    if (offers & Audience) nets.audience->Fill();
    if (offers & AdMob) nets.admob->Fill();
  }
  // Pays the shown video as its network does; true when its purpose's flag came up.
  bool PayFlag(int shownOn) {
    if (shownOn == Audience) nets.audience->Latest().Raise(&C::didClose);
    if (shownOn == AdMob) nets.admob->OnAdRewarded.Raise({10, "coins"});
    // For Third and for 0 no event has been raised, so this returns false: the third network
    // reports through a result callback and not through the purpose's flag.
    return AdsManager::TakeReward(GetParam().purpose);
  }
};

TEST_P(RouteTest, ThePurposeShowsOnTheFirstNetworkOfItsOrderThatHasAVideo) {
  const RouteCase& c = GetParam();
  Service();
  Offer(c.offers);
  int noVideo = 0;
  AdsManager::RequestRewardedVideo(c.purpose, [&noVideo] { ++noVideo; });
  // Each case has one outcome: either a single network shows the video or the refusal runs once,
  // never both.
  EXPECT_EQ(noVideo, c.shownOn == 0 ? 1 : 0);
  EXPECT_EQ(nets.third->shown,
            c.shownOn == Third ? std::vector<std::string>{"rewardedVideo"} : std::vector<std::string>{});
  EXPECT_EQ(nets.audience->Latest().shows, c.shownOn == Audience ? 1 : 0);
  EXPECT_EQ(nets.admob->shows, c.shownOn == AdMob ? 1 : 0);
  // Has to come last, since it raises the shown network's paying event and takes the reward.
  EXPECT_EQ(PayFlag(c.shownOn), c.shownOn == Audience || c.shownOn == AdMob);
}

// Every row of the table, through each network alone, with all networks, and with none.
std::vector<RouteCase> RouteCases() {
  struct Row {
    const char* name;
    int purpose;
    bool audienceFirst;
  };
  const Row rows[] = {{"MainMenu", 5, false}, {"LevelSelection", 6, false}, {"Character", 4, true},
                      {"Weapon", 7, false},   {"SkipLevel", 2, true},       {"DoubleReward", 3, true}};
  // Static because each RouteCase holds a bare pointer into one of these strings, and the test
  // library uses the cases long after this function has returned.
  static std::vector<std::string> names;
  std::vector<RouteCase> cases;
  // Six rows with six offers each make 36 names. The space is reserved in advance because a
  // growing vector would move its strings and could leave the stored c_str() pointers dangling; a
  // new row or offer needs a larger number here.
  names.reserve(36);
  for (const Row& row : rows) {
    // Matters only to the "All" offer, where every network has a video: SkipLevel then expects
    // Audience, MainMenu expects Third.
    const int first = row.audienceFirst ? Audience : Third;
    // Each inner pair reads {networks offering, network expected}. "ThirdAndAdMob" shows that the
    // third network goes before AdMob in both orders: where Audience leads but has no video, the
    // choice passes on to Third.
    const std::pair<const char*, std::pair<int, int>> offers[] = {{"ThirdOnly", {Third, Third}},
                                                                  {"AudienceOnly", {Audience, Audience}},
                                                                  {"AdMobOnly", {AdMob, AdMob}},
                                                                  {"All", {Third | Audience | AdMob, first}},
                                                                  {"ThirdAndAdMob", {Third | AdMob, Third}},
                                                                  {"None", {0, 0}}};
    for (const auto& [offerName, o] : offers) {
      names.push_back(std::string(row.name) + "_" + offerName);
      cases.push_back({names.back().c_str(), row.purpose, o.first, o.second});
    }
  }
  return cases;
}
INSTANTIATE_TEST_SUITE_P(Table, RouteTest, ::testing::ValuesIn(RouteCases()), enginetest::CaseName());

TEST_F(AdsManagerTest, TheDefaultPlacementReadyWithoutTheRewardedOneMeansNothingAtAll) {
  Service();
  // The two placements disagree on purpose. The fake's IsReady() without a name asks for "video",
  // so the network as a whole looks ready while the rewarded placement is not.
  nets.third->ready = {{"video", true}, {"rewardedVideo", false}};
  nets.audience->Fill();
  nets.admob->Fill();
  int noVideo = 0;
  AdsManager::RequestRewardedVideo(AdsManager::kMainMenu, [&noVideo] { ++noVideo; });
  // The refusal does not run either, so the caller hears nothing of this request.
  EXPECT_EQ(noVideo, 0);
  EXPECT_TRUE(nets.third->shown.empty());
  EXPECT_EQ(nets.audience->Latest().shows, 0) << "no fallback to another network";
  EXPECT_EQ(nets.admob->shows, 0);
}

// ---------------------------------------------------------------- the level's third-network results

TEST_F(AdsManagerTest, TheLevelHearsTheThirdNetworkUntilItIsGone) {
  Service();
  nets.third->ready = {{"video", true}, {"rewardedVideo", true}};
  engine::GameObject* level = engine::GameObject::Create("Level");
  auto* controller = level->AddComponent<adstest::FakeLevel>();
  // From here on the third network's results reach this object instead of raising a reward flag.
  LevelVideoRewards::Install(*controller);
  // A finished video calls the method of its own purpose. Skipped and Failed both come out as
  // RewardedVideoFailed, whichever purpose was asked.
  const std::pair<int, ShowResult> shows[] = {{AdsManager::kSkipLevel, ShowResult::Finished},
                                              {AdsManager::kDoubleReward, ShowResult::Finished},
                                              {AdsManager::kDoubleReward, ShowResult::Skipped},
                                              {AdsManager::kSkipLevel, ShowResult::Failed}};
  for (const auto& [purpose, result] : shows) {
    AdsManager::RequestRewardedVideo(purpose, [] { ADD_FAILURE() << "the third network had a video"; });
    nets.third->Answer(result);
    nets.third->Answer(ShowResult::Finished);  // a library that answers twice is heard once
  }
  EXPECT_EQ(controller->calls, (std::vector<std::string>{"SkipTheLevel", "DoubleTheReward",
                                                         "RewardedVideoFailed", "RewardedVideoFailed"}));
  // This last show is left unanswered, so that its result arrives only after the level has been
  // destroyed.
  AdsManager::RequestRewardedVideo(AdsManager::kDoubleReward, nullptr);
  engine::GameObject::Destroy(level);
  Run(1);
  nets.third->Answer(ShowResult::Finished);  // dropped: the level is gone
  EXPECT_EQ(LevelVideoRewards::Current(), nullptr);
}

}  // namespace
