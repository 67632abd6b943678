/*
 * Writes a store's entries as escaped lines, and does so for a file: ListProfile deals with an
 * empty or absent path, opens the rest read-only and passes the store to PrintPrefs.
 */
#include "app/PrefsListing.h"

#include <filesystem>
#include <system_error>

#include "engine/core/PrintableText.h"

std::string EscapeForListing(std::string_view text) { return engine::EscapeControlBytes(text); }

void PrintPrefs(const engine::PreferenceStore& store, std::ostream& out) {
  for (const auto& e : store.Entries())
    out << EscapeForListing(e.key) << '\t' << engine::PreferenceStore::TypeName(e.type) << '\t'
        << EscapeForListing(e.value) << '\n';
}

int ListProfile(const std::string& path, std::ostream& out, std::ostream& err) {
  if (path.empty()) {
    err << "strikeline: no profile location: neither XDG_DATA_HOME nor HOME is set\n";
    return 1;
  }
  std::error_code ec;
  // Looks at the link itself, so a link to a missing file goes on to the open below instead of
  // counting as no profile yet.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    err << "strikeline: no profile at " << path << " yet\n";
    return 0;
  }
  std::string why;
  const auto store = engine::PreferenceStore::OpenReadOnly(path, why);
  if (!store) {
    err << "strikeline: cannot list " << path << ": " << why << "\n";
    return 1;
  }
  PrintPrefs(*store, out);
  return 0;
}
