// The chat link over IRC behind the six calls: the connection on its own thread, the host's lines
// paced into the channel or to one nick, and the chat window rebuilt from what arrives.
#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "irc_link/irc_connection.h"
#include "irc_link/irc_settings.h"
#include "irc_link/nick_book.h"
#include "irc_link/scrollback.h"
#include "linkkit/link_status.h"
#include "wadapi/wadapi.h"

namespace irc {

struct IrcLinkOptions {
  EnvironmentLookup lookup;  // where the settings come from; the process's environment if unset
  // How long a call waits for the connection, and for its line to be written, which the flood
  // control may hold back for one interval (at most 5 s): under the host's 10 s busy limit.
  std::chrono::milliseconds connectBound{3000};
  std::chrono::milliseconds sendBound{8000};
  std::chrono::milliseconds startBound{3000};  // how long InitDDE waits to be in the channel
  std::chrono::milliseconds firstRetry{1000};  // the reconnect back-off, doubling
  std::chrono::milliseconds lastRetry{30000};
};

class IrcLink final : public wadapi::Library, private ConnectionObserver {
 public:
  explicit IrcLink(IrcLinkOptions options = {});
  ~IrcLink() override;
  IrcLink(const IrcLink&) = delete;
  IrcLink& operator=(const IrcLink&) = delete;

  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* title) override;
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* title) override;
  void KillDDE() override;

 private:
  // ConnectionObserver, on the connection's thread.
  void OnReady(const std::string& nick, const std::string& ownPrefix) override;
  void OnDown(const std::string& reason, std::chrono::milliseconds retryIn) override;
  void OnChat(const std::string& nick, const std::string& bytes, bool toChannel,
              bool isAction) override;
  void OnRenamed(const std::string& from, const std::string& to) override;
  void OnOwnNick(const std::string& nick) override;
  void OnCaseMapping(const std::string& mapping) override;
  void OnNotice(const std::string& text) override;
  void OnSent(const std::string& line) override;
  void OnLeft(const std::string& reason, std::chrono::milliseconds retryIn) override;
  void OnRefused(const std::string& target, const std::string& reason) override;

  // The PRIVMSG lines for a host's text, or the status that refuses it.
  struct Outgoing {
    std::vector<std::string> lines;
    std::vector<std::string> shown;  // the lines as the window shows them (UTF-8)
    std::string target;              // the name the host gave, for the window
    const char* refusal = nullptr;
  };
  Outgoing RoomLines(const std::string& text) const;
  Outgoing EspLines(const std::string& target, const std::string& text) const;
  const char* Deliver(const Outgoing& outgoing, bool toRoom);
  void Report(const char* status);
  // A notice for the operator: into the chat window, and to the host at its next call. The
  // caller holds mutex_.
  void Tell(const std::string& text, const char* status = linkkit::kStatusSent);
  // Hands the notices told since the last call to the host, on its thread.
  void HandOverNotices();
  // Ends the connection. The lines it still queues go out at the flood pace within a bound, the
  // host told how many and how long; those that cannot go are kept for the next connection and
  // named.
  void Stop();
  void Drain(std::unique_lock<std::mutex>& lock);
  // "the ESP to Ann: text" or "the room line: text", for a PRIVMSG line.
  [[nodiscard]] std::string Describe(const std::string& line) const;

  IrcLinkOptions options_;
  LinkStatusProc onStatus_ = nullptr;
  LinkEventProc onEvent_ = nullptr;
  LinkTextProc onText_ = nullptr;
  const char* lastReported_ = nullptr;
  std::optional<IrcSettings> settings_;

  mutable std::mutex mutex_;  // guards what the connection's thread touches below
  std::condition_variable changed_;
  std::optional<Scrollback> scrollback_;
  NickBook nicks_;
  std::string nick_;       // the nick of this connection, under which the room sees our lines
  std::string ownPrefix_;  // "nick!user@host" as the server relays our lines
  bool ready_ = false;
  bool toldDown_ = false;  // the chat text says the connection is lost
  struct Notice {
    std::string text;
    std::int32_t status;
  };
  std::vector<Notice> untold_;        // notices not yet handed to the host
  std::deque<std::string> recent_;    // the newest paced lines written, for the server's refusals
  std::deque<std::string> leftover_;  // lines a stopped connection did not send

  std::unique_ptr<boost::asio::io_context> io_;
  std::unique_ptr<IrcConnection> connection_;
  std::thread thread_;
  bool ioDone_ = false;
};

}  // namespace irc
