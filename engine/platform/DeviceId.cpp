#include "engine/platform/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Sha256.h"

namespace engine {

std::string DeviceUniqueIdentifier(std::string_view application) {
  std::optional<std::string> machine = ReadWholeFile("/etc/machine-id");
  if (!machine || machine->find_first_not_of(" \n") == std::string::npos) {
    Log::Warning("This machine has no id (/etc/machine-id); the device id is left empty");
    return {};
  }
  while (!machine->empty() && (machine->back() == '\n' || machine->back() == ' ')) machine->pop_back();
  // Hashed with the application's name, as the machine id itself must not be handed out.
  return Sha256Hex(std::string(application) + ":" + *machine);
}

}  // namespace engine
