#include "linkkit/chat_window.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace linkkit {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

ChatWindow::ChatWindow(std::size_t scrollback)
    : scrollback_(std::max<std::size_t>(scrollback, 1)) {}

std::uint64_t ChatWindow::Append(std::string line) {
  shownBytes_ += line.size();
  lines_.push_back(std::move(line));
  while (lines_.size() > scrollback_) {
    shownBytes_ -= lines_.front().size();
    lines_.pop_front();
  }
  return added_++;
}

std::string ChatWindow::Text() const {
  std::string text;
  text.reserve(shownBytes_ + lines_.size() * kLineEnd.size());
  for (const std::string& line : lines_) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace linkkit
