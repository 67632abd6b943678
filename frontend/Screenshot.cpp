#include "frontend/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/GlApi.h"

namespace frontend {

namespace {

// stb's own file writer ignores a short write (a full disk): the picture is
// written here, through stb's encoder, and every write is checked.
struct PngFile {
  std::FILE* file = nullptr;
  bool failed = false;
};

void WriteChunk(void* context, void* data, int size) {
  auto* png = static_cast<PngFile*>(context);
  if (size > 0 && std::fwrite(data, 1, static_cast<size_t>(size), png->file) != static_cast<size_t>(size))
    png->failed = true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom to top; PNG's top to bottom.
  stbi_flip_vertically_on_write(1);
  PngFile png{std::fopen(path.c_str(), "wb")};
  if (png.file) {
    const bool encoded =
        stbi_write_png_to_func(WriteChunk, &png, width, height, 3, pixels.data(), static_cast<int>(row)) != 0;
    const bool closed = std::fclose(png.file) == 0;
    if (encoded && closed && !png.failed) return true;
    // Half a picture is no picture: the file is emptied, so that nothing takes it for one.
    std::error_code ec;
    std::filesystem::resize_file(path, 0, ec);
  }
  engine::Log::Error("cannot write the screenshot " + path);
  return false;
}

}  // namespace frontend
