// Prints one table from the JSON reports of the benchmark programs: for each measure and size its
// time, its baseline's, their ratio, the goal and whether it is met, how it grew from the size
// before against a straight line (1 is linear), and the growth that Google Benchmark's complexity
// fit found over the sizes.
// Usage: benchmark_table REPORT.json...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

enum class Limit { None, Ratio, Milliseconds, MiB };

struct Goal {
  const char* family;
  const char* measure;  // what is measured, and what the size counts
  Limit limit;
  double most;  // the ratio, the time or the memory that must not be exceeded
};

constexpr Goal kGoals[] = {
    {"BM_ReadChat", "ReadChat, bytes of chat", Limit::Ratio, 2},
    {"BM_CollectRegistrations", "Get Regs again, request lines", Limit::Ratio, 3},
    {"BM_CollectRegistrationsAllNew", "Get Regs, each line a new name", Limit::None, 0},
    {"BM_FirstRegistrationsOfNight", "Get Regs, first of a night, cold", Limit::Ratio, 3},
    {"BM_CollectRegistrationsAgainCold", "Get Regs again, nobody new, cold", Limit::Ratio, 2},
    {"BM_CollectHolds", "CollectHolds, players", Limit::Ratio, 2},
    {"BM_CollectHoldsRandomOrder", "CollectHolds, replies in any order", Limit::Ratio, 2},
    {"BM_SnapshotAndRecovery", "snapshot + Attempt Recovery, players", Limit::Ratio, 3},
    {"BM_RecoveryOverLiveRoster", "recovery over a live roster, players", Limit::Ratio, 3},
    {"BM_RecoveryMidRound", "recovery mid-round, players", Limit::Ratio, 3},
    {"BM_HistoryRound", "history of a round at Next Round, players", Limit::None, 0},
    // Its second row has 1,000 viewers following the events, the first none.
    {"BM_RoundWithBoard", "round with the board, players (viewers: 0, 1000)", Limit::None, 0},
    {"BM_ConsoleRoundToFile", "console round, output to a file, players", Limit::Ratio, 1.2},
    {"BM_RoundPeakMemory", "peak memory of a round (MiB), players", Limit::Ratio, 2},
    // Against the bytes of text the round leaves; the simulated room included.
    {"BM_RoundMemoryAgainstText", "peak of a round with its room, players", Limit::Ratio, 4},
    // The next two have no baseline: their goals are a time and a memory.
    {"BM_RoundOfOneRoom", "a whole round (host's work), players", Limit::Milliseconds, 250},
    {"BM_RoundHostMemory", "host's peak in a round (MiB), players", Limit::MiB, 100},
    {"BM_ListScoresDistinct", "List Scores, distinct scores", Limit::Milliseconds, 1000},
    {"BM_SortStandingsTies", "SortStandings, 10 players a score", Limit::None, 0},
    {"BM_WindowRefreshRosterArrived", "window refresh, roster new", Limit::None, 0},
    {"BM_WindowRefreshScoresChanged", "window refresh, scores new", Limit::None, 0},
    {"BM_WindowRefreshNothingChanged", "window refresh, nothing new", Limit::None, 0},
};

const Goal* GoalOf(const std::string& family) {
  for (const Goal& goal : kGoals) {
    if (family == goal.family) return &goal;
  }
  return nullptr;
}

double Milliseconds(const json& run) {
  const double time = run.value("real_time", 0.0);
  const std::string unit = run.value("time_unit", "ns");
  if (unit == "s") return time * 1e3;
  if (unit == "us") return time / 1e3;
  if (unit == "ns") return time / 1e6;
  return time;
}

std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.3g", value);
  return text;
}

struct Row {
  std::string size;
  double value = 0;     // milliseconds, or MiB for memory
  double baseline = 0;  // the same unit
  std::optional<double> ratio;
};

struct Family {
  std::vector<Row> rows;
  std::string growth = "-";
};

// The goal as the table shows it: "< 2", "<= 0.25 s", "<= 100 MiB".
std::string GoalText(const Goal& goal) {
  switch (goal.limit) {
    case Limit::Ratio:
      return "< " + Figure(goal.most);
    case Limit::Milliseconds:
      return "<= " + Figure(goal.most / 1000) + " s";
    case Limit::MiB:
      return "<= " + Figure(goal.most) + " MiB";
    case Limit::None:
      break;
  }
  return "-";
}

std::string Verdict(const Goal* goal, const Row& row) {
  if (goal == nullptr || goal->limit == Limit::None) return "-";
  const bool met =
      goal->limit == Limit::Ratio ? row.ratio && *row.ratio < goal->most : row.value <= goal->most;
  return GoalText(*goal) + ": " + (met ? "met" : "MISSED");
}

// Reads the reports in order; false when one is not a benchmark report.
bool Read(int count, char** paths, std::vector<std::string>& order,
          std::map<std::string, Family>& families) {
  for (int i = 0; i < count; ++i) {
    std::ifstream file(paths[i]);
    const json report = json::parse(file, nullptr, false);
    if (report.is_discarded()) {
      std::cerr << "benchmark_table: " << paths[i] << " is not a benchmark report\n";
      return false;
    }
    for (const json& run : report.value("benchmarks", json::array())) {
      const std::string name = run.value("run_name", run.value("name", ""));
      const std::string family = name.substr(0, name.find('/'));
      if (!families.contains(family)) order.push_back(family);
      Family& entry = families[family];
      if (run.value("run_type", "") == "aggregate") {
        if (run.value("aggregate_name", "") == "BigO") entry.growth = run.value("big_o", "?");
        if (run.value("aggregate_name", "") == "RMS") {
          entry.growth += ", rms " + Figure(100 * run.value("rms", 0.0)) + " %";
        }
        continue;
      }
      const std::size_t slash = name.find('/');
      Row row;
      row.size = slash == std::string::npos
                     ? ""
                     : name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
      if (run.contains("peak_MiB")) {
        row.value = run.value("peak_MiB", 0.0);
        row.baseline = run.value("baseline_MiB", 0.0);
      } else {
        row.value = Milliseconds(run);
        row.baseline = run.value("baseline_ms", 0.0);
      }
      if (run.contains("ratio")) row.ratio = run.value("ratio", 0.0);
      entry.rows.push_back(row);
    }
  }
  return true;
}

// How much more the row cost than the one before, for its size: 1 where the two lie on a straight
// line through zero, more where the cost grows faster than the size.
std::string AgainstLinear(const Row& before, const Row& row) {
  const double sizeBefore = std::atof(before.size.c_str());
  const double size = std::atof(row.size.c_str());
  if (before.value <= 0 || sizeBefore <= 0 || size <= 0) return "-";
  return Figure((row.value / before.value) / (size / sizeBefore));
}

void Print(const std::vector<std::string>& order, const std::map<std::string, Family>& families) {
  std::printf("%-38s %11s %10s %10s %7s  %-18s %-9s %s\n", "measure", "size", "ms or MiB",
              "baseline", "ratio", "goal", "vs linear", "growth");
  for (const std::string& family : order) {
    const Goal* goal = GoalOf(family);
    const Family& entry = families.at(family);
    for (std::size_t i = 0; i < entry.rows.size(); ++i) {
      const Row& row = entry.rows[i];
      std::printf(
          "%-38s %11s %10s %10s %7s  %-18s %-9s %s\n", goal ? goal->measure : family.c_str(),
          row.size.c_str(), Figure(row.value).c_str(), Figure(row.baseline).c_str(),
          row.ratio ? Figure(*row.ratio).c_str() : "-", Verdict(goal, row).c_str(),
          i == 0 ? "-" : AgainstLinear(entry.rows[i - 1], row).c_str(), entry.growth.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> order;
    std::map<std::string, Family> families;
    if (!Read(argc - 1, argv + 1, order, families)) return 1;
    Print(order, families);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "benchmark_table: " << error.what() << "\n";
    return 1;
  }
}
