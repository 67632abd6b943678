// Plain records inside a component's fields (one element of a list of waves,
// of pool entries...). A struct that is neither a component nor a data asset
// and declares `static void Describe(engine::TypeBuilder<Record>& t)` with its
// fields is read from a JSON object of those fields:
//
//   "entries": [{"prefab": "templates/Shell.json", "prewarm": 8}]
//
// Keys the record does not declare are errors; missing keys keep the defaults.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

template <typename R, typename = void>
struct IsDescribedRecord : std::false_type {};
template <typename R>
struct IsDescribedRecord<R, std::void_t<decltype(R::Describe(std::declval<TypeBuilder<R>&>()))>>
    : std::bool_constant<!std::is_base_of_v<Component, R> && !std::is_base_of_v<DataAsset, R>> {};

template <typename R>
struct FieldCodec<R, std::enable_if_t<IsDescribedRecord<R>::value>> {
  static const TypeInfo& Fields() {
    static const TypeInfo info = [] {
      TypeInfo t;
      TypeBuilder<R> builder(t);
      R::Describe(builder);
      return t;
    }();
    return info;
  }

  static void Read(R& out, const nlohmann::json& v, LoadContext& ctx) {
    const bool isRecord = ForEachMember(v, [&](const std::string& key, const nlohmann::json& value) {
      const FieldInfo* field = Fields().FindField(key);
      if (field)
        field->read(&out, value, ctx);
      else
        ctx.Error("unknown record field '" + key + "'");
    });
    if (!isRecord) ctx.Error("expected a record of fields");
  }
};

}  // namespace engine
