// Loads and caches content assets by path relative to the content folder:
// templates, data records, sounds, animator descriptions. Only regular files
// inside the content folder are read, after following links: "..", absolute
// paths and links that lead out are refused, and so are directories, FIFOs and
// devices (which would block or abort a plain read).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/DataAsset.h"
#include "engine/core/LoadContext.h"

namespace engine {

class AssetDatabase {
 public:
  explicit AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

  // No content file is read past this size.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  // JSON arrays and objects nest at most this deep in a content file; the
  // object tree itself is held to LoadContext::kMaxDepth.
  static constexpr int kMaxJsonDepth = 256;

  const std::filesystem::path& Root() const { return root_; }

  // The bytes of a content file; false with `error` naming the file otherwise.
  bool ReadFile(const std::string& path, std::string& bytes, std::string& error) const;
  // Reads and parses a JSON content file; errors name the file and the position.
  std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) const;

  // The bytes of `file` (called `name` in errors), held to the content files'
  // limits: only a regular file is read, and a FIFO does not block the open.
  static bool ReadRegularFile(const std::filesystem::path& file, const std::string& name, std::string& bytes,
                              std::string& error);
  // `text` parsed as one JSON value and nothing after it (a NUL byte is not
  // the end of the text), each object holding a key once; errors name `name`.
  static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& name,
                                                 std::string& error);

  template <typename A>
  std::shared_ptr<const A> Load(const std::string& path, LoadContext& ctx);

  // "engine::Template" rather than the compiler's "N6engine8TemplateE", for errors.
  static std::string ReadableName(const std::type_info& type);

  // Used by asset loaders to make an asset visible before it is fully checked,
  // so that assets that refer to each other (or themselves) can load.
  void Put(const std::string& path, std::shared_ptr<const void> asset, const std::type_info& type) {
    cache_[path] = {std::move(asset), &type};
  }
  void Forget(const std::string& path) { cache_.erase(path); }
  void Clear() { cache_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<const void> asset;
    const std::type_info* type;
  };
  // The file for a content path, checked to lie inside the content folder.
  std::filesystem::path Resolve(const std::string& path, std::string& error) const;
  std::shared_ptr<const void> LoadData(const std::string& path, const TypeInfo& type,
                                       const std::type_info& cppType, LoadContext& ctx);

  std::filesystem::path root_;
  std::map<std::string, Entry> cache_;
};

template <typename A>
std::shared_ptr<const A> AssetDatabase::Load(const std::string& path, LoadContext& ctx) {
  if (auto it = cache_.find(path); it != cache_.end()) {
    if constexpr (std::is_base_of_v<DataAsset, A>)
      if (ctx.RefuseRecordCycle(path)) return nullptr;
    if (*it->second.type == typeid(A)) return std::static_pointer_cast<const A>(it->second.asset);
    ctx.Error("asset '" + path + "' is not a " + ReadableName(typeid(A)));
    return nullptr;
  }
  if constexpr (std::is_base_of_v<DataAsset, A>) {
    return std::static_pointer_cast<const A>(LoadData(path, A::StaticType(), typeid(A), ctx));
  } else {
    auto asset = A::LoadAsset(*this, path, ctx);
    if (asset) Put(path, asset, typeid(A));
    return asset;
  }
}

}  // namespace engine
