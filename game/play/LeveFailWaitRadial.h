// The radial on the failure screen: full when shown, it empties over five
// seconds of game time (so it runs after a time-out, and all but stands still
// at the near-zero clock of the other outcomes), then raises Radial once.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

class LeveFailWaitRadial : public engine::Component {
  ENGINE_TYPE(LeveFailWaitRadial, engine::Component)
 public:
  static constexpr float kSeconds = 5;  // from full to empty at time scale 1

  using WaitRadial = std::function<void()>;
  static WaitRadial Radial;  // raised when the radial runs out; nobody listens yet

  engine::Ref<engine::Image> radial;
  bool stop = false;

  void Stop();

  static void Describe(engine::TypeBuilder<LeveFailWaitRadial>& t) {
    t.Field("radial", &LeveFailWaitRadial::radial).Method("Stop", &LeveFailWaitRadial::Stop);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(bool shown);
};
