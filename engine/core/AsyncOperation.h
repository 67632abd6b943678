// A scene load in progress. progress runs from 0 to 0.9 while loading and
// reaches 1 with isDone once the scene is active. Activation waits while
// allowSceneActivation is false.
#pragma once

#include <string>

namespace engine {

struct AsyncOperation {
  int buildIndex = -1;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;  // the scene could not be loaded; see the log
};

}  // namespace engine
