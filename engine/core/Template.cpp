/*
 * Turns a JSON object tree into copies in a scene. LoadAsset proves the data once by building it
 * in a scratch scene that is not live. InstantiateWith builds into a scene of the running world,
 * poses the root and then wakes the copy, while Build makes a dormant copy for another file being
 * read and passes its errors up. The Waking list links nested instantiations, so that a template
 * cannot copy itself without end.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The templates whose copies are waking right now, outermost first. A
// component that instantiates its own template from Awake or OnEnable (a
// service whose template names itself) would otherwise recurse without end.
std::vector<std::string>& Waking() {
  static std::vector<std::string> waking;
  return waking;
}

class WakingScope {
 public:
  explicit WakingScope(const std::string& path) { Waking().push_back(path); }
  // Popping the last entry is right because scopes end in the reverse order of their start.
  ~WakingScope() { Waking().pop_back(); }
  WakingScope(const WakingScope&) = delete;
  WakingScope& operator=(const WakingScope&) = delete;
};

}  // namespace

Template::Template(std::string path, nlohmann::json spec)
    : path_(std::move(path)), spec_(std::make_unique<const nlohmann::json>(std::move(spec))) {}

Template::~Template() = default;

std::shared_ptr<const Template> Template::LoadAsset(AssetDatabase& assets, const std::string& path,
                                                    LoadContext& ctx) {
  std::string error;
  auto json = assets.ReadJson(path, error);
  if (!json) {
    ctx.Error(error);
    return nullptr;
  }
  // Exactly one root is required because rootName reads entry 0 and Build answers with the first
  // root only.
  if (!json->is_object() || !(*json)["objects"].is_array() || (*json)["objects"].size() != 1) {
    LoadContext own = ctx.Enter(path);
    own.Error("a template holds exactly one root object in \"objects\"");
    ctx.AddErrors(own.Errors());
    return nullptr;
  }
  auto result = std::make_shared<Template>(path, std::move(*json));
  // Visible before the check, so that a template may refer to itself.
  assets.Put(path, result, typeid(Template));
  Scene scratch("template check", -1, false);
  // ctx may already hold errors from the file that asked for this template, so only growth counts
  // as failure: 3 before and 3 after passes, 4 after fails.
  size_t errorsBefore = ctx.Errors().size();
  GameObject* root = result->Build(scratch, nullptr, ctx);
  if (root && ctx.Errors().size() == errorsBefore) {
    LoadContext own = ctx.Enter(path);
    ObjectBuilder::Check(*root, own);
    ctx.AddErrors(own.Errors());
  }
  if (ctx.Errors().size() != errorsBefore) {
    // Takes back the early Put, so that a later lookup does not find the broken template.
    assets.Forget(path);
    return nullptr;
  }
  result->objectCount_ = scratch.objects().size();
  return result;
}

const std::string& Template::rootName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  const auto& root = (*spec_)["objects"][0];
  return root.contains("name") && root["name"].is_string() ? root["name"].get_ref<const std::string&>()
                                                           : none;
}

GameObject* Template::Build(Scene& scene, GameObject* parent, LoadContext& ctx) const {
  LoadContext own = ctx.Enter(path_);
  ObjectBuilder builder(scene, own);
  builder.Build(*spec_, parent);
  builder.Resolve();
  ctx.AddErrors(own.Errors());
  // A root can come back even when errors were reported, so callers have to look at ctx as well.
  return builder.Roots().empty() ? nullptr : builder.Roots().front();
}

GameObject* Template::Instantiate(Vec3 position, Quat rotation, GameObject* parent) const {
  // The pointers lead to this call's own parameters and are used only until it returns; null means
  // the template's own pose stays.
  return InstantiateWith(parent, &position, &rotation);
}

GameObject* Template::Instantiate(GameObject* parent) const {
  return InstantiateWith(parent, nullptr, nullptr);
}

GameObject* Template::InstantiateWith(GameObject* parent, const Vec3* position, const Quat* rotation) const {
  World* e = World::Current();
  if (!e) return nullptr;
  const auto& waking = Waking();
  // If A wakes and creates B, whose waking asks for A again, the path is found and refused. With
  // 16 templates already waking, a further one is refused whatever its path.
  if (std::find(waking.begin(), waking.end(), path_) != waking.end() ||
      waking.size() >= static_cast<size_t>(kMaxInstantiationDepth)) {
    Log::Error(LoadContext::ChainText(waking, path_) +
               ": a template's copy may not create copies of itself while it wakes");
    return nullptr;
  }
  // A parent's scene goes before the active one, so that a child lives in the same scene as its
  // parent.
  Scene& scene = parent && parent->scene() ? *parent->scene() : e->ActiveScene();
  LoadContext ctx(path_, &e->assets());
  ObjectBuilder builder(scene, ctx);
  builder.Build(*spec_, parent);
  builder.Resolve();
  if (!ctx.Ok() || builder.Roots().empty()) {
    for (const auto& line : ctx.Errors()) Log::Error(line);
    // This copy was built right in the target scene, so a failed one has to be taken out again.
    builder.Discard();
    return nullptr;
  }
  GameObject* root = builder.Roots().front();
  // Posed before Activate, so that Awake and OnEnable already see the final place.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Covers the waking only; once this returns, the same template may be copied again.
  WakingScope scope(path_);
  builder.Activate();
  return root;
}

}  // namespace engine
