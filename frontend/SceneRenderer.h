// Draws the loaded scenes' 3D state through every active camera, in
// increasing depth: mesh renderers with their materials ("_Color", else
// "_TintColor"; "_EmissionColor"; "_Glossiness"), lit by up to kMaxLights
// enabled lights with an ambient term, fogged towards the sky colour until the
// camera's far plane, then particles as soft blended billboards. A scene with
// no directional light of its own gets a default sun, so that every level
// reads in 3D; the first sun casts shadows through a shadow map. Renderers
// outside the camera's view are skipped, small far ones are drawn with
// coarser shapes, closed shapes without their far faces, and the opaque ones
// are drawn one instanced call per shape and set of lights: each surface is
// shaded with only the lights that reach it (LightReach), a ground plane
// under lamps in tiles. Translucent surfaces (alpha below 1)
// draw after the opaque ones, farthest first, and cast no shadow.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/Frustum.h"
#include "frontend/InstanceBatches.h"
#include "frontend/LightReach.h"
#include "frontend/Mat4.h"
#include "frontend/MeshCache.h"
#include "frontend/SceneShaders.h"
#include "frontend/ShaderProgram.h"
#include "frontend/ShadowMap.h"

namespace frontend {

class SceneRenderer {
 public:
  // The sky and fog colour, and the backdrop of a screen no camera draws.
  static constexpr engine::Color kSky{0.62f, 0.72f, 0.82f, 1};
  static constexpr engine::Color kNoCamera{0.78f, 0.81f, 0.85f, 1};

  SceneRenderer();
  ~SceneRenderer();

  // Draws into the bound framebuffer of `width` x `height` pixels. False when no camera drew.
  bool Draw(int width, int height);

  // Where a drawn shape stands: its renderer's world pose, or a part of it.
  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
  };

 private:
  struct Translucent {
    engine::PrimitiveMesh mesh;
    float distance;
    InstanceBatches::Instance instance;
    LightReach::Mask lights;
    size_t packedAt = 0;
  };
  // The opaque passes of the surfaces one set of lights reaches, by detail.
  struct LitBatches {
    LightReach::Mask lights = 0;
    InstanceBatches visible, middle, distant;
    InstanceBatches glossy;  // shining surfaces (guns, tanks), few: drawn in full detail
    void Clear();
    // The pass of the detail for a shape of this radius over its distance.
    InstanceBatches& DetailFor(float sizeOverDistance);
  };
  // One surface program a light count.
  using Programs = std::array<std::unique_ptr<ShaderProgram>, kMaxLights + 1>;
  // What every surface program of a camera's frame is given besides its lights.
  struct Surfaces {
    const Mat4& viewProjection;
    Mat4 shadowMatrix;
    const engine::Camera& camera;
  };
  // Enough buffers that the one written this frame is not still being read.
  static constexpr size_t kInstanceBuffers = 3;

  void DrawCamera(const engine::Camera& camera, float aspect);
  // The enabled lights (or a default sun) into the light arrays, noting the sun.
  void CollectLights();
  // Sorts the renderers into what the camera sees and what casts into the sun's view.
  void Gather(engine::Vec3 eye, const Frustum& view, const Frustum& sun);
  void AddOpaque(engine::PrimitiveMesh mesh, const InstanceBatches::Instance& instance,
                 const OrientedBounds& bounds, float sizeOverDistance, bool twoSided);
  void AddGroundTiles(const engine::MeshRenderer& r, const Pose& pose, engine::Vec3 eye, bool twoSided);
  // The batches of surfaces these lights reach, begun when the frame has none yet.
  LitBatches& LitFor(LightReach::Mask lights);
  // Packs every pass's instances into one array and uploads it to the next buffer of the ring.
  void Upload();
  void DrawShadows(const Mat4& sun);
  // Makes the program of `programs` for these lights current with every uniform set.
  void UseSurface(const Programs& programs, LightReach::Mask lights, const Surfaces& at);
  void DrawParticles(const Mat4& viewProjection, const engine::Camera& camera);

  MeshCache meshes_;
  // Coarser round shapes for the shadow map and for things far off: texels
  // and distance hide the difference, and a software renderer's cost follows the vertices.
  MeshCache coarseMeshes_{{8, 4}};
  // Between the two, for things a few tens of pixels across (a soldier's
  // limbs across a yard): the full shapes' triangles there are smaller than
  // the blocks a software renderer shades them in.
  MeshCache middleMeshes_{{12, 6}};
  InstanceBatches casters_;
  // The frame's lit batches are the first litUsed_; the others keep their room for later frames.
  std::vector<LitBatches> lit_;
  size_t litUsed_ = 0;
  std::vector<Translucent> translucent_;
  std::vector<float> frameInstances_;
  std::array<GLuint, kInstanceBuffers> instanceBuffers_{};
  size_t nextBuffer_ = 0;
  ShadowMap shadows_;
  ShaderProgram shadowCaster_;
  // The scene's components of each kind the frame reads, kept so that listing them allocates nothing.
  std::vector<engine::Camera*> cameras_;
  std::vector<engine::Light*> sceneLights_;
  std::vector<engine::MeshRenderer*> renderers_;
  std::vector<engine::ParticleSystem*> particleSystems_;
  float lightPosition_[kMaxLights * 4] = {}, lightDirection_[kMaxLights * 4] = {},
                                    lightColor_[kMaxLights * 4] = {};
  int lightCount_ = 0;
  LightReach reach_;
  int sunIndex_ = -1;  // the light casting shadows, -1 for none
  engine::Vec3 sunDirection_{0, -1, 0};
  // For matte surfaces and for glossy ones.
  Programs surfaces_, glossySurfaces_;
  ShaderProgram particles_;
  GLuint particleVbo_ = 0;
  std::vector<float> particleData_;
};

}  // namespace frontend
