#pragma once
// RecieveMaterialFromVisualSettings: marks a renderer that takes the objects material of every
// level theme applied while it lives. It does not ask for the theme already applied, so one that
// starts later keeps its own material until the next level has loaded.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class VisualSettingChanger;

class RecieveMaterialFromVisualSettings final : public engine::Component {
 public:
  /// None: the mesh renderer on this object.
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override { f("meshRenderer", meshRenderer); }

 private:
  void SetMaterial(std::shared_ptr<engine::Material> material);

  engine::Ref<VisualSettingChanger> changer;
};
