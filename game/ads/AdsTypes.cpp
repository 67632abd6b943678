#include "game/ads/AdsTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/ads/AdNetworkStandIns.h"
#include "game/ads/AdVideoPanel.h"
#include "game/ads/AdsManager.h"

void RegisterAdsTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<AdsManager>();
  types.Register<AdNetworkStandIns>();
  types.Register<AdVideoPanel>();
}
