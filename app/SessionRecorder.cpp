/*
 * Turns what the observers hear during play into script lines, keeping two frame counts: where the
 * game is, and where a replay of the lines so far would be. Input goes through Step and checks
 * through Check; both rely on Write, which closes the gap between the counts with a wait. Between
 * AidStarted and AidEnded no waits are written. Ending collects a session's closing checks and
 * Finish writes those of the last one, so the session has to end before Finish for them to be in
 * the recording.
 */
#include "app/SessionRecorder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/DraftFile.h"
#include "app/ProfileLock.h"
#include "app/ScenarioLine.h"
#include "app/ScenarioUiSteps.h"
#include "app/ScenarioWorld.h"
#include "app/ScenarioWorldHash.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/camera/LookController.h"
#include "kit/player/PlayerController.h"

namespace {

// Enough digits that the number reads back as the same float.
std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The move steps, by axis (horizontal, vertical) and direction (-1, 1).
const char* MoveName(int axis, int direction) {
  if (axis == 0) return direction < 0 ? "left" : "right";
  return direction < 0 ? "back" : "forward";
}

// The shortest wait that a replay in frames of `dt` plays as exactly `frames` frames.
std::string WaitFor(long long frames, float dt) {
  char text[40];
  // Tries three significant digits first and adds one until the text reads back as the same frame
  // count: 7 frames of 0.02 s are tried as 0.14. Seventeen digits reproduce any double, so the
  // loop stops there.
  for (int digits = 3;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, frames * static_cast<double>(dt));
    if (digits >= 17 || scenario::ScenarioWorld::FramesIn(std::strtod(text, nullptr), dt) == frames)
      return text;
  }
}

// Exactly half a tilt still counts as none: 0.5 gives 0, 0.6 gives 1 and -0.8 gives -1.
int Direction(float tilt) { return tilt > 0.5f ? 1 : tilt < -0.5f ? -1 : 0; }

}  // namespace

std::string SessionRecorder::TargetProblem(const std::string& path, const std::string& profilePath) {
  std::error_code ec;
  // Unlike canonical, this accepts a path whose last parts do not exist yet, and it lets two
  // spellings of one file compare equal.
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  const std::filesystem::path profile = std::filesystem::weakly_canonical(profilePath, ec);
  // Even before the profile or its lock exists: the recording would be moved over it at the end.
  if (!ec && target == profile) return path + " is the profile the game plays on";
  if (!ec && target == std::filesystem::path(ProfileLock::LockPath(profilePath)))
    return path + " is the lock of the profile the game plays on";
  return DraftFile::TargetProblem(path, kHeader, "a recorded session");
}

SessionRecorder::SessionRecorder(const std::string& path, float dt)
    : path_(path), draft_(DraftFile::Make(path)), dt_(dt) {
  if (draft_.empty()) {
    problem_ = "no file can be made beside " + path;
    return;
  }
  file_.open(draft_);
  // The header has to be the very first text, because TargetProblem looks for it before a later
  // recording may replace this one.
  file_ << kHeader << " Play it again on a fresh profile:\n"
        << "#   strikeline --headless --script FILE --profile NEW.db" << std::endl;
  // The flush above makes this test cover a first real write as well as the opening.
  if (!file_) {
    problem_ = draft_ + " cannot be written";
    std::error_code ec;
    std::filesystem::remove(draft_, ec);
    return;
  }
  // A session that crashes leaves its recording in the draft.
  engine::Log::Info("recording the session into " + draft_ + ", which replaces " + path + " at the end");
  // The observers go in last, so a recorder that failed above hears nothing and its problem stays
  // the one reported.
  engine::WidgetInputObserver::Install(this);
  GameSession::Observe(this);
  scenario::ScenarioRunner::Observe(this);
  kit::InputMapper::ObserveSamples(
      [this](const kit::InputMapper& mapper, const kit::InputFrame& frame) { Sampled(mapper, frame); });
}

SessionRecorder::~SessionRecorder() { StopObserving(); }

// Runs from Finish and again from the destructor, so it has to stay harmless when repeated.
void SessionRecorder::StopObserving() {
  kit::InputMapper::ObserveSamples({});
  scenario::ScenarioRunner::Observe(nullptr);
  GameSession::Observe(nullptr);
  engine::WidgetInputObserver::Install(nullptr);
}

bool SessionRecorder::Finish() {
  StopObserving();
  if (!problem_.empty()) return false;
  // Although only a remark, this line makes Write add the last wait: with the replay at frame 90
  // and the game at 120, 30 frames are waited before the checks.
  Write("# the end of the session: where it ended", 0);
  for (const std::string& check : endChecks_) Check(check);
  file_.close();
  // Closing flushes what is left, and a stream that failed earlier stays failed, so this one test
  // covers the whole recording.
  if (!file_) {
    problem_ = draft_ + " could not be written whole (is the disk full?); " + path_ + " is left as it was";
    std::error_code ec;
    std::filesystem::remove(draft_, ec);
    return false;
  }
  problem_ = DraftFile::Replace(draft_, path_);
  return problem_.empty();
}

// Rounds to the nearest frame, which absorbs the drift of summed floats and places uneven frames:
// 0.207 s at 0.02 s a frame is frame 10.
long long SessionRecorder::Now() const { return std::llround(elapsed_ / dt_); }

void SessionRecorder::Step(const std::string& line) {
  // What changed in one frame is one frame of the replay too.
  if (Now() == lastStep_ && !inAid_) {
    // Written on its own line, this step would cost the replay a second frame and put it ahead of
    // the game.
    if (file_) file_ << "and " << line << std::endl;
    return;
  }
  Write(line, 1);
  lastStep_ = Now();
}

// Say the replay is at frame 11 and the game at 40: a wait of 29 frames comes first, then a step
// of one frame leaves the replay at 41. A step in the very next frame then finds no gap and needs
// no wait.
void SessionRecorder::Write(const std::string& line, long long frames) {
  if (!file_) return;
  // An aid's frames are its own: the replay plays them with it.
  if (const long long gap = Now() - replayed_; gap > 0 && !inAid_) {
    file_ << "wait " << WaitFor(gap, dt_) << "\n";
    replayed_ += gap;
  }
  file_ << line << std::endl;
  replayed_ += frames;
}

void SessionRecorder::Started(GameSession& session) {
  session_ = &session;
  if (starts_++ == 0) {
    Check("seed " + std::to_string(session.options().seed));
    for (const auto& entry : session.store().Entries()) startValues_[entry.key] = entry.value;
  } else {
    Write("restart", 1);
    // No frame has this number, so the next step cannot be joined to one from before the restart.
    lastStep_ = -1;
  }
  // The new game starts with nothing held, so input still down is written as a new press.
  held_.reset();
  moveDirection_[0] = moveDirection_[1] = 0;
}

void SessionRecorder::Ending(GameSession& session) {
  if (&session != session_) return;
  // Kept rather than written, since another session may follow; its ending replaces this list.
  endChecks_ = {"expect-scene " + session.engine().ActiveScene().name()};
  for (const auto& entry : session.store().Entries()) {
    // The energy top-up's stamp is the wall clock's, which no replay repeats;
    // a line break cannot be written in a script.
    if (entry.key == PlayerPrefsManager::LastChestOpenPref ||
        entry.value.find_first_of("\r\n") != std::string::npos)
      continue;
    if (const auto at = startValues_.find(entry.key); at != startValues_.end() && at->second == entry.value)
      continue;
    endChecks_.push_back("expect-pref " + scenario::QuoteWord(entry.key) + " " +
                         scenario::QuoteWord(entry.value));
  }
  // This world has no frame function: it serves only to look at the objects and must not be run.
  scenario::ScenarioWorld world(session.engine(), dt_, {}, engine::Log::LinesWritten());
  const std::string hash = scenario::WorldHash(world);
  // Frames that followed the wall clock replay only as close as whole frames allow.
  endChecks_.push_back(wallClockFrames_ ? "# frames of the wall clock: the world's fingerprint was " + hash
                                        : "expect-world-hash " + hash);
  session_ = nullptr;
}

void SessionRecorder::AidStarted(const std::string& source) {
  // Has to come before inAid_ is set, or the wait leading up to the aid would be left out.
  Write(source, 0);
  lastStep_ = -1;
  inAid_ = true;
}

void SessionRecorder::AidEnded() {
  inAid_ = false;
  // Counts the aid's frames as replayed: one that ran from frame 50 to 80 leaves no wait of 30
  // behind it.
  replayed_ = Now();
}

void SessionRecorder::FrameRun(GameSession& session, float dt) {
  // The clock moves first, so a scene check below is timed after the frame that brought the scene.
  elapsed_ += dt;
  if (dt != dt_) wallClockFrames_ = true;
  const std::string& scene = session.engine().ActiveScene().name();
  if (scene == scene_) return;
  scene_ = scene;
  // A replay a frame late still sees the same screen.
  Check("wait-until scene " + scene + " within 5");
}

void SessionRecorder::Tapped(const engine::Button& button) {
  if (!session_) return;
  scenario::ScenarioWorld world(session_->engine(), dt_, {}, engine::Log::LinesWritten());
  // Has to be asked at the moment of the tap, because a label is unique only among the buttons
  // usable then.
  const std::string label = scenario::UniqueLabel(world, button);
  if (label.empty())
    Check("# a tap on " + button.gameObject()->Path() + ", which no label tells apart, is left out");
  else
    Step("click " + scenario::QuoteWord(label));
}

void SessionRecorder::Toggled(const engine::Toggle& toggle, bool on) {
  // Names the state reached, not the tap, so a replay that finds the toggle already there leaves
  // it alone.
  Step("toggle " + scenario::QuoteWord(toggle.gameObject()->Path()) + (on ? " on" : " off"));
}

void SessionRecorder::Dragged(const engine::Slider& slider) {
  Step("slider " + scenario::QuoteWord(slider.gameObject()->Path()) + " " + Exact(slider.value()));
}

void SessionRecorder::EditEnded(const engine::InputField& field) {
  Step("type " + scenario::QuoteWord(field.gameObject()->Path()) + " " + scenario::QuoteWord(field.text()));
}

void SessionRecorder::Sampled(const kit::InputMapper& mapper, const kit::InputFrame& frame) {
  Actions(frame);
  Moves(frame);
  // Folds both sources of turning into one step in degrees: 3 degrees plus an axis of 0.5 at a
  // sensitivity of 2 is written as 4.
  engine::Vec3 look = frame.lookDegrees;
  engine::GameObject* root = mapper.gameObject()->root();
  if (auto* player = root->GetComponentInChildren<kit::PlayerController>(); player && player->look())
    look += engine::Vec3(frame.Axis(kit::InputAxis::LookX), frame.Axis(kit::InputAxis::LookY), 0) *
            player->look()->sensitivity;
  if (std::fabs(look.x) > 1e-6f || std::fabs(look.y) > 1e-6f)
    Step("look " + Exact(look.x) + " " + Exact(look.y));
}

void SessionRecorder::Actions(const kit::InputFrame& frame) {
  for (std::size_t i = 0; i < kit::kActionCount; ++i) {
    // Only changes are written, so a button held for many frames gives one press and one release.
    if (frame.held.test(i) == held_.test(i)) continue;
    held_.flip(i);
    std::string name(kit::Name(static_cast<kit::InputAction>(i)));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    Step((held_.test(i) ? "press " : "release ") + name);
  }
}

void SessionRecorder::Moves(const kit::InputFrame& frame) {
  const kit::InputAxis axes[2] = {kit::InputAxis::Horizontal, kit::InputAxis::Vertical};
  for (int axis = 0; axis < 2; ++axis) {
    const int now = Direction(frame.Axis(axes[axis]));
    int& was = moveDirection_[axis];
    if (now == was) continue;
    // The old direction is let go before the new one is pressed: going from right to left in one
    // frame gives "release right", then "press left".
    if (was != 0) Step(std::string("release ") + MoveName(axis, was));
    if (now != 0) Step(std::string("press ") + MoveName(axis, now));
    was = now;
  }
}
