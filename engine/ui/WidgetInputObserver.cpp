/*
 * Keeps the installed observer as a plain pointer in a function-local static, null until Install
 * is called and never owned here.
 */
#include "engine/ui/WidgetInputObserver.h"

namespace engine {

namespace {
WidgetInputObserver*& Installed() {
  static WidgetInputObserver* observer = nullptr;
  return observer;
}
}  // namespace

void WidgetInputObserver::Install(WidgetInputObserver* observer) { Installed() = observer; }
WidgetInputObserver* WidgetInputObserver::Current() { return Installed(); }

}  // namespace engine
