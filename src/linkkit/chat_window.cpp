#include "linkkit/chat_window.h"

#include <algorithm>

namespace linkkit {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

ChatWindow::ChatWindow(std::size_t scrollback)
    : scrollback_(std::max<std::size_t>(scrollback, 1)) {}

std::uint64_t ChatWindow::Append(std::string_view line) {
  const std::size_t length = line.size() + kLineEnd.size();
  if (blocks_.empty() || blocks_.back().size() + length > blocks_.back().capacity()) {
    blocks_.emplace_back().reserve(std::max(kBlockBytes, length));
  }
  blocks_.back().append(line).append(kLineEnd);
  lengths_.push_back(length);
  shownBytes_ += length;
  while (lengths_.size() > scrollback_) {
    start_ += lengths_.front();
    shownBytes_ -= lengths_.front();
    lengths_.pop_front();
    if (start_ == blocks_.front().size()) {
      blocks_.pop_front();
      start_ = 0;
    }
  }
  return added_++;
}

std::string ChatWindow::Text() const {
  std::string text;
  text.reserve(shownBytes_);
  for (const std::string& block : blocks_) {
    text.append(block, &block == &blocks_.front() ? start_ : 0);
  }
  return text;
}

}  // namespace linkkit
