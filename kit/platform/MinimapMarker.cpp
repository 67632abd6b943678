#include "kit/platform/MinimapMarker.h"

#include <algorithm>

namespace kit {

namespace {
// Kept in step by OnEnable and OnDisable; the engine calls OnDisable before
// destroying an enabled component, so no pointer here outlives its marker.
std::vector<MinimapMarker*>& Registry() {
  static std::vector<MinimapMarker*> markers;
  return markers;
}
}  // namespace

const std::vector<MinimapMarker*>& MinimapMarker::Live() { return Registry(); }

void MinimapMarker::OnEnable() { Registry().push_back(this); }

void MinimapMarker::OnDisable() {
  auto& markers = Registry();
  markers.erase(std::remove(markers.begin(), markers.end(), this), markers.end());
}

}  // namespace kit
