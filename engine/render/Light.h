#pragma once
// Light: a directional light (a sun) shining along its object's forward (+z) axis. Its colour
// times its intensity lights every lit surface facing it. The brightest light that casts
// shadows draws them through a shadow map around the camera's view; up to four lights count.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightShadows {
  None,
  Hard,  ///< one shadow-map sample per pixel: crisp, stair-stepped edges
  Soft,  ///< filtered over neighbouring texels: soft edges
};

/// Names for content files.
template <>
struct EnumNames<LightShadows> {
  static std::vector<EnumName> Get() { return {{"None", 0}, {"Hard", 1}, {"Soft", 2}}; }
};

class Light final : public Component {
 public:
  Color color{1.0f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::None;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
};

}  // namespace engine
