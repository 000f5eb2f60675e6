// The trace: one JSON object a line, in the order things happen, for tools that read the run.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace console {

using Json = nlohmann::ordered_json;

class Trace {
 public:
  // out may be null: nothing is written.
  explicit Trace(std::ostream* out) : out_(out) {}
  // Called once, at the first write that fails.
  void OnFailure(std::function<void()> onFailure) { onFailure_ = std::move(onFailure); }
  [[nodiscard]] bool Failed() const { return failed_; }

  void Call(std::string_view call, const std::vector<core::LinkArg>& args);
  void SetWindowPos(bool topMost);
  void Wait(int milliseconds);
  void Box(std::string_view text);
  // {"link":TEXT}: what the link told the operator of itself.
  void LinkNotice(std::string_view text);
  void Ok(std::string_view action);
  void Error(std::string_view message, std::string_view action);
  void State(Json state);
  void Odds(Json odds);

 private:
  void Write(const Json& event);
  std::ostream* out_;
  std::function<void()> onFailure_;
  bool failed_ = false;
};

}  // namespace console
