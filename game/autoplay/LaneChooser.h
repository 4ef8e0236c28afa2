#pragma once
// LaneChooser: where the built-in player wants to be. It scores sideways positions across the
// track against what lies ahead: things worth touching pull, things to avoid push, and a lane only
// counts as safe if the unit can still get there in time, sweeping across whatever lies between.

#include <vector>

/// Something on the track ahead, as a box on the ground plane.
struct Sighting {
  float xMin = 0.0f;
  float xMax = 0.0f;
  float zNear = 0.0f;
  float zFar = 0.0f;
  /// Above 0: worth touching (bigger is better); below 0: to be avoided (more negative is worse).
  float value = 0.0f;
};

/// The unit as the chooser sees it.
struct LaneView {
  float x = 0.0f;
  float z = 0.0f;
  float forwardSpeed = 9.0f;
  /// Fastest sideways speed the player steers at.
  float sideSpeed = 10.0f;
  /// Half the width of the unit's ring, with the clearance kept from things to avoid.
  float halfWidth = 0.5f;
  /// Half the width that touches things: the ring itself.
  float touchHalfWidth = 0.3f;
  float xMin = -4.0f;
  float xMax = 4.0f;
  /// Things further ahead than this are not looked at yet.
  float lookAhead = 30.0f;
};

class LaneChooser {
 public:
  static constexpr float LaneStep = 0.25f;

  /// The best x for the unit to steer to; `previousTarget` is kept when nothing is better.
  static float Choose(const LaneView& view, const std::vector<Sighting>& sightings, float previousTarget);

  /// The score of steering toward x; higher is better.
  static float Score(const LaneView& view, const std::vector<Sighting>& sightings, float x, float previousTarget);
};
