// The readable output for a person: what the host says, sends and shows, and what it refused.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "game/odds.h"

namespace console {

class Narration {
 public:
  // out may be null: nothing is written.
  explicit Narration(std::ostream* out) : out_(out) {}
  // Called once, at the first write that fails (a closed pipe, say).
  void OnFailure(std::function<void()> onFailure) { onFailure_ = std::move(onFailure); }
  [[nodiscard]] bool Failed() const { return failed_; }

  void Spoken(std::string_view text);
  // A line someone else added to the chat window.
  void Heard(std::string_view line);
  void Esp(std::string_view avatar, std::string_view text);
  void Box(std::string_view text);
  void Busy();
  void State(std::string_view json);
  // One line: the expected score change of each way of holding, and how the best one ends.
  void Odds(const game::RoundOdds& odds);
  void Refused(std::string_view action, std::string_view why);
  void Line(std::string_view text);
  [[nodiscard]] bool IsOn() const { return out_ != nullptr; }

 private:
  void Tagged(std::string_view tag, std::string_view text);
  void Written();
  std::ostream* out_;
  std::function<void()> onFailure_;
  bool failed_ = false;
};

}  // namespace console
