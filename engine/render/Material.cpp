/*
 * Looks up a material's named colours and floats, and reads a whole material from JSON. Reading
 * fills a separate Material, handing property maps to ReadProperties, which stores each value
 * through the setter passed to it. A bad key or value does not end the walk, so one load can
 * report several problems.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace engine {

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  return colors_.count(property) > 0 || floats_.count(property) > 0;
}

namespace {

// Reads {"property": value, ...} into `set`; each error names the property.
template <typename T, typename Set>
void ReadProperties(const nlohmann::json& v, const std::string& key, LoadContext& ctx, Set set) {
  if (!v.is_object()) {
    ctx.Error(key + ": expected {\"property\": value, ...}");
    return;
  }
  for (auto& [property, value] : v.items()) {
    // A context of its own makes Ok() answer for this value alone; only its first error is passed
    // on.
    LoadContext local(key + "." + property, nullptr);
    T parsed{};
    FieldCodec<T>::Read(parsed, value, local);
    if (local.Ok())
      set(property, parsed);
    else
      ctx.Error(local.Errors().front());
  }
}

}  // namespace

void FieldCodec<Material>::Read(Material& out, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) {
    ctx.Error("expected a material {\"name\", \"colors\", \"floats\"}");
    return;
  }
  Material m;
  // ctx may already hold errors from elsewhere, so success means the count did not grow: 2 before
  // and 2 after still replaces out, while 3 after leaves it untouched.
  size_t errorsBefore = ctx.Errors().size();
  for (auto& [key, value] : v.items()) {
    if (key == "name") {
      FieldCodec<std::string>::Read(m.name, value, ctx);
    } else if (key == "colors") {
      ReadProperties<Color>(value, "colors", ctx, [&m](const std::string& p, Color c) { m.SetColor(p, c); });
    } else if (key == "floats") {
      ReadProperties<float>(value, "floats", ctx, [&m](const std::string& p, float f) { m.SetFloat(p, f); });
    } else {
      ctx.Error("unknown material key '" + key + "'");
    }
  }
  if (ctx.Errors().size() == errorsBefore) out = std::move(m);
}

}  // namespace engine
