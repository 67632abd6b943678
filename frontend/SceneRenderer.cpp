/*
 * Turns the scene's cameras, lights, mesh renderers and particles into OpenGL draw calls, one
 * camera at a time. For a camera, the lights are collected first, then the renderers are sorted
 * into batches by the lights that reach them, and the batches are packed into one instance buffer.
 * The shadow, opaque, glossy and translucent passes draw from that buffer, and particles follow
 * from a buffer of their own. The light arrays, batches and packed data are members rebuilt for
 * each camera, so the steps in DrawCamera rely on their order. A current GL context is needed from
 * construction to destruction.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/Frustum.h"
#include "frontend/PrimitiveGeometry.h"

namespace frontend {

namespace {

using engine::Vec3;

constexpr Vec3 kAmbient{0.32f, 0.34f, 0.38f};
constexpr float kFogStart = 0.35f;      // of the far distance
constexpr float kParticleSize = 0.25f;  // metres
// Smaller than this share of their distance, round shapes are drawn coarse:
// a few pixels across, the facets do not show; up to the middle share they
// are drawn with the middle shapes.
constexpr float kDistantSize = 0.025f;
constexpr float kMiddleSize = 0.06f;
constexpr engine::Color kParticleColor{1.0f, 0.85f, 0.55f, 0.9f};
const Vec3 kDefaultSunDirection = Vec3{0.35f, -0.8f, 0.45f}.Normalized();
constexpr Vec3 kDefaultSunColor{0.85f, 0.82f, 0.75f};

// The alpha of this colour also decides the pass: Gather treats 1 and above as opaque and anything
// below as translucent.
engine::Color SurfaceColor(const engine::Material& m) {
  if (m.HasProperty("_Color")) return m.GetColor("_Color");
  return m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : engine::Color{};
}

using Pose = SceneRenderer::Pose;

Pose PoseOf(const engine::Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

// Normals need the inverse transpose of the model's rotation and scale, which for a rotation times
// an axis scale is the rotated axes divided by their scales. A scale of (2, 1, 1) halves the first
// column, so slanted faces keep normals at right angles to them. A scale near zero gives a zero
// column instead of a division by zero.
void NormalMatrix(const Pose& pose, float out[9]) {
  const engine::Quat q = pose.rotation;
  const Vec3 s = pose.scale;
  const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
  const float scales[3] = {s.x, s.y, s.z};
  for (int col = 0; col < 3; ++col) {
    const float inv = std::abs(scales[col]) > 1e-6f ? 1.0f / scales[col] : 0.0f;
    out[col * 3 + 0] = axes[col].x * inv;
    out[col * 3 + 1] = axes[col].y * inv;
    out[col * 3 + 2] = axes[col].z * inv;
  }
}

// Everything the surface shaders read of a shape drawn at `pose` in a renderer's material.
InstanceBatches::Instance InstanceOf(const engine::MeshRenderer& r, const Pose& pose) {
  // Elements 0 to 15 hold the model matrix, 16 to 24 the normal matrix, 25 to 28 the colour, 29 to
  // 31 the emission and 32 the gloss. Gloss takes the place of the emission's alpha, which is
  // dropped, as the shader reads both from one vec4.
  InstanceBatches::Instance out;
  const Mat4 model = Mat4::TRS(pose.position, pose.rotation, pose.scale);
  std::copy(model.m.begin(), model.m.end(), out.begin());
  NormalMatrix(pose, out.data() + 16);
  const engine::Material& m = r.material();
  const engine::Color c = SurfaceColor(m);
  const engine::Color e =
      m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : engine::Color{0, 0, 0, 0};
  const float rest[8] = {c.r, c.g, c.b, c.a,
                         e.r, e.g, e.b, std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f)};
  std::copy(rest, rest + 8, out.begin() + 25);
  return out;
}

// Signs are dropped so that a mirrored shape keeps a positive size. Multiplying a shape's radius
// by the largest axis gives a sphere that still encloses it when the scale is uneven.
float LargestScale(engine::Vec3 s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

// The three vectors are the box's half axes in the world, turned with the shape, so a long thin
// wall is tested against the lights as a wall and not as a large sphere.
OrientedBounds BoundsOf(engine::PrimitiveMesh mesh, const Pose& pose) {
  const Vec3 half = HalfExtents(mesh);
  return {pose.position,
          {pose.rotation * Vec3::Right() * std::abs(half.x * pose.scale.x),
           pose.rotation * Vec3::Up() * std::abs(half.y * pose.scale.y),
           pose.rotation * Vec3::Forward() * std::abs(half.z * pose.scale.z)}};
}

// A ground plane under point lights is drawn as tiles about this wide, each
// lit only by the lights that reach it: otherwise every pixel of the ground
// would pay for a lamp's light that falls on a few metres of it.
constexpr float kGroundTile = 8;  // metres
constexpr int kMostTiles = 16;    // along a side

// A side of 30 m gives ceil(30 / 8) = 4 tiles of 7.5 m. A side of 200 m would need 25, is held to
// 16, and gets tiles of 12.5 m. A size of zero still gives one tile.
int TilesAlong(float size) {
  return std::clamp(static_cast<int>(std::ceil(size / kGroundTile)), 1, kMostTiles);
}

// Whether both sides of a shape show: a plane has no inside to hide its back;
// a mirroring scale turns a shape's faces inside out; and from inside a
// shape's bounds (a sky box, a room) its inner faces are the ones to see.
bool TwoSided(engine::PrimitiveMesh mesh, engine::Vec3 scale, bool eyeInside) {
  // The product is negative for one or three mirrored axes. Two mirrored axes amount to a half
  // turn, which leaves the faces the right way round.
  return mesh == engine::PrimitiveMesh::Plane || scale.x * scale.y * scale.z < 0 || eyeInside;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : shadowCaster_(kShadowVertex, kShadowFragment), particles_(kParticleVertex, kParticleFragment) {
  // All built here, so that a driver refusing one fails the window's start (the
  // game then runs headless), never a frame in play.
  for (int lights = 0; lights <= kMaxLights; ++lights) {
    // The index is the number of lights the program is compiled for, which is how UseSurface picks
    // it. Index 0 serves surfaces that only the ambient term lights.
    const auto i = static_cast<size_t>(lights);
    surfaces_[i] = std::make_unique<ShaderProgram>(kSurfaceVertex, SurfaceFragment(lights, false).c_str());
    glossySurfaces_[i] =
        std::make_unique<ShaderProgram>(kSurfaceVertex, SurfaceFragment(lights, true).c_str());
  }
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(static_cast<GLsizei>(instanceBuffers_.size()), instanceBuffers_.data());
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(static_cast<GLsizei>(instanceBuffers_.size()), instanceBuffers_.data());
  glDeleteBuffers(1, &particleVbo_);
}

bool SceneRenderer::Draw(int width, int height) {
  engine::GameObject::FindObjectsOfType(cameras_);
  std::erase_if(cameras_, [](const engine::Camera* c) { return !c->isActiveAndEnabled(); });
  // By depth, cameras of equal depth in the scene's order: an insertion sort,
  // as std::stable_sort takes a buffer from the heap on every call.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  // The backdrop is cleared once for the whole picture, before the cameras, so that a later camera
  // draws over an earlier one's image instead of wiping it.
  const engine::Color clear = cameras_.empty() ? kNoCamera : kSky;
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A height of zero would otherwise divide by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  for (const engine::Camera* camera : cameras_) {
    // Only depth is cleared between cameras, so what a deeper camera draws covers the earlier
    // picture however near that was.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCamera(*camera, aspect);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  return !cameras_.empty();
}

void SceneRenderer::DrawCamera(const engine::Camera& camera, float aspect) {
  const engine::Transform& t = camera.transform();
  const Mat4 viewProjection =
      Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane) *
      Mat4::View(t.position(), t.rotation());
  const Vec3 eye = t.position();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Lights come first: the sun's matrix is built from sunDirection_, and Gather asks reach_ which
  // lights touch a shape.
  CollectLights();
  // The map covers the ground ahead of the camera, where the player looks.
  const Vec3 ahead = Vec3{t.forward().x, 0, t.forward().z}.Normalized() * (ShadowMap::kHalfSide * 0.5f);
  const Mat4 sun = ShadowMap::SunViewProjection(eye + ahead, sunDirection_);
  Gather(eye, Frustum(viewProjection), Frustum(sun));
  // Packing has to wait until Gather has sorted the translucent shapes and filled the batches, and
  // has to precede the draws, which read the uploaded buffer.
  Upload();
  if (sunIndex_ >= 0) DrawShadows(sun);
  const Surfaces surfaces{viewProjection, ShadowMap::TextureMatrix(sun), camera};
  // An earlier camera leaves blending on after its translucent pass, and DrawShadows, which also
  // turns it off, is skipped when there is no sun.
  glDisable(GL_BLEND);
  // Every group's closed shapes first, then the two-sided ones (the big
  // ground planes among them), so that the ground hidden under what stands
  // on it fails the depth test before it is shaded.
  for (const InstanceBatches::Sides sides : {InstanceBatches::Sides::Culled, InstanceBatches::Sides::Both})
    for (size_t g = 0; g < litUsed_; ++g) {
      UseSurface(surfaces_, lit_[g].lights, surfaces);
      lit_[g].visible.Draw(meshes_, sides);
      lit_[g].middle.Draw(middleMeshes_, sides);
      lit_[g].distant.Draw(coarseMeshes_, sides);
    }
  for (size_t g = 0; g < litUsed_; ++g) {
    UseSurface(glossySurfaces_, lit_[g].lights, surfaces);
    lit_[g].glossy.Draw(meshes_, InstanceBatches::Sides::Culled);
    lit_[g].glossy.Draw(meshes_, InstanceBatches::Sides::Both);
  }
  // The glossy program also draws the translucent surfaces, whatever their gloss.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Translucent surfaces are still tested against the opaque depth but write none, so one does not
  // cut away another drawn after it.
  glDepthMask(GL_FALSE);
  // Tracks the light set bound last, so that neighbours in the distance order with the same lights
  // share one program setup. Grouping them all by lights would break the farthest-first order that
  // blending needs.
  LightReach::Mask bound = ~LightReach::Mask{0};
  for (const Translucent& d : translucent_) {
    if (d.lights != bound) UseSurface(glossySurfaces_, bound = d.lights, surfaces);
    InstanceBatches::Draw(meshes_, d.mesh, d.packedAt, 1);
  }
  // Depth writes must be on again before the next camera, because glClear leaves the depth buffer
  // alone while the mask is off. DrawParticles cannot be relied on for this, as it returns early
  // when there are no particles.
  glDepthMask(GL_TRUE);
  DrawParticles(viewProjection, camera);
}

void SceneRenderer::CollectLights() {
  lightCount_ = 0;
  sunIndex_ = -1;
  reach_.Clear();
  auto add = [&](engine::LightType kind, Vec3 at, Vec3 dir, float halfAngle, Vec3 rgb, float range) {
    // Only the first directional light becomes the sun. Later ones still light surfaces but cast
    // no shadow.
    if (kind == engine::LightType::Directional && sunIndex_ < 0) {
      sunIndex_ = lightCount_;
      sunDirection_ = dir.Normalized();
    }
    reach_.Add({kind, at, dir.Normalized(), range, halfAngle});
    // Light i fills elements 4i to 4i + 3 of the three arrays, and reach_ receives the lights in
    // the same order, so bit i of a mask is taken to mean the light at that index.
    const int i = lightCount_++ * 4;
    lightPosition_[i] = at.x, lightPosition_[i + 1] = at.y, lightPosition_[i + 2] = at.z,
    lightPosition_[i + 3] = static_cast<float>(kind);
    lightDirection_[i] = dir.x, lightDirection_[i + 1] = dir.y, lightDirection_[i + 2] = dir.z,
    lightDirection_[i + 3] = std::cos(halfAngle);
    // The shader multiplies distance by this reciprocal to fade a light out at its range. The
    // floor keeps a zero range from dividing by zero.
    lightColor_[i] = rgb.x, lightColor_[i + 1] = rgb.y, lightColor_[i + 2] = rgb.z,
    lightColor_[i + 3] = 1 / std::max(range, 1e-4f);
  };
  engine::GameObject::FindObjectsOfType(sceneLights_);
  for (const engine::Light* light : sceneLights_) {
    // Once the arrays are full, further lights are ignored, so the order in which the scene lists
    // them decides which ones count.
    if (!light->isActiveAndEnabled() || lightCount_ == kMaxLights) continue;
    const float k = std::max(light->intensity, 0.0f);
    const Vec3 rgb{light->color.r * k, light->color.g * k, light->color.b * k};
    // spotAngle is the full cone in degrees: 60 becomes a half angle of 30 degrees, whose cosine,
    // about 0.866, goes to the shader. The clamp keeps the half angle between 0.5 and 89.5
    // degrees.
    const float halfAngle = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * engine::Mathf::Deg2Rad;
    add(light->lightType, light->transform().position(), light->transform().forward(), halfAngle, rgb,
        light->range);
  }
  // With the arrays full of spot and point lights there is no room for the default sun. sunIndex_
  // then stays -1 and the camera's frame has no shadows.
  if (sunIndex_ < 0 && lightCount_ < kMaxLights)
    add(engine::LightType::Directional, {}, kDefaultSunDirection, 0, kDefaultSunColor, 0);
}

void SceneRenderer::Gather(Vec3 eye, const Frustum& view, const Frustum& sun) {
  for (size_t g = 0; g < litUsed_; ++g) lit_[g].Clear();
  litUsed_ = 0;
  casters_.Clear();
  translucent_.clear();
  engine::GameObject::FindObjectsOfType(renderers_);
  for (const engine::MeshRenderer* r : renderers_) {
    if (!r->isActiveAndEnabled()) continue;
    const engine::Transform& t = r->transform();
    const float radius = meshes_.Radius(r->mesh) * LargestScale(t.lossyScale());
    const bool seen = view.Touches(t.position(), radius);
    const bool opaque = SurfaceColor(r->material()).a >= 1;
    // Tested against the sun's view apart from the camera's, since a shape outside the picture can
    // still throw its shadow into it.
    const bool casts = opaque && r->castShadows && sunIndex_ >= 0 && sun.Touches(t.position(), radius);
    // Leaves before the matrices are built, so a renderer that matters to neither view costs only
    // the two sphere tests.
    if (!seen && !casts) continue;
    const Pose pose = PoseOf(t);
    const InstanceBatches::Instance instance = InstanceOf(*r, pose);
    const float distance = (t.position() - eye).Magnitude();
    // Being inside is judged by the enclosing sphere, so a camera close to a long shape may count
    // as inside and have both its sides drawn, which costs time but hides nothing.
    const bool twoSided = TwoSided(r->mesh, t.lossyScale(), distance < radius);
    if (casts) casters_.Add(r->mesh, instance, twoSided);
    if (!seen) continue;
    if (!opaque) {
      translucent_.push_back({r->mesh, distance, instance, reach_.Reaching(BoundsOf(r->mesh, pose))});
    } else if (r->mesh == engine::PrimitiveMesh::Plane && reach_.count() > 1) {
      // With one light or none, splitting the plane could not spare its tiles enough light work to
      // pay for them. The shadow pass has already taken the plane whole.
      AddGroundTiles(*r, pose, eye, twoSided);
    } else {
      AddOpaque(r->mesh, instance, BoundsOf(r->mesh, pose), radius / std::max(distance, 1e-3f), twoSided);
    }
  }
  // Blending mixes with what is already in the picture, so nearer surfaces must come later. The
  // distance is to a shape's centre.
  std::sort(translucent_.begin(), translucent_.end(),
            [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });
}

void SceneRenderer::AddOpaque(engine::PrimitiveMesh mesh, const InstanceBatches::Instance& instance,
                              const OrientedBounds& bounds, float sizeOverDistance, bool twoSided) {
  LitBatches& lit = LitFor(reach_.Reaching(bounds));
  // Any gloss above zero sends a shape to the full-detail glossy batch, whatever its size on
  // screen.
  const bool glossy = instance[InstanceBatches::kGloss] > 0;
  (glossy ? lit.glossy : lit.DetailFor(sizeOverDistance)).Add(mesh, instance, twoSided);
}

void SceneRenderer::AddGroundTiles(const engine::MeshRenderer& r, const Pose& pose, Vec3 eye, bool twoSided) {
  const Vec3 half = HalfExtents(engine::PrimitiveMesh::Plane);
  const int across = TilesAlong(2 * half.x * std::abs(pose.scale.x));
  const int along = TilesAlong(2 * half.z * std::abs(pose.scale.z));
  // Dividing the scale shrinks the same plane mesh to one tile. At scale 3 the 10 m plane is 30 m
  // wide, so 4 tiles each get scale 0.75, and the first one's middle lies at 5 * (2 * 0.5 / 4 - 1)
  // * 3 = -11.25 m along the plane.
  const Vec3 tileScale{pose.scale.x / static_cast<float>(across), pose.scale.y,
                       pose.scale.z / static_cast<float>(along)};
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j) {
      // The tile's middle on the plane, in the plane's own units.
      const Vec3 local{half.x * (2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(across) - 1), 0,
                       half.z * (2 * (static_cast<float>(j) + 0.5f) / static_cast<float>(along) - 1)};
      const Pose tile{pose.position + pose.rotation * Vec3::Scale(local, pose.scale), pose.rotation,
                      tileScale};
      const float radius = meshes_.Radius(r.mesh) * LargestScale(tileScale);
      const float distance = std::max((tile.position - eye).Magnitude(), 1e-3f);
      AddOpaque(r.mesh, InstanceOf(r, tile), BoundsOf(r.mesh, tile), radius / distance, twoSided);
    }
}

// The returned reference holds only until the next call that grows lit_, as emplace_back may move
// the groups, so callers use it at once.
SceneRenderer::LitBatches& SceneRenderer::LitFor(LightReach::Mask lights) {
  for (size_t g = 0; g < litUsed_; ++g)
    if (lit_[g].lights == lights) return lit_[g];
  if (litUsed_ == lit_.size()) lit_.emplace_back();
  LitBatches& lit = lit_[litUsed_++];
  lit.lights = lights;
  return lit;
}

void SceneRenderer::LitBatches::Clear() {
  visible.Clear();
  middle.Clear();
  distant.Clear();
  glossy.Clear();
}

InstanceBatches& SceneRenderer::LitBatches::DetailFor(float sizeOverDistance) {
  // A radius of 0.5 m seen from 25 m gives 0.02 and the coarse shapes, from 10 m 0.05 and the
  // middle ones, from 5 m 0.1 and the full ones.
  if (sizeOverDistance < kDistantSize) return distant;
  return sizeOverDistance < kMiddleSize ? middle : visible;
}

void SceneRenderer::Upload() {
  frameInstances_.clear();
  casters_.Pack(frameInstances_);
  for (size_t g = 0; g < litUsed_; ++g) {
    lit_[g].visible.Pack(frameInstances_);
    lit_[g].middle.Pack(frameInstances_);
    lit_[g].distant.Pack(frameInstances_);
    lit_[g].glossy.Pack(frameInstances_);
  }
  for (Translucent& d : translucent_) {
    // The place is counted in floats from the start of the buffer, not in instances.
    d.packedAt = frameInstances_.size();
    frameInstances_.insert(frameInstances_.end(), d.instance.begin(), d.instance.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[nextBuffer_]);
  // The ring moves on once per camera, so a frame with two cameras fills two of its buffers.
  nextBuffer_ = (nextBuffer_ + 1) % instanceBuffers_.size();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(float)),
               frameInstances_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawShadows(const Mat4& sun) {
  shadows_.Begin();
  shadowCaster_.Use();
  glUniformMatrix4fv(shadowCaster_.Uniform("uViewProjection"), 1, GL_FALSE, sun.data());
  glDisable(GL_BLEND);
  // Shadows use the coarse shapes even for casters drawn in full detail, and both groups are drawn
  // so that planes and mirrored shapes cast too.
  casters_.Draw(coarseMeshes_, InstanceBatches::Sides::Culled);
  casters_.Draw(coarseMeshes_, InstanceBatches::Sides::Both);
  shadows_.End();
}

void SceneRenderer::UseSurface(const Programs& programs, LightReach::Mask lights, const Surfaces& at) {
  // The chosen lights, packed from the first element in the frame's order.
  float position[kMaxLights * 4], direction[kMaxLights * 4], color[kMaxLights * 4];
  // shadowLight is an index into the packed arrays, not the frame's. If lights 0, 2 and 5 are
  // chosen and 5 is the sun, it becomes 2. It stays -1 when the sun does not reach the surface,
  // and the shader then skips the shadow map.
  int count = 0, shadowLight = -1;
  for (int i = 0; i < lightCount_; ++i) {
    if (!(lights >> i & 1)) continue;
    if (i == sunIndex_) shadowLight = count;
    std::copy_n(lightPosition_ + i * 4, 4, position + count * 4);
    std::copy_n(lightDirection_ + i * 4, 4, direction + count * 4);
    std::copy_n(lightColor_ + i * 4, 4, color + count * 4);
    ++count;
  }
  // The program's loop length is compiled in, so it has to match the number of lights packed
  // above.
  ShaderProgram& surface = *programs[static_cast<size_t>(count)];
  surface.Use();
  glUniform4fv(surface.Uniform("uLightPosition"), count, position);
  glUniform4fv(surface.Uniform("uLightDirection"), count, direction);
  glUniform4fv(surface.Uniform("uLightColor"), count, color);
  glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE, at.viewProjection.data());
  const Vec3 eye = at.camera.transform().position();
  glUniform3f(surface.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
  glUniform3f(surface.Uniform("uFogColor"), kSky.r, kSky.g, kSky.b);
  // The fog's share at a distance: 0 up to its start, 1 at the far plane.
  const float fogStart = at.camera.farClipPlane * kFogStart;
  // With a far plane at 100 m the fog starts at 35 m, the scale is 1 / 65 and the offset about
  // -0.54. A surface at 67.5 m is then half fogged.
  const float fogScale = 1 / std::max(at.camera.farClipPlane - fogStart, 1e-4f);
  glUniform2f(surface.Uniform("uFogScaleOffset"), fogScale, -fogStart * fogScale);
  glUniform3f(surface.Uniform("uAmbient"), kAmbient.x, kAmbient.y, kAmbient.z);
  shadows_.BindTexture(GL_TEXTURE1);
  // The sampler takes the number of the texture unit, so this 1 must go with GL_TEXTURE1 above.
  glUniform1i(surface.Uniform("uShadowMap"), 1);
  glUniformMatrix4fv(surface.Uniform("uShadowMatrix"), 1, GL_FALSE, at.shadowMatrix.data());
  glUniform1i(surface.Uniform("uShadowLight"), shadowLight);
}

void SceneRenderer::DrawParticles(const Mat4& viewProjection, const engine::Camera& camera) {
  particleData_.clear();
  engine::GameObject::FindObjectsOfType(particleSystems_);
  for (const engine::ParticleSystem* system : particleSystems_) {
    if (!system->isActiveAndEnabled()) continue;
    // The fourth value is the share of life left: at age 1 of 4 seconds it is 0.75, and the shader
    // shrinks the particle to 0.9 of its size and fades it to match. The floor guards against a
    // lifetime of zero.
    const float life = std::max(system->startLifetime, 1e-3f);
    for (const auto& p : system->particles())
      particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z,
                                                 std::clamp(1 - p.age / life, 0.0f, 1.0f)});
  }
  if (particleData_.empty()) return;
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  // Spreading the quad along the camera's own axes keeps particles facing it however it turns.
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  glUniform3f(particles_.Uniform("uRight"), right.x, right.y, right.z);
  glUniform3f(particles_.Uniform("uUp"), up.x, up.y, up.z);
  glUniform1f(particles_.Uniform("uSize"), kParticleSize);
  glUniform4f(particles_.Uniform("uColor"), kParticleColor.r, kParticleColor.g, kParticleColor.b,
              kParticleColor.a);
  meshes_.BindQuad();
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(2);
  // The pointer takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment and is
  // stored with the bound vertex array, so the quad and particleVbo_ must both be bound first. The
  // divisor of 1 below moves on one particle per quad instead of per vertex.
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glVertexAttribDivisor(2, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are not sorted, so they write no depth, or a near one drawn early would cut out
  // those behind it.
  glDepthMask(GL_FALSE);
  meshes_.DrawQuadInstanced(static_cast<GLsizei>(particleData_.size() / 4));
  glDisableVertexAttribArray(2);
  glDepthMask(GL_TRUE);
}

}  // namespace frontend
