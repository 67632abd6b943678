// One line of a scenario script split into words. Words are separated by
// spaces or tabs; a word in double quotes may hold spaces (\" and \\ inside
// quotes stand for a quote and a backslash). A word starting with `#`
// starts a comment that runs to the end of the line.
//
// Texts at the end of a step (labels, log lines, paths) run to the end of the
// line as written, so `expect-log scene loaded: Menus` needs no quotes; a
// single quoted word there gives exactly its content.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// A malformed line; the parser adds the line number.
class SyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScenarioLine {
 public:
  // Throws SyntaxError on an unclosed quote.
  explicit ScenarioLine(std::string_view text);

  size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  const std::string& Word(size_t i) const { return words_.at(i).text; }
  bool Quoted(size_t i) const { return words_.at(i).quoted; }

  // Words [first, end) as one text: a single quoted word gives its content,
  // anything else the line as written from the first word to the last.
  // Throws when the range is empty, naming `what` is missing.
  std::string Text(size_t first, size_t end, const char* what) const;
  std::string Rest(size_t first, const char* what) const { return Text(first, size(), what); }
  // Forgets the last `count` words (an optional suffix the caller has read).
  void DropLast(size_t count) { words_.resize(words_.size() - count); }

 private:
  struct Token {
    std::string text;  // without quotes and escapes
    size_t begin = 0;  // where it starts and ends in the line, quotes included
    size_t end = 0;
    bool quoted = false;
  };
  size_t ReadWord(size_t at);

  std::string line_;
  std::vector<Token> words_;
};

// The longest any step may take or wait: a day of game time. A longer one is
// a typo, and a step that never ends would hang the test that plays it.
inline constexpr double kMaxSeconds = 24 * 60 * 60;

// `text` as one quoted word that reads back as exactly `text`, for tools that
// write scripts (the monkey, the session recorder). A line break cannot be
// written in a script: each one becomes a space.
std::string QuoteWord(std::string_view text);

// Numbers as scripts write them; each throws SyntaxError naming `what`.
double ParseSeconds(const std::string& word, const char* what);  // 0 to kMaxSeconds
float ParseFloat(const std::string& word, const char* what);     // finite
int ParseInt(const std::string& word, const char* what);         // 32-bit

}  // namespace scenario
