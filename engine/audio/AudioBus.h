// The groups a source's sound is mixed through, each with its own volume (the
// player's music and effects sliders); the master volume sits over both.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class AudioBus { Effects, Music };

inline constexpr std::size_t kAudioBusCount = 2;
inline constexpr std::array<std::string_view, kAudioBusCount> kAudioBusNames = {"Effects", "Music"};

}  // namespace engine
