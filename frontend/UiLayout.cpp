#include "frontend/UiLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace frontend {

namespace {

constexpr float kColumnWidth = 640;  // widest a stacked widget gets, canvas units
constexpr float kRowGap = 12;

float RowHeight(const engine::GameObject& object) {
  if (object.GetComponent<engine::Selectable>()) return 56;
  if (const auto* text = object.GetComponent<engine::Text>())
    return std::max(40.0f, static_cast<float>(text->fontSize()) * 3.2f);
  return 48;
}

}  // namespace

bool IsWidget(const engine::GameObject& object) {
  return object.GetComponent<engine::Text>() || object.GetComponent<engine::Image>() ||
         object.GetComponent<engine::Selectable>();
}

void UiLayout::Build(int width, int height) {
  items_.clear();
  scale_ = static_cast<float>(std::max(height, 1)) / engine::RectTransform::kCanvasHeight;
  screen_ = {{0, 0}, {static_cast<float>(std::max(width, 1)) / scale_, engine::RectTransform::kCanvasHeight}};
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  for (engine::Scene* scene : engine->LoadedScenes())
    for (engine::GameObject* root : scene->RootObjects())
      if (root->layer() == kUiLayer && root->activeInHierarchy()) Add(*root, screen_, 0);
}

void UiLayout::Add(engine::GameObject& object, const engine::UiRect& rect, int depth) {
  items_.push_back({&object, rect, depth});
  PlaceChildren(object, rect, depth + 1);
}

void UiLayout::PlaceChildren(const engine::GameObject& parent, const engine::UiRect& rect, int depth) {
  std::vector<engine::GameObject*> stacked;
  for (engine::GameObject* child : parent.children()) {
    if (!child->activeInHierarchy()) continue;
    if (const auto* placed = child->GetComponent<engine::RectTransform>())
      Add(*child, placed->Place(rect), depth);
    else if (!IsWidget(*child))
      Add(*child, rect, depth);
    else
      stacked.push_back(child);
  }
  float total = 0;
  for (const engine::GameObject* child : stacked) total += RowHeight(*child) + kRowGap;
  const float width = std::min(kColumnWidth, rect.Width() * 0.9f);
  const float left = rect.min.x + (rect.Width() - width) * 0.5f;
  float top = rect.max.y - std::max(0.0f, rect.Height() - total) * 0.5f;
  for (engine::GameObject* child : stacked) {
    const float h = RowHeight(*child);
    Add(*child, {{left, top - h}, {left + width, top}}, depth);
    top -= h + kRowGap;
  }
}

}  // namespace frontend
