// ReadChat on a long-running chat window, against writing and reading back the same bytes with
// plain file streams: the ratio says what the transcript reader costs beyond the file itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "link/read_chat.h"
#include "support/test_host.h"

namespace {

constexpr int kLines = 200000;

// About 10 MB of chat in the shapes a tournament shows, with some Windows-1252 letters.
std::string Transcript() {
  std::string text;
  text.reserve(10'500'000);
  const char* const shapes[] = {
      "ESP from Player%d: I hold 1 0 1 and good luck to everyone in the room today ok",
      "Player%d: what a round that was, the cherries keep coming for me again and again!",
      "ESP from Ren\351e %d: Register me! please, I have been waiting for the next round",
      "Keeper: ***Spinvane by Quellorn v 2.2 *** round %d is about to start, take your seats",
  };
  char line[160];
  for (int i = 0; i < kLines; ++i) {
    std::snprintf(line, sizeof line, shapes[i % 4], i);
    text += line;
    text += "          \r\n";
  }
  return text;
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void PlainStreams(const std::filesystem::path& path, const std::string& bytes) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::ifstream in(path, std::ios::binary);
  std::string back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  benchmark::DoNotOptimize(back);
}

void BM_ReadChatAgainstPlainStreams(benchmark::State& state) {
  testing_support::TestHost test;
  test.Start();
  test.link.text = Transcript();
  const auto plainPath = test.scratch.Path() / "plain.tmp";
  double readChatSeconds = 0;
  double plainSeconds = 0;
  for ([[maybe_unused]] auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    hostlink::ReadChat(*test.host);
    const auto middle = std::chrono::steady_clock::now();
    PlainStreams(plainPath, test.link.text);
    const auto end = std::chrono::steady_clock::now();
    readChatSeconds += Seconds(middle - start);
    plainSeconds += Seconds(end - middle);
  }
  state.counters["lines"] = static_cast<double>(test.host->WAList.Count());
  state.counters["read_chat_ms"] = 1000 * readChatSeconds / static_cast<double>(state.iterations());
  state.counters["plain_streams_ms"] =
      1000 * plainSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = readChatSeconds / plainSeconds;
}
BENCHMARK(BM_ReadChatAgainstPlainStreams)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
