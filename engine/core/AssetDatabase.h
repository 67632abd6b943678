// Loads and caches content assets by path relative to the content folder:
// templates, data records, sounds, animator descriptions. Paths may not leave
// the content folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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

  const std::filesystem::path& Root() const { return root_; }

  // The file for a content path; empty with `error` set for an absolute path or one with "..".
  std::filesystem::path Resolve(const std::string& path, std::string& error) const;
  // Reads and parses a JSON content file; errors name the file and the position.
  std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) const;

  template <typename A>
  std::shared_ptr<const A> Load(const std::string& path, LoadContext& ctx);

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
  std::shared_ptr<const void> LoadData(const std::string& path, const TypeInfo& type,
                                       const std::type_info& cppType, LoadContext& ctx);

  std::filesystem::path root_;
  std::map<std::string, Entry> cache_;
};

template <typename A>
std::shared_ptr<const A> AssetDatabase::Load(const std::string& path, LoadContext& ctx) {
  if (auto it = cache_.find(path); it != cache_.end()) {
    if (*it->second.type == typeid(A)) return std::static_pointer_cast<const A>(it->second.asset);
    ctx.Error("asset '" + path + "' is not a " + typeid(A).name());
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
