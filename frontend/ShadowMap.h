// The sun's shadow map: the depth of everything seen from the sun in a
// square around the camera's view, which the surface shader compares with
// to dim what lies behind something. The square is moved in whole texels,
// so that shadow edges hold still while the camera moves.
#pragma once

#include "engine/core/Math.h"
#include "frontend/GlApi.h"
#include "frontend/Mat4.h"

namespace frontend {

class ShadowMap {
 public:
  static constexpr int kSize = 1024;      // texels a side
  static constexpr float kHalfSide = 28;  // metres from the square's centre to its edge
  static constexpr float kDepth = 160;    // metres the sun's view reaches

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The sun's view-projection for a square centred on `focus`.
  static Mat4 SunViewProjection(engine::Vec3 focus, engine::Vec3 sunDirection);
  // From world space to the map's texture coordinates and depth, all 0 to 1.
  static Mat4 TextureMatrix(const Mat4& sunViewProjection);

  // Renders into the map from here to End: the caller draws the casters.
  void Begin();
  // Back to the framebuffer and viewport that were bound at Begin.
  void End();
  void BindTexture(GLenum unit) const;

 private:
  GLuint texture_ = 0, framebuffer_ = 0;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {};
};

}  // namespace frontend
