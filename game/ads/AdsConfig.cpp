/*
 * Turns the ad configuration's JSON into an AdsConfig. Load picks the source and has it parsed,
 * Read lays the file's fields over the defaults, and a Reader for each JSON object checks a value
 * before copying it, so a key left out keeps what the config already held. The first bad field
 * throws a Mistake, which Read catches and turns into an error text; Load logs that text and
 * answers with a config in which no network fills.
 */
#include "game/ads/AdsConfig.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"

using nlohmann::json;

namespace {

// One mistake stops the read: the first one found is reported.
struct Mistake {
  // `field` is the dotted path from the top of the file, such as admob.loadDelay.
  std::string field, reason;
};

std::string List(std::initializer_list<const char*> names) {
  std::string text;
  for (const char* name : names) text += std::string(text.empty() ? "" : ", ") + "\"" + name + "\"";
  return text;
}

// A checked view of one JSON object and its path. It keeps a reference to the object, not a copy,
// so the parsed document must outlive it.
class Reader {
 public:
  Reader(const json& object, std::string at) : object_(object), at_(std::move(at)) {
    if (!object.is_object()) throw Mistake{at_.empty() ? "(the file)" : at_, "must be an object of fields"};
  }
  // Refuses keys beyond `known`.
  void OnlyKeys(std::initializer_list<const char*> known) const {
    const std::set<std::string> names(known.begin(), known.end());
    for (const auto& [key, value] : object_.items())
      if (!names.count(key)) throw Mistake{Field(key), "unknown field; the fields are " + List(known)};
  }
  void Text(const char* key, std::string& out) const {
    if (const json* v = Find(key)) {
      if (!v->is_string()) throw Mistake{Field(key), "must be a text"};
      out = v->get<std::string>();
    }
  }
  void Choice(const char* key, std::string& out, std::initializer_list<const char*> allowed) const {
    // A missing key leaves `out` as it was, and the loop below checks that value too, so a field's
    // default must itself be among the allowed names.
    Text(key, out);
    for (const char* name : allowed)
      if (out == name) return;
    throw Mistake{Field(key), "must be one of " + List(allowed) + ", not \"" + out + "\""};
  }
  void Fills(const char* key, bool& out) const {
    if (!Find(key)) return;
    std::string word = out ? "fill" : "fail";
    // Choice reads through Text, so a JSON true or false is refused here; only the two words pass.
    Choice(key, word, {"fill", "fail"});
    out = word == "fill";
  }
  void Seconds(const char* key, float& out) const {
    if (const json* v = Find(key)) {
      // The -1 keeps get from being called on a non-number, which would throw the JSON library's
      // own exception, and Read catches only Mistake. Both ends of the range pass: 0 and 600 are
      // accepted, 600.5 is not.
      const double s = v->is_number() ? v->get<double>() : -1;
      if (!v->is_number() || !std::isfinite(s) || s < 0 || s > AdsConfig::kLongestDelay)
        throw Mistake{Field(key), "must be a number of seconds from 0 to 600"};
      out = static_cast<float>(s);
    }
  }
  void Number(const char* key, double& out) const {
    if (const json* v = Find(key)) {
      if (!v->is_number() || !std::isfinite(v->get<double>())) throw Mistake{Field(key), "must be a number"};
      out = v->get<double>();
    }
  }
  // The sub-object `key`, read by `read` when present.
  void Section(const char* key, const std::function<void(const Reader&)>& read) const {
    if (const json* v = Find(key)) read(Reader(*v, Field(key)));
  }
  const json& object() const { return object_; }
  // In the section "admob" the key "show" becomes "admob.show"; at the top, where the path is
  // empty, the key stands alone.
  std::string Field(const std::string& key) const { return at_.empty() ? key : at_ + "." + key; }

 private:
  // A key written with the value null is still found, so the type checks refuse it instead of
  // taking it as left out.
  const json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  const json& object_;
  std::string at_;
};

bool IsHashedDevice(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

void ReadIdentifiers(const Reader& r, AdIdentifiers& ids) {
  r.OnlyKeys({"androidAppId", "androidRewardVideo", "testAppId", "testRewardVideo", "testDevice",
              "fbAndroidRewardVideo", "thirdNetworkRewardedPlacement"});
  r.Text("androidAppId", ids.androidAppId);
  r.Text("androidRewardVideo", ids.androidRewardVideo);
  r.Text("testAppId", ids.testAppId);
  r.Text("testRewardVideo", ids.testRewardVideo);
  r.Text("testDevice", ids.testDevice);
  // An empty text passes, which leaves the test device unset.
  if (!ids.testDevice.empty() && !IsHashedDevice(ids.testDevice))
    throw Mistake{r.Field("testDevice"), "must be 32 upper-case hexadecimal digits"};
  r.Text("fbAndroidRewardVideo", ids.fbAndroidRewardVideo);
  r.Text("thirdNetworkRewardedPlacement", ids.thirdNetworkRewardedPlacement);
}

// Reads the keys the networks share. It refuses no stray keys itself, so each caller runs OnlyKeys
// first with its own list.
void ReadBehaviour(const Reader& r, StandInBehaviour& b, std::initializer_list<const char*> outcomes) {
  r.Fills("load", b.fills);
  r.Text("failure", b.failure);
  r.Seconds("loadDelay", b.loadDelay);
  r.Seconds("videoLength", b.videoLength);
  r.Choice("show", b.show, outcomes);
}

void ReadThirdNetwork(const Reader& r, AdsConfig& config) {
  r.OnlyKeys({"defaultPlacement", "placements", "loadDelay", "videoLength", "show"});
  // "load" and "failure" are not among the keys allowed above, so ReadBehaviour finds neither here
  // and those two fields keep their defaults; filling is set for each placement instead.
  ReadBehaviour(r, config.thirdNetwork, {"finished", "skipped", "failed", "ask"});
  r.Text("defaultPlacement", config.defaultPlacement);
  r.Section("placements", [&config](const Reader& placements) {
    // The file's placements replace the default ones, not add to them: {"video": "fail"} leaves a
    // single entry, with "rewardedVideo" gone.
    config.placements.clear();
    for (const auto& [name, value] : placements.object().items()) {
      bool fills = true;
      placements.Fills(name.c_str(), fills);
      config.placements[name] = fills;
    }
  });
}

void ReadAll(const Reader& top, AdsConfig& c) {
  // Stray top-level keys are refused before any section is read. The sections then follow in this
  // fixed order, so with mistakes in two of them the one reported is the first here, not the first
  // in the file.
  top.OnlyKeys({"identifiers", "admob", "audienceNetwork", "thirdNetwork"});
  top.Section("identifiers", [&c](const Reader& r) { ReadIdentifiers(r, c.identifiers); });
  top.Section("admob", [&c](const Reader& r) {
    r.OnlyKeys({"load", "failure", "loadDelay", "videoLength", "show", "rewardAmount", "rewardType"});
    ReadBehaviour(r, c.admob, {"rewarded", "closedEarly", "ask"});
    r.Number("rewardAmount", c.rewardAmount);
    r.Text("rewardType", c.rewardType);
  });
  top.Section("audienceNetwork", [&c](const Reader& r) {
    r.OnlyKeys({"load", "failure", "loadDelay", "videoLength", "show"});
    ReadBehaviour(r, c.audienceNetwork,
                  {"validated", "notValidated", "noAnswer", "closedEarly", "destroyed", "ask"});
  });
  top.Section("thirdNetwork", [&c](const Reader& r) { ReadThirdNetwork(r, c); });
}

// A tester's file, anywhere; held to the content files' rules.
std::optional<json> ReadOutsideFile(const std::string& file, std::string& error) {
  std::string bytes;
  if (!engine::AssetDatabase::ReadRegularFile(file, file, bytes, error)) return std::nullopt;
  return engine::AssetDatabase::ParseJson(bytes, file, error);
}

}  // namespace

AdsConfig AdsConfig::Empty(const std::string& why) {
  AdsConfig config;
  // The placements map is left without entries and the identifiers stay blank, so nothing of a
  // refused file reaches the result.
  for (StandInBehaviour* b : {&config.admob, &config.audienceNetwork, &config.thirdNetwork}) {
    b->fills = false;
    b->failure = why;
  }
  return config;
}

std::optional<AdsConfig> AdsConfig::Read(const json& parsed, const std::string& file, std::string& error) {
  AdsConfig config;
  // These defaults go in before the file is read so that it can override them. An empty object {}
  // therefore gives a rewarded placement that is also listed as filling.
  config.identifiers.thirdNetworkRewardedPlacement = "rewardedVideo";
  config.placements = {{config.defaultPlacement, true}, {"rewardedVideo", true}};
  try {
    ReadAll(Reader(parsed, ""), config);
  } catch (const Mistake& m) {
    error = file + ": " + m.field + ": " + m.reason;
    return std::nullopt;
  }
  return config;
}

AdsConfig AdsConfig::Load(const std::string& file, const engine::AssetDatabase& assets,
                          const std::string& contentPath) {
  // One text serves every step: whichever of the reading, the parsing or the field check fails
  // leaves its reason here for the log line below.
  std::string error;
  const std::optional<json> parsed =
      file.empty() ? assets.ReadJson(contentPath, error) : ReadOutsideFile(file, error);
  std::optional<AdsConfig> config;
  if (parsed) config = Read(*parsed, file.empty() ? contentPath : file, error);
  if (config) return *config;
  engine::Log::Error("the ad configuration is refused, every ad network stays empty: " + error);
  return Empty("the ad configuration was refused");
}
