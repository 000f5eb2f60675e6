// Fuzzes the IRC message parser with whatever a server might send: it must take any bytes
// without crashing, and what it finds must stay inside the line it was given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "irc_link/irc_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<irc::IrcMessage> message = irc::ParseIrcMessage(line);
  if (!message) return 0;
  std::size_t taken = message->prefix.size() + message->command.size();
  for (const auto& param : message->params) taken += param.size();
  if (taken > size || message->command.empty()) __builtin_trap();
  if (message->command.find(' ') != std::string_view::npos) __builtin_trap();
  const std::string_view nick = irc::NickOfPrefix(message->prefix);
  if (nick.size() > message->prefix.size()) __builtin_trap();
  return 0;
}
