// "Did you mean": which of the texts a person may have meant by a name that matched none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The positions in candidates of the texts nearest to typed, nearest first, at most `most`.
// Texts compare without regard to letter case, accents and runs of blanks ("renee" is near
// "Renée"); a text is near when a few letters typed wrong, missing or extra would give it, or
// when it begins with what was typed ("list triples" is near "List Triples / Devils").
std::vector<std::size_t> NearestTexts(std::string_view typed,
                                      const std::vector<std::string>& candidates, std::size_t most);

// How a list of suggestions reads: "did you mean A, B or C?", each as shown; empty for none.
std::string DidYouMean(const std::vector<std::string>& shown);

// What ends a refusal: "; did you mean "Renée"?" with the candidates nearest to typed, each in
// quotes when quoted; empty for none.
std::string Suggestions(std::string_view typed, const std::vector<std::string>& candidates,
                        bool quoted);

}  // namespace console
