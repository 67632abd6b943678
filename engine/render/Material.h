// How a renderer's surface looks: a name and named colour and float
// properties ("_Color", "_TintColor", "_Glossiness"...). A plain value: every
// renderer holds its own copy, so editing one renderer's material never shows
// on another. In content files:
//
//   "material": {"name": "Soldier", "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Glossiness": 0.5}}
//
// All three keys are optional; colours are [r, g, b] or [r, g, b, a].
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  std::string name;

  // Properties are created by their first Set. Reading one the material lacks
  // gives opaque white or 0; ask HasProperty when the difference matters.
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color color) { colors_[property] = color; }
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // True when the material has a colour or a float of that name.
  bool HasProperty(const std::string& property) const;

  bool operator==(const Material&) const = default;

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

// A material written in a content file replaces the field's material as a
// whole, and only when every part of it reads cleanly.
template <>
struct FieldCodec<Material> {
  static void Read(Material& out, const nlohmann::json& v, LoadContext& ctx);
};

}  // namespace engine
