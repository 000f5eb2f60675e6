#include "core/packed_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Positions that outgrow the narrow type move every line to wide positions, whether the lines are
// copies or parts of a shared text; a small narrow type shows it without gigabytes of text.
TEST(PackedLines, LinesPastWhatNarrowPositionsHoldReadTheSame) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  core::BasicPackedLines<std::uint8_t> copies;
  core::BasicPackedLines<std::uint8_t> parts;
  parts.Share(std::make_shared<const std::string>(text));
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\r', start);
    copies.Add(std::string_view(text).substr(start, end - start));
    parts.AddPart(start, end);
    start = end + 2;
  }
  ASSERT_GT(text.size(), 255U);
  for (const auto* lines : {&copies, &parts}) {
    ASSERT_EQ(lines->Count(), 100U);
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(lines->Line(static_cast<std::size_t>(i)), "line " + std::to_string(i));
    }
  }
  parts.Clear();
  parts.Add("again");
  EXPECT_EQ(parts.Count(), 1U);
  EXPECT_EQ(parts.Line(0), "again");
}

}  // namespace
