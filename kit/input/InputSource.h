// Something that produces player input: the keyboard and mouse, on-screen
// buttons, a script. The InputMapper asks each of its sources once per frame.
#pragma once

namespace kit {

struct InputFrame;

class InputSource {
 public:
  // Adds what the source holds, pressed and moved since the last call.
  virtual void Contribute(InputFrame& frame) = 0;

 protected:
  ~InputSource() = default;
};

}  // namespace kit
