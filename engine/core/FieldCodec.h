// How each kind of designer-set field is read from a content file. Values that
// do not fit the field's type are reported to the LoadContext and leave the
// field at its default.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_boolean())
      out = v.get<bool>();
    else
      ctx.Error("expected true or false");
  }
};

template <>
struct FieldCodec<int> {
  static void Read(int& out, const nlohmann::json& v, LoadContext& ctx) {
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
};

// A JSON number as a finite value of magnitude at most `limit`: NaN, infinities
// and values that would overflow the field's type are refused.
bool ReadFinite(const nlohmann::json& v, double limit, double& out);

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static void Read(F& out, const nlohmann::json& v, LoadContext& ctx) {
    double d = 0;
    if (!v.is_number())
      ctx.Error("expected a number");
    else if (ReadFinite(v, static_cast<double>(std::numeric_limits<F>::max()), d))
      out = static_cast<F>(d);
    else
      ctx.Error("expected a number within the field's range");
  }
};

// An enum's number (0..count-1), or nothing for any other value.
std::optional<int> EnumIndex(const nlohmann::json& v, int count);

// Enums read by number. Each declares how many values it has beside it, as
// `constexpr int EnumCount(E)` (a friend of the class that holds it, or a
// function of its namespace), so that a number out of range is refused.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const nlohmann::json& v, LoadContext& ctx) {
    constexpr int count = EnumCount(E{});
    if (auto n = EnumIndex(v, count))
      out = static_cast<E>(*n);
    else
      ctx.Error("expected a whole number from 0 to " + std::to_string(count - 1));
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_string())
      out = v.get<std::string>();
    else
      ctx.Error("expected a string");
  }
};

// Fixed-size float tuples: vectors [x, y, z], colours [r, g, b(, a)], and
// rotations as Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]
// of non-zero length. Every element is a finite float.
bool ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount, size_t& count);

template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& out, const nlohmann::json& v, LoadContext& ctx);
};
template <>
struct FieldCodec<Quat> {
  static void Read(Quat& out, const nlohmann::json& v, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& v, LoadContext& ctx);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx) {
    if (!v.is_array()) {
      ctx.Error("expected a list");
      return;
    }
    // Sized once so that deferred references keep valid element addresses.
    out.assign(v.size(), T{});
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(out[i], v[i], ctx);
  }
};

// References to objects or components of the same file, by path
// ("Root/Child/Grandchild"); null for none.
template <typename T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx) {
    out.Reset();
    if (v.is_null()) return;
    if (!v.is_string()) {
      ctx.Error("expected an object path or null");
      return;
    }
    ctx.DeferReference(v.get<std::string>(), [&out](GameObject* target) -> std::string {
      if constexpr (std::is_same_v<T, GameObject>) {
        out.Reset(target);
      } else {
        T* c = target->GetComponent<T>();
        if (!c) return "object '" + target->name + "' has no " + T::StaticType().name;
        out.Reset(c);
      }
      return {};
    });
  }
};

// Assets by path under the content folder; null for none.
template <typename A>
struct FieldCodec<std::shared_ptr<const A>> {
  static void Read(std::shared_ptr<const A>& out, const nlohmann::json& v, LoadContext& ctx) {
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string()) {
      ctx.Error("expected an asset path or null");
      return;
    }
    if (!ctx.Assets()) {
      ctx.Error("assets cannot be referenced here");
      return;
    }
    out = ctx.Assets()->Load<A>(v.get<std::string>(), ctx);
  }
};

}  // namespace engine
