/*
 * Replaces the program's unaligned operator new and delete with malloc and free, counting bytes as
 * it goes. Each new ends in Allocate and each delete in Release, which share two atomic totals. To
 * measure some work, read HeldBytes, call ResetPeak, run it and subtract the first reading from
 * PeakBytes.
 */
#include "allocation_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace memory_testing {
namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) noexcept {
  // malloc(0) may return null, which would pass for a failure, so an empty request takes one byte.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  const std::size_t now = held += ::malloc_usable_size(block);
  // A failed exchange reloads most: with now at 140 and peak at 120 it stores 140, but if another
  // thread stores 150 first, the loop ends and 150 stands.
  for (std::size_t most = peak; now > most && !peak.compare_exchange_weak(most, now);) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  // Measured before the free and by the same function that added it, since a block may be larger
  // than requested.
  held -= ::malloc_usable_size(block);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

std::size_t HeldBytes() { return held; }
std::size_t PeakBytes() { return peak; }
void ResetPeak() { peak = held.load(); }

}  // namespace memory_testing

// Every form that the aligned ones leave to the library, so that each block is freed as it was
// made.
void* operator new(std::size_t size) { return memory_testing::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return memory_testing::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return memory_testing::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return memory_testing::Allocate(size);
}
void operator delete(void* block) noexcept { memory_testing::Release(block); }
void operator delete[](void* block) noexcept { memory_testing::Release(block); }
void operator delete(void* block, std::size_t) noexcept { memory_testing::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { memory_testing::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept {
  memory_testing::Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  memory_testing::Release(block);
}
