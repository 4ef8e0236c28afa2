#pragma once
// Small ropes built in code for the rope tests: a root with a skinned renderer and a row of bones.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ropes/RopeScript.h"

namespace rope_testing {

inline std::shared_ptr<engine::Material> Colour(const std::string& name) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  return m;
}

/// A rope whose mesh has `meshBones` bones, of which the rope lists the first `listedBones`,
/// with `materials` colours named "m0", "m1"... Built inactive and woken once configured, as
/// content loading does.
inline RopeScript& MakeRope(int meshBones, int listedBones, int materials, engine::Transform* parent = nullptr) {
  engine::GameObject& go = engine::GameObject::Create("Rope", parent);
  go.SetActive(false);
  auto& renderer = go.AddComponent<engine::SkinnedMeshRenderer>();
  auto& rope = go.AddComponent<RopeScript>();
  for (int i = 0; i < meshBones; ++i) {
    engine::GameObject& bone = engine::GameObject::Create("Bone" + std::to_string(i), &go.transform());
    bone.transform().SetLocalPosition({0.0f, 0.0f, 0.5f * static_cast<float>(i)});
    renderer.bones.emplace_back(&bone.transform());
    if (i < listedBones) rope.bones.emplace_back(&bone.transform());
  }
  for (int i = 0; i < materials; ++i) rope.materialData.push_back({Colour("m" + std::to_string(i))});
  rope.meshRenderer = &renderer;
  go.SetActive(true);
  return rope;
}

}  // namespace rope_testing
