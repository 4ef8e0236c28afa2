#pragma once
// PoolData: one pool a PoolGenerator makes: which template, how many copies.

#include <string>

#include "engine/core/Field.h"
#include "engine/core/Ref.h"
#include "game/effects/PoolObject.h"

struct PoolData {
  /// For reading the scene only: kept equal to the template's name.
  std::string name;
  /// "template" in content.
  engine::Ref<PoolObject> template_;
  int count = 0;

  void Fields(engine::FieldVisitor& f) {
    f("name", name);
    f("template", template_);
    f("count", count);
  }
};
