// Flood control as common IRC clients do it: a burst of a few lines, then one line each interval.
// Time is passed in, in milliseconds of a steady clock, so tests drive it.
#pragma once

#include <cstdint>

namespace irc {

class TokenBucket {
 public:
  // Starts full: burst lines may go at once.
  TokenBucket(int burst, std::int64_t intervalMs, std::int64_t nowMs);

  // Takes one token when there is one.
  bool TryTake(std::int64_t nowMs);
  // Milliseconds from nowMs until a token is there; 0 when one is there now.
  [[nodiscard]] std::int64_t WaitMs(std::int64_t nowMs) const;

 private:
  // Tokens are counted in milliseconds of interval, so that refilling needs no fractions.
  [[nodiscard]] std::int64_t FilledAt(std::int64_t nowMs) const;

  std::int64_t capacity_;
  std::int64_t interval_;
  std::int64_t filled_;
  std::int64_t at_;
};

}  // namespace irc
