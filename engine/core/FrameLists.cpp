#include "engine/core/FrameLists.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentHooks.h"

namespace engine {

namespace {
constexpr unsigned kFrameHooks = kHookFixedUpdate | kHookUpdate | kHookLateUpdate | kHookOnGUI;
}  // namespace

FrameLists::~FrameLists() {
  // Components may outlive the engine (a test holding one): they must not
  // reach back into these lists.
  for (HookList* list : {&starts_, &fixed_, &update_, &late_, &gui_})
    list->ForEach([](Component& c) { c.lists_ = nullptr; });
  for (HookList* list : {&starts_, &fixed_, &update_, &late_, &gui_}) list->Clear();
}

void FrameLists::Enter(Component& c) {
  if (c.started_) {
    Join(c);
    return;
  }
  if (!(c.hooks_ & (kHookStart | kFrameHooks))) {
    // Nothing to call, ever: it counts as started at once.
    c.started_ = true;
    return;
  }
  starts_.Add(c);
  c.lists_ = this;
}

void FrameLists::Join(Component& c) {
  if (!(c.hooks_ & kFrameHooks)) return;
  if (c.hooks_ & kHookFixedUpdate) fixed_.Add(c);
  if (c.hooks_ & kHookUpdate) update_.Add(c);
  if (c.hooks_ & kHookLateUpdate) late_.Add(c);
  if (c.hooks_ & kHookOnGUI) gui_.Add(c);
  c.lists_ = this;
}

void FrameLists::Leave(Component& c) {
  for (HookList* list : {&starts_, &fixed_, &update_, &late_, &gui_}) list->Remove(c);
  c.lists_ = nullptr;
}

void FrameLists::RunStarts() {
  starts_.ForEach([this](Component& c) {
    starts_.Remove(c);
    c.lists_ = nullptr;
    // One that stopped being live meanwhile waits again when it is live again.
    if (c.started_ || !c.live_ || c.destroyPending_) return;
    c.started_ = true;
    if (c.hooks_ & kHookStart) ComponentHooks::Start(c);
    if (c.live_ && !c.destroyPending_) Join(c);
  });
}

void FrameLists::FixedUpdate() {
  fixed_.ForEach([](Component& c) { ComponentHooks::FixedUpdate(c); });
}

void FrameLists::Update() {
  update_.ForEach([](Component& c) { ComponentHooks::Update(c); });
}

void FrameLists::LateUpdate() {
  late_.ForEach([](Component& c) { ComponentHooks::LateUpdate(c); });
}

void FrameLists::OnGUI() {
  gui_.ForEach([](Component& c) { ComponentHooks::OnGUI(c); });
}

}  // namespace engine
