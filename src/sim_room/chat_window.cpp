/*
 * Keeps a bounded queue of lines and a running count of their bytes, so that Text can reserve its
 * full size up front.
 */
#include "sim_room/chat_window.h"

#include <string_view>
#include <utility>

namespace simroom {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

SimChatWindow::SimChatWindow(std::size_t scrollback) : scrollback_(scrollback) {}

std::uint64_t SimChatWindow::Append(std::string line) {
  shownBytes_ += line.size();
  lines_.push_back(std::move(line));
  // With a scrollback of 0 the new line goes at once, yet it still uses up a number.
  while (lines_.size() > scrollback_) {
    shownBytes_ -= lines_.front().size();
    lines_.pop_front();
  }
  return added_++;
}

std::string SimChatWindow::Text() const {
  std::string text;
  text.reserve(shownBytes_ + lines_.size() * kLineEnd.size());
  for (const std::string& line : lines_) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace simroom
