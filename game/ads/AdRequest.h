// An AdMob ad request as its builder makes it: test devices, keywords, the
// audience settings and extras, each kept in the order it was given
// (`settings`, "name=value"), since that order is part of how the game asks
// and is what a tester reads in the log; the extras can also be looked up.
#pragma once

#include <string>
#include <vector>

enum class AdGender { Unknown, Male, Female };

struct AdDate {
  int year = 0, month = 0, day = 0;
};

class AdRequest {
 public:
  // The AdMob library's test-device name for emulators.
  static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

  class Builder;

  std::vector<std::pair<std::string, std::string>> extras;
  std::vector<std::string> settings;  // "testDevice=SIMULATOR", "keyword=game", ... in order

  // The value of extra `key`, or empty when it has none.
  std::string Extra(const std::string& key) const;
  // The settings on one line, comma-separated.
  std::string SettingsText() const;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(const std::string& device);
  Builder& AddKeyword(const std::string& keyword);
  Builder& SetGender(AdGender gender);
  Builder& SetBirthday(AdDate date);
  Builder& TagForChildDirectedTreatment(bool directed);
  Builder& AddExtra(const std::string& key, const std::string& value);
  AdRequest Build() const { return request_; }

 private:
  Builder& Note(const std::string& name, const std::string& value);
  AdRequest request_;
};
