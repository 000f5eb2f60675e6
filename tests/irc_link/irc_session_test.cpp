/*
 * Drives an IRC session without a network: each test hands it server lines through Receive and
 * checks the lines it would send and the events it reports. RecordingEvents turns the callbacks
 * into strings, and the fixture owns both it and the session. Start has to come first, since it
 * creates the session and begins registration. The tests follow a connection from capabilities,
 * password and nick through the join to chat, kicks and refusals. Numeric replies such as 001 or
 * 433 are the server's standard codes.
 */
#include "irc_link/irc_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Flattens each callback into one string, so a test can compare whole sequences. A channel action
// from Ann becomes "room action Ann: waves", and a private message from her begins with "esp Ann:
// ".
class RecordingEvents final : public irc::SessionEvents {
 public:
  void Send(std::string line) override { sent.push_back(std::move(line)); }
  void Ready(const std::string& nick, const std::string& ownPrefix) override {
    ready.push_back(nick + " " + ownPrefix);
  }
  void Chat(const std::string& nick, const std::string& text, bool toChannel,
            bool isAction) override {
    chat.push_back((toChannel ? "room " : "esp ") + std::string(isAction ? "action " : "") + nick +
                   ": " + text);
  }
  void Renamed(const std::string& from, const std::string& to) override {
    renamed.push_back(from + ">" + to);
  }
  void OwnNick(const std::string& nick) override { ownNicks.push_back(nick); }
  void CaseMapping(const std::string& mapping) override { mappings.push_back(mapping); }
  void Notice(const std::string& text) override { notices.push_back(text); }
  void Left(const std::string& reason) override { left.push_back(reason); }
  void Refused(const std::string& target, const std::string& reason) override {
    refused.push_back(target + ": " + reason);
  }

  // Take empties sent, while the other lists grow until the test ends.
  std::vector<std::string> sent, ready, chat, renamed, ownNicks, mappings, notices, left, refused;
};

class IrcSessionTest : public ::testing::Test {
 protected:
  // Without a password, registration begins at once with NICK and USER. With one, the session
  // first asks for the server's capabilities.
  void Start(std::string password = "", std::string account = "") {
    session = std::make_unique<irc::IrcSession>(
        irc::SessionSettings{"Keeper", "#slots", std::move(password), std::move(account)}, events);
    session->Start();
  }
  // Hands over the lines sent since the last call and leaves the list empty, so each check sees
  // only what the latest input caused.
  std::vector<std::string> Take() { return std::exchange(events.sent, {}); }

  // Declared before session, so it is destroyed after it: the session is given this object to
  // report to.
  RecordingEvents events;
  std::unique_ptr<irc::IrcSession> session;
};

TEST_F(IrcSessionTest, RegistersJoinsAndAnswersPings) {
  Start();
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper", "USER spinvane 0 * :Spinvane"));
  // The 005 line is understood even ahead of the welcome, and its CASEMAPPING value is reported.
  session->Receive(":irc.test 005 Keeper CASEMAPPING=ascii CHANTYPES=# :are supported\r\n");
  session->Receive(":irc.test 001 Keeper :Welcome\r\n");
  EXPECT_THAT(Take(), ElementsAre("JOIN :#slots"));
  // Asking to join is not enough: the session is ready only once the server echoes its own JOIN.
  EXPECT_FALSE(session->IsReady());
  // The echo carries the full prefix by which others see this client, and Ready passes it on.
  session->Receive(":Keeper!~k@127.0.0.1 JOIN :#slots\r\n");
  EXPECT_TRUE(session->IsReady());
  EXPECT_THAT(events.ready, ElementsAre("Keeper Keeper!~k@127.0.0.1"));
  EXPECT_THAT(events.mappings, ElementsAre("ascii"));
  session->Receive("PING :irc.test\r\n");
  EXPECT_THAT(Take(), ElementsAre("PONG :irc.test"));
}

TEST_F(IrcSessionTest, ATakenNickGetsAnAlternativeAndTheOperatorIsTold) {
  Start();
  Take();
  // The '*' stands where the client's nick would be, as it has none yet. Each refusal leads to the
  // next candidate: Keeper, Keeper_, Keeper_2.
  session->Receive(":irc.test 433 * Keeper :Nickname already in use\r\n");
  session->Receive(":irc.test 433 * Keeper_ :Nickname already in use\r\n");
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper_", "NICK :Keeper_2"));
  // The welcome settles which nick the session holds, and only then is the operator told.
  session->Receive(":irc.test 001 Keeper_2 :Welcome\r\n");
  EXPECT_EQ(session->Nick(), "Keeper_2");
  EXPECT_THAT(events.notices, ElementsAre(HasSubstr("Keeper_2")));
}

TEST_F(IrcSessionTest, TheNickIsWonBackOnceItsHolderLeavesIt) {
  Start();
  session->Receive(":irc.test 433 * Keeper :Nickname already in use\r\n");
  session->Receive(":irc.test 001 Keeper_ :Welcome\r\n");
  Take();
  // The holder's QUIT and its change to another nick each set off one attempt. Other's QUIT sets
  // off none, hence two NICK lines below.
  session->Receive(":Keeper!x@h QUIT :gone\r\n");
  session->Receive(":Other!x@h QUIT :gone\r\n");
  session->Receive(":Keeper!x@h NICK :Elsewhere\r\n");
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper", "NICK :Keeper"));
  // After the welcome a 433 means the session still has Keeper_, so it neither looks for an
  // alternative nor reports a new nick.
  session->Receive(":irc.test 433 Keeper_ Keeper :Nickname already in use\r\n");
  EXPECT_THAT(Take(), IsEmpty()) << "a refused change is tried again later, not at once";
  session->ReclaimNick();
  // The new nick counts once the server confirms it, not when it is asked for.
  session->Receive(":Keeper_!k@h NICK :Keeper\r\n");
  EXPECT_THAT(events.ownNicks, ElementsAre("Keeper"));
  EXPECT_EQ(session->Nick(), "Keeper");
  // Sends nothing, as the wanted nick is held by now. The one NICK line below comes from the call
  // before.
  session->ReclaimNick();
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper")) << "only while the nick is another";
}

TEST_F(IrcSessionTest, WithAPasswordNickServIsAskedToFreeTheNick) {
  Start("pw");
  // A server that does not know CAP is answered with PASS, NICK and USER, and registration goes on
  // from there.
  session->Receive(":irc.test 421 * CAP :Unknown command\r\n");
  session->Receive(":irc.test 433 * Keeper :Nickname already in use\r\n");
  session->Receive(":irc.test 001 Keeper_ :Welcome\r\n");
  EXPECT_THAT(Take(), ::testing::Contains("PRIVMSG NickServ :GHOST Keeper pw"));
  // NickServ's answer prompts another try for the nick and is not passed on as chat.
  session->Receive(
      ":NickServ!s@services NOTICE Keeper_ :Ghost with your nick has been killed.\r\n");
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper"));
  // The missing service is no player, so its 401 is not reported as a refused message.
  session->Receive(":irc.test 401 Keeper_ NickServ :No such nick or channel name\r\n");
  EXPECT_THAT(events.refused, IsEmpty()) << "a network without services";
  EXPECT_THAT(events.chat, IsEmpty());
}

// Channel and nick are compared without regard to case, so #SLOTS and keeper both match. To the
// channel a notice counts as chat, but a private notice does not, nor does a CTCP request, a
// message to another target or one without text.
TEST_F(IrcSessionTest, SortsChatAndLeavesOutWhatIsNotChat) {
  Start();
  session->Receive(":irc.test 001 Keeper :Welcome\r\n");
  session->Receive(":Ann!a@h PRIVMSG #slots :hi all\r\n");
  session->Receive(":Ann!a@h PRIVMSG #SLOTS :case\r\n");
  session->Receive(":Ann!a@h PRIVMSG keeper :Register me!\r\n");
  // The literal is split because a hex escape takes in every hex digit after it, so the A and C of
  // ACTION would become part of \x01.
  session->Receive(
      ":Ann!a@h PRIVMSG #slots :\x01"
      "ACTION waves\x01\r\n");
  session->Receive(":Ann!a@h PRIVMSG Keeper :\x01VERSION\x01\r\n");
  session->Receive(
      ":Ann!a@h NOTICE Keeper :\x01"
      "ACTION in a notice\x01\r\n");
  session->Receive(":Ann!a@h NOTICE Keeper :Register me!\r\n");
  session->Receive(":Ann!a@h NOTICE #slots :a notice to all\r\n");
  session->Receive(":Ann!a@h PRIVMSG #other :elsewhere\r\n");
  session->Receive(":Ann!a@h PRIVMSG Someone :not for us\r\n");
  session->Receive(":irc.test NOTICE Keeper :*** server notice\r\n");
  session->Receive(":Ann!a@h PRIVMSG Keeper\r\n");
  session->Receive(":Ann!a@h NICK :Annie\r\n");
  EXPECT_THAT(events.chat,
              ElementsAre("room Ann: hi all", "room Ann: case", "esp Ann: Register me!",
                          "room action Ann: waves", "room Ann: a notice to all"));
  EXPECT_THAT(events.renamed, ElementsAre("Ann>Annie"));
  EXPECT_THAT(Take(), ElementsAre("NICK :Keeper", "USER spinvane 0 * :Spinvane", "JOIN :#slots"))
      << "no CTCP answer goes out";
}

TEST_F(IrcSessionTest, APasswordGoesBySaslPlainWhenOffered) {
  Start("pw");
  EXPECT_THAT(Take(), ElementsAre("CAP LS 302"));
  // The '*' after LS says that more capability lines follow, so the session waits with its choice
  // and its nick.
  session->Receive(":irc.test CAP * LS * :multi-prefix\r\n");
  EXPECT_THAT(Take(), IsEmpty()) << "the list goes on";
  // SASL is asked for because PLAIN is among the listed mechanisms.
  session->Receive(":irc.test CAP * LS :sasl=EXTERNAL,PLAIN server-time\r\n");
  EXPECT_THAT(Take(), ElementsAre("CAP REQ :sasl", "NICK :Keeper", "USER spinvane 0 * :Spinvane"));
  session->Receive(":irc.test CAP Keeper ACK :sasl\r\n");
  EXPECT_THAT(Take(), ElementsAre("AUTHENTICATE PLAIN"));
  // The '+' is the server's sign that it is ready for the credentials, which are not sent before
  // it.
  session->Receive("AUTHENTICATE +\r\n");
  // base64 of "Keeper\0Keeper\0pw".
  EXPECT_THAT(Take(), ElementsAre("AUTHENTICATE S2VlcGVyAEtlZXBlcgBwdw=="));
  // CAP END waits for the outcome of the login, since it lets the server finish registration.
  session->Receive(":irc.test 903 Keeper :SASL authentication successful\r\n");
  EXPECT_THAT(Take(), ElementsAre("CAP END"));
}

TEST_F(IrcSessionTest, TheSaslAccountMayDifferFromTheNick) {
  Start("pw", "keeper-account");
  session->Receive(":irc.test CAP * LS :sasl\r\n");
  session->Receive(":irc.test CAP Keeper ACK :sasl\r\n");
  Take();
  // The account takes the place of the nick in both name fields, while the session still registers
  // as Keeper.
  session->Receive("AUTHENTICATE +\r\n");
  // base64 of "keeper-account\0keeper-account\0pw".
  EXPECT_THAT(Take(), ElementsAre("AUTHENTICATE a2VlcGVyLWFjY291bnQAa2VlcGVyLWFjY291bnQAcHc="));
}

TEST_F(IrcSessionTest, APasswordGoesByPassWhenSaslIsNotOffered) {
  Start("pw");
  Take();
  // EXTERNAL alone does not help a password, so this counts as SASL not being offered. PASS has to
  // come before NICK and USER, and CAP END closes the negotiation the server took part in.
  session->Receive(":irc.test CAP * LS :multi-prefix sasl=EXTERNAL\r\n");
  EXPECT_THAT(Take(),
              ElementsAre("PASS :pw", "NICK :Keeper", "USER spinvane 0 * :Spinvane", "CAP END"));
}

TEST_F(IrcSessionTest, APasswordGoesByPassToAServerWithoutCapabilities) {
  Start("pw");
  Take();
  // The same fallback, but without CAP END, which this server would not know either.
  session->Receive(":irc.test 421 * CAP :Unknown command\r\n");
  EXPECT_THAT(Take(), ElementsAre("PASS :pw", "NICK :Keeper", "USER spinvane 0 * :Spinvane"));
}

TEST_F(IrcSessionTest, TheServersRefusalsOfALineNameItsTarget) {
  Start();
  // The first parameter is the session's own nick and the second the target that the line did not
  // reach.
  session->Receive(":irc.test 401 Keeper Gone :No such nick or channel name\r\n");
  session->Receive(":irc.test 404 Keeper #slots :Cannot send to channel\r\n");
  EXPECT_THAT(events.refused,
              ElementsAre("Gone: No such nick or channel name", "#slots: Cannot send to channel"));
}

TEST_F(IrcSessionTest, AKickOrARefusedJoinLeavesTheChannelUntilJoinedAgain) {
  Start();
  session->Receive(":irc.test 001 Keeper :Welcome\r\n");
  session->Receive(":Keeper!k@h JOIN :#slots\r\n");
  Take();
  // Neither another user's kick from the channel nor a kick from another channel touches the
  // session's own membership.
  session->Receive(":Ann!a@h KICK #slots Bob :not us\r\n");
  session->Receive(":Ann!a@h KICK #other Keeper :elsewhere\r\n");
  EXPECT_TRUE(session->IsReady());
  session->Receive(":Ann!a@h KICK #slots Keeper :out\r\n");
  EXPECT_FALSE(session->IsReady());
  // The session does not rejoin by itself: the two JOIN lines at the end match the two calls to
  // Join.
  session->Join();
  // A refused join is reported through Left, like a kick, and leaves the session able to try
  // again.
  session->Receive(":irc.test 474 Keeper #slots :Cannot join channel (+b)\r\n");
  EXPECT_THAT(events.left, ElementsAre("kicked from #slots by Ann: out",
                                       "could not join #slots: Cannot join channel (+b)"));
  session->Join();
  session->Receive(":Keeper!k@h JOIN :#slots\r\n");
  EXPECT_TRUE(session->IsReady());
  EXPECT_THAT(Take(), ElementsAre("JOIN :#slots", "JOIN :#slots"));
}

TEST_F(IrcSessionTest, ARefusedPasswordIsToldWithoutIt) {
  Start("s3cr3t");
  session->Receive(":irc.test 464 * :Password incorrect\r\n");
  session->Receive(":irc.test 904 * :SASL authentication failed\r\n");
  ASSERT_EQ(events.notices.size(), 2U);
  // Both the PASS refusal and the SASL one reach the operator as notices, and neither may repeat
  // the password.
  for (const std::string& notice : events.notices) {
    EXPECT_THAT(notice, ::testing::Not(HasSubstr("s3cr3t")));
  }
}

TEST_F(IrcSessionTest, GarbageFromTheServerIsIgnored) {
  Start();
  Take();
  // Lines cut short before the parameters their command needs. Each has to pass without a crash,
  // and none may turn up as chat.
  for (const char* line :
       {"", ":", "@", "001", "JOIN", "NICK", "PRIVMSG", ":x!y@z PRIVMSG", "CAP", "CAP * LS",
        "AUTHENTICATE", "KICK #slots", "005", ":x!y@z KICK #slots Keeper", "403", "475", "ERROR"}) {
    session->Receive(line);
  }
  EXPECT_THAT(events.chat, IsEmpty());
}

}  // namespace
