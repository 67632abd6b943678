#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/physics/BulletBlockStore.h"
#include "tests/engine/PhysicsFixture.h"

namespace engine {
namespace {

TEST(BulletBlockStoreTest, AFreedBlockServesTheNextOfItsSizeAndLargeOnesPassThrough) {
  if (!BulletBlockStore::KeepsBlocks()) GTEST_SKIP() << "every block goes back to the heap in this build";
  void* small = BulletBlockStore::Allocate(100);
  std::memset(small, 0xab, 100);
  BulletBlockStore::Free(small);
  const auto before = BulletBlockStore::HeapBlocks();
  void* again = BulletBlockStore::Allocate(97);  // the same 16-byte class
  EXPECT_EQ(again, small);
  EXPECT_EQ(BulletBlockStore::HeapBlocks(), before);
  void* large = BulletBlockStore::Allocate(1 << 20);
  std::memset(large, 0, 1 << 20);
  EXPECT_EQ(BulletBlockStore::HeapBlocks(), before + 1);
  BulletBlockStore::Free(large);
  BulletBlockStore::Free(again);
  BulletBlockStore::Free(nullptr);
}

// Shells and soldiers come and go all through a level: once every size has
// been seen, bodies entering and leaving the world take nothing more from the heap.
TEST_F(PhysicsFixture, BodiesComingAndGoingSettleAtNoHeapBlocks) {
  if (!BulletBlockStore::KeepsBlocks()) GTEST_SKIP() << "every block goes back to the heap in this build";
  auto cycle = [&] {
    std::vector<std::pair<BodyId, ColliderId>> balls;
    for (int i = 0; i < 20; ++i) {
      BodyId body = Body({i * 2.0f, 1, 0});
      balls.push_back({body, Attach(body, ColliderShape::Sphere({}, 0.5f))});
    }
    Steps(5);
    for (auto [body, collider] : balls) {
      world.RemoveCollider(collider);
      world.RemoveBody(body);
    }
    Steps(1);
  };
  cycle();
  cycle();
  const auto before = BulletBlockStore::HeapBlocks();
  cycle();
  EXPECT_EQ(BulletBlockStore::HeapBlocks(), before);
}

}  // namespace
}  // namespace engine
