// What the content loader knows while it reads one file: where it is (for
// error messages that name the file, the object path and the field), the
// references still to be resolved, and the asset database for asset fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;

class LoadContext {
 public:
  // Resolves a path to an object of the file being loaded, or returns an error text.
  using Fixup = std::function<std::string(GameObject* target)>;

  LoadContext(std::string file, AssetDatabase* assets) : file_(std::move(file)), assets_(assets) {}

  const std::string& File() const { return file_; }
  AssetDatabase* Assets() const { return assets_; }

  // The position reported with the next errors.
  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  void SetField(std::string component, std::string field) {
    component_ = std::move(component);
    field_ = std::move(field);
  }
  const std::string& ObjectPath() const { return objectPath_; }

  void Error(const std::string& message);
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }
  // Errors found in a file this one refers to, already formatted with their own place.
  void AddErrors(const std::vector<std::string>& errors);

  // Records a reference by path; `fixup` runs once every object of the file exists.
  void DeferReference(const std::string& path, Fixup fixup);
  // Runs the fixups against `find` (path to object, null when absent).
  void ResolveReferences(const std::function<GameObject*(const std::string&)>& find);

 private:
  struct Pending {
    std::string path, where;
    Fixup fixup;
  };
  std::string Where() const;

  std::string file_;
  AssetDatabase* assets_;
  std::string objectPath_, component_, field_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
};

}  // namespace engine
