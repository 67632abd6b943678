// The ad networks of a desktop build: stand-in clients of AdMob, Audience
// Network and the third video network, made from the ad configuration
// (`configFile` under content/, or the file given with --ads) and installed
// in AdNetworks for the service. It sits beside the service on its template
// object and lives as long as it; a copy on a second service stays idle.
// Each frame it moves the stand-ins on by wall time, and it puts their
// videos on screen from `videoPanel` (a template carrying an AdVideoPanel).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/StandInNetwork.h"

class StandInAdMob;
class StandInAudienceNetwork;
class StandInThirdNetwork;

class AdNetworkStandIns : public engine::Component {
  ENGINE_TYPE(AdNetworkStandIns, engine::Component)
 public:
  std::string configFile = "data/ads.json";
  std::shared_ptr<const engine::Template> videoPanel;

  // A tester's configuration file (--ads), read instead of `configFile`; empty for none.
  static void UseConfigFile(std::string file);

  static void Describe(engine::TypeBuilder<AdNetworkStandIns>& t) {
    t.Field("configFile", &AdNetworkStandIns::configFile).Field("videoPanel", &AdNetworkStandIns::videoPanel);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ShowVideo(VideoShow show);

  std::shared_ptr<StandInAdMob> admob_;
  std::shared_ptr<StandInAudienceNetwork> audienceNetwork_;
  std::shared_ptr<StandInThirdNetwork> thirdNetwork_;
};
