// Where and how the IRC link connects, read from the environment: the six link calls carry no
// settings. Error texts name the variable at fault and never hold the password.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace irc {

struct FloodSettings {
  int burst = 4;                   // lines that may go out back to back
  std::int64_t intervalMs = 2000;  // then one line each interval
};

struct IrcSettings {
  bool tls = true;  // ircs://; its certificate and name are always verified
  std::string nick;
  std::string host;  // a name or an address, without brackets
  std::uint16_t port = 0;
  std::string channel;   // with its prefix, "#slots"
  std::string password;  // empty for none
  std::string account;   // the SASL account; empty: the nick
  std::string caFile;    // empty: the system's certificate authorities
  FloodSettings flood;
  std::size_t scrollback = 1000;
};

struct SettingsResult {
  IrcSettings settings;
  std::string error;  // empty when the settings are usable
};

// The variables' names, as the README lists them.
inline constexpr const char* kUrlVariable = "SPINVANE_IRC";
inline constexpr const char* kPasswordVariable = "SPINVANE_IRC_PASSWORD";
inline constexpr const char* kCaVariable = "SPINVANE_IRC_CA";
inline constexpr const char* kAccountVariable = "SPINVANE_IRC_ACCOUNT";
inline constexpr const char* kFloodVariable = "SPINVANE_IRC_FLOOD";
inline constexpr const char* kScrollbackVariable = "SPINVANE_IRC_SCROLLBACK";

// lookup returns a variable's value, or null when it is unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

SettingsResult ReadIrcSettings(const EnvironmentLookup& lookup);

// Reads "ircs://[nick@]host[:port]/channel" into settings (tls, host, port, channel and, when
// nickRequired, nick); returns what is wrong with it, or empty. A password in it is refused.
std::string ReadIrcUrl(std::string_view url, bool nickRequired, IrcSettings& settings);
// Reads "BURST:INTERVAL_MS" into flood; returns what is wrong with it, or empty.
std::string ReadFloodSetting(std::string_view text, FloodSettings& flood);
// The same from this process's environment.
SettingsResult ReadIrcSettingsFromEnvironment();

// True for "localhost" and for addresses of the loopback ranges 127.0.0.0/8 and ::1.
bool IsLoopbackHost(const std::string& host);

}  // namespace irc
