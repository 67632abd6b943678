// How a level has ended, decided once. The first outcome asked for holds:
// a level that timed out or failed is never won or paid by a victory that
// comes after, and a won level never fails. Only a skip bought with a video
// turns a lost level into a won one, and only once. The reward the win paid
// is kept, so that doubling it by video pays that same sum again.
#pragma once

#include <optional>

class LevelOutcome {
 public:
  enum class State {
    Open,      // in play, or on the objective screen
    Winning,   // a victory rule is met; the completion screen follows its wait
    Won,       // paid
    Doubled,   // paid, and paid again by video
    Failing,   // the player died; the failure screen follows its wait
    Failed,    // the failure screen is showing
    TimedOut,  // the clock ran out
  };

  State state() const { return state_; }
  // True once any outcome has been asked for: nothing may pause or resume
  // the level into play again.
  bool decided() const { return state_ != State::Open; }

  // A victory rule is met; false when an outcome is already decided.
  bool BeginWin();
  // The completion pays now; false when it was paid already, or the level was lost.
  bool Win(int reward);
  // A skip bought by video: wins any level not paid yet.
  bool Skip(int reward);
  // Doubling by video; the sum to pay again, or none when not won or doubled already.
  std::optional<int> Double();
  // The player died; false when an outcome is already decided.
  bool BeginFail();
  // The failure screen shows now; false when the level is won, timed out or shown failed.
  bool Fail();
  // The clock ran out; false when an outcome is already decided.
  bool TimeOut();

 private:
  State state_ = State::Open;
  int paid_ = 0;
};
