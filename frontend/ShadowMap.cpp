/*
 * Keeps a depth texture with its own framebuffer and computes the matrices for drawing into it and
 * reading from it. Begin and End bracket the caster draws, saving and restoring the caller's
 * framebuffer and viewport, so they must be paired.
 */
#include "frontend/ShadowMap.h"

#include <cmath>

namespace frontend {

ShadowMap::ShadowMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  // Compared in the sampler with linear filtering: soft edges two texels wide for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map's square the border's far depth reads lit, with no test in the shader.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const GLfloat far[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  // Lookups return the result of comparing depths, as the shader's sampler2DShadow requires,
  // instead of the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are turned off.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

Mat4 ShadowMap::SunViewProjection(engine::Vec3 focus, engine::Vec3 sunDirection) {
  const engine::Quat facing = engine::Quat::LookRotation(sunDirection);
  const engine::Vec3 right = facing * engine::Vec3::Right(), up = facing * engine::Vec3::Up();
  // 56 metres over 1024 texels, about 0.055 metres each. Flooring both sideways coordinates to
  // this step makes the square jump by whole texels.
  const float texel = 2 * kHalfSide / kSize;
  auto snap = [texel](float v) { return std::floor(v / texel) * texel; };
  const float x = snap(engine::Vec3::Dot(focus, right)), y = snap(engine::Vec3::Dot(focus, up));
  // Movement along the sun's direction does not shift texels sideways, so it is not snapped.
  const float along = engine::Vec3::Dot(focus, sunDirection);
  const engine::Vec3 centre = right * x + up * y + sunDirection * along;
  // The sun's eye sits 80 metres back, which puts the focus halfway through the depth range.
  const engine::Vec3 eye = centre - sunDirection * (kDepth / 2);
  return Mat4::Orthographic(kHalfSide, kHalfSide, 0, kDepth) * Mat4::View(eye, facing);
}

Mat4 ShadowMap::TextureMatrix(const Mat4& sunViewProjection) {
  Mat4 half;
  for (int axis = 0; axis < 3; ++axis) {
    // Maps -1 to 1 onto 0 to 1: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    half.At(axis, axis) = 0.5f;
    half.At(axis, 3) = 0.5f;
  }
  return half * sunViewProjection;
}

void ShadowMap::Begin() {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushed back a little, so that lit faces do not shadow themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::End() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void ShadowMap::BindTexture(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Leaves unit 0 active, so later texture binds do not replace the map.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace frontend
