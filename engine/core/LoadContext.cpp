/*
 * Gathers the errors of one file's load, with the place where they arose, and tracks the chain of
 * files that led there. Entering a file copies that chain into a new context with its own errors
 * and position, so the outer context sees inner errors only when they are passed to AddErrors.
 * References wait with their place until ResolveReferences runs them.
 */
#include "engine/core/LoadContext.h"

#include <algorithm>
#include <exception>

namespace engine {

LoadContext LoadContext::Enter(const std::string& file, bool isRecord) const {
  LoadContext inner(file, assets_);
  inner.chain_ = chain_;
  inner.chain_.push_back(file);
  inner.records_ = records_;
  inner.records_.push_back(isRecord);
  return inner;
}

bool LoadContext::RefuseCycle(const std::string& file) {
  if (std::find(chain_.begin(), chain_.end(), file) == chain_.end()) return false;
  Error("a file may not include itself: " + ChainText(chain_, file));
  return true;
}

bool LoadContext::RefuseRecordCycle(const std::string& file) {
  auto at = std::find(chain_.begin(), chain_.end(), file);
  if (at == chain_.end()) return false;
  // The outermost file has no entry in records_, so records_[i] describes chain_[i + 1] and the
  // test starts just after `file`. For a chain a, b, c with b a record and c a template, records_
  // is {true, false}: asking for b looks at c alone and does not refuse.
  auto from = records_.begin() + (at - chain_.begin());
  if (!std::all_of(from, records_.end(), [](bool record) { return record; })) return false;
  Error("data records may not refer to each other in a circle: " + ChainText(chain_, file));
  return true;
}

std::string LoadContext::ChainText(const std::vector<std::string>& files, const std::string& next) {
  std::string text;
  for (const auto& f : files) text += f + " -> ";
  return text + next;
}

// Gives "a.json: object 'Ship/Gun': Weapon.range" for a component's field and "a.json: object
// 'Ship': layer" for a key of the object itself.
std::string LoadContext::Where() const {
  std::string where = file_;
  if (!objectPath_.empty()) where += ": object '" + objectPath_ + "'";
  if (!component_.empty()) where += ": " + component_;
  if (!field_.empty()) where += (component_.empty() ? ": " : ".") + field_;
  return where;
}

void LoadContext::Error(const std::string& message) { Record(Where() + ": " + message); }

void LoadContext::ErrorAt(const std::string& field, const std::string& message) {
  field_ = field;
  Error(message);
}

void LoadContext::AddErrors(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) Record(error);
}

void LoadContext::Record(std::string error) {
  // A record every component of a scene refers to fails once per reference,
  // each time with the same words: the designer reads it once.
  if (seen_.insert(error).second) errors_.push_back(std::move(error));
}

void LoadContext::Guarded(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& ex) {
    Error(ex.what());
  }
}

void LoadContext::DeferReference(const std::string& path, Fixup fixup) {
  pending_.push_back({path, Where(), std::move(fixup)});
}

void LoadContext::ResolveReferences(const std::function<GameObject*(const std::string&)>& find) {
  for (auto& p : pending_) {
    GameObject* target = find(p.path);
    if (!target) {
      // The stored place is used, since the current position has moved on from where the reference
      // was read.
      Record(p.where + ": no object at path '" + p.path + "'");
      continue;
    }
    std::string error = p.fixup(target);
    if (!error.empty()) Record(p.where + ": " + error);
  }
  pending_.clear();
}

}  // namespace engine
