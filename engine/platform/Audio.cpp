/*
 * Forwards sound requests to one process-wide backend, dropping those that would be silent.
 */
#include "engine/platform/Audio.h"

#include <utility>

#include "engine/platform/AudioListener.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend>& Backend() {
  static std::shared_ptr<AudioBackend> backend;
  return backend;
}

}  // namespace

void Audio::Play(std::string_view sound, float volume) {
  // Written as a negation so that a NaN volume is dropped too.
  if (AudioListener::volume() <= 0.0f || !(volume > 0.0f)) return;
  if (const std::shared_ptr<AudioBackend>& backend = Backend()) backend->Play(sound, volume);
}

std::shared_ptr<AudioBackend> Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  // After the swap the parameter holds the former backend.
  std::swap(Backend(), backend);
  return backend;
}

}  // namespace engine
