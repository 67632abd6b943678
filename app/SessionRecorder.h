// Records a player's session as a scenario script, so that a bug report can
// be played again with --script: the seed, taps by label, toggles, sliders and
// typed texts (as the widgets hear them, whoever drives them), the input the
// game reads each frame as press, release and look steps, the time between
// them as waits, a restart where the game started again, and each screen the
// game went to as a check. Lines go to a draft beside the file as they
// happen, so a crash still leaves the session up to it there, and the draft
// replaces the file only when the session is over and written whole: an
// earlier recording is replaced, nothing else.
//
// Replayed in frames of `dt`: a session played in fixed frames of that length
// (a script, a headless run) replays frame for frame; what changed in one
// frame is written as one step and the rest joined to it with "and". The
// testing aids a recorded script plays are written as played. The recording
// ends with checks of the scene, the profile values the session changed and,
// for a session of fixed frames, the world's fingerprint, so a replay that
// ends elsewhere fails.
#pragma once

#include <bitset>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "engine/ui/WidgetInputObserver.h"
#include "kit/input/InputFrame.h"
#include "kit/input/InputMapper.h"

class SessionRecorder final : public engine::WidgetInputObserver,
                              public SessionObserver,
                              public scenario::AidObserver {
 public:
  // Every recording starts with this line, and only a file that does may be replaced by one.
  static constexpr std::string_view kHeader = "# A recorded Strikeline session.";

  // Why a recording may not go to `path` while the game plays on the profile
  // at `profilePath`; empty when it may.
  static std::string TargetProblem(const std::string& path, const std::string& profilePath);

  // Records every session from now on into a draft beside `path`, for a
  // replay in frames of `dt`. The sessions' seed must not be 0 (the clock's),
  // so the replay can have it.
  SessionRecorder(const std::string& path, float dt);
  // Stops recording; a draft not finished is left beside the file.
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Why the recording cannot be written; empty while it can.
  const std::string& problem() const { return problem_; }
  // Writes the last wait, stops recording and puts the whole recording in
  // place of the file; false, with problem() saying why, when some of it
  // could not be written (the file is then left as it was).
  bool Finish();

  void Tapped(const engine::Button& button) override;
  void Toggled(const engine::Toggle& toggle, bool on) override;
  void Dragged(const engine::Slider& slider) override;
  void EditEnded(const engine::InputField& field) override;
  void Started(GameSession& session) override;
  void FrameRun(GameSession& session, float dt) override;
  void Ending(GameSession& session) override;
  void AidStarted(const std::string& source) override;
  void AidEnded() override;

 private:
  void Sampled(const kit::InputMapper& mapper, const kit::InputFrame& frame);
  void Actions(const kit::InputFrame& frame);
  void Moves(const kit::InputFrame& frame);
  // A step that takes one frame in the replay, after the wait that brings the
  // replay to this moment, or joined with "and" to the step of the same frame;
  // a check takes none.
  void Step(const std::string& line);
  void Check(const std::string& line) { Write(line, 0); }
  void Write(const std::string& line, long long frames);
  long long Now() const;
  void StopObserving();

  std::string path_;
  std::string draft_;
  std::string problem_;
  std::ofstream file_;
  float dt_;
  GameSession* session_ = nullptr;
  int starts_ = 0;
  double elapsed_ = 0;                              // seconds of game frames played
  long long replayed_ = 0;                          // frames the replay has run by the last line
  long long lastStep_ = -1;                         // the frame of the last step written
  bool inAid_ = false;                              // a testing aid is playing its frames
  bool wallClockFrames_ = false;                    // some frame was not `dt` long (a window's)
  std::map<std::string, std::string> startValues_;  // the profile when the first session started
  std::vector<std::string> endChecks_;              // of the last session that ended
  std::string scene_;
  std::bitset<kit::kActionCount> held_;
  int moveDirection_[2] = {0, 0};  // the horizontal and vertical move axes: -1, 0 or 1
};
