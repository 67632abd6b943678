// The loading display of the screens that start a gameplay scene: a panel, a
// radial filled with the load's progress and a percentage ("45%", no space).
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace menus {

// The text for a progress of 0 to 1: the whole percent followed by "%".
std::string PercentText(float progress);

// Starts loading `scene` asynchronously into `ao` and returns the routine that
// shows its progress every frame until the engine switches scenes. An unknown
// scene shows nothing (the loader logs why) and the routine ends at once.
engine::Routine LoadSceneShowingProgress(const std::string& scene,
                                         std::shared_ptr<engine::AsyncOperation>& ao,
                                         engine::Ref<engine::GameObject> loading,
                                         engine::Ref<engine::Image> radial, engine::Ref<engine::Text> text);

}  // namespace menus
