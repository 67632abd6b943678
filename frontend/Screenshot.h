// Pictures of the game window as PNG files.
#pragma once

#include <string>

namespace frontend {

// Writes the frame drawn into the bound framebuffer (width x height pixels) to `path` now.
// False, with a log line saying why, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height);

// Asks the running window for a picture of the frame being made: the file is written
// once that frame is drawn, before it is shown. False (with a log line) when no window
// is open, e.g. in a headless run.
bool SaveScreenshot(const std::string& path);

}  // namespace frontend
