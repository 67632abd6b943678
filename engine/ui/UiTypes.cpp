/*
 * Adds the widget types to the global registry, the same one PersistentCall searches for component
 * names, so this must run before content that uses these widgets is loaded.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
  auto& r = TypeRegistry::Global();
  r.Register<Text>();
  r.Register<Image>();
  r.Register<Button>();
  r.Register<Toggle>();
  r.Register<Slider>();
  r.Register<InputField>();
  r.Register<RectTransform>();
}

}  // namespace engine
