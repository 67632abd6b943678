/*
 * Lays the player's stored key choices over a designed bindings record, and reads action names
 * from JSON fields. Apply asks the profile about each action, finds the action's first entry
 * through Primary and changes the key in a copy, so the shared designed record is not altered.
 */
#include "kit/input/KeyRebinding.h"

#include "engine/store/PlayerPrefs.h"

namespace kit {

std::string KeyRebinding::ProfileKey(InputAction action) { return "KeyBinding" + std::string(Name(action)); }

std::optional<std::size_t> KeyRebinding::Primary(const InputBindings& bindings, InputAction action) {
  // Entries without an action hold an empty optional, which equals no action, so they are passed
  // over.
  for (std::size_t i = 0; i < bindings.bindings.size(); ++i)
    if (bindings.bindings[i].action == action) return i;
  return std::nullopt;
}

std::optional<std::size_t> KeyRebinding::BindingOf(const InputBindings& bindings, const std::string& key) {
  for (std::size_t i = 0; i < bindings.bindings.size(); ++i)
    if (bindings.bindings[i].key == key) return i;
  return std::nullopt;
}

std::shared_ptr<const InputBindings> KeyRebinding::Apply(
    const std::shared_ptr<const InputBindings>& designed) {
  if (!designed) return designed;
  std::shared_ptr<InputBindings> chosen;
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const auto action = static_cast<InputAction>(a);
    const std::string key = ProfileKey(action);
    if (!engine::PlayerPrefs::HasKey(key)) continue;
    const std::string stored = engine::PlayerPrefs::GetString(key);
    const std::optional<std::size_t> primary = Primary(*designed, action);
    if (!primary || !InputBindings::IsKeyName(stored)) continue;
    // Copied once, at the first usable choice. The copy keeps the order, so an index found in the
    // designed record fits it too.
    if (!chosen) chosen = std::make_shared<InputBindings>(*designed);
    chosen->bindings[*primary].key = stored;
  }
  return chosen ? chosen : designed;
}

}  // namespace kit

void engine::FieldCodec<kit::InputAction>::Read(kit::InputAction& out, const nlohmann::json& v,
                                                LoadContext& ctx) {
  // A failed read leaves `out` as it was and reports the error.
  const std::string* name = StringValue(v);
  const std::optional<kit::InputAction> action = name ? kit::ActionFromName(*name) : std::nullopt;
  if (action)
    out = *action;
  else
    ctx.Error("expected the name of an input action (\"Fire\", \"Reload\", \"Jump\"...)");
}
