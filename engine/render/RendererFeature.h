#pragma once
// Renderer features: extra passes of the forward renderer, listed by name in the pipeline's
// renderer data and each switched by its isActive flag.
//
//   Outline  draws a line where the depth of the 3D image jumps (object silhouettes).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class RendererFeature {
 public:
  virtual ~RendererFeature() = default;
  std::string name;
  bool isActive = true;
};

class OutlineFeature final : public RendererFeature {
 public:
  OutlineFeature() { name = "Outline"; }
  Color color{0.05f, 0.05f, 0.1f, 1.0f};
  float width = 1.5f;      ///< screen pixels
  float depthJump = 0.1f;  ///< relative depth difference that makes an edge
};

struct ForwardRendererData {
  std::vector<std::shared_ptr<RendererFeature>> rendererFeatures;

  /// The first feature of that name, or null.
  RendererFeature* Find(std::string_view name) const {
    for (const auto& f : rendererFeatures) {
      if (f && f->name == name) return f.get();
    }
    return nullptr;
  }
  /// The first feature of that type, or null.
  template <class T>
  T* Get() const {
    for (const auto& f : rendererFeatures) {
      if (auto* t = dynamic_cast<T*>(f.get())) return t;
    }
    return nullptr;
  }
  /// The game's renderer: an outline, off until switched on.
  static std::shared_ptr<ForwardRendererData> Default() {
    auto data = std::make_shared<ForwardRendererData>();
    auto outline = std::make_shared<OutlineFeature>();
    outline->isActive = false;
    data->rendererFeatures.push_back(std::move(outline));
    return data;
  }
};

}  // namespace engine
