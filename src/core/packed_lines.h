// Lines held as one text and the end of each: one allocation for a whole transcript instead of one
// per line, and the room kept when the lines are filled again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class PackedLines {
 public:
  // Empties the lines and keeps their room.
  void Clear() {
    text_.clear();
    ends_.clear();
  }
  void Reserve(std::size_t bytes, std::size_t lines) {
    text_.reserve(bytes);
    ends_.reserve(lines);
  }
  void Add(std::string_view line) {
    text_.append(line);
    ends_.push_back(text_.size());
  }

  [[nodiscard]] std::size_t Count() const { return ends_.size(); }
  [[nodiscard]] std::string_view Line(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

}  // namespace core
