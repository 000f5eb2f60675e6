// The chat window as the host reads it: the newest lines up to a bound, each as a chat client
// shows it, in the host's 8-bit code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "linkkit/chat_window.h"

namespace irc {

class Scrollback {
 public:
  explicit Scrollback(std::size_t lines);

  // Someone's speech in the room: "Name: text". name and text are UTF-8 from the network; each
  // line is shown without IRC's formatting and made safe by the link kit's ShownText. The host's
  // own lines are added the same way.
  void AddRoomLine(std::string_view name, std::string_view text);
  // A private message received: "ESP from Name: text", the only shape that starts so.
  void AddEspFrom(std::string_view name, std::string_view text);
  // A private message the host sent: "ESP to Name: text".
  void AddEspTo(std::string_view name, std::string_view text);
  // What the link itself tells the operator: "*** text".
  void AddNotice(std::string_view text);

  // Every line followed by CR LF, in Windows-1252.
  [[nodiscard]] std::string Text() const { return window_.Text(); }
  [[nodiscard]] std::size_t LineCount() const { return window_.LineCount(); }

 private:
  void Add(std::string_view lead, std::string_view name, std::string_view text);
  void Push(const std::string& utf8Line);

  linkkit::ChatWindow window_;  // already in the code page
};

}  // namespace irc
