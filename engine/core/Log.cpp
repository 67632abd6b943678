/*
 * Stores recent lines, counts lines and errors, and echoes to stderr. Every line goes through
 * Write, which updates the tail and the counters before it looks at the echo switch, so muting
 * loses no record. The state sits in function-local statics, built on first use, so static
 * initialisers elsewhere can log too.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/PrintableText.h"

namespace engine {

namespace {
std::vector<std::string>& TailLines() {
  static std::vector<std::string> lines;
  return lines;
}
unsigned long long& Written() {
  static unsigned long long written = 0;
  return written;
}
struct Errors {
  unsigned long long count = 0;
  std::string last;
};
Errors& ErrorRecord() {
  static Errors errors;
  return errors;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Warning:
      return "warning: ";
    case Log::Level::Error:
      return "error: ";
    default:
      return "";
  }
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
  auto& lines = TailLines();
  // At 4096 lines the oldest 2048 go together, so the cost of shifting the rest is not paid on
  // every write.
  if (lines.size() >= kTailSize) lines.erase(lines.begin(), lines.begin() + kTailSize / 2);
  lines.emplace_back(line);
  ++Written();
  if (level == Level::Error) {
    ++ErrorRecord().count;
    ErrorRecord().last = line;
  }
  if (!Echo()) return;
  // What a line quotes (a name, a file's bytes) must not drive the terminal.
  const std::string shown = PrintableLine(line, kMaxEchoBytes);
  // The text is an argument, not the format, so a % in it prints as it is.
  std::fprintf(stderr, "%s%s\n", Prefix(level), shown.c_str());
}

const std::vector<std::string>& Log::Tail() { return TailLines(); }

bool Log::Contains(std::string_view fragment) {
  for (const auto& l : TailLines())
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

unsigned long long Log::LinesWritten() { return Written(); }
unsigned long long Log::ErrorsWritten() { return ErrorRecord().count; }
const std::string& Log::LastError() { return ErrorRecord().last; }

void Log::ClearTail() { TailLines().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace engine
