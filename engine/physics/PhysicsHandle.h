// Names a collider or a body inside one PhysicsWorld. A handle is a slot index
// plus the generation the slot had when the object was made; removing the
// object bumps the generation, so a stale handle kept by the caller matches
// nothing and every operation on it is a harmless no-op. Generation 0 never
// names a live object, so a default-constructed handle is "none".
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  constexpr explicit operator bool() const { return generation != 0; }
  constexpr auto operator<=>(const PhysicsHandle&) const = default;
};

struct ColliderTag;
struct BodyTag;
using ColliderId = PhysicsHandle<ColliderTag>;
using BodyId = PhysicsHandle<BodyTag>;

}  // namespace engine
