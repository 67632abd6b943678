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
  std::vector<GuiItem> items;  // slots reused from frame to frame, so their text keeps its room
  std::size_t drawn = 0;       // items of the current frame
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
    s.drawn = 0;
    s.itemsFrame = Time::frameCount();
  }
  if (s.drawn == s.items.size()) s.items.emplace_back();
  GuiItem& item = s.items[s.drawn++];
  item.kind = kind;
  item.rect = rect;
  item.text.assign(text);
  item.style = style;
  item.font.assign(s.skin.font);
  item.tint = s.tint;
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

std::span<const GuiItem> Gui::Items() {
  const GuiState& s = State();
  if (s.itemsFrame != Time::frameCount()) return {};
  return {s.items.data(), s.drawn};
}

const GuiItem* Gui::Find(const std::string& text) {
  for (const GuiItem& item : Items())
    if (item.text == text) return &item;
  return nullptr;
}

void Gui::Click(const std::string& text) { State().click = PendingClick{text, Time::frameCount()}; }

void Gui::Reset() { State() = GuiState{}; }

}  // namespace engine
