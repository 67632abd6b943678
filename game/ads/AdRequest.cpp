/*
 * Builds an ad request through chained calls. Each setter ends in Note, which appends one
 * "name=value" entry and returns the builder, so the settings keep the order of the calls.
 */
#include "game/ads/AdRequest.h"

#include <cstdio>

using Builder = AdRequest::Builder;

Builder& Builder::Note(const std::string& name, const std::string& value) {
  request_.settings.push_back(name + "=" + value);
  return *this;
}

Builder& Builder::AddTestDevice(const std::string& device) { return Note("testDevice", device); }

Builder& Builder::AddKeyword(const std::string& keyword) { return Note("keyword", keyword); }

Builder& Builder::SetGender(AdGender gender) {
  // Indexed by the enum's value, so the order must match AdGender.
  const char* names[] = {"unknown", "male", "female"};
  return Note("gender", names[static_cast<int>(gender)]);
}

Builder& Builder::SetBirthday(AdDate date) {
  char text[16];
  // The remainders bound each part: even with minus signs the text is at most 13 characters, which
  // fits the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
  return Note("birthday", text);
}

Builder& Builder::TagForChildDirectedTreatment(bool directed) {
  return Note("childDirected", directed ? "true" : "false");
}

Builder& Builder::AddExtra(const std::string& key, const std::string& value) {
  // Kept twice: as a pair for Extra and as a setting for the log line.
  request_.extras.emplace_back(key, value);
  return Note(key, value);
}

std::string AdRequest::Extra(const std::string& key) const {
  // With a repeated key the first value added wins.
  for (const auto& [k, v] : extras)
    if (k == key) return v;
  return {};
}

std::string AdRequest::SettingsText() const {
  std::string line;
  for (const std::string& setting : settings) line += (line.empty() ? "" : ", ") + setting;
  return line;
}
