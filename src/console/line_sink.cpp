/*
 * Writes lines to a stream until a write fails, then goes quiet and calls the failure handler
 * once.
 */
#include "console/line_sink.h"

#include <unistd.h>

namespace console {

LineFlush LineFlushFor(int fd) {
  return ::isatty(fd) != 0 ? LineFlush::EachLine : LineFlush::Gathered;
}

void LineSink::Line(std::string_view text) {
  if (out_ == nullptr || failed_) return;
  *out_ << text << '\n';
  if (flush_ == LineFlush::EachLine) out_->flush();
  CheckStream();
}

void LineSink::Flush() {
  if (out_ == nullptr || failed_) return;
  out_->flush();
  CheckStream();
}

void LineSink::CheckStream() {
  if (out_ == nullptr || failed_ || *out_) return;
  // Set before the handler runs, so a line it writes here cannot call it again.
  failed_ = true;
  if (onFailure_) onFailure_();
}

}  // namespace console
