// Memory measured where nothing else lives: a fresh child process per size, started from the
// benchmark's own program, reports its peak resident memory and its baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The process's resident memory now and at its peak (VmRSS and VmHWM), in bytes.
std::int64_t ResidentBytes();
std::int64_t PeakResidentBytes();
// Makes the peak the present, so that what the set-up needed before does not count.
void ResetPeak();
// Gives the memory that freed blocks hold back to the system, so that what is allocated next
// shows as growth.
void ReturnFreeMemory();

// Runs this program again with these arguments and returns the figures it printed with
// PrintChildMemory; empty when the child failed.
std::vector<double> RunChild(const std::vector<std::string>& arguments);
void PrintChildMemory(double peakBytes, double baselineBytes);

}  // namespace bench
