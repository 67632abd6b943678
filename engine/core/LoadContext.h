// What the content loader knows while it reads one file: where it is (for
// error messages that name the file, the object path and the field), the
// chain of files that led to it, the references still to be resolved, and the
// asset database for asset fields. It also holds the limits every load keeps,
// so that a hostile file is refused with a message instead of exhausting the
// stack or memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;

class LoadContext {
 public:
  // Objects nest at most this deep, template copies included.
  static constexpr int kMaxDepth = 64;
  // One load (a scene, a template copy) creates at most this many objects,
  // template copies included.
  static constexpr std::size_t kMaxObjects = 100000;

  // Resolves a path to an object of the file being loaded, or returns an error text.
  using Fixup = std::function<std::string(GameObject* target)>;

  LoadContext(std::string file, AssetDatabase* assets)
      : file_(file), assets_(assets), chain_{std::move(file)} {}

  // The context of `file`, read on behalf of this one (a template it places,
  // a record or template one of its fields names): it remembers the chain.
  LoadContext Enter(const std::string& file, bool isRecord = false) const;
  // True, with an error naming the chain ("a.json -> b.json -> a.json"), when
  // placing `file` here would include it in itself.
  bool RefuseCycle(const std::string& file);
  // True, with an error naming the chain, when the data record `file` is being
  // read and only records lie between it and here: records that hold each
  // other would never be freed. (A template in between holds no record.)
  bool RefuseRecordCycle(const std::string& file);
  // "a.json -> b.json -> next".
  static std::string ChainText(const std::vector<std::string>& files, const std::string& next);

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
  // An error at `field` of the component being read or checked.
  void ErrorAt(const std::string& field, const std::string& message);
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Ok() const { return errors_.empty(); }
  // Errors found in a file this one refers to, already formatted with their own place.
  void AddErrors(const std::vector<std::string>& errors);
  // Runs `read`; an exception it throws (a JSON type or range error deep in a
  // field reader) becomes an error at the current position.
  void Guarded(const std::function<void()>& read);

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
  // Keeps `error` unless the same text is recorded already.
  void Record(std::string error);

  std::string file_;
  AssetDatabase* assets_;
  std::vector<std::string> chain_;  // the files being read, outermost first, ending with file_
  std::vector<bool> records_;       // which of them are data records
  std::string objectPath_, component_, field_;
  std::vector<std::string> errors_;
  std::unordered_set<std::string> seen_;  // the texts in errors_
  std::vector<Pending> pending_;
};

}  // namespace engine
