#pragma once
// TaskTemplate: ready-made timed tasks: act after a delay or on the next frame, interpolate a
// value through an easing curve, scale a transform. Every task runs on the given host and ends
// with it. Step and end callbacks may be empty; the action of the two "do" tasks must be given.

#include <functional>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Transform.h"
#include "game/core/Axis.h"
#include "game/core/Settings.h"
#include "game/core/TaskChainItem.h"
#include "game/core/TaskItem.h"

class TaskTemplate {
 public:
  using Step = std::function<void(float)>;
  using VectorStep = std::function<void(glm::vec3)>;
  using Action = std::function<void()>;

  /// A new smooth ease-in-out curve from (0, 0) to (1, 1): 3t² − 2t³.
  static engine::Curve EaseInOutCurve();

  /// Started: waits one frame, then calls action.
  static std::shared_ptr<TaskItem> DoAfterNextFrameTask(engine::Component& host, Action action);
  /// Started: waits the given seconds of scaled game time, then calls action.
  static std::shared_ptr<TaskItem> WaitAndDoTask(engine::Component& host, float seconds, Action action);

  /// Started: action receives from + (to − from) × k over time seconds (see Settings).
  static std::shared_ptr<TaskItem> LerpTask(engine::Component& host, float time, float from, float to, Step action,
                                            Action onEnd, std::optional<Settings> settings);
  /// As above as a chain item, started only when chainHead.
  static std::shared_ptr<TaskChainItem> LerpTask(engine::Component& host, bool chainHead, float time, float from,
                                                 float to, Step action, Action onEnd, std::optional<Settings> settings);
  /// As above per component of a 3-vector.
  static std::shared_ptr<TaskChainItem> LerpTask(engine::Component& host, bool chainHead, float time, glm::vec3 from,
                                                 glm::vec3 to, VectorStep action, Action onEnd,
                                                 std::optional<Settings> settings);

  /// Started: moves the components of transform's local scale that axis selects from their value
  /// now to target; the others keep whatever value they have at each step.
  static std::shared_ptr<TaskItem> ScaleTo(engine::Component& host, engine::Transform& transform, glm::vec3 target,
                                           float time, Axis axis, Action onEnd, std::optional<Settings> settings);
  /// As above as a chain item, started only when chainHead; the start value is taken now.
  static std::shared_ptr<TaskChainItem> ScaleTo(engine::Component& host, bool chainHead, engine::Transform& transform,
                                                glm::vec3 target, float time, Axis axis, Action onEnd,
                                                std::optional<Settings> settings);

  /// The interpolation routine behind the Lerp and Scale tasks: step receives curve(t / time).
  static engine::Routine Interpolate(float time, Step step, Action onEnd, std::optional<Settings> settings);
};
