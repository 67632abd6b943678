/*
 * Forwards each static preference call to whichever store Current picks at that moment: the
 * installed one, or else a memory store opened on first need. Installing a store only swaps a
 * pointer, so values already written to the memory store are not carried over.
 */
#include "engine/store/PlayerPrefs.h"

#include <memory>

namespace engine {

namespace {

// Returns a reference to the pointer so that Install can assign through it; the local static is
// ready even for calls made during static initialisation.
PreferenceStore*& Installed() {
  static PreferenceStore* store = nullptr;
  return store;
}

PreferenceStore& Fallback() {
  static const std::unique_ptr<PreferenceStore> store =
      PreferenceStore::Open(std::string(PreferenceStore::kMemoryPath));
  return *store;
}

}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) { Installed() = store; }

PreferenceStore& PlayerPrefs::Current() { return Installed() ? *Installed() : Fallback(); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current().GetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}

// The store's bool result is dropped here, so callers do not learn of a failed write.
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }

bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }

}  // namespace engine
