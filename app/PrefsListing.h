// The profile as text: one "key<TAB>type<TAB>value" line per entry, sorted by key.
#pragma once

#include <ostream>

#include "engine/store/PreferenceStore.h"

void PrintPrefs(const engine::PreferenceStore& store, std::ostream& out);
