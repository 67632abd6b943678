// GLSL 330 sources of the 3D view: lit, shadowed surfaces with fog, the
// shadow map's depth pass, and particle billboards.
#pragma once

#include <string>

namespace frontend {

inline constexpr int kMaxLights = 8;

// Meshes are drawn instanced: each instance brings its model and normal
// matrices, colour, emission and gloss (see InstanceBatches for the layout).
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aEmissionGloss;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
flat out vec4 vColor;
flat out vec4 vEmissionGloss;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  // Where the shadow map is read: a little off the surface, so that it does
  // not shadow itself; per vertex, as the mapping is linear.
  vShadow = (uShadowMatrix * vec4(vWorld + normalize(vNormal) * 0.05, 1.0)).xyz;
  vColor = aColor;
  vEmissionGloss = aEmissionGloss;
  gl_Position = uViewProjection * world;
}
)";

// Depth only, from the sun, into the shadow map.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Lights: uLightPosition.w is the kind (0 spot, 1 point, 2 directional),
// uLightDirection.w the cosine of a spot's half angle, uLightColor.w the
// reciprocal of the range. The number of lights is built in (SurfaceFragment):
// a loop bound the shader compiler knows unrolls with constant indices, where
// a bound read from a uniform makes a software renderer several times slower.
// The light at uShadowLight (-1: none) is the sun, dimmed where the shadow map
// says something stands between it and the surface (outside the map its
// border reads lit). A software renderer pays for every operation of every
// pixel, so lengths come from one inverse square root each and the fog is a
// scale and offset of the distance.
inline constexpr const char* kSurfaceFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec4 vEmissionGloss;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadowLight;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogScaleOffset;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
  vec3 eye = uCameraPosition - vWorld;
  float eye2 = max(dot(eye, eye), 1e-8);
  float eyeInverse = inversesqrt(eye2);
  vec3 n = normalize(vNormal);
  if (dot(n, eye) < 0.0) n = -n;
  float sunlit = uShadowLight >= 0 ? texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.001)) : 1.0;
  float gloss = vEmissionGloss.a;
  vec3 light = uAmbient;
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 l;
    float fade = 1.0;
    if (uLightPosition[i].w > 1.5) {
      l = -uLightDirection[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float d2 = max(dot(d, d), 1e-8);
      float inverse = inversesqrt(d2);
      l = d * inverse;
      float reach = clamp(1.0 - d2 * inverse * uLightColor[i].w, 0.0, 1.0);
      fade = reach * reach;
      if (uLightPosition[i].w < 0.5) {
        float c = dot(-l, uLightDirection[i].xyz);
        fade *= smoothstep(uLightDirection[i].w, mix(uLightDirection[i].w, 1.0, 0.2), c);
      }
    }
    if (i == uShadowLight) fade *= sunlit;
    float diffuse = max(dot(n, l), 0.0);
#if GLOSSY
    diffuse += pow(max(dot(n, normalize(l + eye * eyeInverse)), 0.0), 8.0 + 56.0 * gloss) * gloss;
#endif
    light += uLightColor[i].rgb * fade * diffuse;
  }
  vec3 color = vColor.rgb * light + vEmissionGloss.rgb;
  float fog = clamp(eye2 * eyeInverse * uFogScaleOffset.x + uFogScaleOffset.y, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// The surface fragment shader for exactly `lights` lights (0 to kMaxLights),
// with highlights or without: matte surfaces, most of a level, get a program
// with no highlight at all, as a software renderer pays for its power on
// every pixel it shades, shining or not.
inline std::string SurfaceFragment(int lights, bool glossy) {
  return "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lights) + "\n#define GLOSSY " +
         (glossy ? "1" : "0") + "\n" + kSurfaceFragmentBody;
}

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec4 aParticle;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uSize;
out float vAlpha;
out vec2 vCorner;
void main() {
  float size = uSize * (0.6 + 0.4 * aParticle.w);
  vec3 world = aParticle.xyz + (uRight * aCorner.x + uUp * aCorner.y) * size;
  vAlpha = aParticle.w;
  vCorner = aCorner.xy;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in float vAlpha;
in vec2 vCorner;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  float edge = clamp(1.0 - length(vCorner) * 2.0, 0.0, 1.0);
  fragColor = vec4(uColor.rgb, uColor.a * vAlpha * edge);
}
)";

}  // namespace frontend
