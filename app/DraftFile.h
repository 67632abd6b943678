// A file that replaces another only when it is whole: it is written beside
// its final name and renamed over it at the end, so a failed or cut write
// leaves what was there as it was. Only a new name or an earlier file of the
// same kind (told by its first bytes) is ever replaced, never a folder, a
// link or a file of other content.
#pragma once

#include <string>
#include <string_view>

class DraftFile {
 public:
  // Why `path` may not be replaced by a file of `kind` ("a PNG picture"),
  // whose files start with `signature`; empty when it may.
  static std::string TargetProblem(const std::string& path, std::string_view signature,
                                   const std::string& kind);
  // True when the file at `path` starts with `signature`.
  static bool StartsWith(const std::string& path, std::string_view signature);
  // A fresh empty file beside `path` ("PATH.draft-XXXXXX"); empty when none
  // can be made there.
  static std::string Make(const std::string& path);
  // Moves the whole `draft` over `path`; on failure the draft is removed and
  // the reason returned.
  static std::string Replace(const std::string& draft, const std::string& path);
};
