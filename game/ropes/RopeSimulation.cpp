#include "game/ropes/RopeSimulation.h"

#include <algorithm>
#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/ropes/RopePoint.h"
#include "game/units/Unit.h"

bool RopeSimulation::AcceptsPointKind(const RopePoint& point) const { return typeid(point) == typeid(RopePoint); }

void RopeSimulation::Init(Unit& owner) {
  RopeSimulationBase::Init(owner);
  if (!initialised()) return;
  path.clear();
  // The path grows by about one position per frame; room for a trail run slowly (a few seconds
  // of frames) saves growing mid-run.
  path.reserve(followPoints.size() * 32);
  for (auto it = followPoints.rbegin(); it != followPoints.rend(); ++it) {
    if (RopePoint* point = it->get()) {
      point->transform().SetParent(nullptr, true);
      AddPathPoint(point->transform().position());
    }
  }
}

void RopeSimulation::AddPathPoint(const glm::vec3& position) {
  const float delta = path.empty() ? 0.0f : glm::distance(path.back().position, position);
  path.push_back({position, delta});
}

void RopeSimulation::Step() {
  RopeSimulationBase::Step();
  UpdatePath();
  MoveFollowPoints();
}

void RopeSimulation::UpdatePath() {
  if (!initialised() || !unit->CanMove() || path.empty()) return;
  const glm::vec3 position = unit->transform().position();
  if (position.z - path.front().position.z < minZStep) return;
  // A unit standing still would add a segment of length 0 every frame for the path walk to visit.
  if (position == path.back().position) return;
  // A slowed or sideways-pushed unit moves only a little each frame: stretching the newest segment
  // until it is long enough keeps the path's size to the trail's length, not the time it took.
  SnakePoint& newest = path.back();
  if (path.size() >= 2 && newest.deltaDistance < minSegmentLength) {
    newest.position = position;
    newest.deltaDistance = glm::distance(path[path.size() - 2].position, position);
    return;
  }
  AddPathPoint(position);
}

void RopeSimulation::MoveFollowPoints() {
  if (!initialised() || !unit->CanMove() || path.size() < 2) return;
  // The points lie ever further back along the path, so one walk from the newest end serves
  // them all: each point goes on from the segment where the one before it was placed.
  int j = static_cast<int>(path.size()) - 2;
  float walked = 0.0f;  // path length from the newest position to the start of segment j
  const std::size_t last = followPoints.size() - 1;
  for (std::size_t i = 0; i < followPoints.size(); ++i) {
    const float d = pointsOffset * static_cast<float>(i);
    while (j >= 0 && d > walked + path[static_cast<std::size_t>(j) + 1].deltaDistance) {
      walked += path[static_cast<std::size_t>(j) + 1].deltaDistance;
      --j;
    }
    if (j < 0) return;  // the path is too short for this point and those behind it
    const SnakePoint& newer = path[static_cast<std::size_t>(j) + 1];
    const SnakePoint& older = path[static_cast<std::size_t>(j)];
    const float length = newer.deltaDistance;
    const float t = length > 0.0f ? std::clamp((d - walked) / length, 0.0f, 1.0f) : 0.0f;
    if (RopePoint* point = followPoints[i].get())
      point->transform().SetPosition(glm::mix(newer.position, older.position, t));
    if (i == last && j > 0) path.erase(path.begin(), path.begin() + j);
  }
}
