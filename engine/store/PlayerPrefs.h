// The preference calls game code makes, as static functions. They forward to the
// store the engine installed at start-up; before that (or in tools and tests that
// install none) they use a private in-memory store, so a call never crashes and
// nothing is written to disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Calls go to `store` from now on. The caller keeps ownership and keeps it
  // alive until another store (or nullptr, meaning the private in-memory one)
  // is installed.
  static void Install(PreferenceStore* store);
  // The store calls currently reach.
  static PreferenceStore& Current();

  // Absent keys, and keys holding only another type, read as the default.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // Committed before returning, or with the store's open batch; a failed write is
  // logged by the store and the old value stays.
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
};

}  // namespace engine
