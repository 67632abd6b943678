/*
 * Turns a JSON description into a tree of scene objects. Build counts the objects first, so that a
 * file over the limits is refused before any is created, then builds depth first and gathers the
 * top objects in roots_. The later steps work on those roots: Resolve needs them all built,
 * because references are looked up by path from them, and then either Activate wakes them or
 * Discard takes them out of the scene. Errors go to the shared context, whose position is set
 * before a part is read.
 */
#include "engine/core/ObjectBuilder.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// A key listed here that has no branch in ApplyObjectFields is accepted without effect there, so a
// new key needs both.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "template"};

// A name that is not a string is reported with the other object keys.
std::string NameOf(const nlohmann::json& spec, const char* fallback) {
  auto name = spec.find("name");
  return name != spec.end() && name->is_string() ? name->get<std::string>() : fallback;
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// Counts `parent` and its ancestors: 0 for null, 1 for an object at the scene root.
int DepthOf(const GameObject* parent) {
  int depth = 0;
  for (const GameObject* o = parent; o; o = o->parent()) ++depth;
  return depth;
}
}  // namespace

void ObjectBuilder::Build(const nlohmann::json& file, GameObject* parent) {
  ctx_.SetObjectPath("");
  ctx_.SetField("", "");
  if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
    ctx_.Error("expected {\"objects\": [...]}");
    return;
  }
  const auto& objects = file["objects"];
  // The context may hold errors from earlier work, so the number is compared instead of asking
  // Ok().
  size_t errorsBefore = ctx_.Errors().size();
  // Counting starts at the depth of `parent`, so a file built under an existing object is held to
  // the limit for the whole tree.
  size_t count = CountObjects(objects, DepthOf(parent), parent ? parent->Path() : "");
  if (ctx_.Errors().size() != errorsBefore) return;
  if (count > LoadContext::kMaxObjects) {
    ctx_.SetObjectPath("");
    ctx_.SetField("", "");
    ctx_.Error("more than " + std::to_string(LoadContext::kMaxObjects) +
               " objects, template copies included");
    return;
  }
  for (const auto& spec : objects) {
    GameObject* root = BuildObject(spec, parent, true);
    if (root) roots_.push_back(root);
  }
}

// `depth` is the number of ancestors, so with a limit of 64 an object at depth 63 passes and one
// at 64 is refused. This also bounds the recursion here and, since Build stops on the error, in
// BuildObject. A template adds its own object count, and one that fails to load adds 0.
size_t ObjectBuilder::CountObjects(const nlohmann::json& specs, int depth, const std::string& parentPath) {
  size_t total = 0;
  for (const auto& spec : specs) {
    // Past the limit the scan stops early; the result is then no exact count, only known to be too
    // large.
    if (total > LoadContext::kMaxObjects) break;
    if (!spec.is_object()) continue;  // reported when built
    if (depth >= LoadContext::kMaxDepth) {
      ctx_.SetObjectPath(parentPath);
      ctx_.SetField("", "");
      ctx_.Error("objects nest deeper than " + std::to_string(LoadContext::kMaxDepth) + " levels");
      return total;
    }
    if (spec.contains("template")) {
      auto tmpl = LoadTemplate(spec, parentPath);
      total += tmpl ? tmpl->objectCount() : 0;
      continue;
    }
    ++total;
    if (auto children = spec.find("children"); children != spec.end() && children->is_array())
      total += CountObjects(*children, depth + 1, ChildPath(parentPath, NameOf(spec, "GameObject")));
  }
  return total;
}

std::shared_ptr<const Template> ObjectBuilder::LoadTemplate(const nlohmann::json& spec,
                                                            const std::string& parentPath) {
  // The position comes first so that errors name the object placing the template; "?" stands in
  // when it gives no name of its own.
  ctx_.SetObjectPath(ChildPath(parentPath, NameOf(spec, "?")));
  ctx_.SetField("", "template");
  if (!spec["template"].is_string() || !ctx_.Assets()) {
    ctx_.Error("expected a template path");
    return nullptr;
  }
  const std::string& path = spec["template"].get_ref<const std::string&>();
  // Must come before the load, which would otherwise start reading a file that is already being
  // read.
  if (ctx_.RefuseCycle(path)) return nullptr;
  return ctx_.Assets()->Load<Template>(path, ctx_);
}

// Creates the object, then its own fields, its components and its children, in that order. Returns
// null, with nothing added to roots_, for a description that is not an object or a template that
// cannot be built; its siblings are still built.
GameObject* ObjectBuilder::BuildObject(const nlohmann::json& spec, GameObject* parent, bool isRoot) {
  std::string parentPath = parent ? parent->Path() : "";
  if (!spec.is_object()) {
    ctx_.SetObjectPath(parentPath);
    ctx_.SetField("", "");
    ctx_.Error("expected an object description");
    return nullptr;
  }
  if (spec.contains("template")) return BuildTemplateInstance(spec, parent, isRoot);
  GameObject* o = scene_.CreateObject(NameOf(spec, "GameObject"), parent);
  // Roots stay dormant until Activate, so that no hook runs on a half-built tree.
  o->SetDormant(isRoot);
  ctx_.SetObjectPath(o->Path());
  ApplyObjectFields(*o, spec, true);
  if (spec.contains("components")) {
    if (!spec["components"].is_array())
      ctx_.Error("\"components\" must be a list");
    else
      for (const auto& c : spec["components"]) BuildComponent(*o, c);
  }
  if (spec.contains("children")) {
    ctx_.SetObjectPath(o->Path());
    ctx_.SetField("", "");
    if (!spec["children"].is_array())
      ctx_.Error("\"children\" must be a list");
    else
      for (const auto& child : spec["children"]) BuildObject(child, o, false);
  }
  return o;
}

GameObject* ObjectBuilder::BuildTemplateInstance(const nlohmann::json& spec, GameObject* parent,
                                                 bool isRoot) {
  auto tmpl = LoadTemplate(spec, parent ? parent->Path() : "");
  if (!tmpl) return nullptr;
  GameObject* o = tmpl->Build(scene_, parent, ctx_);
  if (!o) return nullptr;
  // The copy resolved its own references; it now belongs to this file's tree.
  o->SetDormant(isRoot);
  // The name is set before Path() is asked, so errors below use the new name. The other keys of
  // the description then override what the template gave, while "components" and "children" are
  // refused.
  if (spec.contains("name") && spec["name"].is_string()) o->name = spec["name"];
  ctx_.SetObjectPath(o->Path());
  ApplyObjectFields(*o, spec, false);
  return o;
}

// Applies the plain fields; "name", "template", "components" and "children" are only checked here,
// as the callers act on them.
void ObjectBuilder::ApplyObjectFields(GameObject& o, const nlohmann::json& spec, bool allowStructure) {
  for (auto& [key, value] : spec.items()) {
    ctx_.SetField("", key);
    if (!kObjectKeys.count(key) || (!allowStructure && (key == "components" || key == "children"))) {
      ctx_.Error("unknown object key");
    } else if (key == "name" && !value.is_string()) {
      ctx_.Error("expected a string");
    } else if (key == "tag") {
      FieldCodec<std::string>::Read(o.tag, value, ctx_);
    } else if (key == "layer") {
      int layer = 0;
      FieldCodec<int>::Read(layer, value, ctx_);
      if (layer < 0 || layer > 31)
        ctx_.Error("layers run from 0 to 31");
      else
        o.layer_ = layer;
    } else if (key == "active") {
      // Written directly instead of through SetActive, because the tree is still being built;
      // Activate later looks at activeInHierarchy.
      FieldCodec<bool>::Read(o.activeSelf_, value, ctx_);
    } else if (key == "position") {
      // Reading starts from the current value, which for a template copy is the template's own.
      Vec3 p = o.transform().localPosition();
      FieldCodec<Vec3>::Read(p, value, ctx_);
      o.transform().SetLocalPosition(p);
    } else if (key == "rotation") {
      Quat q = o.transform().localRotation();
      FieldCodec<Quat>::Read(q, value, ctx_);
      o.transform().SetLocalRotation(q);
    } else if (key == "scale") {
      Vec3 s = o.transform().localScale();
      FieldCodec<Vec3>::Read(s, value, ctx_);
      o.transform().SetLocalScale(s);
    }
  }
  ctx_.SetField("", "");
}

void ObjectBuilder::BuildComponent(GameObject& o, const nlohmann::json& spec) {
  ctx_.SetObjectPath(o.Path());
  ctx_.SetField("", "");
  if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
    ctx_.Error("a component needs a \"type\"");
    return;
  }
  const std::string typeName = spec["type"];
  const TypeInfo* type = TypeRegistry::Global().Find(typeName);
  if (!type || !type->createComponent) {
    ctx_.SetField(typeName, "");
    ctx_.Error("unknown component type");
    return;
  }
  // The type is looked up before the other keys because it decides which fields exist. An unknown
  // type costs only this component; the rest of the object is still built.
  Component* c = o.AddComponent(*type);
  for (auto& [key, value] : spec.items()) {
    if (key == "type") continue;
    ctx_.SetField(typeName, key);
    if (key == "enabled") {
      bool enabled = true;
      FieldCodec<bool>::Read(enabled, value, ctx_);
      c->enabled_ = enabled;
      continue;
    }
    // Guarded turns an exception from one field's reader into an error at that field, and the loop
    // goes on to the next key. `value` is a structured binding, so the lambda captures it under a
    // name of its own.
    const FieldInfo* field = type->FindField(key);
    if (!field)
      ctx_.Error("unknown field");
    else
      ctx_.Guarded([&, &value = value] { field->read(c, value, ctx_); });
  }
  ctx_.SetField("", "");
}

// For "Ship/Gun/Muzzle" the root name is "Ship" and FindChild gets "Gun/Muzzle". Only roots of
// this build are searched. When several share a name, a path without a slash gives the first,
// while a longer path tries each in turn until one has the child.
GameObject* ObjectBuilder::FindByPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != rootName) continue;
    if (slash == std::string::npos) return root;
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void ObjectBuilder::Resolve() {
  ctx_.ResolveReferences([this](const std::string& path) { return FindByPath(path); });
}

void ObjectBuilder::Check(GameObject& root, LoadContext& ctx) {
  root.ForEachInTree([&ctx](GameObject& o) {
    for (const auto& c : o.components_)
      for (const TypeInfo* type = &c->Type(); type; type = type->base) {
        if (!type->check) continue;
        ctx.SetObjectPath(o.Path());
        ctx.SetField(type->name, "");
        type->check(*c, ctx);
      }
  });
  ctx.SetObjectPath("");
  ctx.SetField("", "");
}

// Wakes the roots one by one in build order, so later roots are still dormant while an earlier one
// is activated. The dormant flag must go first; a root that is not active in the hierarchy gets no
// activation.
void ObjectBuilder::Activate() {
  for (GameObject* root : roots_) {
    root->SetDormant(false);
    if (root->activeInHierarchy()) root->PropagateActivation(true);
  }
}

void ObjectBuilder::Discard() {
  for (GameObject* root : roots_) {
    // Components go first, while the objects still have their scene and parent.
    root->ForEachInTree([](GameObject& o) { o.components_.clear(); });
    // Without this the surviving parent would keep a pointer to a removed child.
    if (GameObject* p = root->parent_) std::erase(p->children_, root);
    root->parent_ = nullptr;
    root->transform_.Invalidate();
    root->ForEachInTree([&](GameObject& o) { o.scene_ = nullptr; });
    // The tree is listed before anything is removed, because the scene owns the objects and
    // removing them during the walk could free one still being visited. Running the list backwards
    // removes those met last first.
    std::vector<GameObject*> tree;
    root->ForEachInTree([&](GameObject& o) { tree.push_back(&o); });
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) scene_.Remove(*it);
  }
  roots_.clear();
}

}  // namespace engine
