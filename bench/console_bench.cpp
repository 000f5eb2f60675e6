// A round of 10,000 players on the console front-end under --fast, run whole as the program runs
// it (`spinvane --fast ... <round.txt >out.txt`), its readable output written to a file in the
// temporary folder, against the same run with the console's output going nowhere: what the output
// costs beyond the host's own work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/host_setup.h"
#include "app/options.h"
#include "app/run_console.h"
#include "fakes/files.h"
#include "race.h"

namespace {

namespace fs = std::filesystem;

// One round from the first call for registrations to the next round, every player registered.
constexpr std::string_view kRound =
    "click START/Call Regs\nclick Get Regs\nclick START/Call Regs\nclick Get Regs\n"
    "click Send 1st Spins\nclick Get Holds\nclick Get Holds\nclick Fix Anchors\n"
    "click Send 2nd Spins\nclick List Scores\nclick Next Round\n";

// Takes every byte and keeps none.
class Discard final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// The process's standard input and output on these files while it lives.
class Redirected {
 public:
  Redirected(const fs::path& in, const fs::path& out)
      : savedIn_(::dup(STDIN_FILENO)), savedOut_(::dup(STDOUT_FILENO)) {
    std::cout.flush();
    Move(::open(in.c_str(), O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    Move(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDOUT_FILENO);
  }
  ~Redirected() {
    std::cout.flush();
    std::cout.clear();
    Move(savedIn_, STDIN_FILENO);
    Move(savedOut_, STDOUT_FILENO);
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  static void Move(int from, int to) {
    ::dup2(from, to);
    ::close(from);
  }
  int savedIn_;
  int savedOut_;
};

// The options of `spinvane --fast` for a round of that many players in the simulated room, with a
// scrollback that keeps every line of the round.
app::Options RoundOptions(std::int64_t players, const fs::path& data) {
  std::vector<std::string> words{"spinvane",
                                 "--console",
                                 "--fast",
                                 "--seed",
                                 "3",
                                 "--players",
                                 std::to_string(players),
                                 "--scrollback",
                                 "1000000",
                                 "--board",
                                 "off",
                                 "--data-dir",
                                 data.string()};
  std::vector<char*> argv;
  argv.reserve(words.size());
  for (std::string& word : words) argv.push_back(word.data());
  return std::get<app::Options>(app::ParseOptions(static_cast<int>(argv.size()), argv.data()));
}

// The console front-end, set up for the round in a data folder of its own.
class ConsoleRun {
 public:
  ConsoleRun(std::int64_t players, fs::path input, fs::path output)
      : input_(std::move(input)),
        output_(std::move(output)),
        options_(RoundOptions(players, data_.Path())),
        setup_(std::get<app::HostSetup>(app::SetUpHost(options_))) {}
  // Runs the round; its exit status.
  int Run() {
    const Redirected files(input_, output_);
    return app::RunConsole(options_, std::move(setup_));
  }

 private:
  testing_support::TempFolder data_;
  fs::path input_;
  fs::path output_;
  app::Options options_;
  app::HostSetup setup_;
};

void BM_ConsoleRoundToFile(benchmark::State& state) {
  const std::int64_t players = state.range(0);
  const testing_support::TempFolder files;
  const fs::path round = files.Path() / "round.txt";
  const fs::path output = files.Path() / "out.txt";
  testing_support::WriteBytes(round, kRound);
  Discard nowhere;
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    ConsoleRun discarded(players, round, "/dev/null");
    ConsoleRun written(players, round, output);
    int status = 0;
    race.Baseline([&] {
      std::streambuf* const standard = std::cout.rdbuf(&nowhere);
      status |= discarded.Run();
      std::cout.rdbuf(standard);
    });
    race.Command([&] { status |= written.Run(); });
    if (status != 0) state.SkipWithError("the round did not end with status 0");
  }
  state.counters["output_MiB"] = static_cast<double>(fs::file_size(output)) / (1 << 20);
  race.Report(players);
}
BENCHMARK(BM_ConsoleRoundToFile)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
