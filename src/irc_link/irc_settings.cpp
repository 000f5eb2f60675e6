#include "irc_link/irc_settings.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "irc_link/irc_line.h"

namespace irc {
namespace {

constexpr std::string_view kTlsScheme = "ircs://";
constexpr std::string_view kPlainScheme = "irc://";
constexpr std::uint16_t kTlsPort = 6697;
constexpr std::uint16_t kPlainPort = 6667;
// A line waits in the link at most one interval for its turn, and the host gives up on a busy
// line after 10 s: longer intervals would lose lines.
constexpr std::int64_t kMaxIntervalMs = 5000;
constexpr int kMaxBurst = 1000;
constexpr std::size_t kMaxScrollback = 10000000;

template <typename Number>
std::optional<Number> ReadNumber(std::string_view text, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be the number: "4x" stops early, and "70000" for a 16-bit port comes
  // back as an error instead of wrapping.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A channel's name after its prefix: no blank, comma, colon or control character.
bool IsChannelName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from being negative where char is
    // signed and so counting as control characters.
    if (static_cast<unsigned char>(c) < 0x20U || c == ' ' || c == ',' || c == ':' || c == '\x7f') {
      return false;
    }
  }
  return true;
}

// "slots" is "#slots"; "%23" and "%26" spell the prefixes "#" and "&" themselves.
std::optional<std::string> ChannelOfPath(std::string_view path) {
  // Only a leading "%23" or "%26" is decoded: "%26ops" gives "&ops", while "#ops" gives "##ops".
  std::string channel = "#";
  if (path.starts_with("%23")) {
    path.remove_prefix(3);
  } else if (path.starts_with("%26")) {
    channel = "&";
    path.remove_prefix(3);
  }
  if (!IsChannelName(path)) return std::nullopt;
  channel += path;
  return channel;
}

// An account name goes into the SASL PLAIN message between NUL bytes: printable ASCII only.
bool IsValidAccount(std::string_view account) {
  return std::all_of(account.begin(), account.end(), [](char c) { return c > ' ' && c < 127; });
}

// Whether a file holds a PEM certificate, as the TLS context reads the file.
bool HoldsCertificate(const char* path) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(path, "r"), BIO_free);
  if (!file) return false;
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr), X509_free);
  ERR_clear_error();
  return certificate != nullptr;
}

}  // namespace

// Cuts the URL from the outside in: scheme, channel, nick, then host and port. The middle part
// "Ann@[::1]:7000" gives the nick "Ann", the host "::1" and the port 7000.
std::string ReadIrcUrl(std::string_view url, bool nickRequired, IrcSettings& settings) {
  const std::string usage =
      std::string(kUrlVariable) + " must look like ircs://Nick@irc.example.net:6697/channel";
  if (url.starts_with(kTlsScheme)) {
    // tls is not written here, so the caller must pass settings in which it still has its default
    // of true.
    url.remove_prefix(kTlsScheme.size());
  } else if (url.starts_with(kPlainScheme)) {
    settings.tls = false;
    url.remove_prefix(kPlainScheme.size());
  } else {
    return usage + " (ircs:// or irc://)";
  }
  const std::size_t slash = url.find('/');
  if (slash == std::string_view::npos) return usage + " (no channel)";
  const std::string_view authority = url.substr(0, slash);
  const std::optional<std::string> channel = ChannelOfPath(url.substr(slash + 1));
  if (!channel) return usage + " (the channel name is not usable)";
  settings.channel = *channel;

  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos && nickRequired) return usage + " (no nick before @)";
  const std::string_view user = at == std::string_view::npos ? "" : authority.substr(0, at);
  // Tested before the nick, so that the error points to the password variable; the text does not
  // quote the URL.
  if (user.find(':') != std::string_view::npos) {
    return std::string(kUrlVariable) + " must not hold a password: set " + kPasswordVariable;
  }
  if (nickRequired && !IsValidNick(user)) return usage + " (the nick is not a valid IRC nick)";
  settings.nick = user;

  std::string_view hostPort = authority.substr(at == std::string_view::npos ? 0 : at + 1);
  std::string_view portText;
  if (hostPort.starts_with('[')) {  // an IPv6 address
    const std::size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return usage + " (an unclosed [ in the host)";
    settings.host = hostPort.substr(1, close - 1);
    hostPort.remove_prefix(close + 1);
    if (hostPort.starts_with(':'))
      portText = hostPort.substr(1);
    else if (!hostPort.empty())
      return usage + " (text after the host)";
  } else {
    // Without brackets the first colon starts the port, so a bare "::1" leaves the host empty and
    // is refused below.
    const std::size_t colon = hostPort.find(':');
    settings.host = hostPort.substr(0, colon);
    if (colon != std::string_view::npos) portText = hostPort.substr(colon + 1);
  }
  if (settings.host.empty()) return usage + " (no host)";
  settings.port = settings.tls ? kTlsPort : kPlainPort;
  // The second test catches "host:", whose empty port is an error and not a request for the
  // default.
  if (!portText.empty() || hostPort.ends_with(':')) {
    const std::optional<std::uint16_t> port =
        ReadNumber<std::uint16_t>(portText, 1, std::uint16_t{65535});
    if (!port) return usage + " (the port is not a number from 1 to 65535)";
    settings.port = *port;
  }
  return {};
}

std::string ReadFloodSetting(std::string_view text, FloodSettings& flood) {
  std::string error = std::string(kFloodVariable) +
                      " must be BURST:INTERVAL_MS, for example 4:2000 (burst 1 to 1000, "
                      "interval 1 to 5000)";
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return error;
  const std::optional<int> burst = ReadNumber<int>(text.substr(0, colon), 1, kMaxBurst);
  const std::optional<std::int64_t> interval =
      ReadNumber<std::int64_t>(text.substr(colon + 1), 1, kMaxIntervalMs);
  if (!burst || !interval) return error;
  // Written only once both numbers hold, so a refused text leaves the earlier limits in place.
  flood = {*burst, *interval};
  return {};
}

// Judges the text alone and looks up no name: one that resolves to a loopback address is still
// false unless it is "localhost".
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  std::array<unsigned char, 16> address{};
  if (inet_pton(AF_INET, host.c_str(), address.data()) == 1) return address[0] == 127;
  if (inet_pton(AF_INET6, host.c_str(), address.data()) != 1) return false;
  constexpr std::array<unsigned char, 16> kLoopback6 = {0, 0, 0, 0, 0, 0, 0, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 1};
  return address == kLoopback6;
}

SettingsResult ReadIrcSettings(const EnvironmentLookup& lookup) {
  SettingsResult result;
  IrcSettings& settings = result.settings;
  const char* url = lookup(kUrlVariable);
  if (url == nullptr || *url == '\0') {
    result.error = std::string(kUrlVariable) +
                   " is not set: name the server and channel, as in "
                   "ircs://Nick@irc.example.net:6697/channel";
    return result;
  }
  result.error = ReadIrcUrl(url, true, settings);
  if (!result.error.empty()) return result;

  if (const char* password = lookup(kPasswordVariable); password != nullptr) {
    settings.password = password;
  }
  if (!settings.password.empty() && !settings.tls && !IsLoopbackHost(settings.host)) {
    result.error = std::string(kPasswordVariable) +
                   " is set, but a password is sent over plain irc:// only to a loopback address: "
                   "use ircs://";
    return result;
  }
  if (const char* account = lookup(kAccountVariable); account != nullptr && *account != '\0') {
    if (!IsValidAccount(account)) {
      result.error = std::string(kAccountVariable) + " must be one word of printable characters";
      return result;
    }
    settings.account = account;
  }
  if (const char* ca = lookup(kCaVariable); ca != nullptr && *ca != '\0') {
    if (!settings.tls) {
      result.error = std::string(kCaVariable) + " is for ircs:// only";
      return result;
    }
    if (!std::ifstream(ca).is_open()) {
      result.error = std::string(kCaVariable) + " names no readable file: " + ca;
      return result;
    }
    if (!HoldsCertificate(ca)) {
      result.error =
          std::string(kCaVariable) + " names a file with no PEM certificate in it: " + ca;
      return result;
    }
    settings.caFile = ca;
  }
  if (const char* flood = lookup(kFloodVariable); flood != nullptr && *flood != '\0') {
    result.error = ReadFloodSetting(flood, settings.flood);
    if (!result.error.empty()) return result;
  }
  if (const char* lines = lookup(kScrollbackVariable); lines != nullptr && *lines != '\0') {
    const std::optional<std::size_t> scrollback = ReadNumber<std::size_t>(lines, 1, kMaxScrollback);
    if (!scrollback) {
      result.error = std::string(kScrollbackVariable) + " must be a whole number from 1 to " +
                     std::to_string(kMaxScrollback);
      return result;
    }
    settings.scrollback = *scrollback;
  }
  return result;
}

SettingsResult ReadIrcSettingsFromEnvironment() {
  return ReadIrcSettings([](const char* name) { return std::getenv(name); });
}

}  // namespace irc
