#include "engine/core/FieldCodec.h"

#include <cmath>

namespace engine {

bool ReadFinite(const nlohmann::json& v, double limit, double& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > limit) return false;
  out = d;
  return true;
}

std::optional<int> EnumIndex(const nlohmann::json& v, int count) {
  if (!v.is_number_integer()) return std::nullopt;
  // Unsigned numbers past the int64 range read as negative and are refused.
  std::int64_t n = v.get<std::int64_t>();
  if (n < 0 || n >= count) return std::nullopt;
  return static_cast<int>(n);
}

bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount, size_t& count) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  double d[4];
  for (size_t i = 0; i < v.size(); ++i)
    if (!ReadFinite(v[i], std::numeric_limits<float>::max(), d[i])) return false;
  count = v.size();
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(d[i]);
  return true;
}

void FieldCodec<Vec3>::Read(Vec3& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[3];
  size_t n = 0;
  if (ReadFloats(v, f, 3, 3, n))
    out = {f[0], f[1], f[2]};
  else
    ctx.Error("expected [x, y, z] of finite numbers");
}

void FieldCodec<Quat>::Read(Quat& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[4];
  size_t n = 0;
  if (!ReadFloats(v, f, 3, 4, n)) {
    ctx.Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w] of finite numbers");
    return;
  }
  if (n == 3) {
    out = Quat::Euler(f[0], f[1], f[2]);
    return;
  }
  // Summed in double: squares of large floats would overflow to infinity and
  // normalise to a zero quaternion.
  double length =
      std::sqrt(double{f[0]} * f[0] + double{f[1]} * f[1] + double{f[2]} * f[2] + double{f[3]} * f[3]);
  if (!(length > 0)) {
    ctx.Error("a quaternion [x, y, z, w] may not be all zeros");
    return;
  }
  out = {static_cast<float>(f[0] / length), static_cast<float>(f[1] / length),
         static_cast<float>(f[2] / length), static_cast<float>(f[3] / length)};
}

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& v, LoadContext& ctx) {
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (ReadFloats(v, f, 3, 4, n))
    out = {f[0], f[1], f[2], f[3]};
  else
    ctx.Error("expected [r, g, b] or [r, g, b, a] of finite numbers");
}

}  // namespace engine
