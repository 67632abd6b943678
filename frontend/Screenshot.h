// Pictures of the game window as PNG files.
#pragma once

#include <string>

namespace frontend {

// Writes the frame drawn into the bound framebuffer (width x height pixels) to `path` now.
// False, with a log line saying why, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height);

}  // namespace frontend
