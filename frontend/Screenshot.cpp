/*
 * Reads the bound framebuffer back as tightly packed RGB and hands it to stb_image_write.
 */
#include "frontend/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"
#include "frontend/GlApi.h"

namespace frontend {

bool WritePng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
  // Rows are packed without padding. With the default alignment of 4, a width of 5 would give rows
  // of 16 bytes, not 15, and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top; PNG's top to bottom.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), static_cast<int>(row))) return true;
  engine::Log::Error("cannot write the screenshot " + path);
  return false;
}

}  // namespace frontend
