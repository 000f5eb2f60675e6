#include "core/position_index.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Random items, the empty text and long texts among them, recorded one after the other: every
// way of looking them up, one or many at once, with the items' hashes given or not, agrees with
// a plain map, before and after the table grows, for batches of every length around the size in
// which lookups are grouped. Texts of every length up to 40 that differ in one byte only tell apart
// wherever that byte stands. Room reserved midway changes no answer.
TEST(PositionIndex, EveryLookupAgreesWithAPlainMap) {
  std::mt19937 random(11);
  const auto item = [&random] {
    switch (random() % 5) {
      case 0:
        return std::string();
      case 1:
        return std::string(20 + random() % 30, static_cast<char>('a' + random() % 3));
      case 2: {
        std::string text(random() % 41, 'x');
        if (!text.empty()) text[random() % text.size()] = 'y';
        return text;
      }
      default:
        return "p" + std::to_string(random() % 300);
    }
  };
  core::PositionIndex index;
  std::map<std::string, std::size_t> last;  // the position each item has in the index
  for (std::size_t position = 0; position < 2000; ++position) {
    const std::string added = item();
    if (position == 500) index.Reserve(3000);  // room made at once keeps every item
    if (random() % 2 == 0) {
      index.Add(position, added);
      last[added] = position;
    } else {
      const auto [known, isNew] = last.emplace(added, position);
      // The item's hash given or not, as a caller that hashed it already gives it.
      const std::ptrdiff_t first =
          random() % 2 == 0 ? index.AddFirst(position, added)
                            : index.AddFirst(position, added, core::PositionIndex::Hash(added));
      ASSERT_EQ(first, isNew ? -1 : static_cast<std::ptrdiff_t>(known->second)) << added;
    }
    std::vector<std::string> probes;
    for (std::size_t i = random() % 70; i > 0; --i) probes.push_back(item());
    const std::vector<std::string_view> views(probes.begin(), probes.end());
    std::array<bool, 70> found{};
    index.ContainsEach(views, found);
    std::array<std::ptrdiff_t, 70> positions{};
    index.FindEach(views, positions);
    std::array<std::size_t, 70> hashes{};
    for (std::size_t i = 0; i < views.size(); ++i) hashes[i] = core::PositionIndex::Hash(views[i]);
    std::array<bool, 70> foundByHash{};
    index.ContainsEach(views, std::span(hashes).first(views.size()), foundByHash);
    for (std::size_t i = 0; i < views.size(); ++i) {
      const auto known = last.find(probes[i]);
      const bool there = known != last.end();
      ASSERT_EQ(found[i], there) << probes[i];
      ASSERT_EQ(foundByHash[i], there) << probes[i];
      ASSERT_EQ(index.Contains(views[i]), there) << probes[i];
      ASSERT_EQ(index.Find(views[i]), there ? static_cast<std::ptrdiff_t>(known->second) : -1);
      ASSERT_EQ(positions[i], index.Find(views[i])) << probes[i];
    }
  }
}

// An index built from many items at once, repeats among them, tells what one built by adding
// them one by one tells, and so does one whose later half was added at once.
TEST(PositionIndex, BuiltAtOnceAgreesWithOneByOne) {
  std::mt19937 random(12);
  std::vector<std::string> items;
  for (int i = 0; i < 5000; ++i) items.push_back("p" + std::to_string(random() % 3000));
  const core::PositionIndex atOnce(items.size(), [&items](std::size_t i) { return items[i]; });
  core::PositionIndex oneByOne;
  for (std::size_t i = 0; i < items.size(); ++i) oneByOne.Add(i, items[i]);
  core::PositionIndex halfAtOnce;
  const std::size_t half = items.size() / 2;
  for (std::size_t i = 0; i < half; ++i) halfAtOnce.Add(i, items[i]);
  halfAtOnce.AddEach(half, items.size() - half,
                     [&](std::size_t i) { return std::string_view(items[half + i]); });
  for (int n = 0; n < 4000; ++n) {
    const std::string probe = "p" + std::to_string(n);
    ASSERT_EQ(atOnce.Find(probe), oneByOne.Find(probe)) << probe;
    ASSERT_EQ(halfAtOnce.Find(probe), oneByOne.Find(probe)) << probe;
  }
}

}  // namespace
