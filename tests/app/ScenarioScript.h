// Plays a scenario script written by a test on a content folder of the
// test's own, through the real runner, keeping the runner's report.
#pragma once

#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "tests/engine/ContentFolder.h"

namespace apptest {

class ScenarioScript {
 public:
  ScenarioScript() { engine::Log::SetEcho(false); }
  ~ScenarioScript() { engine::Log::SetEcho(true); }

  const enginetest::ContentFolder& content() const { return content_; }
  const std::string& report() const { return report_; }
  std::string Path() const { return (content_.Root() / "test.script").string(); }

  // Plays `script`; returns the exit code, with the report in report().
  int Play(const std::string& script) {
    content_.Write("test.script", script);
    GameOptions options;
    options.contentDir = content_.Root().string();
    options.profilePath = (content_.Root() / "profile.db").string();
    std::ostringstream err;
    const int code = scenario::RunScenario(Path(), options, err);
    report_ = err.str();
    return code;
  }

 private:
  enginetest::ContentFolder content_;
  std::string report_;
};

}  // namespace apptest
