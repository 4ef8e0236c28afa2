/*
 * Adds a physics system to the test world and supplies builders that derived tests combine into
 * scenes. Box and Sphere go through Object, which places and layers the object before its collider
 * is added, and return the collider so that a test can adjust it further. Contacts flow from
 * listening components into one list shared by the whole fixture.
 */
#pragma once
// A world with physics, helpers that make collider objects in one line, and a component that
// writes every trigger contact it receives into a journal as "<receiver>><other>".

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class TriggerJournal : public engine::Component {
 public:
  // Not owned, and null until Listen sets it; contacts arriving before then are dropped.
  std::vector<std::string>* journal = nullptr;
  void OnTriggerEnter(engine::Collider& other) override {
    if (journal) journal->push_back(name() + ">" + other.name());
  }
};

class PhysicsFixture : public WorldFixture {
 protected:
  // The base class is constructed first, so its world already exists when the system is added to
  // it.
  PhysicsFixture() : physics(world.AddSystem<engine::PhysicsSystem>()) {}

  engine::GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    return go;
  }

  // Size is the full edge length: the default box at z = 4 has its near face at 3.5.
  engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                           bool trigger = false, int layer = 0) {
    engine::GameObject& go = Object(name, position, layer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }

  engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                                 bool trigger = false, int layer = 0) {
    engine::GameObject& go = Object(name, position, layer);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
  }

  /// Journals the trigger contacts of the object.
  void Listen(engine::GameObject& go) { go.AddComponent<TriggerJournal>().journal = &contacts; }

  engine::PhysicsSystem& physics;
  // Entries keep the order in which the callbacks arrive, across all listening objects.
  std::vector<std::string> contacts;
};

}  // namespace testing_support
