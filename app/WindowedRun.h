// The game in a desktop window, when this build has the front end and a
// display is there.
#pragma once

#include <atomic>

#include "app/GameSession.h"

// Plays the started session in a window until it is closed, the game quits or
// `stop` is set; with a time limit the frames are the session's fixed ones.
// False, having run nothing, when no window can open (no front end in this
// build, no display, no OpenGL 3.3): the caller runs headless instead.
bool RunInWindow(GameSession& session, const std::atomic<bool>& stop);
