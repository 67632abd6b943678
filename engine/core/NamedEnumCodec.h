// Enum fields that content may write by name ("Capsule") or, like every other
// engine enum, by number (2). The enum's values must run 0..N-1 in the order
// of `names`. Unknown names and numbers out of range are reported and leave
// the field unchanged.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

template <typename E, size_t N>
void ReadNamedEnum(E& out, const nlohmann::json& v, LoadContext& ctx,
                   const std::array<std::string_view, N>& names) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i)
      if (names[i] == text) {
        out = static_cast<E>(i);
        return;
      }
  } else if (auto n = EnumIndex(v, static_cast<int>(N))) {
    out = static_cast<E>(*n);
    return;
  }
  std::string choices;
  for (size_t i = 0; i < N; ++i) choices += (i ? ", " : "") + std::string(names[i]);
  ctx.Error("expected one of " + choices + " (or 0 to " + std::to_string(N - 1) + ")");
}

}  // namespace engine
