#include <gtest/gtest.h>

#include "engine/core/ScratchStack.h"

namespace {

using Lease = engine::ScratchStack<int>::Lease;

// A walk that starts another walk before it is done (activation hooks
// activating other objects) must get a list of its own, and every list comes
// back empty.
TEST(ScratchStackTest, NestedLeasesGetTheirOwnListsAndGiveThemBackEmpty) {
  const std::vector<int>* outerList = nullptr;
  {
    Lease outer;
    outerList = &outer.list();
    outer.list() = {1, 2, 3};
    {
      Lease inner;
      EXPECT_NE(&inner.list(), &outer.list());
      EXPECT_TRUE(inner.list().empty());
      inner.list().assign(100, 7);
      {
        Lease deepest;
        deepest.list().push_back(9);
      }
    }
    EXPECT_EQ(outer.list(), (std::vector<int>{1, 2, 3})) << "deeper leases leave the outer list alone";
  }
  Lease again;
  EXPECT_EQ(&again.list(), outerList) << "the same depth reuses its list";
  EXPECT_TRUE(again.list().empty());
  Lease second;
  EXPECT_TRUE(second.list().empty());
  EXPECT_GE(second.list().capacity(), 100u) << "and keeps what it grew to";
}

}  // namespace
