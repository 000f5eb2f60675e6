// Lines held as one text and where each lies in it: one allocation for a whole transcript instead
// of one per line, and the room kept when the lines are filled again. The text is the lines' own,
// or a share of a text they are parts of (the chat text), which then is not copied at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Narrow is the type of the positions while they fit in it; a test uses a small one.
template <typename Narrow>
class BasicPackedLines {
 public:
  // Empties the lines, lets go of a shared text and keeps the room.
  void Clear() {
    shared_.reset();
    own_.clear();
    narrow_.clear();
    wide_.clear();
    isWide_ = false;
  }
  void Reserve(std::size_t bytes, std::size_t lines) {
    own_.reserve(bytes);
    narrow_.reserve(2 * lines);
  }

  // The lines are copies added one by one...
  void Add(std::string_view line) {
    const std::size_t start = own_.size();
    own_.append(line);
    AddBounds(start, own_.size());
  }
  // ...or, on empty lines, parts of a text kept as a share of it, each from start to end.
  void Share(std::shared_ptr<const std::string> text) { shared_ = std::move(text); }
  void AddPart(std::size_t start, std::size_t end) { AddBounds(start, end); }

  [[nodiscard]] std::size_t Count() const { return (isWide_ ? wide_.size() : narrow_.size()) / 2; }
  [[nodiscard]] std::string_view Line(std::size_t index) const {
    const std::size_t start = isWide_ ? wide_[2 * index] : narrow_[2 * index];
    const std::size_t end = isWide_ ? wide_[2 * index + 1] : narrow_[2 * index + 1];
    return std::string_view(shared_ ? *shared_ : own_).substr(start, end - start);
  }

 private:
  // Each line's start and end, narrow while every position fits, as in any real chat.
  void AddBounds(std::size_t start, std::size_t end) {
    if (!isWide_ && end > std::numeric_limits<Narrow>::max()) {
      wide_.assign(narrow_.begin(), narrow_.end());
      narrow_ = {};
      isWide_ = true;
    }
    if (isWide_) {
      wide_.insert(wide_.end(), {start, end});
    } else {
      narrow_.insert(narrow_.end(), {static_cast<Narrow>(start), static_cast<Narrow>(end)});
    }
  }

  std::shared_ptr<const std::string> shared_;
  std::string own_;
  std::vector<Narrow> narrow_;
  std::vector<std::size_t> wide_;  // once a position does not fit in Narrow
  bool isWide_ = false;
};

using PackedLines = BasicPackedLines<std::uint32_t>;

}  // namespace core
