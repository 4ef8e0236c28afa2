#include "engine/tasks/TaskMemory.h"

#include <array>
#include <new>
#include <utility>

namespace engine::task_memory {
namespace {

// Sizes are kept in steps of the heap's own alignment; bigger blocks go to the heap directly.
constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kLargestKept = 2048;
constexpr std::size_t kClasses = kLargestKept / kStep;

struct FreeBlock {
  FreeBlock* next;
};

struct KeptBlocks {
  std::array<FreeBlock*, kClasses> heads{};
  ~KeptBlocks();
};

// Set once the thread's kept blocks are gone (trivial, so still readable afterwards): blocks
// freed later, as the program exits, go straight back to the heap.
thread_local bool tKeptBlocksGone = false;
thread_local KeptBlocks tKeptBlocks;

KeptBlocks::~KeptBlocks() {
  for (FreeBlock*& head : heads) {
    while (head) ::operator delete(std::exchange(head, head->next));
  }
  tKeptBlocksGone = true;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargestKept || tKeptBlocksGone) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  if (FreeBlock* block = tKeptBlocks.heads[c]) {
    tKeptBlocks.heads[c] = block->next;
    return block;
  }
  return ::operator new((c + 1) * kStep);
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargestKept || tKeptBlocksGone) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = tKeptBlocks.heads[ClassOf(size)];
  head = new (block) FreeBlock{head};
}

}  // namespace engine::task_memory
