#include <gtest/gtest.h>

#include "engine/core/BlockShelf.h"

namespace engine {
namespace {

// Kept blocks come back by their own class only, the last kept first, and a
// class that is full hands the block back for the heap.
TEST(BlockShelfTest, KeepsBlocksByClassUpToItsLimit) {
  BlockShelf<2, 2> shelf;
  alignas(void*) char a[16], b[16], c[16], d[32];
  EXPECT_EQ(shelf.Take(1), nullptr);
  EXPECT_TRUE(shelf.Keep(1, a));
  EXPECT_TRUE(shelf.Keep(1, b));
  EXPECT_FALSE(shelf.Keep(1, c));
  EXPECT_TRUE(shelf.Keep(2, d));
  EXPECT_EQ(shelf.Take(1), b);
  EXPECT_TRUE(shelf.Keep(1, c));  // room again once one left
  EXPECT_EQ(shelf.Take(1), c);
  EXPECT_EQ(shelf.Take(1), a);
  EXPECT_EQ(shelf.Take(1), nullptr);
  EXPECT_EQ(shelf.Take(2), d);
  EXPECT_EQ(shelf.Take(2), nullptr);
}

}  // namespace
}  // namespace engine
