/*
 * Answers path and position queries by passing them to the mesh of one shared current surface,
 * which is looked up anew when the remembered one is gone or inactive.
 */
#include "kit/nav/Navigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kit/nav/NavMeshSurface.h"

namespace kit {

namespace {
engine::Ref<NavMeshSurface>& CurrentRef() {
  static engine::Ref<NavMeshSurface> current;
  return current;
}
}  // namespace

NavMeshSurface* Navigation::Current() {
  NavMeshSurface* surface = CurrentRef().Get();
  if (surface && surface->isActiveAndEnabled()) return surface;
  // The search may give null, which is remembered too, so the next call searches again.
  surface = engine::GameObject::FindObjectOfType<NavMeshSurface>();
  CurrentRef().Reset(surface);
  return surface;
}

void Navigation::SetCurrent(NavMeshSurface* surface) { CurrentRef().Reset(surface); }

bool Navigation::FindPath(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners) {
  // Cleared first, so that a query without a surface or mesh leaves no corners of an earlier path.
  corners.clear();
  NavMeshSurface* surface = Current();
  return surface && surface->navMesh() && surface->navMesh()->FindPath(from, to, corners);
}

bool Navigation::SamplePosition(engine::Vec3 p, float maxDistance, engine::Vec3& out) {
  NavMeshSurface* surface = Current();
  return surface && surface->navMesh() && surface->navMesh()->SamplePosition(p, maxDistance, out);
}

}  // namespace kit
