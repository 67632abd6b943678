#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace frontend {

namespace {

using engine::Vec3;

constexpr Vec3 kAmbient{0.32f, 0.34f, 0.38f};
constexpr float kFogStart = 0.35f;       // of the far distance
constexpr float kParticleSize = 0.25f;   // metres
constexpr engine::Color kParticleColor{1.0f, 0.85f, 0.55f, 0.9f};
const Vec3 kDefaultSunDirection = Vec3{0.35f, -0.8f, 0.45f}.Normalized();
constexpr Vec3 kDefaultSunColor{0.85f, 0.82f, 0.75f};

engine::Color SurfaceColor(const engine::Material& m) {
  if (m.HasProperty("_Color")) return m.GetColor("_Color");
  return m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : engine::Color{};
}

void NormalMatrix(const engine::Transform& t, float out[9]) {
  const engine::Quat q = t.rotation();
  const Vec3 s = t.lossyScale();
  const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  const float scales[3] = {s.x, s.y, s.z};
  for (int col = 0; col < 3; ++col) {
    const float inv = std::abs(scales[col]) > 1e-6f ? 1.0f / scales[col] : 0.0f;
    out[col * 3 + 0] = axes[col].x * inv;
    out[col * 3 + 1] = axes[col].y * inv;
    out[col * 3 + 2] = axes[col].z * inv;
  }
}

struct Drawn {
  const engine::MeshRenderer* renderer;
  float distance;
};

}  // namespace

SceneRenderer::SceneRenderer()
    : particles_(kParticleVertex, kParticleFragment) {
  // All built here, so that a driver refusing one fails the window's start (the
  // game then runs headless), never a frame in play.
  for (int lights = 0; lights <= kMaxLights; ++lights)
    surfaces_[static_cast<size_t>(lights)] =
        std::make_unique<ShaderProgram>(kSurfaceVertex, SurfaceFragment(lights).c_str());
  glGenBuffers(1, &particleVbo_);
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &particleVbo_); }

bool SceneRenderer::Draw(int width, int height) {
  std::vector<engine::Camera*> cameras;
  for (engine::Camera* c : engine::GameObject::FindObjectsOfType<engine::Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  const engine::Color clear = cameras.empty() ? kNoCamera : kSky;
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  for (const engine::Camera* camera : cameras) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCamera(*camera, aspect);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  return !cameras.empty();
}

void SceneRenderer::DrawCamera(const engine::Camera& camera, float aspect) {
  const engine::Transform& t = camera.transform();
  const Mat4 viewProjection =
      Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane) *
      Mat4::View(t.position(), t.rotation());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  UseLights();
  glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  const Vec3 eye = t.position();
  glUniform3f(surface_->Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform3f(surface_->Uniform("uFogColor"), kSky.r, kSky.g, kSky.b);
  glUniform2f(surface_->Uniform("uFogRange"), camera.farClipPlane * kFogStart, camera.farClipPlane);
  glUniform3f(surface_->Uniform("uAmbient"), kAmbient.x, kAmbient.y, kAmbient.z);
  DrawMeshes(eye);
  DrawParticles(viewProjection, camera);
}

void SceneRenderer::UseLights() {
  float position[kMaxLights * 4], direction[kMaxLights * 4], color[kMaxLights * 4];
  int count = 0;
  bool sun = false;
  auto add = [&](float kind, Vec3 at, Vec3 dir, float cosHalf, Vec3 rgb, float range) {
    const int i = count++ * 4;
    position[i] = at.x, position[i + 1] = at.y, position[i + 2] = at.z, position[i + 3] = kind;
    direction[i] = dir.x, direction[i + 1] = dir.y, direction[i + 2] = dir.z, direction[i + 3] = cosHalf;
    color[i] = rgb.x, color[i + 1] = rgb.y, color[i + 2] = rgb.z, color[i + 3] = range;
  };
  for (const engine::Light* light : engine::GameObject::FindObjectsOfType<engine::Light>()) {
    if (!light->isActiveAndEnabled() || count == kMaxLights) continue;
    const float k = std::max(light->intensity, 0.0f);
    const Vec3 rgb{light->color.r * k, light->color.g * k, light->color.b * k};
    const float cosHalf = std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * engine::Mathf::Deg2Rad);
    sun = sun || light->lightType == engine::LightType::Directional;
    add(static_cast<float>(light->lightType), light->transform().position(), light->transform().forward(), cosHalf,
        rgb, std::max(light->range, 0.0f));
  }
  if (!sun && count < kMaxLights) add(2, {}, kDefaultSunDirection, 0, kDefaultSunColor, 0);
  surface_ = surfaces_[static_cast<size_t>(count)].get();
  surface_->Use();
  glUniform4fv(surface_->Uniform("uLightPosition"), count, position);
  glUniform4fv(surface_->Uniform("uLightDirection"), count, direction);
  glUniform4fv(surface_->Uniform("uLightColor"), count, color);
}

void SceneRenderer::DrawMeshes(Vec3 eye) {
  std::vector<Drawn> opaque, translucent;
  for (const engine::MeshRenderer* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    const float distance = (r->transform().position() - eye).Magnitude();
    (SurfaceColor(r->material()).a < 1 ? translucent : opaque).push_back({r, distance});
  }
  std::sort(translucent.begin(), translucent.end(), [](const Drawn& a, const Drawn& b) { return a.distance > b.distance; });
  auto draw = [this](const engine::MeshRenderer& r) {
    const engine::Transform& t = r.transform();
    const Mat4 model = Mat4::TRS(t.position(), t.rotation(), t.lossyScale());
    float normal[9];
    NormalMatrix(t, normal);
    const engine::Material& m = r.material();
    const engine::Color c = SurfaceColor(m);
    const engine::Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : engine::Color{0, 0, 0, 0};
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, model.data());
    glUniformMatrix3fv(surface_->Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
    glUniform4f(surface_->Uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform3f(surface_->Uniform("uEmission"), e.r, e.g, e.b);
    glUniform1f(surface_->Uniform("uGloss"), std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f));
    meshes_.Draw(r.mesh);
  };
  glDisable(GL_BLEND);
  for (const Drawn& d : opaque) draw(*d.renderer);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Drawn& d : translucent) draw(*d.renderer);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawParticles(const Mat4& viewProjection, const engine::Camera& camera) {
  particleData_.clear();
  for (const engine::ParticleSystem* system : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>()) {
    if (!system->isActiveAndEnabled()) continue;
    const float life = std::max(system->startLifetime, 1e-3f);
    for (const auto& p : system->particles())
      particleData_.insert(particleData_.end(),
                           {p.position.x, p.position.y, p.position.z, std::clamp(1 - p.age / life, 0.0f, 1.0f)});
  }
  if (particleData_.empty()) return;
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  glUniform3f(particles_.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(particles_.Uniform("uUp"), up.x, up.y, up.z);
  glUniform1f(particles_.Uniform("uSize"), kParticleSize);
  glUniform4f(particles_.Uniform("uColor"), kParticleColor.r, kParticleColor.g, kParticleColor.b, kParticleColor.a);
  meshes_.BindQuad();
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribDivisor(2, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  meshes_.DrawQuadInstanced(static_cast<GLsizei>(particleData_.size() / 4));
  glDisableVertexAttribArray(2);
  glDepthMask(GL_TRUE);
}

}  // namespace frontend
