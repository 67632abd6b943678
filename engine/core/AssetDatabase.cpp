#include "engine/core/AssetDatabase.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace engine {

namespace {

// Closes a file descriptor when the read is over, however it ends.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

struct TooDeep {};
struct DuplicateKey {
  std::string key;
};

}  // namespace

const TypeInfo& DataAsset::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "DataAsset";
    return t;
  }();
  return info;
}

std::filesystem::path AssetDatabase::Resolve(const std::string& path, std::string& error) const {
  std::filesystem::path p(path);
  if (path.empty() || p.is_absolute()) {
    error = "asset path '" + path + "' must be relative to the content folder";
    return {};
  }
  for (const auto& part : p)
    if (part == "..") {
      error = "asset path '" + path + "' may not leave the content folder";
      return {};
    }
  // Links are followed before the check, so that one pointing out is refused too.
  std::error_code ec;
  auto root = std::filesystem::weakly_canonical(root_, ec);
  auto file = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(root_ / p, ec);
  if (ec) {
    error = path + ": cannot be resolved (" + ec.message() + ")";
    return {};
  }
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (r != root.end() || f == file.end()) {
    error = "asset path '" + path + "' leads out of the content folder";
    return {};
  }
  return file;
}

bool AssetDatabase::ReadFile(const std::string& path, std::string& bytes, std::string& error) const {
  auto file = Resolve(path, error);
  return !file.empty() && ReadRegularFile(file, path, bytes, error);
}

bool AssetDatabase::ReadRegularFile(const std::filesystem::path& file, const std::string& path,
                                    std::string& bytes, std::string& error) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; the type
  // is checked on the open file, so that it cannot be swapped in between.
  FileHandle handle(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (handle.fd() < 0 || ::fstat(handle.fd(), &info) != 0) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return false;
  }
  auto tooLarge = [&] {
    error = path + ": larger than the " + std::to_string(kMaxFileBytes >> 20) + " MB a content file may hold";
    return false;
  };
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) return tooLarge();
  // Read to the end rather than to the size seen: a file that grows meanwhile
  // is still held to the limit.
  bytes.assign(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t used = 0;
  ssize_t n = 0;
  while ((n = ::read(handle.fd(), bytes.data() + used, bytes.size() - used)) > 0) {
    used += static_cast<size_t>(n);
    if (used > kMaxFileBytes) return tooLarge();
    if (used == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
  }
  bytes.resize(used);
  if (n < 0) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

std::optional<nlohmann::json> AssetDatabase::ReadJson(const std::string& path, std::string& error) const {
  std::string text;
  if (!ReadFile(path, text, error)) return std::nullopt;
  return ParseJson(text, path, error);
}

std::optional<nlohmann::json> AssetDatabase::ParseJson(const std::string& text, const std::string& path,
                                                       std::string& error) {
  // The parser takes a NUL byte for the end of the text and would accept
  // whatever follows it unread.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    error = path + ": not valid JSON: a NUL byte at byte " + std::to_string(nul + 1);
    return std::nullopt;
  }
  // The keys of each object open at this point of the parse, innermost last;
  // the parser itself keeps the last of two equal keys without a word.
  std::vector<std::set<std::string>> keys;
  auto check = [&keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth > kMaxJsonDepth) throw TooDeep{};
    if (event == Event::object_start) keys.emplace_back();
    if (event == Event::object_end) keys.pop_back();
    if (event == Event::key && !keys.back().insert(parsed.get<std::string>()).second)
      throw DuplicateKey{parsed.get<std::string>()};
    return true;
  };
  try {
    return nlohmann::json::parse(text, check);
  } catch (const TooDeep&) {
    error = path + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const DuplicateKey& duplicate) {
    error = path + ": not valid JSON: the key \"" + duplicate.key + "\" is given twice in one object";
  } catch (const nlohmann::json::exception& ex) {
    // Parse errors, and also numbers beyond the double range (1e400).
    error = path + ": not valid JSON: " + ex.what();
  }
  return std::nullopt;
}

std::string AssetDatabase::ReadableName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::shared_ptr<const void> AssetDatabase::LoadData(const std::string& path, const TypeInfo& type,
                                                    const std::type_info& cppType, LoadContext& ctx) {
  std::string error;
  auto json = ReadJson(path, error);
  if (!json) {
    ctx.Error(error);
    return nullptr;
  }
  LoadContext own = ctx.Enter(path, true);
  if (!json->is_object() || !json->contains("type") || (*json)["type"] != type.name || !type.createData) {
    own.Error("expected a data record of type " + type.name);
    ctx.AddErrors(own.Errors());
    return nullptr;
  }
  std::shared_ptr<void> record = type.createData();
  // Visible before its fields are read, so that a record and a template that
  // refer to each other load instead of recursing.
  Put(path, record, cppType);
  for (auto& [key, value] : json->items()) {
    if (key == "type") continue;
    own.SetField(type.name, key);
    const FieldInfo* field = type.FindField(key);
    if (!field)
      own.Error("unknown field");
    else
      own.Guarded([&, &value = value] { field->read(record.get(), value, own); });
  }
  own.ResolveReferences([](const std::string&) { return nullptr; });
  if (!own.Ok()) {
    Forget(path);
    ctx.AddErrors(own.Errors());
    return nullptr;
  }
  return record;
}

}  // namespace engine
