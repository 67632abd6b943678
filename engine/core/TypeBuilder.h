// Builds a TypeInfo from a class's Describe():
//
//   static void Describe(engine::TypeBuilder<Splash>& t) {
//     t.Field("startDelay", &Splash::startDelay)
//      .Method("GDPRDone", &Splash::GDPRDone);
//   }
//
// Operations take no argument or one int, float, string or object argument; an
// operation that returns a Routine is started as a routine of its own name.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/HookMask.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Component;
class DataAsset;

// A number in a load error as a designer writes it: 0.1, not 0.100000.
std::string ShortNumber(float value);

template <typename T>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
};

template <typename C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F>
  TypeBuilder& Field(const char* name, F C::*member) {
    info_.fields.push_back({name, [member](void* self, const nlohmann::json& v, LoadContext& ctx) {
                              FieldCodec<F>::Read(static_cast<C*>(self)->*member, v, ctx);
                            }});
    return *this;
  }

  // A whole-number field content must keep within [lo, hi]; other values are
  // refused and leave the field as it was.
  template <std::integral F>
  TypeBuilder& Field(const char* name, F C::*member, F lo, F hi) {
    info_.fields.push_back({name, [member, lo, hi](void* self, const nlohmann::json& v, LoadContext& ctx) {
                              F value = static_cast<C*>(self)->*member;
                              FieldCodec<F>::Read(value, v, ctx);
                              if (value < lo || value > hi)
                                ctx.Error("must be from " + std::to_string(lo) + " to " + std::to_string(hi));
                              else
                                static_cast<C*>(self)->*member = value;
                            }});
    return *this;
  }

  // A float field content must keep within [lo, hi] (finite, as every float is).
  TypeBuilder& Field(const char* name, float C::*member, float lo, float hi) {
    info_.fields.push_back({name, [member, lo, hi](void* self, const nlohmann::json& v, LoadContext& ctx) {
                              float value = static_cast<C*>(self)->*member;
                              FieldCodec<float>::Read(value, v, ctx);
                              if (value < lo || value > hi)
                                ctx.Error("must be from " + ShortNumber(lo) + " to " + ShortNumber(hi));
                              else
                                static_cast<C*>(self)->*member = value;
                            }});
    return *this;
  }

  // A field whose value `problem` finds nothing wrong with (it returns an empty
  // text); a value it finds fault with is refused with what it returns, and the
  // field keeps its value.
  template <typename F>
  TypeBuilder& Field(const char* name, F C::*member, std::string (*problem)(const F&)) {
    info_.fields.push_back({name, [member, problem](void* self, const nlohmann::json& v, LoadContext& ctx) {
                              F value = static_cast<C*>(self)->*member;
                              FieldCodec<F>::Read(value, v, ctx);
                              if (const std::string why = problem(value); !why.empty())
                                ctx.Error(why);
                              else
                                static_cast<C*>(self)->*member = std::move(value);
                            }});
    return *this;
  }

  // A list of whole numbers whose every element must keep within [lo, hi]; a
  // list holding another value is refused whole and leaves the field as it was.
  template <std::integral F>
  TypeBuilder& Field(const char* name, std::vector<F> C::*member, F lo, F hi) {
    info_.fields.push_back({name, [member, lo, hi](void* self, const nlohmann::json& v, LoadContext& ctx) {
                              std::vector<F> values;
                              FieldCodec<std::vector<F>>::Read(values, v, ctx);
                              for (size_t i = 0; i < values.size(); ++i)
                                if (values[i] < lo || values[i] > hi) {
                                  ctx.Error("element " + std::to_string(i) + " is " +
                                            std::to_string(values[i]) + "; each must be from " +
                                            std::to_string(lo) + " to " + std::to_string(hi));
                                  return;
                                }
                              static_cast<C*>(self)->*member = std::move(values);
                            }});
    return *this;
  }

  // The component's check once its file is built (TypeInfo::check); it
  // reports each problem with LoadContext::ErrorAt, naming the field.
  TypeBuilder& Check(void (*check)(const C& self, LoadContext& ctx)) {
    info_.check = [check](const Component& self, LoadContext& ctx) {
      check(static_cast<const C&>(self), ctx);
    };
    return *this;
  }

  template <typename R>
  TypeBuilder& Method(const char* name, R (C::*fn)()) {
    Add<R>(name, ArgKind::None, [fn](C* self, const MethodArg&) { return (self->*fn)(); });
    return *this;
  }

  template <typename R, typename A>
  TypeBuilder& Method(const char* name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    Add<R>(name, ArgTraits<Arg>::kind,
           [fn](C* self, const MethodArg& arg) { return (self->*fn)(std::get<Arg>(arg)); });
    return *this;
  }

 private:
  template <typename R, typename Call>
  void Add(const char* name, ArgKind kind, Call call) {
    MethodInfo m{name, kind, std::is_same_v<R, Routine>, {}};
    std::string routineName = name;
    m.invoke = [call, kind, routineName](void* self, const MethodArg& arg) {
      if (!ArgMatches(kind, arg)) {
        Log::Error("operation " + routineName + " called with a wrong argument");
        return;
      }
      C* c = static_cast<C*>(self);
      if constexpr (std::is_same_v<R, Routine>) {
        static_assert(std::is_base_of_v<Component, C>, "only components run routines");
        c->StartRoutine(routineName, call(c, arg));
      } else {
        call(c, arg);
      }
    };
    info_.methods.push_back(std::move(m));
  }

  static bool ArgMatches(ArgKind kind, const MethodArg& arg) {
    return static_cast<size_t>(kind) == arg.index();
  }

  TypeInfo& info_;
};

template <typename C, typename Base>
TypeInfo BuildType(const char* name) {
  TypeInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<C, Base>) info.base = &Base::StaticType();
  if constexpr (!std::is_abstract_v<C>) {
    if constexpr (std::is_base_of_v<Component, C>)
      info.createComponent = [] { return std::make_shared<C>(); };
    else
      info.createData = [] { return std::make_shared<C>(); };
  }
  TypeBuilder<C> builder(info);
  C::Describe(builder);
  return info;
}

}  // namespace engine

// Declares the run-time type of a component or data asset class. The class
// also defines `static void Describe(engine::TypeBuilder<Class>& t)` listing
// its designer-set fields and its operations callable by name.
#define ENGINE_TYPE(Class, Base)                                                     \
 public:                                                                             \
  static const ::engine::TypeInfo& StaticType() {                                    \
    static const ::engine::TypeInfo info = ::engine::BuildType<Class, Base>(#Class); \
    return info;                                                                     \
  }                                                                                  \
  const ::engine::TypeInfo& Type() const override { return StaticType(); }           \
  ENGINE_HOOK_MASK(Class)                                                            \
                                                                                     \
 private:
