#include "irc_link/scrollback.h"

#include <string>

#include "irc_link/formatting.h"
#include "linkkit/code_page.h"
#include "linkkit/shown_text.h"

namespace irc {

Scrollback::Scrollback(std::size_t lines) : window_(lines) {}

void Scrollback::Add(std::string_view lead, std::string_view name, std::string_view text) {
  Push(std::string(lead) + WithoutFormatting(name) + ": " + WithoutFormatting(text));
}

// Every line passes here, so that no name or text can break it or forge another.
void Scrollback::Push(const std::string& utf8Line) {
  window_.Append(linkkit::ShownText(linkkit::ToCodePage(utf8Line)));
}

void Scrollback::AddRoomLine(std::string_view name, std::string_view text) { Add("", name, text); }

void Scrollback::AddEspFrom(std::string_view name, std::string_view text) {
  Add("ESP from ", name, text);
}

void Scrollback::AddEspTo(std::string_view name, std::string_view text) {
  Add("ESP to ", name, text);
}

void Scrollback::AddNotice(std::string_view text) { Push("*** " + WithoutFormatting(text)); }

}  // namespace irc
