#include "kit/platform/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"

namespace kit {

namespace {
// One sender for the whole run, like the other services of the start-up scene.
using Sender = engine::SingleInstance<Analytics>;
std::filesystem::path& FolderPath() {
  static std::filesystem::path folder;
  return folder;
}
double SecondsSinceEpoch() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

Analytics* Analytics::instance() { return Sender::Get(); }
void Analytics::SetFolder(const std::filesystem::path& folder) { FolderPath() = folder; }
const std::filesystem::path& Analytics::Folder() { return FolderPath(); }

void Analytics::Awake() { Sender::Claim(*this, engine::InstanceRule::FirstStays); }

void Analytics::OnDestroy() { Sender::Release(*this); }

bool Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  nlohmann::json line = {{"event", name}, {"params", {{parameter, value}}}, {"time", SecondsSinceEpoch()}};
  // Replacement characters, not an exception, for text that is not UTF-8.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  engine::Log::Info("analytics: " + text);
  return !Folder().empty() && Append(text);
}

bool Analytics::Append(const std::string& line) const {
  std::filesystem::path file = Folder() / kFileName;
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // One write per line, so a crash leaves whole lines behind.
  std::string record = line + "\n";
  if (out) out.write(record.data(), static_cast<std::streamsize>(record.size()));
  if (out) out.flush();
  if (!out) engine::Log::Error("analytics: cannot write " + file.string() + "; the event is only logged");
  return static_cast<bool>(out);
}

}  // namespace kit
