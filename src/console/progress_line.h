// The console's progress during paced work: one line at the bottom of the terminal that rewrites
// itself, "Sending 1st spins 57/171 · about 2 min left". Nothing of it in a pipe or the trace.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/glyphs.h"
#include "core/ports.h"

namespace console {

class ProgressLine final : public core::Progress {
 public:
  // show: puts the text on the bottom line; clock: the host's, for the time left.
  ProgressLine(core::Clock& clock, Glyphs glyphs, std::function<void(const std::string&)> show)
      : clock_(clock), glyphs_(glyphs), show_(std::move(show)) {}
  void Report(const core::Activity& activity, std::ptrdiff_t done, std::ptrdiff_t total) override;

 private:
  core::Clock& clock_;
  Glyphs glyphs_;
  std::function<void(const std::string&)> show_;
  std::string doing_;               // the activity being timed
  std::int64_t startedMs_ = 0;      // when its first step was reported
  std::ptrdiff_t startedDone_ = 0;  // how many steps were done then
};

}  // namespace console
