// A designer-set set of layers for physics queries. In content files either
// the list of layer numbers, [0, 1, 11, 13], or the mask as a number (bit n
// selects layer n). It converts to and from the plain mask queries take.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct LayerMask {
  std::uint32_t bits = kAllLayers;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t mask) : bits(mask) {}
  constexpr operator std::uint32_t() const { return bits; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(LayerMask& out, const nlohmann::json& v, LoadContext& ctx);
};

}  // namespace engine
