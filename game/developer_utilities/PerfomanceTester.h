#pragma once
// PerfomanceTester: the developers' rendering switchboard: one button per switchable rendering
// feature found when the tool starts (shadows, sky, post-processing and each active effect,
// renderer features and each of them), and a slider that scales the screen resolution.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RendererFeature.h"
#include "engine/ui/Slider.h"
#include "game/developer_utilities/BaseDeveloperTool.h"
#include "game/developer_utilities/PerfomanceTesterButton.h"

namespace Vellum::DeveloperUtilities {

class PerfomanceTester : public BaseDeveloperTool {
 public:
  engine::Ref<engine::Transform> buttonsHolder;
  engine::Ref<engine::Text> resolutionText;
  engine::Ref<engine::Slider> resolutionSlider;
  engine::Ref<engine::Light> directionalLight;
  engine::Ref<engine::PostProcessVolume> postProcessingVolume;
  engine::Ref<PerfomanceTesterButton> perfomanceTesterButtonTemplate;
  /// The renderer whose features get buttons; none: the world's current pipeline.
  std::shared_ptr<engine::ForwardRendererData> forwardRendererData;
  glm::vec2 initialScreenResolution{0.0f};
  std::shared_ptr<engine::Material> skyboxMaterial;

  void InitInternal() override;
  /// The slider's value in tenths: 5.7 gives a factor of 0.5 of the starting resolution.
  void OnResolutionValueChanged(float value);

  void Fields(engine::FieldVisitor& f) override;

 private:
  void AddButton(const std::string& label, std::function<bool()> isOn, std::function<void(bool)> setOn);
};

/// An effect's name as the tester lists it: every "(Clone)" taken out.
std::string WithoutCloneSuffix(std::string name);

}  // namespace Vellum::DeveloperUtilities
