/*
 * Checks how the IRC link's settings are read from environment variables: the URL with its
 * defaults, the limits, the certificate file and the password. Read swaps the process environment
 * for a map, so the tests do not depend on variables set on the machine. A result carries either
 * settings or a one-line error, and an empty error means success. ReadIrcUrl is also tested by
 * itself, as the players' program needs no nick in its URL.
 */
#include "irc_link/irc_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// An unset variable gives a null pointer, as getenv does, and one set to nothing gives an empty
// string. The pointers lead into the caller's map, which lives until the call returns.
irc::SettingsResult Read(const std::map<std::string, std::string>& environment) {
  return irc::ReadIrcSettings([&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(IrcSettings, ReadsTheUrlAndTheDefaults) {
  const irc::SettingsResult result =
      Read({{"SPINVANE_IRC", "ircs://Keeper@irc.example.net:6697/slots"}});
  // The settings mean something only without an error, so the test stops here if there is one.
  ASSERT_EQ(result.error, "");
  const irc::IrcSettings& settings = result.settings;
  EXPECT_TRUE(settings.tls);
  EXPECT_EQ(settings.nick, "Keeper");
  EXPECT_EQ(settings.host, "irc.example.net");
  EXPECT_EQ(settings.port, 6697);
  // The path names the channel without its '#', which is added.
  EXPECT_EQ(settings.channel, "#slots");
  EXPECT_EQ(settings.password, "");
  // With only the URL set, the flood limit and the scrollback take their defaults.
  EXPECT_EQ(settings.flood.burst, 4);
  EXPECT_EQ(settings.flood.intervalMs, 2000);
  EXPECT_EQ(settings.scrollback, 1000U);
}

TEST(IrcSettings, SchemesPortsAndChannelPrefixes) {
  struct Case {
    const char* url;
    bool tls;
    const char* host;
    int port;
    const char* channel;
  };
  // Without a port, irc gets 6667 and ircs 6697. A bare '#' would begin the URL's fragment, so a
  // channel prefix is written as %23 or %26, and %26local becomes &local. The brackets around an
  // IPv6 address are not part of the host.
  for (const Case& test : {Case{"irc://K@127.0.0.1/slots", false, "127.0.0.1", 6667, "#slots"},
                           Case{"ircs://K@h/%23slots", true, "h", 6697, "#slots"},
                           Case{"ircs://K@h:7000/%26local", true, "h", 7000, "&local"},
                           Case{"irc://K@[::1]:6668/a.b-c", false, "::1", 6668, "#a.b-c"}}) {
    const irc::SettingsResult result = Read({{"SPINVANE_IRC", test.url}});
    ASSERT_EQ(result.error, "") << test.url;
    EXPECT_EQ(result.settings.tls, test.tls) << test.url;
    EXPECT_EQ(result.settings.host, test.host) << test.url;
    EXPECT_EQ(result.settings.port, test.port) << test.url;
    EXPECT_EQ(result.settings.channel, test.channel) << test.url;
  }
}

TEST(IrcSettings, EachMalformedSettingIsOneLineNamingItsVariable) {
  struct Case {
    std::map<std::string, std::string> environment;
    // Text the error has to contain: the variable at fault or, for a file that is no certificate,
    // the complaint itself.
    const char* named;
  };
  // A valid URL, so that in the cases using it the error comes from the other variable.
  const std::string url = "ircs://Keeper@irc.example.net/slots";
  // The ports 0 and 65536 lie just outside the valid range, and "66x" and "12x" show that a number
  // followed by other text is refused, not cut short. A flood setting needs both of its numbers,
  // each above zero. For the certificate an existing path is not enough: /etc/hostname holds no
  // PEM text and "/" is a directory.
  const Case cases[] = {
      {{}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", ""}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "http://Keeper@h/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://h/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h/"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h/a b"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h/a,b"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Kee per@h/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://1Keeper@h/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@:6697/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h:0/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h:65536/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h:66x/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@h:/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", "ircs://Keeper@[::1/slots"}}, "SPINVANE_IRC"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "4"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "0:2000"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "4:0"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "4:-1"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "4:5001"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_FLOOD", "a:b"}}, "SPINVANE_IRC_FLOOD"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_SCROLLBACK", "0"}}, "SPINVANE_IRC_SCROLLBACK"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_SCROLLBACK", "12x"}}, "SPINVANE_IRC_SCROLLBACK"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_CA", "/no/such/file.pem"}}, "SPINVANE_IRC_CA"},
      {{{"SPINVANE_IRC", "irc://K@127.0.0.1/slots"}, {"SPINVANE_IRC_CA", "/etc/hostname"}},
       "SPINVANE_IRC_CA"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_CA", "/etc/hostname"}}, "no PEM certificate"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_ACCOUNT", "two words"}}, "SPINVANE_IRC_ACCOUNT"},
      {{{"SPINVANE_IRC", url}, {"SPINVANE_IRC_CA", "/"}}, "no PEM certificate"},
  };
  for (const Case& test : cases) {
    const std::string error = Read(test.environment).error;
    EXPECT_THAT(error, HasSubstr(test.named));
    // The error has to stay on one line whatever the bad value was.
    EXPECT_THAT(error, Not(HasSubstr("\n")));
  }
}

TEST(IrcSettings, APasswordIsNeverInTheUrlNorSentInPlainTextOffThisMachine) {
  const std::string secret = "s3cr3t-Pa55";
  // Refused even over TLS. The error points to the variable meant for the password and leaves out
  // the one it found.
  const irc::SettingsResult inUrl =
      Read({{"SPINVANE_IRC", "ircs://Keeper:" + secret + "@h/slots"}});
  EXPECT_THAT(inUrl.error, HasSubstr("SPINVANE_IRC_PASSWORD"));
  EXPECT_THAT(inUrl.error, Not(HasSubstr(secret)));

  // Without TLS the password would cross the network readable, so the error names the scheme to
  // use instead.
  const irc::SettingsResult plain = Read(
      {{"SPINVANE_IRC", "irc://Keeper@irc.example.net/slots"}, {"SPINVANE_IRC_PASSWORD", secret}});
  EXPECT_THAT(plain.error, HasSubstr("ircs://"));
  EXPECT_THAT(plain.error, Not(HasSubstr(secret)));

  // Plain irc is accepted with a password here because the traffic does not leave the machine. The
  // IPv6 address needs its brackets inside a URL.
  for (const char* host : {"127.0.0.1", "127.5.6.7", "localhost", "[::1]"}) {
    const irc::SettingsResult loopback =
        Read({{"SPINVANE_IRC", std::string("irc://Keeper@") + host + "/slots"},
              {"SPINVANE_IRC_PASSWORD", secret}});
    EXPECT_EQ(loopback.error, "") << host;
    EXPECT_EQ(loopback.settings.password, secret);
  }
  // With TLS a remote host may be given the password.
  EXPECT_EQ(Read({{"SPINVANE_IRC", "ircs://Keeper@irc.example.net/slots"},
                  {"SPINVANE_IRC_PASSWORD", secret}})
                .error,
            "");
}

TEST(IrcSettings, LoopbackHosts) {
  // The whole 127.x.x.x range counts as loopback, not just 127.0.0.1.
  for (const char* host : {"localhost", "127.0.0.1", "127.255.0.9", "::1"}) {
    EXPECT_TRUE(irc::IsLoopbackHost(host)) << host;
  }
  // "localhost.example.net" shows that the name has to match as a whole, not just at its start. An
  // empty host is not loopback either.
  for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example.net", "", "1"}) {
    EXPECT_FALSE(irc::IsLoopbackHost(host)) << host;
  }
}

TEST(IrcSettings, FloodAndScrollback) {
  // The flood value is the burst, a colon and the interval in milliseconds, so "3:250" gives 3 and
  // 250.
  const irc::SettingsResult result = Read({{"SPINVANE_IRC", "ircs://K@h/slots"},
                                           {"SPINVANE_IRC_FLOOD", "3:250"},
                                           {"SPINVANE_IRC_SCROLLBACK", "20"}});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.settings.flood.burst, 3);
  EXPECT_EQ(result.settings.flood.intervalMs, 250);
  EXPECT_EQ(result.settings.scrollback, 20U);
}

// The flag says whether a nick is required. The same URL passes without it, leaving the nick
// empty, and is refused with an error about the nick when it is set.
TEST(IrcSettings, TheUrlOfThePlayersProgramNeedsNoNick) {
  irc::IrcSettings settings;
  EXPECT_EQ(irc::ReadIrcUrl("irc://127.0.0.1:6667/slots", false, settings), "");
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_EQ(settings.nick, "");
  EXPECT_THAT(irc::ReadIrcUrl("irc://127.0.0.1:6667/slots", true, settings), HasSubstr("nick"));
}

}  // namespace
