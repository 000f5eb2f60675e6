// ReadChat of a chat window of 1, 10 and 100 MB, against one write(2) and one read(2) of the same
// bytes: what the transcript reader costs beyond the scratch file itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_host.h"
#include "chat_text.h"
#include "link/read_chat.h"
#include "race.h"

namespace {

// One write(2) of the bytes into a file, and one read(2) of them back into a buffer of their size.
void WriteAndReadBack(const std::filesystem::path& path, const std::string& bytes,
                      std::string& back) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::abort();
  }
  ::close(fd);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, back.data(), back.size()) != static_cast<ssize_t>(back.size())) {
    std::abort();
  }
  ::close(fd);
}

void BM_ReadChat(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  bench.link.text = bench::ChatOfSize(bytes);
  const auto plainPath = bench.scratch.Path() / "plain.tmp";
  std::string back(bytes, '\0');
  bench::Race race(state);
  for ([[maybe_unused]] auto _ : state) {
    race.Baseline([&] { WriteAndReadBack(plainPath, bench.link.text, back); });
    race.Command([&] { hostlink::ReadChat(bench.host); });
  }
  if (back != bench.link.text) state.SkipWithError("the baseline read back other bytes");
  state.counters["lines"] = static_cast<double>(bench.host.WAList.Count());
  race.Report(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadChat)->Apply([](benchmark::internal::Benchmark* b) {
  bench::Sizes(b, 1'000'000, 100'000'000);
});

}  // namespace

BENCHMARK_MAIN();
