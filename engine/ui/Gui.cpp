#include "engine/ui/Gui.h"

#include <optional>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct PendingClick {
  std::string text;
  long long frame;  // the frame in which the press landed
};

struct GuiState {
  GuiSkin skin;
  Color tint{1, 1, 1, 1};
  std::vector<GuiItem> items;
  long long itemsFrame = -1;
  std::optional<PendingClick> click;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// Items belong to the frame that drew them; the first item of a new frame starts a new list.
void Add(GuiItemKind kind, const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  GuiState& s = State();
  if (s.itemsFrame != Time::frameCount()) {
    s.items.clear();
    s.itemsFrame = Time::frameCount();
  }
  s.items.push_back({kind, rect, text, style, s.skin.font, s.tint});
}
}  // namespace

GuiSkin& Gui::skin() { return State().skin; }
Color Gui::color() { return State().tint; }
void Gui::SetColor(Color tint) { State().tint = tint; }

void Gui::Box(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  Add(GuiItemKind::Box, rect, text, style);
}

void Gui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  Add(GuiItemKind::Label, rect, text, style);
}

bool Gui::Button(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  Add(GuiItemKind::Button, rect, text, style);
  auto& click = State().click;
  if (!click) return false;
  if (Time::frameCount() > click->frame + 1) {
    click.reset();  // no such button was drawn in time: the press fell on nothing
    return false;
  }
  if (click->text != text) return false;
  click.reset();
  return true;
}

const std::vector<GuiItem>& Gui::Items() {
  static const std::vector<GuiItem> none;
  const GuiState& s = State();
  return s.itemsFrame == Time::frameCount() ? s.items : none;
}

const GuiItem* Gui::Find(const std::string& text) {
  for (const GuiItem& item : Items())
    if (item.text == text) return &item;
  return nullptr;
}

void Gui::Click(const std::string& text) { State().click = PendingClick{text, Time::frameCount()}; }

void Gui::Reset() { State() = GuiState{}; }

}  // namespace engine
