// Registers the rewarded-video service with the content loader.
#pragma once

void RegisterAdsTypes();
