#include "app/ScenarioWorldHash.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "app/ScenarioWorld.h"
#include "engine/core/GameObject.h"

namespace scenario {

namespace {

// 64-bit FNV-1a: simple, and the same on every platform.
class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
  }
  // The float's bits: a pose that differs in its last bit differs here too.
  void Float(float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    Bytes(&bits, sizeof bits);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string WorldHash(const ScenarioWorld& world) {
  Fnv1a hash;
  world.ForEachObject([&hash](engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    hash.Bytes(object.name.data(), object.name.size());
    const engine::Vec3 p = object.transform().position();
    const engine::Quat q = object.transform().rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.Float(v);
  });
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
  return text;
}

}  // namespace scenario
