#pragma once
// RopeMaterialData: one colour variant of a rope; its place in the rope's list is the material id.

#include <memory>

#include "engine/core/Field.h"
#include "engine/render/Material.h"

struct RopeMaterialData {
  std::shared_ptr<engine::Material> Material;

  void Fields(engine::FieldVisitor& f) { f("Material", Material); }
};
