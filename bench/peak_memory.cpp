/*
 * Measures a workload's peak memory in a fresh process, so that memory left by earlier runs stays
 * out of the figure. MeasureChild has RunChild start this same executable with a child's name and
 * a size; there MainWithChildren calls the matching function, whose two figures come back through
 * a pipe on standard output. The other functions read and reset the kernel's counts for the
 * calling process.
 */
#include "peak_memory.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "race.h"

namespace bench {
namespace {

std::int64_t StatusField(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon must follow at once, so a longer field name with the same beginning does not
    // match.
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stoll(line.substr(field.size() + 1)) * 1024;  // the kernel counts in kB
    }
  }
  return 0;
}

}  // namespace

std::int64_t ResidentBytes() { return StatusField("VmRSS"); }
std::int64_t PeakResidentBytes() { return StatusField("VmHWM"); }

// Writing 5 sets VmHWM back to the present resident size, so a later peak counts from here.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5\n"; }

void ReturnFreeMemory() { ::malloc_trim(0); }

// Returns the numbers the child printed, or an empty vector when the pipe, the spawn or the child
// fails.
std::vector<double> RunChild(const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> all{"/proc/self/exe"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(all.size() + 1);
  // These pointers lead into `all`, which must stay unchanged until the spawn has returned.
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // Read to the end before waiting: a child that filled the pipe would otherwise never exit. The
  // end comes only because the parent's write end is closed.
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) return {};
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  std::istringstream figures(output);
  std::vector<double> values;
  for (double value = 0; figures >> value;) values.push_back(value);
  return values;
}

// Peak first, then baseline: MeasureChild tells them apart by position.
void PrintChildMemory(double peakBytes, double baselineBytes) {
  std::printf("%.0f %.0f\n", peakBytes, baselineBytes);
}

void MeasureChild(benchmark::State& state, std::string_view child, bool ratio) {
  const auto players = static_cast<std::size_t>(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    std::vector<double> figures;
    const double seconds = SecondsOf([&] {
      figures = RunChild({std::string(child), std::to_string(players)});
    });
    state.SetIterationTime(seconds);
    // A baseline of zero fails only where it would be the divisor.
    if (figures.size() != 2 || (ratio && figures[1] <= 0)) {
      state.SkipWithError("the child process failed");
      return;
    }
    constexpr double kMiB = 1 << 20;
    state.counters["peak_MiB"] = figures[0] / kMiB;
    state.counters["baseline_MiB"] = figures[1] / kMiB;
    if (ratio) state.counters["ratio"] = figures[0] / figures[1];
  }
}

void ChildSizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
}

int MainWithChildren(int argc, char** argv,
                     std::initializer_list<std::pair<std::string_view, Child>> children) {
  for (const auto& [name, child] : children) {
    // Comes before the benchmark library sees the arguments, which would reject a child's name and
    // size as unrecognized.
    if (argc == 3 && argv[1] == name) return child(static_cast<std::size_t>(std::stoul(argv[2])));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
