/*
 * Reads a layer mask from JSON, as a mask number or a list of layers, and writes the result only
 * once the whole value has proved valid.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldCodec<LayerMask>::Read(LayerMask& out, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= UINT32_MAX) {
    out.bits = static_cast<std::uint32_t>(v.get<std::uint64_t>());
    return;
  }
  if (!v.is_array()) {
    ctx.Error("expected a list of layers (0 to 31) or a mask number");
    return;
  }
  std::uint32_t bits = 0;
  for (const auto& layer : v) {
    if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31) {
      ctx.Error("layers run from 0 to 31");
      return;
    }
    // [0, 1, 11] gives 1 + 2 + 2048 = 2051; a repeated layer changes nothing and an empty list
    // gives 0.
    bits |= 1u << layer.get<int>();
  }
  out.bits = bits;
}

}  // namespace engine
