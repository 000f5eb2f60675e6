/*
 * Ranks candidate texts by how close they come to what was typed and words the best of them as a
 * question. Both sides first pass through one loosening step, so case, accents and spacing cost
 * nothing in the edit distance that follows. Results travel as positions in the candidate list,
 * which lets the wording use the original spelling rather than the loosened one.
 */
#include "console/nearest.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

namespace console {
namespace {

// The text without accents, in case-folded letters, blanks trimmed and each run of them one
// space, as code points so that a letter outside ASCII counts once.
std::u32string Loosened(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString decomposed = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  // Decomposing splits an accented letter into its base letter and a combining mark, which the
  // loop below can then drop; if no normalizer was obtained, the text goes on undecomposed.
  if (U_SUCCESS(status)) decomposed = decompose->normalize(decomposed, status);
  decomposed.foldCase();
  std::u32string loose;
  bool blank = false;
  for (std::int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) == U_NON_SPACING_MARK) continue;
    if (c == ' ' || c == '\t') {
      // A blank is only remembered here and written before the next letter, so trailing blanks
      // vanish, and leading ones are never noted because loose is still empty.
      blank = !loose.empty();
      continue;
    }
    if (blank) loose += U' ';
    blank = false;
    loose += static_cast<char32_t>(c);
  }
  return loose;
}

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the table: "cat" to "cut" gives 1.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, since the next column needs the previous row's value as
      // its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The fewest letters typed of a text before its beginning counts as meaning it.
constexpr std::size_t kShortestPrefix = 3;

}  // namespace

std::vector<std::size_t> NearestTexts(std::string_view typed,
                                      const std::vector<std::string>& candidates,
                                      std::size_t most) {
  const std::u32string loose = Loosened(typed);
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, position
  if (loose.empty()) return {};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::u32string name = Loosened(candidates[i]);
    // A beginning typed whole ranks with a single slip.
    if (loose.size() >= kShortestPrefix && loose.size() < name.size() && name.starts_with(loose)) {
      ranked.emplace_back(1, i);
      continue;
    }
    // Longer names tolerate more slips: 5 letters allow 2, 12 allow 4.
    const std::size_t bound = std::max<std::size_t>(2, name.size() / 3);
    // Lengths further apart than the bound cannot come nearer: no need to measure.
    const std::size_t apart =
        loose.size() > name.size() ? loose.size() - name.size() : name.size() - loose.size();
    if (apart > bound) continue;
    if (const std::size_t distance = EditDistance(loose, name); distance <= bound) {
      ranked.emplace_back(distance, i);
    }
  }
  // Stable, so equally distant candidates keep the order the caller listed them in.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::size_t> nearest;
  for (std::size_t i = 0; i < ranked.size() && nearest.size() < most; ++i) {
    nearest.push_back(ranked[i].second);
  }
  return nearest;
}

std::string DidYouMean(const std::vector<std::string>& shown) {
  if (shown.empty()) return {};
  std::string text = "did you mean ";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) text += i + 1 == shown.size() ? " or " : ", ";
    text += shown[i];
  }
  return text + "?";
}

std::string Suggestions(std::string_view typed, const std::vector<std::string>& candidates,
                        bool quoted) {
  std::vector<std::string> shown;
  for (const std::size_t i : NearestTexts(typed, candidates, 3)) {
    shown.push_back(quoted ? "\"" + candidates[i] + "\"" : candidates[i]);
  }
  return shown.empty() ? std::string() : "; " + DidYouMean(shown);
}

}  // namespace console
