// What the three stand-in ad networks share: their configured behaviour, a
// queue of calls that come later on the main thread (never inside the call
// that asked for them), and putting a video on screen. Time is wall time in
// seconds, as the owner advances it once a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ads/AdsConfig.h"

// How a video on screen ended.
enum class VideoEnd {
  Watched,      // ran its length (and, when the player decides, was closed)
  ClosedEarly,  // skipped or closed before its end
  Interrupted,  // its screen went away (a scene load) before it ended
};

struct VideoShow {
  std::string title;
  float length = 0;        // seconds
  bool ask = false;        // the player's Skip or Close decides how it ends
  bool endsEarly = false;  // without asking: it closes at half its length
  std::function<void(VideoEnd)> ended;
};

class StandInNetwork {
 public:
  // Puts a video on screen; false when one is on screen already.
  using VideoScreen = std::function<bool(VideoShow)>;

  StandInNetwork(StandInBehaviour behaviour, VideoScreen screen, double now)
      : behaviour_(std::move(behaviour)), screen_(std::move(screen)), now_(now) {}
  virtual ~StandInNetwork() = default;

  // Runs the calls due by `now`, earliest first; calls they queue wait for the next advance.
  void Advance(double now);
  // Runs `call` `delay` seconds from now, at the earliest in the next advance.
  void Later(double delay, std::function<void()> call);
  // A video of this network on screen for its configured length; false when
  // another video is on screen.
  bool PlayVideo(const std::string& title, bool endsEarly, std::function<void(VideoEnd)> ended);
  const StandInBehaviour& behaviour() const { return behaviour_; }
  bool Asks() const { return behaviour_.show == "ask"; }

 private:
  struct Pending {
    double due;
    unsigned long long order;
    std::function<void()> call;
  };
  StandInBehaviour behaviour_;
  VideoScreen screen_;
  std::vector<Pending> pending_;
  double now_;
  unsigned long long nextOrder_ = 0;
};
