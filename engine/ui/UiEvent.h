// A widget event. Firing it runs the designer's persistent calls in list
// order, then the listeners code added, in the order they were added. It
// passes no value (a button's click) or one: a toggle's bool, a slider's
// float, an input field's string.
//
// In a content file the event is its list of persistent calls (see
// PersistentCall):  "onClick": [{"target": "Canvas/Splash", "component":
// "Splash", "method": "SeeReleventAds"}]
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

// What a dynamic persistent call receives for an event's value.
template <typename... Value>
struct UiEventValue;
template <>
struct UiEventValue<> {
  static constexpr ArgKind kind = ArgKind::None;
  static MethodArg Arg() { return {}; }
};
template <>
struct UiEventValue<bool> {
  static constexpr ArgKind kind = ArgKind::Int;  // operations take no bool: 0 or 1
  static MethodArg Arg(bool on) { return on ? 1 : 0; }
};
template <>
struct UiEventValue<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static MethodArg Arg(float value) { return value; }
};
template <>
struct UiEventValue<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static MethodArg Arg(const std::string& text) { return text; }
};

template <typename... Value>
class UiEvent {
  static_assert(sizeof...(Value) <= 1, "a widget event passes at most one value");

 public:
  using Listener = std::function<void(Value...)>;

  // Empty listeners are ignored.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  // The designer's calls, in the order they run.
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
  // Removes the listeners code added; the persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  void Invoke(Value... value) const {
    // Works on copies: a call may add or remove listeners, or tear down the
    // widget that owns this event, while the event is still running.
    const std::vector<PersistentCall> calls = calls_;
    const std::vector<Listener> listeners = listeners_;
    const MethodArg arg = UiEventValue<Value...>::Arg(value...);
    for (const auto& call : calls) call.Invoke(arg);
    for (const auto& listener : listeners) listener(value...);
  }

 private:
  friend struct FieldCodec<UiEvent>;

  std::vector<PersistentCall> calls_;
  std::vector<Listener> listeners_;
};

template <typename... Value>
struct FieldCodec<UiEvent<Value...>> {
  static void Read(UiEvent<Value...>& out, const nlohmann::json& v, LoadContext& ctx) {
    const std::optional<size_t> size = ListSize(v);
    if (!size) {
      ctx.Error("expected a list of calls");
      return;
    }
    // Sized once so that deferred references keep valid element addresses.
    out.calls_.assign(*size, PersistentCall{});
    for (size_t i = 0; i < *size; ++i)
      FieldCodec<PersistentCall>::Read(out.calls_[i], ListElement(v, i), ctx, UiEventValue<Value...>::kind);
  }
};

}  // namespace engine
