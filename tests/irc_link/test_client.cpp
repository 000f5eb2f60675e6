/*
 * Runs one IRC connection on a background thread and turns its callbacks into a record that a test
 * can poll. OnReady, OnDown and OnChat write the state under mutex_, and the waiting and reading
 * methods take the same lock. Outgoing text goes the other way, from Say through Send to the
 * connection.
 */
#include "irc_link/test_client.h"

#include <algorithm>

#include "irc_link/child_process.h"
#include "irc_link/irc_line.h"

namespace irctest {

TestClient::TestClient(std::uint16_t port, const std::string& nick, irc::FloodSettings flood) {
  irc::ConnectionSettings settings;
  settings.host = "127.0.0.1";
  settings.port = port;
  settings.tls = false;
  settings.session = {nick, "#slots", "", ""};
  settings.flood = flood;
  settings.firstRetry = std::chrono::milliseconds(200);
  // The observer base is private, so the conversion has to happen here, inside the class;
  // make_unique could not do it.
  irc::ConnectionObserver& observer = *this;
  connection_ = std::make_unique<irc::IrcConnection>(io_, std::move(settings), observer);
  connection_->Start();
  // Started after the connection, because run() returns at once when io_ has no work.
  thread_ = std::thread([this] { io_.run(); });
}

TestClient::~TestClient() {
  connection_->Stop();
  // A stopped connection lets run() end by itself; after three seconds it is forced to, so that
  // join() cannot hang.
  if (!WaitUntil([this] { return io_.stopped(); }, std::chrono::seconds(3))) io_.stop();
  thread_.join();
}

bool TestClient::WaitReady(std::chrono::milliseconds timeout) {
  return WaitUntil(
      [this] {
        const std::lock_guard lock(mutex_);
        return ready_;
      },
      timeout);
}

void TestClient::Send(const std::string& line) { connection_->Offer({line}); }

void TestClient::Say(const std::string& target, const std::string& text) {
  Send(irc::CommandLine("PRIVMSG", {target, text}));
}

std::vector<Received> TestClient::Messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

bool TestClient::WaitFor(std::size_t count, const std::function<bool(const Received&)>& test,
                         std::chrono::milliseconds timeout) const {
  return WaitUntil(
      [&] {
        // Works on a copy, so test runs without the lock and may itself call Messages().
        const std::vector<Received> messages = Messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), test)) >=
               count;
      },
      timeout);
}

int TestClient::Drops() const {
  const std::lock_guard lock(mutex_);
  return drops_;
}

void TestClient::OnReady(const std::string& /*nick*/, const std::string& /*ownPrefix*/) {
  const std::lock_guard lock(mutex_);
  ready_ = true;
}

void TestClient::OnDown(const std::string& /*reason*/, std::chrono::milliseconds /*retryIn*/) {
  const std::lock_guard lock(mutex_);
  ready_ = false;
  ++drops_;
}

void TestClient::OnChat(const std::string& nick, const std::string& text, bool toChannel,
                        bool /*isAction*/) {
  const std::lock_guard lock(mutex_);
  messages_.push_back(Received{nick, text, toChannel});
}

}  // namespace irctest
