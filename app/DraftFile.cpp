/*
 * Guards and carries out the swap of a finished draft for a file. The steps share no state, and
 * Replace does not look at the target again, so TargetProblem has to be asked first.
 */
#include "app/DraftFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

}  // namespace

bool DraftFile::StartsWith(const std::string& path, std::string_view signature) {
  std::string head(signature.size(), '\0');
  std::ifstream file(path, std::ios::binary);
  return file.read(head.data(), static_cast<std::streamsize>(head.size())) && head == signature;
}

std::string DraftFile::TargetProblem(const std::string& path, std::string_view signature,
                                     const std::string& kind) {
  std::error_code ec;
  // Looks at the link itself, so even a dangling one counts as present and is refused as not a
  // regular file.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) return path + " is there already and is not a file; it is left as it is";
  if (!StartsWith(path, signature))
    return path + " is there already and is not " + kind + "; it is left as it is";
  return {};
}

std::string DraftFile::Make(const std::string& path) {
  std::string draft = path + ".draft-XXXXXX";
  const int fd = ::mkstemp(draft.data());
  if (fd < 0) return {};
  ::close(fd);
  return draft;
}

std::string DraftFile::Replace(const std::string& draft, const std::string& path) {
  std::error_code ec;
  fs::rename(draft, path, ec);
  if (!ec) return {};
  // Taken now because the removal below reuses ec and would overwrite the reason.
  const std::string why = ec.message();
  fs::remove(draft, ec);
  return draft + " cannot be moved over " + path + " (" + why + ")";
}
