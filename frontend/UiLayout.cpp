/*
 * Turns the active UI objects of the loaded scenes into a flat list of rectangles by walking each
 * tree from its root. Add records an object and passes its rectangle on to PlaceChildren or
 * PlaceRow, which give each active child a rectangle and call Add again one level deeper.
 * PlaceChildren leaves siblings that need stacking to PlaceColumns. Parents therefore come before
 * their descendants in the list, an order that ShowsPanel relies on. Build has to run before Find,
 * ShowsPanel or the coordinate helpers give results for the current screen.
 */
#include "frontend/UiLayout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchStack.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frontend/ImageFill.h"

namespace frontend {

namespace {

constexpr float kColumnWidth = 560;  // widest a stacked widget gets, canvas units
// Space between neighbours in a column or row, and between columns, in canvas units.
constexpr float kGap = 12;
constexpr int kMostColumns = 3;

// The natural height of a stacked child in canvas units. A selectable is tested first, so its own
// text does not change its height. Text of size 20 gets 64, while size 10 would get 32 and is
// raised to 40.
float RowHeight(const engine::GameObject& object) {
  if (object.GetComponent<engine::Selectable>()) return 56;
  if (const auto* text = object.GetComponent<engine::Text>())
    return std::max(40.0f, static_cast<float>(text->fontSize()) * 3.2f);
  return 48;
}

// The layout is built every frame and nests, so its working lists are
// borrowed from scratch stacks that keep their room.
using ObjectList = engine::ScratchStack<engine::GameObject*>;

// Appends without clearing, so the caller passes an empty list.
void ActiveChildren(const engine::GameObject& parent, std::vector<engine::GameObject*>& active) {
  for (engine::GameObject* child : parent.children())
    if (child->activeInHierarchy()) active.push_back(child);
}

// How many columns the rows need to fit `height`, filled top to bottom.
int ColumnsFor(const std::vector<float>& rows, float height) {
  // Tries one column, then two, and settles for the maximum without checking that it fits. Ten
  // rows of 56 in a height of 400: six take 6 * 56 + 5 * 12 = 396, the seventh starts a second
  // column, and the answer is 2.
  for (int columns = 1; columns < kMostColumns; ++columns) {
    int used = 1;
    float filled = 0;
    for (float h : rows) {
      // The test for a filled column lets a row taller than `height` have a column to itself
      // instead of leaving an empty one before it.
      if (filled > 0 && filled + h > height) ++used, filled = 0;
      filled += h + kGap;
    }
    if (used <= columns) return columns;
  }
  return kMostColumns;
}

// Bars and partly filled images are excluded because their length carries meaning; in a row they
// take a share of the width instead of a square.
bool IsIcon(const engine::GameObject& object) {
  const auto* image = object.GetComponent<engine::Image>();
  return image && !image->sprite.empty() && !IsBar(*image) && image->fillAmount() >= 1 &&
         !object.GetComponent<engine::Text>();
}

}  // namespace

bool IsWidget(const engine::GameObject& object) {
  return object.GetComponent<engine::Text>() || object.GetComponent<engine::Image>() ||
         object.GetComponent<engine::Selectable>();
}

void UiLayout::Build(int width, int height) {
  items_.clear();
  // The scale follows the height alone, and a wider window just shows more canvas units across.
  // Raising both sizes to at least 1 keeps the scale above zero, as the next line divides by it.
  scale_ = static_cast<float>(std::max(height, 1)) / engine::RectTransform::kCanvasHeight;
  screen_ = {{0, 0}, {static_cast<float>(std::max(width, 1)) / scale_, engine::RectTransform::kCanvasHeight}};
  engine::Engine* engine = engine::Engine::Current();
  // Without an engine the list is empty, but the scale and the screen are already set.
  if (!engine) return;
  ObjectList::Lease rootsLease;
  std::vector<engine::GameObject*>& roots = rootsLease.list();
  for (engine::Scene* scene : engine->LoadedScenes()) {
    scene->RootObjects(roots);
    for (engine::GameObject* root : roots)
      if (root->layer() == kUiLayer && root->activeInHierarchy()) Add(*root, screen_, 0);
  }
}

// The pointer leads into the item list, so it holds only until the next Build.
const UiItem* UiLayout::Find(const engine::GameObject& object) const {
  for (const UiItem& item : items_)
    if (item.object.Get() == &object) return &item;
  return nullptr;
}

// Since parents come first, dropping the backdrops at this item's depth or deeper leaves only its
// ancestors. An image at depth 1 followed by a button at depth 2 is a panel; followed by a button
// at depth 1 it is not.
bool UiLayout::ShowsPanel() const {
  std::vector<int> backdrops;  // depths of the images the item in hand lies in
  for (const UiItem& item : items_) {
    while (!backdrops.empty() && backdrops.back() >= item.depth) backdrops.pop_back();
    const engine::GameObject* object = item.object.Get();
    if (!object) continue;
    const auto* widget = object->GetComponent<engine::Selectable>();
    // Tested before the item's own image is pushed, so that a button does not count as lying in
    // its own picture.
    if (widget && widget->AcceptsInput() && !backdrops.empty()) return true;
    const auto* image = object->GetComponent<engine::Image>();
    if (image && image->isActiveAndEnabled()) backdrops.push_back(item.depth);
  }
  return false;
}

void UiLayout::Add(engine::GameObject& object, const engine::UiRect& rect, int depth, Flow flow,
                   bool placed) {
  // Recorded before the children are placed, which puts parents first. `rect` must not refer to an
  // element of items_, because push_back may move them.
  items_.push_back({&object, rect, depth, placed});
  if (flow == Flow::Row)
    PlaceRow(object, rect, depth + 1);
  else
    PlaceChildren(object, rect, depth + 1);
}

void UiLayout::PlaceChildren(const engine::GameObject& parent, const engine::UiRect& rect, int depth) {
  ObjectList::Lease childrenLease, stackedLease;
  std::vector<engine::GameObject*>& children = childrenLease.list();
  ActiveChildren(parent, children);
  // One widget without a RectTransform is enough to have its plain container siblings stacked
  // along with it instead of covering the parent.
  const bool widgetsBeside = std::any_of(children.begin(), children.end(), [](const engine::GameObject* c) {
    return !c->GetComponent<engine::RectTransform>() && IsWidget(*c);
  });
  std::vector<engine::GameObject*>& stacked = stackedLease.list();
  // Children with their own rectangle and covering containers are added during this loop, the
  // stacked ones after it, so stacked children come later in the drawing order whatever their
  // place among the siblings.
  for (engine::GameObject* child : children) {
    if (const auto* placed = child->GetComponent<engine::RectTransform>())
      Add(*child, placed->Place(rect), depth, Flow::Column, true);
    else if (!widgetsBeside)
      Add(*child, rect, depth);
    else
      stacked.push_back(child);
  }
  if (stacked.empty()) return;
  // The limit is two rows of the first child's height: with a button of 56 in front, a rectangle
  // lower than 112 gives all of them its full area.
  if (rect.Height() < 2 * RowHeight(*stacked.front())) {
    for (engine::GameObject* child : stacked) Add(*child, rect, depth);
    return;
  }
  PlaceColumns(stacked, rect, depth);
}

void UiLayout::PlaceColumns(const std::vector<engine::GameObject*>& stacked, const engine::UiRect& rect,
                            int depth) {
  engine::ScratchStack<float>::Lease rowsLease;
  std::vector<float>& rows = rowsLease.list();
  for (const engine::GameObject* child : stacked) rows.push_back(RowHeight(*child));
  const float height = rect.Height() - 2 * kGap;
  const int columns = ColumnsFor(rows, height);
  // The columns and their gaps take at most 94% of the width. For two columns in 1000 units that
  // is (940 - 12) / 2 = 464 each, below the cap.
  const float width = std::min(kColumnWidth, (rect.Width() * 0.94f - kGap * static_cast<float>(columns - 1)) /
                                                 static_cast<float>(columns));
  const float span = width * static_cast<float>(columns) + kGap * static_cast<float>(columns - 1);
  // Each column is filled to about an even share, then centred on its own.
  float total = 0;
  for (float h : rows) total += h + kGap;
  // Evens out the columns: ten rows of 56 total 680 with their gaps, so two columns in a height of
  // 400 get a share of 340 + 12 = 352. Five rows go into each, where filling the first to the top
  // would give six and four.
  const float share = std::min(height, total / static_cast<float>(columns) + kGap);
  size_t next = 0;
  for (int column = 0; column < columns && next < stacked.size(); ++column) {
    const size_t first = next;
    float used = 0;
    // A column takes at least one row, however tall, so the loop moves on; the last column takes
    // all that remain, so no child is dropped.
    while (next < stacked.size() && (next == first || used + rows[next] <= share || column == columns - 1))
      used += rows[next++] + kGap;
    const float left =
        rect.min.x + (rect.Width() - span) * 0.5f + static_cast<float>(column) * (width + kGap);
    // Half the spare height goes above the column. When the rows are taller than the rectangle,
    // the column starts at its top and runs out below.
    float top = rect.max.y - std::max(0.0f, rect.Height() - used) * 0.5f;
    for (size_t i = first; i < next; ++i) {
      // A plain container has its children lined up across the row; a widget's children are laid
      // out inside it by PlaceChildren.
      const bool row = !IsWidget(*stacked[i]);
      Add(*stacked[i], {{left, top - rows[i]}, {left + width, top}}, depth, row ? Flow::Row : Flow::Column);
      top -= rows[i] + kGap;
    }
  }
}

void UiLayout::PlaceRow(const engine::GameObject& parent, const engine::UiRect& rect, int depth) {
  ObjectList::Lease childrenLease;
  std::vector<engine::GameObject*>& children = childrenLease.list();
  ActiveChildren(parent, children);
  if (children.empty()) return;
  // Icons (images with nothing to fill) are squares; the rest share what is left.
  float rest = rect.Width();
  int sharing = 0;
  // In a row 560 wide and 48 high, one icon leaves 560 - 60 = 500, and two other children get (500
  // - 12) / 2 = 244 each. They then start at 0, 60 and 316, and the last ends at 560.
  for (const engine::GameObject* child : children) IsIcon(*child) ? rest -= rect.Height() + kGap : ++sharing;
  // A row of icons alone has nobody to share with, and the test avoids dividing by zero.
  const float share =
      sharing > 0 ? (rest - kGap * static_cast<float>(sharing - 1)) / static_cast<float>(sharing) : 0;
  float left = rect.min.x;
  for (engine::GameObject* child : children) {
    const float width = IsIcon(*child) ? rect.Height() : share;
    if (const auto* placed = child->GetComponent<engine::RectTransform>())
      Add(*child, placed->Place(rect), depth, Flow::Column, true);
    else
      Add(*child, {{left, rect.min.y}, {left + width, rect.max.y}}, depth);
    // Moves on even past a child placed by its own RectTransform, since that child was counted in
    // the widths above; its slot in the row stays empty.
    left += width + kGap;
  }
}

}  // namespace frontend
