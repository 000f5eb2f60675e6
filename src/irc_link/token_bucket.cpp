/*
 * Refills on demand from the time passed since at_, with no timer: TryTake stores the refilled
 * amount, WaitMs only computes it.
 */
#include "irc_link/token_bucket.h"

#include <algorithm>

namespace irc {

TokenBucket::TokenBucket(int burst, std::int64_t intervalMs, std::int64_t nowMs)
    : capacity_(std::max(burst, 1) * std::max<std::int64_t>(intervalMs, 1)),
      interval_(std::max<std::int64_t>(intervalMs, 1)),
      filled_(capacity_),
      at_(nowMs) {}

std::int64_t TokenBucket::FilledAt(std::int64_t nowMs) const {
  // A clock that stepped back refills nothing rather than taking tokens away.
  return std::min(capacity_, filled_ + std::max<std::int64_t>(nowMs - at_, 0));
}

bool TokenBucket::TryTake(std::int64_t nowMs) {
  filled_ = FilledAt(nowMs);
  at_ = std::max(at_, nowMs);
  // With burst 4 and interval 2000, four takes empty the 8000; 500 ms later 500 is too little, and
  // WaitMs gives 1500.
  if (filled_ < interval_) return false;
  filled_ -= interval_;
  return true;
}

std::int64_t TokenBucket::WaitMs(std::int64_t nowMs) const {
  return std::max<std::int64_t>(interval_ - FilledAt(nowMs), 0);
}

}  // namespace irc
