// Enum fields that content may write by name ("Capsule") or, like every other
// engine enum, by number (2). The enum's values must run 0..N-1 in the order
// of `names`. Unknown names and numbers out of range are reported and leave
// the field unchanged.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

// The index in `names` of the name or number `v` gives; nothing, with the
// error reported to `ctx`, for anything else.
std::optional<size_t> NamedEnumIndex(const nlohmann::json& v, LoadContext& ctx, const std::string_view* names,
                                     size_t count);

template <typename E, size_t N>
void ReadNamedEnum(E& out, const nlohmann::json& v, LoadContext& ctx,
                   const std::array<std::string_view, N>& names) {
  if (auto i = NamedEnumIndex(v, ctx, names.data(), N)) out = static_cast<E>(*i);
}

}  // namespace engine
