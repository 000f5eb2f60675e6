// Memory measured where nothing else lives: a fresh child process per size, started from the
// benchmark's own program, reports its peak resident memory and its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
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

// Runs the child named child for the size of the state and reports its figures in MiB, and
// their ratio when it has one (a baseline of 0 means none).
void MeasureChild(benchmark::State& state, std::string_view child, bool ratio);
// The sizes of 1,000, 10,000 and 100,000 players, one child each.
void ChildSizes(benchmark::internal::Benchmark* bench);

// A child: measures a round of so many players and prints its figures.
using Child = int (*)(std::size_t players);
// The program's main: the child that the arguments name, or else the benchmarks.
int MainWithChildren(int argc, char** argv,
                     std::initializer_list<std::pair<std::string_view, Child>> children);

}  // namespace bench
