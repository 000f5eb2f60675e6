/*
 * Feeds irc::TokenBucket hand-picked times instead of a real clock: takes succeed until the burst
 * is spent, then WaitMs counts down to the next token.
 */
#include "irc_link/token_bucket.h"

#include <gtest/gtest.h>

namespace {

TEST(IrcTokenBucket, ABurstThenOneLineEachInterval) {
  irc::TokenBucket bucket(3, 1000, 0);
  EXPECT_TRUE(bucket.TryTake(0));
  EXPECT_TRUE(bucket.TryTake(0));
  EXPECT_TRUE(bucket.TryTake(0));
  EXPECT_FALSE(bucket.TryTake(0));
  EXPECT_EQ(bucket.WaitMs(0), 1000);
  EXPECT_EQ(bucket.WaitMs(400), 600);
  // The token comes at exactly 1000, and the refused takes before it do not delay it.
  EXPECT_FALSE(bucket.TryTake(999));
  EXPECT_TRUE(bucket.TryTake(1000));
  EXPECT_FALSE(bucket.TryTake(1500));
  EXPECT_TRUE(bucket.TryTake(2000));
}

TEST(IrcTokenBucket, AQuietSpellRefillsOnlyUpToTheBurst) {
  irc::TokenBucket bucket(2, 500, 0);
  EXPECT_TRUE(bucket.TryTake(0));
  EXPECT_TRUE(bucket.TryTake(0));
  EXPECT_EQ(bucket.WaitMs(100000), 0);
  EXPECT_TRUE(bucket.TryTake(100000));
  EXPECT_TRUE(bucket.TryTake(100000));
  EXPECT_FALSE(bucket.TryTake(100000));
}

TEST(IrcTokenBucket, AClockThatStepsBackGivesNothingAndTakesNothing) {
  irc::TokenBucket bucket(1, 1000, 5000);
  EXPECT_TRUE(bucket.TryTake(5000));
  EXPECT_FALSE(bucket.TryTake(1000));
  // Time still counts from 5000, so the next token is due at 6000.
  EXPECT_EQ(bucket.WaitMs(5000), 1000);
  EXPECT_TRUE(bucket.TryTake(6000));
}

}  // namespace
