/*
 * Builds ready-made tasks: a routine that waits or interpolates is wrapped in a TaskItem, which
 * starts at once, or in a TaskChainItem, which starts at once only as chain head. The float,
 * vector and scale variants first turn their range into a step that takes one number, so the
 * single loop in Interpolate serves them all. Frame by frame, that loop passes the elapsed share
 * of the time through the easing curve and on to the step.
 */
#include "game/core/TaskTemplate.h"

#include "engine/core/Time.h"

namespace {

// The routine holds the action by value, so it outlives the caller's statement. It is called
// untested and must be set.
engine::Routine AfterNextFrame(TaskTemplate::Action action) {
  co_await engine::NextFrame{};
  action();
}

engine::Routine AfterSeconds(float seconds, TaskTemplate::Action action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

// An empty action gives an empty step, which Interpolate skips; a wrapper round it would pass that
// test and then fail when called. From 2 to 6, k = 0.25 gives 3. k is not clamped, so a curve that
// leaves 0 to 1 also leaves the range.
TaskTemplate::Step LerpFloat(float from, float to, TaskTemplate::Step action) {
  if (!action) return {};
  return [from, to, action = std::move(action)](float k) { action(from + (to - from) * k); };
}

TaskTemplate::Step LerpVector(glm::vec3 from, glm::vec3 to, TaskTemplate::VectorStep action) {
  if (!action) return {};
  return [from, to, action = std::move(action)](float k) { action(from + (to - from) * k); };
}

// Axes not named keep their current value: XZ takes x and z from value and y from current.
glm::vec3 Select(glm::vec3 current, glm::vec3 value, Axis axis) {
  switch (axis) {
    case Axis::X: return {value.x, current.y, current.z};
    case Axis::Y: return {current.x, value.y, current.z};
    case Axis::Z: return {current.x, current.y, value.z};
    case Axis::XY: return {value.x, value.y, current.z};
    case Axis::XZ: return {value.x, current.y, value.z};
    case Axis::YZ: return {current.x, value.y, value.z};
    case Axis::ALL: return value;
  }
  return current;
}

// The starting scale is read here, when the task is built, not when it first runs; a chained item
// built ahead therefore starts from the scale of that earlier moment. The Ref lets the step do
// nothing once the transform is gone.
TaskTemplate::Step ScaleStep(engine::Transform& transform, glm::vec3 target, Axis axis) {
  const glm::vec3 from = transform.localScale();
  return [ref = engine::Ref<engine::Transform>(&transform), from, target, axis](float k) {
    engine::Transform* t = ref.get();
    // The scale is read again at each step, so changes made elsewhere to the other axes survive.
    if (t) t->SetLocalScale(Select(t->localScale(), from + (target - from) * k, axis));
  };
}

}  // namespace

engine::Curve TaskTemplate::EaseInOutCurve() { return engine::Curve::EaseInOut(); }

std::shared_ptr<TaskItem> TaskTemplate::DoAfterNextFrameTask(engine::Component& host, Action action) {
  return std::make_shared<TaskItem>(host, AfterNextFrame(std::move(action)), true);
}

std::shared_ptr<TaskItem> TaskTemplate::WaitAndDoTask(engine::Component& host, float seconds, Action action) {
  return std::make_shared<TaskItem>(host, AfterSeconds(seconds, std::move(action)), true);
}

std::shared_ptr<TaskItem> TaskTemplate::LerpTask(engine::Component& host, float time, float from, float to, Step action,
                                                 Action onEnd, std::optional<Settings> settings) {
  return std::make_shared<TaskItem>(
      host, Interpolate(time, LerpFloat(from, to, std::move(action)), std::move(onEnd), std::move(settings)), true);
}

// With chainHead false the item stays idle until it is started, as when Then attaches it and the
// item before it ends.
std::shared_ptr<TaskChainItem> TaskTemplate::LerpTask(engine::Component& host, bool chainHead, float time, float from,
                                                      float to, Step action, Action onEnd,
                                                      std::optional<Settings> settings) {
  return TaskChainItem::Create(
      host, Interpolate(time, LerpFloat(from, to, std::move(action)), std::move(onEnd), std::move(settings)),
      chainHead);
}

std::shared_ptr<TaskChainItem> TaskTemplate::LerpTask(engine::Component& host, bool chainHead, float time,
                                                      glm::vec3 from, glm::vec3 to, VectorStep action, Action onEnd,
                                                      std::optional<Settings> settings) {
  return TaskChainItem::Create(
      host, Interpolate(time, LerpVector(from, to, std::move(action)), std::move(onEnd), std::move(settings)),
      chainHead);
}

std::shared_ptr<TaskItem> TaskTemplate::ScaleTo(engine::Component& host, engine::Transform& transform, glm::vec3 target,
                                                float time, Axis axis, Action onEnd, std::optional<Settings> settings) {
  return std::make_shared<TaskItem>(
      host, Interpolate(time, ScaleStep(transform, target, axis), std::move(onEnd), std::move(settings)), true);
}

std::shared_ptr<TaskChainItem> TaskTemplate::ScaleTo(engine::Component& host, bool chainHead,
                                                     engine::Transform& transform, glm::vec3 target, float time,
                                                     Axis axis, Action onEnd, std::optional<Settings> settings) {
  return TaskChainItem::Create(
      host, Interpolate(time, ScaleStep(transform, target, axis), std::move(onEnd), std::move(settings)), chainHead);
}

engine::Routine TaskTemplate::Interpolate(float time, Step step, Action onEnd, std::optional<Settings> settings) {
  const Settings s = settings ? std::move(*settings) : Settings();
  auto call = [&](float t) {
    if (step) step(s.curve.Evaluate(t));
  };
  if (s.delay > 0.0f) {
    if (s.invokeOnceBeforeDelay) call(0.0f);
    co_await engine::WaitForSeconds{s.delay};
  }
  do {
    float t = 0.0f;
    // With time 1 and frames of 0.4 s the step gets curve(0), curve(0.4) and curve(0.8); t then
    // reaches 1.2 and the loop ends. A time of 0 skips the loop, and with it the division.
    while (t < time) {
      call(t / time);
      co_await engine::NextFrame{};
      t += engine::Time::deltaTime();
    }
    if (s.pingPong) {
      // The way back starts from exactly time, dropping the overshoot of the last frame.
      t = time;
      while (t > 0.0f) {
        call(t / time);
        co_await engine::NextFrame{};
        t -= engine::Time::deltaTime();
      }
      call(0.0f);
    } else {
      // Frames rarely land on the end exactly, so this closing call puts the step at curve(1), as
      // the one above puts a ping-pong at curve(0).
      call(1.0f);
    }
    // Runs after each cycle, before the interval; with repeat set it is called again every time
    // round, and the loop has no end of its own.
    if (onEnd) onEnd();
    co_await engine::WaitForSeconds{s.interval};
  } while (s.repeat);
}
