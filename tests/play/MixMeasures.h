// Measures of recorded sound for the sound tests: levels in dBFS, the peak,
// the loudest stretch, and a sound's mean frequency (its colour).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace mixmeasures {

inline float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

inline float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Silence reads as -200 dBFS rather than minus infinity.
inline float Decibels(float level) { return level > 1e-10f ? 20.0f * std::log10(level) : -200.0f; }

// The RMS of the loudest run of `frames` stereo frames, stepping a tenth of it.
inline float LoudestWindowRms(std::span<const float> stereo, size_t frames) {
  const size_t width = frames * 2, step = std::max<size_t>(width / 10, 2);
  if (stereo.size() <= width) return Rms(stereo);
  float loudest = 0;
  for (size_t at = 0; at + width <= stereo.size(); at += step)
    loudest = std::max(loudest, Rms(stereo.subspan(at, width)));
  return loudest;
}

// The RMS frequency of a mono signal in Hz: sqrt(mean slope² / mean level²)
// scaled to the rate, a cheap stand-in for the spectral centroid that tells a
// dull thump from a bright crack.
inline float MeanFrequency(std::span<const float> mono, int rate) {
  double level = 0, slope = 0;
  for (size_t i = 1; i < mono.size(); ++i) {
    level += static_cast<double>(mono[i]) * mono[i];
    const double d = mono[i] - mono[i - 1];
    slope += d * d;
  }
  if (level <= 0) return 0;
  return static_cast<float>(std::sqrt(slope / level) * rate / (2 * std::numbers::pi));
}

}  // namespace mixmeasures
