// A scene or template file: whatever it holds builds what it can with errors in the log, and the
// objects built survive a few frames of the game and being unloaded. Templates named in it come
// from the game's content folder (STRAND_CONTENT, else ./content), so instances are built too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/registry/GameComponents.h"

namespace {

void SetUpOnce() {
  static const bool done = [] {
    engine::Log::SetStderrEnabled(false);
    const char* content = std::getenv("STRAND_CONTENT");
    engine::Content::SetRoot(content ? content : "content");
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  using Json = nlohmann::ordered_json;
  const Json doc = Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::World world;
  // The systems of a game run, so components find what they expect.
  world.AddSystem<engine::TaskScheduler>(world);
  world.AddSystem<engine::TweenSystem>();
  world.AddSystem<engine::PhysicsSystem>();
  auto& input = world.AddSystem<engine::InputService>();
  world.AddSystem<engine::EventSystem>(input);
  world.AddSystem<engine::SceneManager>();
  world.AddSystem<engine::DebugConsole>(world);
  world.AddSystem<engine::PrefsStore>();
  world.AddSystem<engine::RenderSystem>(world);
  engine::LoadLayerNames();
  engine::Scene& scene = world.CreateScene("fuzz", 0);
  // A scene file lists objects; a template file is one object.
  const Json* objects = doc.is_object() && doc.contains("objects") ? &doc["objects"] : &doc;
  engine::ObjectBuilder builder(world, "scenes/fuzz.json", false);
  std::vector<engine::Ref<engine::GameObject>> roots;
  if (objects->is_array()) {
    for (const Json& d : *objects) {
      if (engine::GameObject* root = builder.Build(d)) roots.emplace_back(root);
    }
  } else if (engine::GameObject* root = builder.Build(*objects)) {
    roots.emplace_back(root);
  }
  builder.Finish();
  for (const engine::Ref<engine::GameObject>& root : roots) {
    if (root) engine::PlaceDetachedInternal(*root, scene);
  }
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60.0);
  world.UnloadScene(scene);
  world.Step(1.0 / 60.0);
  return 0;
}
