// Records a player's session as a scenario script, so that a bug report can
// be played again with --script: the seed, taps by label, toggles, sliders and
// typed texts (as the widgets hear them, whoever drives them), the input the
// game reads each frame as press, release and look steps, the time between
// them as waits, a restart where the game started again, and each screen the
// game went to as a check. Lines go to the file as they happen, so a crash
// still leaves the session up to it.
//
// Replayed in frames of `dt`: a session played in fixed frames of that length
// (a script, a headless run) replays frame for frame, except that two inputs
// that changed in one frame land in two frames of the replay.
#pragma once

#include <bitset>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "engine/ui/WidgetInputObserver.h"
#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"

class SessionRecorder final : public engine::WidgetInputObserver, public SessionObserver {
 public:
  // Records every session from now on into `path`, for a replay in frames of
  // `dt`. The sessions' seed must not be 0 (the clock's), so the replay can have it.
  SessionRecorder(const std::string& path, float dt);
  // Writes the last wait and stops recording.
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // False when the file could not be written.
  bool good() const { return file_.good(); }

  void Tapped(const engine::Button& button) override;
  void Toggled(const engine::Toggle& toggle, bool on) override;
  void Dragged(const engine::Slider& slider) override;
  void EditEnded(const engine::InputField& field) override;
  void Started(GameSession& session) override;
  void FrameRun(GameSession& session, float dt) override;

 private:
  void Sampled(const kit::InputMapper& mapper, const kit::InputFrame& frame);
  void Actions(const kit::InputFrame& frame);
  void Moves(const kit::InputFrame& frame);
  // A step that takes one frame in the replay, after the wait that brings the
  // replay to this moment; a check takes none.
  void Step(const std::string& line) { Write(line, 1); }
  void Check(const std::string& line) { Write(line, 0); }
  void Write(const std::string& line, long long frames);
  long long Now() const;

  std::ofstream file_;
  float dt_;
  GameSession* session_ = nullptr;
  int starts_ = 0;
  double elapsed_ = 0;      // seconds of game frames played
  long long replayed_ = 0;  // frames the replay has run by the last line
  std::string scene_;
  std::bitset<kit::kActionCount> held_;
  int moveDirection_[2] = {0, 0};  // the horizontal and vertical move axes: -1, 0 or 1
};
