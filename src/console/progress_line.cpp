/*
 * Estimates the time left from the pace of the current activity, measured from its first report,
 * and hands the finished line to the callback.
 */
#include "console/progress_line.h"

#include <string>

namespace console {
namespace {

std::string TimeLeft(std::int64_t milliseconds) {
  const std::int64_t seconds = (milliseconds + 999) / 1000;
  if (seconds < 90) return "about " + std::to_string(seconds) + " s left";
  return "about " + std::to_string((seconds + 30) / 60) + " min left";
}

}  // namespace

void ProgressLine::Report(const core::Activity& activity, std::ptrdiff_t done,
                          std::ptrdiff_t total) {
  const std::int64_t now = clock_.NowMs();
  // A new activity, or a count that fell back, restarts the timing.
  if (doing_ != activity.doing || done < startedDone_) {
    doing_ = activity.doing;
    startedMs_ = now;
    startedDone_ = done;
  }
  std::string text = doing_ + " " + std::to_string(done) + "/" + std::to_string(total);
  const std::ptrdiff_t timed = done - startedDone_;
  if (timed > 0 && done < total) {
    // 10 steps in 5000 ms with 20 to go give 10000 ms.
    const std::int64_t left = (now - startedMs_) * (total - done) / timed;
    text += " " + std::string(glyphs_.dot) + " " + TimeLeft(left);
  }
  show_(text);
}

}  // namespace console
