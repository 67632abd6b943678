/*
 * Guards one state: a call that fits moves it on, any other changes nothing and is refused. Win
 * and Fail also accept Open, so the Begin calls may be left out.
 */
#include "game/play/LevelOutcome.h"

bool LevelOutcome::BeginWin() {
  if (state_ != State::Open) return false;
  state_ = State::Winning;
  return true;
}

bool LevelOutcome::Win(int reward) {
  if (state_ != State::Open && state_ != State::Winning) return false;
  state_ = State::Won;
  paid_ = reward;
  return true;
}

bool LevelOutcome::Skip(int reward) {
  // Failed with a reward of 50 becomes Won with 50 kept; a second skip is refused.
  if (state_ == State::Won || state_ == State::Doubled) return false;
  state_ = State::Won;
  paid_ = reward;
  return true;
}

std::optional<int> LevelOutcome::Double() {
  if (state_ != State::Won) return std::nullopt;
  state_ = State::Doubled;
  return paid_;
}

bool LevelOutcome::BeginFail() {
  if (state_ != State::Open) return false;
  state_ = State::Failing;
  return true;
}

bool LevelOutcome::Fail() {
  if (state_ != State::Open && state_ != State::Failing) return false;
  state_ = State::Failed;
  return true;
}

bool LevelOutcome::TimeOut() {
  if (state_ != State::Open) return false;
  state_ = State::TimedOut;
  return true;
}
