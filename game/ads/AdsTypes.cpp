#include "game/ads/AdsTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/ads/AdsManager.h"

void RegisterAdsTypes() { engine::TypeRegistry::Global().Register<AdsManager>(); }
