/*
 * Turns an image's fill amount into triangles by one of two routes. A bar becomes a single
 * rectangle cut short along its axis, while a partly filled radial image becomes a fan: a pivot
 * and a signed span are chosen, ray angles are gathered and sorted, and each neighbouring pair of
 * rays is cut at the rectangle's edge to close one triangle. Angles are in degrees with y up, and
 * a negative span runs clockwise.
 */
#include "frontend/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ScratchStack.h"

namespace frontend {

namespace {

using engine::Image;
using engine::UiRect;
using engine::Vec2;
using Method = Image::FillMethod;

constexpr int kSteps = 64;  // rays across a full turn

struct Sweep {
  Vec2 centre;
  float startDegrees;
  float spanDegrees;  // positive: counter-clockwise (y up)
};

// `count` is the number of origins the fill method knows: bars have two and radial fills four, so
// an origin of 3 is valid for a radial fill but reads as 0 on a bar.
int Origin(const Image& image, int count) {
  return image.fillOrigin >= 0 && image.fillOrigin < count ? image.fillOrigin : 0;
}

// Both triangles share the diagonal from `lo` to `hi` and run counter-clockwise with y up, the
// same winding the radial fan gets.
void AddRect(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// `inward` is the middle of the full sweep and `half` the angle to either side of it. A corner
// fill at origin 0, clockwise and half full, has 45 for both: it starts at 90 (straight up) and
// its span of -45 ends at 45, the middle of the corner.
Sweep RadialSweep(const UiRect& r, const Image& image) {
  const Vec2 mid{(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f};
  float inward = 0, half = 180;
  Vec2 centre = mid;
  if (image.fillMethod == Method::Radial360) {
    const float starts[4] = {-90, 0, 90, 180};
    // The half turn added here is taken off again when the start is worked out: clockwise from the
    // bottom gives -90 - 180 = -270, and -270 + 180 starts at -90.
    inward = starts[Origin(image, 4)] + (image.fillClockwise ? -180.0f : 180.0f);
  } else if (image.fillMethod == Method::Radial180) {
    const Vec2 centres[4] = {{mid.x, r.min.y}, {r.min.x, mid.y}, {mid.x, r.max.y}, {r.max.x, mid.y}};
    const float inwards[4] = {90, 0, -90, 180};
    const int o = Origin(image, 4);
    centre = centres[o], inward = inwards[o], half = 90;
  } else {
    const Vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    const float inwards[4] = {45, -45, -135, 135};
    const int o = Origin(image, 4);
    centre = corners[o], inward = inwards[o], half = 45;
  }
  const float span = 2 * half * image.fillAmount();
  return image.fillClockwise ? Sweep{centre, inward + half, -span} : Sweep{centre, inward - half, span};
}

// Where the ray from `c` at `degrees` leaves the rectangle.
Vec2 Edge(const UiRect& r, Vec2 c, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float dx = std::cos(a), dy = std::sin(a);
  // The nearest side the ray heads for wins. The small thresholds skip sides the ray runs along:
  // at 90 degrees the cosine comes out a hair off zero, and from a pivot on the left edge that
  // would give t = 0 and collapse the point onto the pivot.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (r.max.x - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.min.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.max.y - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.min.y - c.y) / dy);
  return {c.x + dx * t, c.y + dy * t};
}

// The sweep's ray angles: even steps plus the rectangle's corners inside it, so
// the fan's outline follows the edges exactly.
void RayAngles(const UiRect& r, const Sweep& s, std::vector<float>& angles) {
  // A 90 degree span takes 16 steps and thus 17 angles, both ends included; a tiny span still gets
  // one step, so there are two rays to form a triangle.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(s.spanDegrees) / 360 * kSteps)));
  for (int i = 0; i <= steps; ++i) angles.push_back(s.startDegrees + s.spanDegrees * i / steps);
  const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const float lo = std::min(s.startDegrees, s.startDegrees + s.spanDegrees);
  const float hi = std::max(s.startDegrees, s.startDegrees + s.spanDegrees);
  for (const Vec2& corner : corners) {
    // A corner that is the pivot has no direction; atan2(0, 0) would add a false ray at 0 degrees.
    if (corner.x == s.centre.x && corner.y == s.centre.y) continue;
    const float a = std::atan2(corner.y - s.centre.y, corner.x - s.centre.x) * engine::Mathf::Rad2Deg;
    // atan2 stays within -180..180 but a sweep may not (a full turn counter-clockwise from 180
    // ends at 540), so each corner is tried at whole turns either way.
    for (float turn = -720; turn <= 720; turn += 360)
      if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
  }
  // Ascending order puts the corners among the steps and gives clockwise sweeps the same winding
  // as the others. The removal of near-equal angles below relies on it.
  std::sort(angles.begin(), angles.end());
  // A corner on a step's ray would make an empty triangle.
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-3f; }),
               angles.end());
}

}  // namespace

void FillTriangles(const UiRect& r, const Image& image, std::vector<Vec2>& out) {
  out.clear();
  const float fill = image.fillAmount();
  if (fill <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  if (image.fillMethod == Method::Horizontal) {
    const float w = r.Width() * fill;
    Origin(image, 2) == 0 ? AddRect(out, r.min, {r.min.x + w, r.max.y})
                          : AddRect(out, {r.max.x - w, r.min.y}, r.max);
  } else if (image.fillMethod == Method::Vertical) {
    const float h = r.Height() * fill;
    Origin(image, 2) == 0 ? AddRect(out, r.min, {r.max.x, r.min.y + h})
                          : AddRect(out, {r.min.x, r.max.y - h}, r.max);
  } else if (fill >= 1) {
    // A full radial fill needs two triangles rather than a fan.
    AddRect(out, r.min, r.max);
  } else {
    const Sweep sweep = RadialSweep(r, image);
    engine::ScratchStack<float>::Lease anglesLease;
    // RayAngles only appends, so the list has to start empty; the lease must live as long as this
    // reference.
    std::vector<float>& angles = anglesLease.list();
    RayAngles(r, sweep, angles);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
      out.insert(out.end(),
                 {sweep.centre, Edge(r, sweep.centre, angles[i]), Edge(r, sweep.centre, angles[i + 1])});
  }
}

bool IsBar(const engine::Image& image) {
  return image.fillMethod == engine::Image::FillMethod::Horizontal ||
         image.fillMethod == engine::Image::FillMethod::Vertical;
}

}  // namespace frontend
