// The profile as text: one "key<TAB>type<TAB>value" line per entry, sorted by
// key. Keys and values are escaped (backslash as \\, tab \t, newline \n,
// carriage return \r, every other control byte \xHH), so nothing stored can
// forge a line or a column of the listing.
#pragma once

#include <iostream>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

std::string EscapeForListing(std::string_view text);

void PrintPrefs(const engine::PreferenceStore& store, std::ostream& out);

// `strikeline prefs`: lists the profile file at `path` for reading only; it never
// creates, moves or changes anything on disk, whatever the file holds. Returns
// the exit status: 0 when listed, or when no file is there yet (said on `err`);
// 1 when there is no location or the file cannot be read as a profile (why, on `err`).
int ListProfile(const std::string& path, std::ostream& out, std::ostream& err = std::cerr);
