// How each kind of designer-set field is read from a content file. Values that
// do not fit the field's type are reported to the LoadContext and leave the
// field at its default.
//
// Every component header describes its fields through this file, so it names
// the JSON type only by its forward declaration: the codecs that look into a
// value do it through the few functions below, defined in FieldCodec.cpp, and
// the full JSON header stays with the sources that parse files.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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

bool IsNull(const nlohmann::json& v);
bool IsNumber(const nlohmann::json& v);
// The text of a JSON string; null for any other value.
const std::string* StringValue(const nlohmann::json& v);
// How many elements a JSON list holds; nothing for any other value.
std::optional<size_t> ListSize(const nlohmann::json& v);
// Element `i` (below ListSize) of a JSON list.
const nlohmann::json& ListElement(const nlohmann::json& v, size_t i);
// Calls `visit` with each key and value of a JSON object, in the file's
// order; false, calling nothing, for any other value.
bool ForEachMember(const nlohmann::json& v,
                   const std::function<void(const std::string& key, const nlohmann::json& value)>& visit);

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& v, LoadContext& ctx);
};

template <>
struct FieldCodec<int> {
  static void Read(int& out, const nlohmann::json& v, LoadContext& ctx);
};

// A JSON number as a finite value of magnitude at most `limit`: NaN, infinities
// and values that would overflow the field's type are refused.
bool ReadFinite(const nlohmann::json& v, double limit, double& out);

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static void Read(F& out, const nlohmann::json& v, LoadContext& ctx) {
    double d = 0;
    if (!IsNumber(v))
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
  static void Read(std::string& out, const nlohmann::json& v, LoadContext& ctx);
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
    const std::optional<size_t> size = ListSize(v);
    if (!size) {
      ctx.Error("expected a list");
      return;
    }
    // Sized once so that deferred references keep valid element addresses.
    out.assign(*size, T{});
    for (size_t i = 0; i < *size; ++i) FieldCodec<T>::Read(out[i], ListElement(v, i), ctx);
  }
};

// References to objects or components of the same file, by path
// ("Root/Child/Grandchild"); null for none.
template <typename T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const nlohmann::json& v, LoadContext& ctx) {
    out.Reset();
    if (IsNull(v)) return;
    const std::string* path = StringValue(v);
    if (!path) {
      ctx.Error("expected an object path or null");
      return;
    }
    ctx.DeferReference(*path, [&out](GameObject* target) -> std::string {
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
    if (IsNull(v)) return;
    const std::string* path = StringValue(v);
    if (!path) {
      ctx.Error("expected an asset path or null");
      return;
    }
    if (!ctx.Assets()) {
      ctx.Error("assets cannot be referenced here");
      return;
    }
    out = ctx.Assets()->Load<A>(*path, ctx);
  }
};

}  // namespace engine
