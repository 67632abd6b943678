#include "app/PrefsListing.h"

void PrintPrefs(const engine::PreferenceStore& store, std::ostream& out) {
  for (const auto& e : store.Entries())
    out << e.key << '\t' << engine::PreferenceStore::TypeName(e.type) << '\t' << e.value << '\n';
}
