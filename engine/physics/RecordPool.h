#pragma once
// RecordPool: the physics records of one kind whose components have left, kept with what they
// hold (their lists' capacity, the storage of their Bullet objects) for the next component that
// comes, so an object switched off and on again takes no memory (module-internal). A kept
// record is out of the Bullet world and on no list of the scene.

#include <memory>
#include <vector>

namespace engine::physics_internal {

/// Record needs a default constructor and Reset(), which makes it as good as a new one.
template <class Record>
class RecordPool {
 public:
  /// A kept record, or a new one when none is left.
  Record* Take() {
    if (kept_.empty()) return new Record();
    Record* record = kept_.back().release();
    kept_.pop_back();
    return record;
  }

  /// Takes back a record nothing refers to any more, reset for its next use.
  void Keep(Record* record) {
    record->Reset();
    kept_.push_back(std::unique_ptr<Record>(record));
  }

 private:
  std::vector<std::unique_ptr<Record>> kept_;
};

}  // namespace engine::physics_internal
