// A player's setting as the kit reads it from the profile: a number that must
// lie in its range, or a yes/no flag. A stored number out of its range (a hand
// edit, an older build) is left unused with a log line naming the key, and the
// component keeps its own value.
#pragma once

#include <optional>
#include <string>

namespace kit {

class StoredSetting {
 public:
  // The float stored under `key` when there is one in [min, max].
  static std::optional<float> Number(const char* key, float min, float max);
  // The same for a key stored as an integer.
  static std::optional<int> Whole(const char* key, int min, int max);
  // True when `key` holds the yes flag.
  static bool Flag(const char* key);

 private:
  static void Refuse(const char* key, const std::string& stored, double min, double max);
};

}  // namespace kit
