// The trace: one JSON object a line, in the order things happen, for tools that read the run.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "console/line_sink.h"
#include "core/ports.h"

namespace console {

using Json = nlohmann::ordered_json;

class Trace {
 public:
  // out may be null: nothing is written, and no event is built.
  explicit Trace(std::ostream* out, LineFlush flush = LineFlush::EachLine) : sink_(out, flush) {}
  // Called once, at the first write that fails.
  void OnFailure(std::function<void()> onFailure) { sink_.OnFailure(std::move(onFailure)); }
  [[nodiscard]] bool Failed() const { return sink_.Failed(); }
  [[nodiscard]] bool IsOn() const { return sink_.IsOn(); }
  // The events gathered so far reach the reader.
  void Flush() { sink_.Flush(); }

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
  // Builds the event only when the trace is on: with it off, the sends of a round would copy
  // every text they send into events never written.
  template <typename Build>
  void Write(Build&& build) {
    if (IsOn()) WriteLine(std::forward<Build>(build)());
  }
  void WriteLine(const Json& event);
  LineSink sink_;
};

}  // namespace console
