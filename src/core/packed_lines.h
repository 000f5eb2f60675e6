// Lines held as one text and where each lies in it: one allocation for a whole transcript instead
// of one per line, and the room kept when the lines are filled again. The text is the lines' own,
// or a share of a text they are parts of (the chat text), which then is not copied at all.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

class PackedLines {
 public:
  // Empties the lines, lets go of a shared text and keeps the room.
  void Clear() {
    shared_.reset();
    own_.clear();
    bounds_.clear();
  }
  void Reserve(std::size_t bytes, std::size_t lines) {
    own_.reserve(bytes);
    bounds_.reserve(lines);
  }

  // The lines are copies added one by one...
  void Add(std::string_view line) {
    const std::size_t start = own_.size();
    own_.append(line);
    bounds_.push_back({start, own_.size()});
  }
  // ...or, on empty lines, parts of a text kept as a share of it, each from start to end.
  void Share(std::shared_ptr<const std::string> text) { shared_ = std::move(text); }
  void AddPart(std::size_t start, std::size_t end) { bounds_.push_back({start, end}); }

  [[nodiscard]] std::size_t Count() const { return bounds_.size(); }
  [[nodiscard]] std::string_view Line(std::size_t index) const {
    const Bounds& line = bounds_[index];
    return std::string_view(shared_ ? *shared_ : own_).substr(line.start, line.end - line.start);
  }

 private:
  struct Bounds {
    std::size_t start;
    std::size_t end;
  };
  std::shared_ptr<const std::string> shared_;
  std::string own_;
  std::vector<Bounds> bounds_;
};

}  // namespace core
