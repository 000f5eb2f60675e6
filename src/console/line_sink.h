// Where the console's lines go: a stream, written a line at a time, that tells once when a write
// fails.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>
#include <utility>

namespace console {

// When written lines reach the stream's reader.
enum class LineFlush {
  EachLine,  // at once, as a terminal shows them
  // At the next Flush: a file or a pipe then takes its lines in a few large writes, not one
  // write(2) a line; the front-end flushes wherever a reader may be waiting.
  Gathered,
};

// Each line for a terminal, else gathered.
LineFlush LineFlushFor(int fd);

class LineSink {
 public:
  // out may be null: nothing is written.
  explicit LineSink(std::ostream* out, LineFlush flush = LineFlush::EachLine)
      : out_(out), flush_(flush) {}
  // Called once, at the first write that fails (a closed pipe, a full disk).
  void OnFailure(std::function<void()> onFailure) { onFailure_ = std::move(onFailure); }
  [[nodiscard]] bool Failed() const { return failed_; }
  [[nodiscard]] bool IsOn() const { return out_ != nullptr; }

  // The text and a line feed, unless a write has failed.
  void Line(std::string_view text);
  // Every line written so far reaches the reader.
  void Flush();
  // Notices a write to the stream that failed elsewhere (a terminal's line editor writes to it).
  void CheckStream();

 private:
  std::ostream* out_;
  LineFlush flush_;
  std::function<void()> onFailure_;
  bool failed_ = false;
};

}  // namespace console
