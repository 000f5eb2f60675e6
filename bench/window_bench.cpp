// The host window's refresh of the roster and its scores at 1,000, 10,000 and 100,000 players,
// drawn on Qt's offscreen platform: when the roster has just come in, when every score has changed
// (a round was scored), and when nothing has (every wait of a paced command refreshes). The
// baseline is two list widgets emptied and filled with the same texts at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_host.h"
#include "chat_text.h"
#include "race.h"
#include "ui/host_window.h"
#include "ui/qt_text.h"
#include "ui/window_clock.h"

namespace {

void FillList(core::StateList& list, std::vector<std::string> items) {
  list.Clear();
  list.AppendAll(std::move(items));
}

std::vector<std::string> Scores(std::size_t players, int round) {
  std::vector<std::string> scores;
  for (std::size_t i = 0; i < players; ++i) {
    scores.push_back(std::to_string(5000 + round * 37 + static_cast<int>(i % 977)));
  }
  return scores;
}

// The least the same texts cost on the screen: two list widgets like the window's (rows of one
// height), shown already, emptied and filled with them in one call each, then drawn.
class PlainLists {
 public:
  PlainLists() {
    for (QListWidget*& widget : widgets_) {
      widget = new QListWidget(&window_);
      widget->setUniformItemSizes(true);
    }
    window_.show();
    QApplication::processEvents();
  }
  void Show(const core::HostConsole& host) {
    const core::StateList* const lists[] = {&host.plyrlist, &host.scorelist};
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
      QStringList texts;
      texts.reserve(static_cast<qsizetype>(lists[i]->Count()));
      for (const std::string& item : lists[i]->Items()) texts.push_back(ui::ToQt(item));
      widgets_[i]->clear();
      widgets_[i]->addItems(texts);
    }
    QApplication::processEvents();
  }

 private:
  QWidget window_;
  std::array<QListWidget*, 2> widgets_{};
};

enum class Change { RosterArrived, ScoresChanged, Nothing };

void RefreshAfter(benchmark::State& state, Change change) {
  const auto players = static_cast<std::size_t>(state.range(0));
  bench::BenchHost bench;
  core::StopRequest stop;
  ui::WindowClock clock(bench.clock, ui::WindowClock::Pace::Instant, stop);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < players; ++i) names.push_back(bench::PlayerName(i));
  PlainLists plain;
  bench::Race race(state);
  int round = 0;
  for ([[maybe_unused]] auto _ : state) {
    auto window = std::make_unique<ui::HostWindow>(
        ui::HostWindowParts{bench.host, stop, clock, [](const std::string&) {}});
    window->show();
    if (change == Change::RosterArrived) {
      bench.host.plyrlist.Clear();
      bench.host.scorelist.Clear();
    }
    window->Refresh();
    QApplication::processEvents();
    FillList(bench.host.plyrlist, names);
    FillList(bench.host.scorelist, Scores(players, round));
    if (change != Change::RosterArrived) {
      window->Refresh();
      QApplication::processEvents();
    }
    if (change == Change::ScoresChanged) FillList(bench.host.scorelist, Scores(players, ++round));
    race.Baseline([&] { plain.Show(bench.host); });
    race.Command([&] {
      window->Refresh();
      QApplication::processEvents();
    });
  }
  race.Report(static_cast<std::int64_t>(players));
}

void BM_WindowRefreshRosterArrived(benchmark::State& state) {
  RefreshAfter(state, Change::RosterArrived);
}
void BM_WindowRefreshScoresChanged(benchmark::State& state) {
  RefreshAfter(state, Change::ScoresChanged);
}
void BM_WindowRefreshNothingChanged(benchmark::State& state) {
  RefreshAfter(state, Change::Nothing);
}
const auto kSizes = [](benchmark::internal::Benchmark* b) { bench::Sizes(b, 1'000, 100'000); };
BENCHMARK(BM_WindowRefreshRosterArrived)->Apply(kSizes);
BENCHMARK(BM_WindowRefreshScoresChanged)->Apply(kSizes);
BENCHMARK(BM_WindowRefreshNothingChanged)->Apply(kSizes);

}  // namespace

// The offscreen platform warns of what it cannot do for a window; nothing here depends on it.
void DropQtMessages(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                    const QString& /*message*/) {}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(DropQtMessages);
  const QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
