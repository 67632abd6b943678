#include "game/ads/AdNetworkStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdVideoPanel.h"
#include "game/ads/StandInAdMob.h"
#include "game/ads/StandInAudienceNetwork.h"
#include "game/ads/StandInThirdNetwork.h"

namespace {
std::string& ConfigOverride() {
  static std::string file;
  return file;
}
}  // namespace

void AdNetworkStandIns::UseConfigFile(std::string file) { ConfigOverride() = std::move(file); }

void AdNetworkStandIns::Awake() {
  // Returning here leaves admob_ null, which is what keeps this copy's Update and OnDestroy from
  // doing anything.
  if (AdNetworks::Installed().admob) return;  // the networks are there already
  const AdsConfig config = AdsConfig::Load(ConfigOverride(), engine::World::Current()->assets(), configFile);
  // The clients are shared and may be held after this component is gone; the callback then answers
  // false instead of calling through a dead pointer.
  const engine::Ref<AdNetworkStandIns> self(this);
  auto screen = [self](VideoShow show) { return self && self->ShowVideo(std::move(show)); };
  const double now = engine::Time::unscaledTime();
  admob_ = std::make_shared<StandInAdMob>(config, screen, now);
  audienceNetwork_ = std::make_shared<StandInAudienceNetwork>(config, screen, now);
  thirdNetwork_ = std::make_shared<StandInThirdNetwork>(config, screen, now);
  AdNetworks::Install({admob_, audienceNetwork_, thirdNetwork_, config.identifiers});
}

void AdNetworkStandIns::Update() {
  if (!admob_) return;
  const double now = engine::Time::unscaledTime();
  admob_->Advance(now);
  audienceNetwork_->Advance(now);
  thirdNetwork_->Advance(now);
}

void AdNetworkStandIns::OnDestroy() {
  // Comparing the pointers spares a set that something else has installed since.
  if (admob_ && AdNetworks::Installed().admob == admob_) AdNetworks::Uninstall();
}

bool AdNetworkStandIns::ShowVideo(VideoShow show) {
  // One video at a time: a request made during another is refused.
  if (AdVideoPanel::Current()) return false;
  // Into the scene on show, so that it covers that scene's screens.
  engine::GameObject* object = videoPanel ? videoPanel->Instantiate() : engine::GameObject::Create("AdVideo");
  if (!object) return false;
  auto* panel = object->GetComponent<AdVideoPanel>();
  // A panel added here has no texts or buttons bound; the panel checks each one before use.
  if (!panel) panel = object->AddComponent<AdVideoPanel>();
  panel->Play(std::move(show));
  return true;
}
