// Names parameterised test cases after their `name` member, so a failure says
// which case broke and a case keeps its test name when the table is reordered.
//
//   INSTANTIATE_TEST_SUITE_P(Files, LoaderErrorTest, ::testing::ValuesIn(kFiles), enginetest::CaseName());
//
// Names must be letters, digits and underscores only (GoogleTest refuses others).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace enginetest {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace enginetest
