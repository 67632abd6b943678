/*
 * Holds the one journal probes write to and a routine counting resumed frames.
 */
#include "tests/engine/Probe.h"

namespace enginetest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

engine::Routine Probe::Tick() {
  for (;;) {
    ++count;
    co_await engine::NextFrame();
  }
}

}  // namespace enginetest
