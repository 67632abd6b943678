// Which hooks a component type overrides, found at compile time from the
// type's declaration, so that the frame loop lists a component only for the
// hooks it takes. ENGINE_TYPE declares the mask of its class; a class without
// its own ENGINE_TYPE is taken to override everything.
#pragma once

#include <type_traits>

namespace engine {

class Collider;
class Component;

enum HookBit : unsigned {
  kHookStart = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookUpdate = 1u << 2,
  kHookLateUpdate = 1u << 3,
  kHookOnGUI = 1u << 4,
  kHookTrigger = 1u << 5,  // any of OnTriggerEnter, OnTriggerStay, OnTriggerExit
};
inline constexpr unsigned kAllHooks = (1u << 6) - 1;

// True when T itself (not only a base of it) declares ENGINE_TYPE.
template <typename T>
constexpr bool DeclaresEngineType() {
  if constexpr (requires { typename T::EngineTypeSelf; })
    return std::is_same_v<typename T::EngineTypeSelf, T>;
  else
    return false;
}

}  // namespace engine

// A hook counts as overridden unless its member pointer still has
// Component's type. One that cannot be named from the class (made private in
// a base) counts as overridden: a needless call costs less than a lost one.
#define ENGINE_HOOK_BIT_(Hook, Bit, ...)                                                              \
  if constexpr (requires { &Self::Hook; }) {                                                          \
    if constexpr (!std::is_same_v<decltype(&Self::Hook), void (::engine::Component::*)(__VA_ARGS__)>) \
      mask |= Bit;                                                                                    \
  } else {                                                                                            \
    mask |= Bit;                                                                                      \
  }

#if defined(__clang__)
#define ENGINE_ALLOW_MISSING_OVERRIDE_BEGIN_ \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define ENGINE_ALLOW_MISSING_OVERRIDE_END_ _Pragma("clang diagnostic pop")
#else
#define ENGINE_ALLOW_MISSING_OVERRIDE_BEGIN_
#define ENGINE_ALLOW_MISSING_OVERRIDE_END_
#endif

// Expands inside the class (from ENGINE_TYPE), where its hooks can be named.
#define ENGINE_HOOK_MASK(Class)                                                   \
 public:                                                                          \
  using EngineTypeSelf = Class;                                                   \
  template <typename Self = Class>                                                \
  static constexpr unsigned EngineHookMaskOf() {                                  \
    unsigned mask = 0;                                                            \
    ENGINE_HOOK_BIT_(Start, ::engine::kHookStart)                                 \
    ENGINE_HOOK_BIT_(FixedUpdate, ::engine::kHookFixedUpdate)                     \
    ENGINE_HOOK_BIT_(Update, ::engine::kHookUpdate)                               \
    ENGINE_HOOK_BIT_(LateUpdate, ::engine::kHookLateUpdate)                       \
    ENGINE_HOOK_BIT_(OnGUI, ::engine::kHookOnGUI)                                 \
    ENGINE_HOOK_BIT_(OnTriggerEnter, ::engine::kHookTrigger, ::engine::Collider&) \
    ENGINE_HOOK_BIT_(OnTriggerStay, ::engine::kHookTrigger, ::engine::Collider&)  \
    ENGINE_HOOK_BIT_(OnTriggerExit, ::engine::kHookTrigger, ::engine::Collider&)  \
    return mask;                                                                  \
  }                                                                               \
  /* overrides Component::EngineHookMask in components; records have no base */   \
  /* to override, so the macro cannot say `override` */                           \
  ENGINE_ALLOW_MISSING_OVERRIDE_BEGIN_                                            \
  unsigned EngineHookMask() const { return EngineHookMaskOf(); }                  \
  ENGINE_ALLOW_MISSING_OVERRIDE_END_
