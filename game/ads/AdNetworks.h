// The ad networks' client libraries of this build and the identifiers the
// service uses with them, installed by whatever provides them (the stand-in
// clients, a test's doubles). The service asks here each time; a network with
// no client installed simply never has a video.
#pragma once

#include <memory>
#include <string>

#include "game/ads/AdMobClient.h"
#include "game/ads/AudienceNetworkClient.h"
#include "game/ads/ThirdNetworkClient.h"

struct AdIdentifiers {
  std::string androidAppId;          // AdMob application, live mode
  std::string androidRewardVideo;    // AdMob rewarded-video unit, live mode
  std::string testAppId;             // AdMob's published sample application, test mode
  std::string testRewardVideo;       // AdMob's published sample rewarded-video unit, test mode
  std::string testDevice;            // one physical test device, hashed: 32 upper-case hexadecimal digits
  std::string fbAndroidRewardVideo;  // Audience Network placement, both modes
  std::string thirdNetworkRewardedPlacement;  // the third network's rewarded placement
};

class AdNetworks {
 public:
  struct Clients {
    std::shared_ptr<AdMobClient> admob;
    std::shared_ptr<AudienceNetworkClient> audienceNetwork;
    std::shared_ptr<ThirdNetworkClient> thirdNetwork;
    AdIdentifiers identifiers;
  };

  static void Install(Clients clients) { Slot() = std::move(clients); }
  static void Uninstall() { Slot() = {}; }
  static const Clients& Installed() { return Slot(); }

 private:
  static Clients& Slot() {
    static Clients clients;
    return clients;
  }
};
