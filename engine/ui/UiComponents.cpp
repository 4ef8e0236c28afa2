/*
 * Enters the UI component types in the ComponentRegistry, each under its class name as a string.
 * Content refers to the types by these strings, so changing one breaks content that uses the old
 * name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  // Its base Selectable has no entry: the constructor is protected, so it exists only as part of a
  // control.
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace engine
