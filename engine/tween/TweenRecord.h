#pragma once
// Engine-only: the pooled state of one tween or sequence. Game code holds Tween and Sequence
// handles, never records.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

/// How a tween turns its progress into a value.
enum class TweenMotion : std::uint8_t {
  Lerp,       ///< start + (end − start) × eased progress
  EulerTurn,  ///< Lerp of Euler angles; whole loops are taken modulo 360 so endless spins stay exact
  Turn,       ///< a quaternion turn the shortest way
  BlendTurn,  ///< adds its share of an Euler turn to the rotation, whatever else turns it
  Shake,      ///< start + a shake offset
};

struct TweenRecord {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  enum class State : std::uint8_t { Free, Live, Dead };

  // What every frame reads comes first, so a running tween touches few cache lines.
  std::uint32_t generation = 0;
  State state = State::Free;
  bool isSequence = false;
  TweenMotion motion = TweenMotion::Lerp;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool relative = false;
  bool started = false;   ///< has been played at least once
  bool resolved = false;  ///< start and end are known (a "from" tween knows them at once)
  bool hasTarget = false;
  int loops = 1;                 ///< plays in all; kLoopForever never ends
  int loop = 0;                  ///< sequences: the loop being played
  int parentLoops = 0;           ///< loops an incremental parent sequence has added
  std::uint32_t parent = kNone;  ///< the sequence it belongs to
  long long createdFrame = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;    ///< standalone: seconds since creation, delay included
  double lastTime = -1.0;  ///< time (after the delay) it was last played at; -1 before that
  Ease ease = kDefaultEase;
  ObjectHandle target;
  TweenBinding::ReadFn read = nullptr;
  TweenBinding::WriteFn write = nullptr;
  glm::vec4 start{0.0f};
  glm::vec4 change{0.0f};  ///< Lerp: end − start; Turn: axis and angle; BlendTurn: the Euler turn
  std::function<void()> onUpdate;
  EaseFunction customEase;

  std::function<glm::vec4()> customRead;
  std::function<void(const glm::vec4&)> customWrite;
  std::function<void()> onComplete;
  glm::vec4 input{0.0f};  ///< the value given at creation (end, or offset when relative)
  glm::vec4 end{0.0f};
  double appliedSteps = 0.0;  ///< BlendTurn: how much of the turn has been added so far
  ShakeSettings shake;
  std::uint32_t shakeSeed = 0;
  double insertTime = 0.0;  ///< where it starts in its sequence

  // A sequence's own data; children are kept sorted by insert time.
  std::vector<std::uint32_t> children;
  double length = 0.0;      ///< seconds of one loop
  double lastInsert = 0.0;  ///< where the last added item began (what a join joins)

  /// Seconds of all loops after the delay; infinite for endless loops.
  double Span() const {
    const double one = isSequence ? length : static_cast<double>(duration);
    return loops < 0 ? std::numeric_limits<double>::infinity() : one * loops;
  }
};

}  // namespace engine
