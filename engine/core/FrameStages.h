#pragma once
// FrameStages: how long each stage of the last frame took, for a frame profile that costs a few
// clock reads when asked for and nothing otherwise.

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// The stages of a frame, in the order they run. Components covers the component hooks (starts,
/// Update, LateUpdate) and the end-of-frame housekeeping (destruction, scene loads, saving).
enum class FrameStage : std::size_t { Input, Physics, Tasks, Components, Tweens, Render };
inline constexpr std::size_t kFrameStageCount = 6;

constexpr std::string_view FrameStageName(FrameStage stage) {
  constexpr std::array<std::string_view, kFrameStageCount> names{"input",      "physics", "tasks",
                                                                 "components", "tweens",  "render"};
  return names[static_cast<std::size_t>(stage)];
}

struct FrameStageTimes {
  double total = 0.0;  ///< seconds of the whole frame
  std::array<double, kFrameStageCount> stages{};

  double& operator[](FrameStage stage) { return stages[static_cast<std::size_t>(stage)]; }
  double operator[](FrameStage stage) const { return stages[static_cast<std::size_t>(stage)]; }
};

}  // namespace engine
