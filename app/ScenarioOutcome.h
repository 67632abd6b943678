// How a scenario step ended: passed, or failed with what the script expected
// and what the game showed instead ("expected ..., got ...").
#pragma once

#include <string>
#include <utility>

namespace scenario {

struct Outcome {
  bool passed = true;
  std::string expected;
  std::string got;

  static Outcome Pass() { return {}; }
  static Outcome Fail(std::string expected, std::string got) {
    return {false, std::move(expected), std::move(got)};
  }
};

// A text as messages quote it.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace scenario
