// The engine log: plain text lines for developers, never shown to the player.
// Lines go to stderr (unless muted) and to an in-memory tail that tests and the
// debug tools can read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  // Recent lines, oldest first, without the level prefix. Holds at most kTailSize lines.
  static const std::vector<std::string>& Tail();
  static bool Contains(std::string_view fragment);
  // Lines written since the program started, so that a reader that keeps its
  // own record (the scenario runner) can tell which tail lines are new.
  static unsigned long long LinesWritten();
  // Error lines written since the program started, and the last of them, so
  // that a soak run can tell a fault a player would notice from chatter.
  static unsigned long long ErrorsWritten();
  static const std::string& LastError();
  static void ClearTail();
  // Stops echoing to stderr (tests keep the console readable); the tail is still kept.
  static void SetEcho(bool echo);

  static constexpr size_t kTailSize = 4096;
  // On stderr a line is cut after this many bytes and its control bytes are
  // escaped (\n, \xHH); the tail keeps it as written.
  static constexpr size_t kMaxEchoBytes = 4096;
};

}  // namespace engine
