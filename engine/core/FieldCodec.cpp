#include "engine/core/FieldCodec.h"

namespace engine {

bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  count = v.size();
  for (size_t i = 0; i < count; ++i) out[i] = v[i].get<float>();
  return true;
}

void FieldCodec<Vec3>::Read(Vec3& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[3];
  size_t n = 0;
  if (ReadFloats(v, f, 3, 3, n))
    out = {f[0], f[1], f[2]};
  else
    ctx.Error("expected [x, y, z]");
}

void FieldCodec<Quat>::Read(Quat& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[4];
  size_t n = 0;
  if (!ReadFloats(v, f, 3, 4, n)) {
    ctx.Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    return;
  }
  out = n == 3 ? Quat::Euler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]}.Normalized();
}

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (ReadFloats(v, f, 3, 4, n))
    out = {f[0], f[1], f[2], f[3]};
  else
    ctx.Error("expected [r, g, b] or [r, g, b, a]");
}

}  // namespace engine
