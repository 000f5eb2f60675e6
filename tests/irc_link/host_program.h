// The real host program on the IRC plug-in, driven action by action through its console as an
// operator would type, with its trace in a file.
#pragma once

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "irc_link/child_process.h"

namespace irctest {

class HostProgram {
 public:
  // environment holds the IRC link's settings ("SPINVANE_IRC=...").
  HostProgram(const std::filesystem::path& folder, const std::vector<std::string>& environment);

  // Types action and waits until the host has done it or refused it; false after timeout.
  bool Do(const std::string& action, std::chrono::seconds timeout = std::chrono::seconds(60));
  // Types "quit" and returns the exit status.
  int Quit();

  [[nodiscard]] std::vector<nlohmann::json> Trace() const;
  // The texts of the ESPs the host sent to target, in order.
  [[nodiscard]] std::vector<std::string> EspsTo(const std::string& target) const;
  // The last state the host dumped.
  [[nodiscard]] nlohmann::json LastState() const;

 private:
  [[nodiscard]] std::size_t Answers() const;

  std::filesystem::path trace_;
  ChildProcess process_;
  std::size_t answers_ = 0;
};

}  // namespace irctest
