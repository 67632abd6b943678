/*
 * Turns JSON values into typed fields behind a header that only forward-declares the JSON type.
 * The small query functions serve the header's templates, while the Read functions check a value's
 * kind and range before they write. A refused value is reported through the LoadContext and the
 * field keeps what it held. Vectors, rotations and colours share ReadFloats, which in turn relies
 * on ReadFinite for each element.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

bool IsNull(const nlohmann::json& v) { return v.is_null(); }

bool IsNumber(const nlohmann::json& v) { return v.is_number(); }

const std::string* StringValue(const nlohmann::json& v) { return v.get_ptr<const std::string*>(); }

std::optional<size_t> ListSize(const nlohmann::json& v) {
  if (!v.is_array()) return std::nullopt;
  return v.size();
}

const nlohmann::json& ListElement(const nlohmann::json& v, size_t i) { return v[i]; }

bool ForEachMember(const nlohmann::json& v,
                   const std::function<void(const std::string& key, const nlohmann::json& value)>& visit) {
  if (!v.is_object()) return false;
  for (const auto& [key, value] : v.items()) visit(key, value);
  return true;
}

void FieldCodec<bool>::Read(bool& out, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_boolean())
    out = v.get<bool>();
  else
    ctx.Error("expected true or false");
}

// Fractions are refused even when whole in value: 3.0 is stored as a float, so it is no integer
// here. 3000000000 fails the unsigned test, and -3000000000 passes that one but fails the range
// test below.
void FieldCodec<int>::Read(int& out, const nlohmann::json& v, LoadContext& ctx) {
  // Unsigned JSON numbers above the int64 range would wrap if read as signed.
  bool fits = v.is_number_integer() && (!v.is_number_unsigned() || v.get<std::uint64_t>() <= INT32_MAX);
  if (fits) {
    auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(n);
      return;
    }
  }
  ctx.Error("expected a whole number in the 32-bit range");
}

void FieldCodec<std::string>::Read(std::string& out, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_string())
    out = v.get<std::string>();
  else
    ctx.Error("expected a string");
}

// On refusal `out` is left as it was, which lets callers keep a default.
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

// At most four elements fit the local buffer, so maxCount must not exceed 4. All elements are
// checked there before the first is copied, so a bad last element leaves `out` and `count`
// untouched.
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
  // The element count alone picks the meaning: three numbers are Euler angles, four a quaternion.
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
  // Dividing by the length gives a unit quaternion: [0, 0, 0, 2] has length 2 and becomes [0, 0,
  // 0, 1].
  out = {static_cast<float>(f[0] / length), static_cast<float>(f[1] / length),
         static_cast<float>(f[2] / length), static_cast<float>(f[3] / length)};
}

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& v, LoadContext& ctx) {
  // The ones matter for alpha: [0.5, 0, 0] fills three entries and leaves the fourth at 1.
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (ReadFloats(v, f, 3, 4, n))
    out = {f[0], f[1], f[2], f[3]};
  else
    ctx.Error("expected [r, g, b] or [r, g, b, a] of finite numbers");
}

}  // namespace engine
