// Registers the audio components with the content loader.
#pragma once

namespace engine {
void RegisterAudioTypes();
}
