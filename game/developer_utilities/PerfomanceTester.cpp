/*
 * Builds on/off buttons for rendering features at run time and lets a slider change the screen
 * resolution. InitInternal first records the current skybox and screen size, then adds buttons for
 * what it finds. Each button gets two closures, one that reads the live state and one that sets
 * it, so this class keeps no on/off flags of its own.
 */
#include "game/developer_utilities/PerfomanceTester.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Format.h"

namespace Vellum::DeveloperUtilities {

// Searches from the start again after each erase, so "Bloom(Clone)(Clone)" becomes "Bloom".
std::string WithoutCloneSuffix(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  return name;
}

void PerfomanceTester::InitInternal() {
  if (resolutionSlider) resolutionSlider->onValueChanged.Subscribe(this, &PerfomanceTester::OnResolutionValueChanged);
  // Kept so that the Skybox button can put it back after clearing it. With no skybox at this
  // point, that button is not added.
  skyboxMaterial = engine::RenderSettings::current().skybox;
  // Taken once as the base for the slider: each change scales this size and not the current one,
  // so changes do not compound.
  initialScreenResolution = {engine::Screen::width(), engine::Screen::height()};
  if (!forwardRendererData) {
    if (auto* render = engine::World::current().GetSystem<engine::RenderSystem>()) {
      forwardRendererData = render->pipeline->rendererData;
    }
  }

  if (engine::Light* light = directionalLight.get()) {
    const engine::Ref<engine::Light> ref(light);
    AddButton(
        "Shadows", [ref] { return ref && ref->shadows != engine::LightShadows::None; },
        [ref](bool on) {
          if (ref) ref->shadows = on ? engine::LightShadows::Soft : engine::LightShadows::None;
        });
  }
  if (skyboxMaterial) {
    AddButton(
        "Skybox", [] { return engine::RenderSettings::current().skybox != nullptr; },
        [sky = skyboxMaterial](bool on) { engine::RenderSettings::current().skybox = on ? sky : nullptr; });
  }
  if (engine::PostProcessVolume* volume = postProcessingVolume.get()) {
    const engine::Ref<engine::PostProcessVolume> ref(volume);
    AddButton(
        "Post Processing", [ref] { return ref && ref->enabled(); },
        [ref](bool on) {
          if (ref) ref->SetEnabled(on);
        });
    for (engine::PostProcessEffect* effect : volume->profile.components()) {
      // Effects that are inactive at this moment get no button, so they cannot be turned on from
      // here.
      if (!effect->active) continue;
      // The effect lives in the volume's profile: the volume bounds its life.
      AddButton(
          WithoutCloneSuffix(std::string(effect->name())), [ref, effect] { return ref && effect->active; },
          [ref, effect](bool on) {
            if (ref) effect->active = on;
          });
    }
  }
  if (forwardRendererData && !forwardRendererData->rendererFeatures.empty()) {
    const std::shared_ptr<engine::ForwardRendererData> data = forwardRendererData;
    // Reads as on when at least one feature is active, but setting it writes the same value to all
    // of them, so a mixed state is not restored by switching off and on.
    AddButton(
        "Render Features",
        [data] {
          for (const auto& feature : data->rendererFeatures) {
            if (feature && feature->isActive) return true;
          }
          return false;
        },
        [data](bool on) {
          for (const auto& feature : data->rendererFeatures) {
            if (feature) feature->isActive = on;
          }
        });
    for (const std::shared_ptr<engine::RendererFeature>& feature : data->rendererFeatures) {
      if (!feature) continue;
      // Both closures copy the shared pointer, so the feature lives at least as long as they do.
      AddButton(
          feature->name, [feature] { return feature->isActive; }, [feature](bool on) { feature->isActive = on; });
    }
  }
}

void PerfomanceTester::AddButton(const std::string& label, std::function<bool()> isOn,
                                 std::function<void(bool)> setOn) {
  if (!perfomanceTesterButtonTemplate || !buttonsHolder) {
    engine::Log::Error("The rendering tester needs its button template and a holder for the buttons", this);
    return;
  }
  PerfomanceTesterButton& button = engine::Instantiate(*perfomanceTesterButtonTemplate, buttonsHolder.get());
  button.Init(label, std::move(isOn), std::move(setOn));
}

void PerfomanceTester::OnResolutionValueChanged(float value) {
  // The slider counts in tenths and its value is cut to a whole number first: 5.9 becomes 5, the
  // factor is 0.5, and a 1920 x 1080 start gives 960 x 540.
  const float factor = static_cast<float>(static_cast<int>(value)) / 10.0f;
  engine::Screen::SetResolution(static_cast<int>(factor * initialScreenResolution.x),
                                static_cast<int>(factor * initialScreenResolution.y), true);
  if (resolutionText) resolutionText->SetText("Resolution: " + engine::FormatNumber(factor, ""));
}

void PerfomanceTester::Fields(engine::FieldVisitor& f) {
  // Without the base call the inherited content, canvas, toggleConsole and isOpened would not be
  // visited.
  BaseDeveloperTool::Fields(f);
  f("buttonsHolder", buttonsHolder);
  f("resolutionText", resolutionText);
  f("resolutionSlider", resolutionSlider);
  f("directionalLight", directionalLight);
  f("postProcessingVolume", postProcessingVolume);
  f("perfomanceTesterButtonTemplate", perfomanceTesterButtonTemplate);
}

}  // namespace Vellum::DeveloperUtilities
