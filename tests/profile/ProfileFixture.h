// An engine on the test content with a fresh in-memory profile per test.
#pragma once

#include <memory>

#include "app/GameTypes.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/engine/EngineFixture.h"

namespace profiletest {

class ProfileFixture : public enginetest::EngineFixture {
 protected:
  ProfileFixture() : store_(engine::PreferenceStore::Open(":memory:")) {
    RegisterGameTypes();
    engine::PlayerPrefs::Install(store_.get());
  }
  ~ProfileFixture() override { engine::PlayerPrefs::Install(nullptr); }

  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace profiletest
