/*
 * Turns the JSON value of an enum field into an index, trying names for a string and EnumIndex for
 * the rest.
 */
#include "engine/core/NamedEnumCodec.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

std::optional<size_t> NamedEnumIndex(const nlohmann::json& v, LoadContext& ctx, const std::string_view* names,
                                     size_t count) {
  // Names must match exactly, case included. An unmatched string goes straight to the error and is
  // not tried as a number.
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i)
      if (names[i] == text) return i;
  } else if (auto n = EnumIndex(v, static_cast<int>(count))) {
    return static_cast<size_t>(*n);
  }
  std::string choices;
  for (size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string(names[i]);
  ctx.Error("expected one of " + choices + " (or 0 to " + std::to_string(count - 1) + ")");
  return std::nullopt;
}

}  // namespace engine
