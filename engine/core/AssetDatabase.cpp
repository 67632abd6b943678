#include "engine/core/AssetDatabase.h"

#include <fstream>

namespace engine {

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
  return root_ / p;
}

std::optional<nlohmann::json> AssetDatabase::ReadJson(const std::string& path, std::string& error) const {
  auto file = Resolve(path, error);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& ex) {
    error = path + ": not valid JSON: " + ex.what();
    return std::nullopt;
  }
}

std::shared_ptr<const void> AssetDatabase::LoadData(const std::string& path, const TypeInfo& type,
                                                    const std::type_info& cppType, LoadContext& ctx) {
  std::string error;
  auto json = ReadJson(path, error);
  if (!json) {
    ctx.Error(error);
    return nullptr;
  }
  LoadContext own(path, this);
  if (!json->is_object() || !json->contains("type") || (*json)["type"] != type.name || !type.createData) {
    own.Error("expected a data record of type " + type.name);
    ctx.AddErrors(own.Errors());
    return nullptr;
  }
  std::shared_ptr<void> record = type.createData();
  for (auto& [key, value] : json->items()) {
    if (key == "type") continue;
    own.SetField(type.name, key);
    const FieldInfo* field = type.FindField(key);
    if (!field)
      own.Error("unknown field");
    else
      field->read(record.get(), value, own);
  }
  own.ResolveReferences([](const std::string&) { return nullptr; });
  if (!own.Ok()) {
    ctx.AddErrors(own.Errors());
    return nullptr;
  }
  Put(path, record, cppType);
  return record;
}

}  // namespace engine
