// The analytics event sender, reached through its static instance (the
// first one awake, which keeps its object across scene loads; later ones
// stand aside). Place it on an object of its own in the start-up scene
// (templates/Analytics.json). Each event, a name with one
// parameter, is logged and appended as one JSON line
//   {"event":"level_start_1","params":{"level_index":"4"},"time":1766512345.125}
// to analytics.jsonl in the folder the game sets (beside the profile); "time"
// is seconds since 1970 (UTC). Without a folder events are only logged. A
// failed write is logged and the game goes on.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class Analytics : public engine::Component {
  ENGINE_TYPE(Analytics, engine::Component)
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Null when no sender exists: callers then skip their events.
  static Analytics* instance();
  // Where analytics.jsonl goes; empty for nowhere.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();

  // True when the line reached the file.
  bool LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

  static void Describe(engine::TypeBuilder<Analytics>&) {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Append(const std::string& line) const;
};

}  // namespace kit
