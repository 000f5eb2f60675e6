// What this program holds through operator new, counted by a replacement of its own, so that a
// test can bound the memory that an operation takes by its input, whatever the machine.
#pragma once

#include <cstddef>

namespace memory_testing {

// The bytes held now.
std::size_t HeldBytes();
// The most bytes held at once since the last ResetPeak.
std::size_t PeakBytes();
void ResetPeak();

}  // namespace memory_testing
