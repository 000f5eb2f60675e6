// The IRC link in this process against a real ngircd: what reaches other clients, what comes
// back into the chat window, TLS, passwords, nick changes, long lines and a flood.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "irc_link/irc_link.h"
#include "irc_link/ngircd_server.h"
#include "irc_link/test_client.h"
#include "support/test_host.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

constexpr const char* kTitle = "Spinvane Hoster";
constexpr auto kQuick = std::chrono::seconds(10);
// ngircd takes at most three commands a second from one client: the flood test paces to that.
constexpr int kFloodBurst = 3;
constexpr std::int64_t kFloodIntervalMs = 340;

// What the link reports through the C callbacks.
std::vector<std::string> statuses;
std::vector<std::string> notices;
std::vector<int32_t> refusals;  // the statuses of notices about a line that was not delivered
std::string chatText;
void RecordStatus(const char* status) { statuses.emplace_back(status); }
void RecordEvent(const char* a, int32_t value, const char* b) {
  if (std::string_view(a) != "notice") return;
  notices.emplace_back(b);
  if (value != 0) refusals.push_back(value);
}
void RecordText(const char* text) { chatText = text; }

// Words enough for a room line that goes out in several pieces.
std::string LongLine(std::size_t size) {
  std::string line;
  for (int word = 0; line.size() < size; ++word) line += "word" + std::to_string(word) + " ";
  line.pop_back();
  return line;
}

// The pieces of a long room line that a client received, joined again.
std::string Pieces(const irctest::TestClient& client) {
  std::string joined;
  for (const irctest::Received& got : client.Messages()) {
    if (got.text.starts_with("word")) joined += (joined.empty() ? "" : " ") + got.text;
  }
  return joined;
}

class IrcServerLinkTest : public ::testing::Test {
 protected:
  IrcServerLinkTest() {
    statuses.clear();
    notices.clear();
    refusals.clear();
    chatText.clear();
  }
  ~IrcServerLinkTest() override {
    if (link) link->KillDDE();
  }

  void StartServer(irc::FloodSettings flood = {5, 400}, irctest::ServerOptions options = {}) {
    server = std::make_unique<irctest::NgircdServer>(folder.Path(), std::move(options));
    environment["SPINVANE_IRC"] = server->Url("Keeper");
    environment["SPINVANE_IRC_FLOOD"] =
        std::to_string(flood.burst) + ":" + std::to_string(flood.intervalMs);
  }
  void Open(std::chrono::milliseconds sendBound = std::chrono::milliseconds(8000)) {
    irc::IrcLinkOptions options;
    options.sendBound = sendBound;
    options.lookup = [this](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    };
    options.firstRetry = std::chrono::milliseconds(200);
    link = std::make_unique<irc::IrcLink>(std::move(options));
    link->InitDDE(kTitle, RecordStatus, RecordEvent, RecordText);
    link->DapiRegister(kTitle);
  }
  std::string Say(const std::string& text) {
    link->DapiCommunicate(kTitle, wadapi::kSpeak, "", text.c_str());
    return statuses.back();
  }
  std::string Esp(const std::string& target, const std::string& text) {
    link->DapiCommunicate(kTitle, wadapi::kEsp, target.c_str(), text.c_str());
    return statuses.back();
  }
  std::string Read() {
    link->DapiGetAllText(kTitle);
    return chatText;
  }
  // Ann in the channel, and a long room line of which the link has sent the first piece and
  // queues the rest: a call gives up waiting for its turn before they have all gone.
  std::unique_ptr<irctest::TestClient> QueueALongLine(const std::string& line) {
    StartServer({1, 800});
    auto ann = std::make_unique<irctest::TestClient>(server->Port(), "Ann");
    EXPECT_TRUE(ann->WaitReady());
    Open(std::chrono::milliseconds(1200));
    EXPECT_EQ(Say(line), "0") << "the first piece went out, so the rest are on their way";
    return ann;
  }
  bool ReadUntil(const std::string& part) {
    return irctest::WaitUntil([&] { return Read().find(part) != std::string::npos; }, kQuick);
  }

  testing_support::TempFolder folder;
  std::unique_ptr<irctest::NgircdServer> server;
  std::map<std::string, std::string> environment;
  std::unique_ptr<irc::IrcLink> link;
};

auto From(const std::string& nick, const std::string& text, bool toChannel) {
  return [=](const irctest::Received& got) {
    return got.from == nick && got.text == text && got.toChannel == toChannel;
  };
}

// The last piece of a long room line.
auto EndOf(const std::string& line) {
  const std::string last = line.substr(line.rfind(' ') + 1);
  return [=](const irctest::Received& got) { return got.text.ends_with(last); };
}

TEST_F(IrcServerLinkTest, SpeaksSendsEspsAndReadsTheRoomBack) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  ASSERT_THAT(statuses, ElementsAre("0")) << Read();
  EXPECT_EQ(Say("***Spinvane by Quellorn v 2.2 ***"), "0");
  EXPECT_EQ(Esp("Ann", "FIRST:xxx05xxx12xxx00:xx5000x"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "***Spinvane by Quellorn v 2.2 ***", true)));
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "FIRST:xxx05xxx12xxx00:xx5000x", false)));

  ann.Say("Keeper", "I hold 1 0 1");
  ann.Say("#slots",
          "Ren\xc3\xa9\x65 says \x03"
          "4hi\x03 \xe2\x82\xac \xf0\x9f\x8e\xb0");
  ann.Say("#slots", "caf\xe9 from an old client");
  ann.Say("#slots",
          "\x01"
          "ACTION waves\x01");
  ASSERT_TRUE(ReadUntil("waves"));
  EXPECT_THAT(Read(), AllOf(HasSubstr("\r\nKeeper: ***Spinvane by Quellorn v 2.2 ***\r\n"),
                            HasSubstr("\r\nESP to Ann: FIRST:xxx05xxx12xxx00:xx5000x\r\n"),
                            HasSubstr("\r\nESP from Ann: I hold 1 0 1\r\n"),
                            HasSubstr("\r\nAnn: Ren\xe9"
                                      "e says hi \x80 ?\r\n"),
                            HasSubstr("\r\nAnn: caf\xe9 from an old client\r\n"),
                            HasSubstr("\r\nAnn: * waves\r\n")));
}

TEST_F(IrcServerLinkTest, LongLinesAreSplitForTheRoomAndRefusedForAnEsp) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  const std::string longLine = LongLine(1200);
  EXPECT_EQ(Say(longLine), "0");
  EXPECT_EQ(Say("first\r\nsecond\nthird"), "0");
  ASSERT_TRUE(ann.WaitFor(1, From("Keeper", "third", true)));
  for (const irctest::Received& got : ann.Messages()) EXPECT_LE(got.text.size(), 512U);
  EXPECT_EQ(Pieces(ann), longLine) << "split at blanks, nothing lost";
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "first", true)));
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "second", true)));

  const std::size_t before = ann.Messages().size();
  EXPECT_EQ(Esp("Ann", std::string(500, 'x')), "2") << "an ESP is never sent half";
  EXPECT_EQ(Esp("Ann", "two\r\nlines"), "2");
  EXPECT_EQ(Esp("Ann\r\nQUIT", "x"), "2");
  EXPECT_EQ(Esp("Mary Jane", "x"), "2");
  EXPECT_EQ(Esp("Ann", ""), "2");
  EXPECT_EQ(Esp("Ann", "last"), "0");
  ASSERT_TRUE(ann.WaitFor(1, From("Keeper", "last", false)));
  EXPECT_EQ(ann.Messages().size(), before + 1);
}

TEST_F(IrcServerLinkTest, AFloodOfEspsIsPacedAndTheServerKeepsTheHost) {
  StartServer({kFloodBurst, kFloodIntervalMs});
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  constexpr int kEsps = 200;
  for (int number = 0; number < kEsps; ++number) {
    EXPECT_EQ(Esp("Ann", "FIRST:xxx01xxx02xxx03:xx" + std::to_string(number) + "x"), "0");
  }
  EXPECT_TRUE(ann.WaitFor(
      kEsps, [](const irctest::Received& got) { return !got.toChannel; }, std::chrono::seconds(30)))
      << ann.Messages().size() << " arrived";
  EXPECT_THAT(Read(), Not(HasSubstr("disconnected")));
  EXPECT_EQ(Esp("Ann", "still here"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "still here", false)));
}

TEST_F(IrcServerLinkTest, ALineIsWrittenBeforeItsCallReturns) {
  StartServer({1, 700});
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  // At one line a 0.7 s, each call waits for its turn: "0" means the server has the line.
  for (const char* text : {"one", "two", "three"}) {
    EXPECT_EQ(Esp("Ann", text), "0");
    EXPECT_TRUE(ann.WaitFor(1, From("Keeper", text, false), std::chrono::milliseconds(300)))
        << text << " was still queued when its call returned";
  }
}

TEST_F(IrcServerLinkTest, AtTheEndTheQueuedLinesLeaveAtTheFloodPaceWithACountDown) {
  const std::string longLine = LongLine(2000);
  const std::unique_ptr<irctest::TestClient> annClient = QueueALongLine(longLine);
  const irctest::TestClient& ann = *annClient;
  link->KillDDE();
  EXPECT_THAT(notices, Contains(MatchesRegex("sending [0-9]+ queued lines to the room, about "
                                             "[0-9.]+ s; Ctrl-C again to drop them")));
  EXPECT_TRUE(ann.WaitFor(1, EndOf(longLine), std::chrono::seconds(2)));
  EXPECT_EQ(Pieces(ann), longLine) << "every piece reached the room before QUIT";
}

TEST_F(IrcServerLinkTest, LinesALostConnectionHeldGoToTheNextConnectionAndAreNamed) {
  const std::string longLine = LongLine(2000);
  const std::unique_ptr<irctest::TestClient> annClient = QueueALongLine(longLine);
  irctest::TestClient& ann = *annClient;
  server->Stop();
  ASSERT_TRUE(ReadUntil("disconnected"));
  link->KillDDE();
  EXPECT_THAT(notices, Contains(HasSubstr("not sent, kept for when the link opens again: the "
                                          "room line \"word")));

  server->Start();
  ASSERT_TRUE(irctest::WaitUntil([&] { return ann.Drops() > 0; }, kQuick));
  ASSERT_TRUE(ann.WaitReady());
  notices.clear();
  link->InitDDE(kTitle, RecordStatus, RecordEvent, RecordText);
  EXPECT_THAT(notices, Contains(MatchesRegex("[0-9]+ lines that the last connection did not send "
                                             "go out first")));
  EXPECT_TRUE(ann.WaitFor(1, EndOf(longLine), kQuick));
  EXPECT_EQ(Pieces(ann), longLine) << "nothing lost, nothing twice";
}

TEST_F(IrcServerLinkTest, AfterAKickTheLinkJoinsAgainAndTellsTheOperator) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");  // the first in the channel: its operator
  ASSERT_TRUE(ann.WaitReady());
  Open();
  ann.Send("KICK #slots Keeper :out you go");
  ASSERT_TRUE(ReadUntil("kicked from #slots by Ann: out you go; joining #slots again in 0.2 s"));
  ASSERT_TRUE(irctest::WaitUntil(
      [&] {
        Read();
        return std::count(notices.begin(), notices.end(), "in #slots as Keeper") == 2;
      },
      kQuick));
  EXPECT_EQ(Say("back again"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "back again", true)));
}

TEST_F(IrcServerLinkTest, LinesTheServerRefusesAreReportedWithTheirStatus) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  ann.Send("MODE #slots +m");  // only the voiced and the operators speak now
  ann.Say("#slots", "moderated");
  ASSERT_TRUE(ReadUntil("Ann: moderated"));
  EXPECT_EQ(Say("nobody hears this"), "0") << "written; the answer comes after the call";
  EXPECT_EQ(Esp("Gone", "FIRST:xxx01xxx02xxx03:xx5000x"), "0");
  ASSERT_TRUE(ReadUntil("refused the ESP to Gone"));
  EXPECT_THAT(Read(), AllOf(HasSubstr("not delivered, the server refused the room line \"nobody "
                                      "hears this\": Cannot send to channel"),
                            HasSubstr("not delivered, the server refused the ESP to Gone "
                                      "\"FIRST:xxx01xxx02xxx03:xx5000x\": No such nick")));
  EXPECT_THAT(refusals, ElementsAre(4, 4)) << "told with the status of a refused line";
}

TEST_F(IrcServerLinkTest, APlayerKeepsTheFirstNameAcrossANickChange) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  Open();
  ann.Say("Keeper", "Register me!");
  ASSERT_TRUE(ReadUntil("ESP from Ann: Register me!"));
  ann.Send("NICK :Annie");
  ann.Say("Keeper", "I hold 1 1 0");
  ASSERT_TRUE(ReadUntil("ESP from Ann: I hold 1 1 0"));
  EXPECT_EQ(Esp("Ann", "FINAL:xxx01xxx01xxx02:xx5000x"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "FINAL:xxx01xxx01xxx02:xx5000x", false)));

  irctest::TestClient other(server->Port(), "Ann");
  ASSERT_TRUE(other.WaitReady());
  other.Say("Keeper", "I hold 0 0 0");
  ASSERT_TRUE(ReadUntil("I hold 0 0 0"));
  EXPECT_THAT(Read(), HasSubstr("\r\nESP from Ann (2): I hold 0 0 0\r\n"))
      << "whoever takes the old nick is not that player";
  EXPECT_THAT(Read(), Not(HasSubstr("Annie")));
}

TEST_F(IrcServerLinkTest, ATakenNickGivesAnAlternativeThatTheOperatorIsTold) {
  StartServer();
  irctest::TestClient squatter(server->Port(), "Keeper");
  ASSERT_TRUE(squatter.WaitReady());
  Open();
  // The server makes a client wait after a refused nick, so the link may join after InitDDE.
  ASSERT_TRUE(ReadUntil("in #slots as Keeper_"));
  EXPECT_THAT(Read(), HasSubstr("the nick Keeper is taken; this link is Keeper_"));
  EXPECT_EQ(Say("***Spinvane by Quellorn v 2.2 ***"), "0");
  EXPECT_THAT(Read(), HasSubstr("\r\nKeeper_: ***Spinvane by Quellorn v 2.2 ***\r\n"));
  EXPECT_TRUE(squatter.WaitFor(1, From("Keeper_", "***Spinvane by Quellorn v 2.2 ***", true)));
}

TEST_F(IrcServerLinkTest, TheNickIsWonBackWhenItsHolderLeavesAndTheOperatorIsTold) {
  StartServer();
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  auto squatter = std::make_unique<irctest::TestClient>(server->Port(), "Keeper");
  ASSERT_TRUE(squatter->WaitReady());
  Open();
  ASSERT_TRUE(ReadUntil("in #slots as Keeper_"));
  squatter.reset();
  ASSERT_TRUE(ReadUntil("the host's nick is now Keeper (was Keeper_)"));
  EXPECT_THAT(notices, Contains("the host's nick is now Keeper (was Keeper_)"));
  EXPECT_EQ(Say("***Spinvane by Quellorn v 2.2 ***"), "0");
  // What the room sees is what the chat text says, so the banner names the right keeper.
  EXPECT_THAT(Read(), HasSubstr("\r\nKeeper: ***Spinvane by Quellorn v 2.2 ***\r\n"));
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "***Spinvane by Quellorn v 2.2 ***", true)));
}

TEST_F(IrcServerLinkTest, AnUnreachableServerDoesNotStopTheHostAndIsReachedLater) {
  const std::uint16_t port = irctest::FreePort();
  environment["SPINVANE_IRC"] = "irc://Keeper@127.0.0.1:" + std::to_string(port) + "/slots";
  Open();
  EXPECT_THAT(statuses, ElementsAre("1"));
  EXPECT_THAT(notices, Contains(MatchesRegex("cannot reach 127.0.0.1:[0-9]+: .*; trying again in "
                                             "0.2 s")));
  EXPECT_EQ(Say("lost"), "1") << "the host is told the line was not sent";
  EXPECT_THAT(Read(), HasSubstr("not sent"));
  EXPECT_THAT(notices, Contains(MatchesRegex("still not connected: .*; trying again in 0.8 s")))
      << "the retries go on, each told";
  // A server comes up on that very port: the back-off finds it.
  server = std::make_unique<irctest::NgircdServer>(
      folder.Path(), irctest::ServerOptions{.tls = false, .password = "", .port = port});
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  ASSERT_TRUE(ReadUntil("in #slots as Keeper"));
  EXPECT_EQ(Say("found"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "found", true)));
}

TEST_F(IrcServerLinkTest, TlsVerifiesTheCertificateAndTheServersName) {
  StartServer({5, 400}, {.tls = true, .password = "", .port = 0});
  irctest::TestClient ann(server->Port(), "Ann");
  ASSERT_TRUE(ann.WaitReady());
  const std::string port = std::to_string(server->TlsPort());
  environment["SPINVANE_IRC"] = "ircs://Keeper@localhost:" + port + "/slots";
  environment["SPINVANE_IRC_CA"] = server->CaFile().string();
  Open();
  ASSERT_THAT(statuses, ElementsAre("0")) << Read();
  EXPECT_EQ(Say("over TLS"), "0");
  EXPECT_TRUE(ann.WaitFor(1, From("Keeper", "over TLS", true)));
  link->KillDDE();

  // The certificate names localhost, not 127.0.0.1: the same server by address is refused.
  statuses.clear();
  notices.clear();
  environment["SPINVANE_IRC"] = "ircs://Keeper@127.0.0.1:" + port + "/slots";
  link->InitDDE(kTitle, RecordStatus, RecordEvent, RecordText);
  EXPECT_THAT(statuses, ElementsAre("1"));
  EXPECT_THAT(notices, Contains("the TLS handshake with 127.0.0.1 failed: its certificate does not "
                                "name 127.0.0.1; trying again in 0.2 s"))
      << "a name the certificate does not hold";
  link->KillDDE();

  // Without the CA file the system's authorities do not know the server's.
  statuses.clear();
  notices.clear();
  environment["SPINVANE_IRC"] = "ircs://Keeper@localhost:" + port + "/slots";
  environment.erase("SPINVANE_IRC_CA");
  link->InitDDE(kTitle, RecordStatus, RecordEvent, RecordText);
  EXPECT_THAT(statuses, ElementsAre("1"));
  EXPECT_THAT(notices, Contains(MatchesRegex("the TLS handshake with localhost failed: its "
                                             "certificate is not trusted \\(.*\\); trying again in "
                                             "0.2 s")))
      << "a certificate of an authority the system does not know";
}

TEST_F(IrcServerLinkTest, AServerPasswordIsSentToALoopbackServerAndNeverShown) {
  const std::string secret = "Pa55-w0rd";
  StartServer({5, 400}, {.tls = false, .password = secret, .port = 0});
  environment["SPINVANE_IRC_PASSWORD"] = "wrong-" + secret;
  Open();
  EXPECT_THAT(statuses, ElementsAre("1"));
  ASSERT_TRUE(ReadUntil("password"));
  link->KillDDE();

  statuses.clear();
  environment["SPINVANE_IRC_PASSWORD"] = secret;
  link->InitDDE(kTitle, RecordStatus, RecordEvent, RecordText);
  EXPECT_THAT(statuses, ElementsAre("0")) << Read();
  EXPECT_THAT(Read(), Not(HasSubstr(secret)));
}

TEST_F(IrcServerLinkTest, BadSettingsAreAStatusAndALineInTheChatText) {
  environment["SPINVANE_IRC"] = "ircs://Keeper:hunter2@irc.example.net/slots";
  Open();
  EXPECT_THAT(statuses, ElementsAre("3"));
  EXPECT_EQ(Say("hello"), "3");
  EXPECT_THAT(Read(), AllOf(HasSubstr("SPINVANE_IRC_PASSWORD"), Not(HasSubstr("hunter2"))));
}

}  // namespace
