#pragma once
// PoolGenerator: makes the configured pools when the game starts and, whenever a level starts
// loading, sweeps every copy taken out back into its pool, so nothing handed out during one
// level stays into the next. It finds the copies under its own object, so it sits on the pool
// manager's object (or above it).

#include <vector>

#include "engine/core/Ref.h"
#include "game/effects/PoolData.h"
#include "game/effects/PoolObject.h"

class PoolGenerator final : public engine::Component {
 public:
  std::vector<PoolData> pools;
  /// Every pooled copy under this object, collected once the pools are made.
  std::vector<engine::Ref<PoolObject>> poolObjects;

  /// Names each pool after its template.
  void OnValidate() override;
  /// Makes the pools, collects the copies and listens for level loads.
  void Start() override;
  void Fields(engine::FieldVisitor& f) override { f("pools", pools); }

 private:
  void OnLevelStartLoading(int level);
};
