/*
 * Splits a script line into words and converts words to numbers. The constructor skips blanks and
 * calls ReadWord until the line ends or a comment starts. Each token keeps its cleaned text and
 * its place in the line, so that Text can later give back the original spelling.
 */
#include "app/ScenarioLine.h"

#include <charconv>
#include <cmath>

namespace scenario {

namespace {
// The carriage return counts as a blank, so a line ending in \r\n leaves no stray character in its
// last word.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

ScenarioLine::ScenarioLine(std::string_view text) : line_(text) {
  size_t at = 0;
  while (true) {
    while (at < line_.size() && IsSpace(line_[at])) ++at;
    // Tested only where a word would start, so the # inside a#b is kept.
    if (at >= line_.size() || line_[at] == '#') return;
    at = ReadWord(at);
  }
}

size_t ScenarioLine::ReadWord(size_t at) {
  Token word;
  word.begin = at;
  if (line_[at] != '"') {
    while (at < line_.size() && !IsSpace(line_[at])) word.text += line_[at++];
  } else {
    word.quoted = true;
    for (++at;; ++at) {
      if (at >= line_.size()) throw SyntaxError("a quote is not closed");
      if (line_[at] == '"') break;
      // Only a quote or a backslash can be escaped; before other characters the backslash stays in
      // the word, as in "a\b".
      if (line_[at] == '\\' && at + 1 < line_.size() && (line_[at + 1] == '"' || line_[at + 1] == '\\')) ++at;
      word.text += line_[at];
    }
    ++at;
  }
  word.end = at;
  words_.push_back(std::move(word));
  return at;
}

std::string ScenarioLine::Text(size_t first, size_t end, const char* what) const {
  if (first >= end || end > words_.size()) throw SyntaxError(std::string("missing ") + what);
  if (end - first == 1 && words_[first].quoted) return words_[first].text;
  // Cut from the line itself, so two spaces between words stay two, and quotes within a range of
  // several words are kept.
  return line_.substr(words_[first].begin, words_[end - 1].end - words_[first].begin);
}

std::string QuoteWord(std::string_view text) {
  std::string word = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') word += '\\';
    word += c == '\n' ? ' ' : c;
  }
  return word + "\"";
}

namespace {
template <typename T>
bool ParseNumber(const std::string& word, T& out) {
  const char* last = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), last, out);
  // The whole word must be used up: "5s" stops at the s and is refused.
  return ec == std::errc() && ptr == last;
}
}  // namespace

double ParseSeconds(const std::string& word, const char* what) {
  double seconds = 0;
  // from_chars also reads "inf" and "nan", hence the isfinite test.
  if (!ParseNumber(word, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxSeconds)
    throw SyntaxError(std::string(what) + " must be a number of seconds from 0 to " +
                      std::to_string(static_cast<int>(kMaxSeconds)) + ", not '" + word + "'");
  return seconds;
}

float ParseFloat(const std::string& word, const char* what) {
  float value = 0;
  if (!ParseNumber(word, value) || !std::isfinite(value))
    throw SyntaxError(std::string(what) + " must be a number, not '" + word + "'");
  return value;
}

int ParseInt(const std::string& word, const char* what) {
  int value = 0;
  if (!ParseNumber(word, value))
    throw SyntaxError(std::string(what) + " must be a whole number in the 32-bit range, not '" + word + "'");
  return value;
}

}  // namespace scenario
