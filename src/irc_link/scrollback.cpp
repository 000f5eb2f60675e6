#include "irc_link/scrollback.h"

#include <algorithm>
#include <string>

#include "irc_link/formatting.h"
#include "linkkit/code_page.h"
#include "linkkit/shown_text.h"

namespace irc {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

Scrollback::Scrollback(std::size_t lines) : capacity_(std::max<std::size_t>(lines, 1)) {}

void Scrollback::Add(std::string_view lead, std::string_view name, std::string_view text) {
  Push(std::string(lead) + WithoutFormatting(name) + ": " + WithoutFormatting(text));
}

// Every line passes here, so that no name or text can break it or forge another.
void Scrollback::Push(const std::string& utf8Line) {
  lines_.push_back(linkkit::ShownText(linkkit::ToCodePage(utf8Line)));
  bytes_ += lines_.back().size();
  while (lines_.size() > capacity_) {
    bytes_ -= lines_.front().size();
    lines_.pop_front();
  }
}

void Scrollback::AddRoomLine(std::string_view name, std::string_view text) { Add("", name, text); }

void Scrollback::AddEspFrom(std::string_view name, std::string_view text) {
  Add("ESP from ", name, text);
}

void Scrollback::AddEspTo(std::string_view name, std::string_view text) {
  Add("ESP to ", name, text);
}

void Scrollback::AddNotice(std::string_view text) { Push("*** " + WithoutFormatting(text)); }

std::string Scrollback::Text() const {
  std::string text;
  text.reserve(bytes_ + lines_.size() * kLineEnd.size());
  for (const std::string& line : lines_) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace irc
