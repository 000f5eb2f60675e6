// Headless Chromium driven over its DevTools protocol: a page opened at a URL and expressions
// evaluated in it, so that a test reads what the page's script has drawn, when it has drawn it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/http_client.h"
#include "board/state_json.h"

namespace testing_support {

class HeadlessBrowser {
 public:
  // Started on a profile folder of its own; everything but the loopback goes to a dead proxy.
  explicit HeadlessBrowser(const std::filesystem::path& profile) {
    std::vector<std::string> arguments = {"chromium",
                                          "--headless",
                                          "--disable-gpu",
                                          "--remote-debugging-port=0",
                                          "--user-data-dir=" + profile.string(),
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--proxy-server=127.0.0.1:9",
                                          "--proxy-bypass-list=127.0.0.1",
                                          "about:blank"};
    if (::geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);  // its helpers in a group of its own, ended with it
      std::vector<char*> argv;
      argv.reserve(arguments.size() + 1);
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      std::freopen("/dev/null", "w", stderr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    // It writes its port once it listens.
    const auto portFile = profile / "DevToolsActivePort";
    for (int i = 0; i < 200 && port_ == 0; ++i) {
      std::ifstream in(portFile);
      if (!(in >> port_)) {
        port_ = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;
  ~HeadlessBrowser() {
    page_.reset();
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  [[nodiscard]] bool Started() const { return port_ != 0; }

  // Opens a page at the URL and keeps a connection to it.
  bool Open(const std::string& url) {
    const Answer made =
        SendRaw(port_, "PUT /json/new?" + url + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    if (made.status != 200) return false;
    const std::string socket = board::Json::parse(made.body)["webSocketDebuggerUrl"];
    const std::string path = socket.substr(socket.find("/devtools/"));
    page_.emplace(io_);
    boost::beast::get_lowest_layer(*page_).expires_after(kNetworkBound);
    boost::beast::get_lowest_layer(*page_).connect(
        {boost::asio::ip::make_address("127.0.0.1"), port_});
    page_->handshake("127.0.0.1:" + std::to_string(port_), path);
    return true;
  }

  // Calls a method of the browser's DevTools protocol on the page: its result.
  board::Json Call(const std::string& method, const board::Json& params) {
    const int id = ++lastId_;
    const board::Json call = {{"id", id}, {"method", method}, {"params", params}};
    boost::beast::get_lowest_layer(*page_).expires_after(kNetworkBound);
    page_->write(boost::asio::buffer(call.dump()));
    for (;;) {
      boost::beast::flat_buffer buffer;
      page_->read(buffer);
      const board::Json reply = board::Json::parse(boost::beast::buffers_to_string(buffer.data()));
      if (reply.value("id", 0) == id) return reply.value("result", board::Json());
    }
  }

  // The value of a JavaScript expression in the page, as JSON; null when it threw.
  board::Json Evaluate(const std::string& expression) {
    const board::Json result =
        Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    if (result.contains("exceptionDetails")) return nullptr;
    return result["result"].value("value", board::Json());
  }

  // Waits, within the bound, until the expression is true in the page.
  bool WaitFor(const std::string& expression) {
    const auto end = std::chrono::steady_clock::now() + kNetworkBound;
    while (std::chrono::steady_clock::now() < end) {
      if (Evaluate(expression) == true) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  int lastId_ = 0;
  boost::asio::io_context io_;
  std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> page_;
};

}  // namespace testing_support
