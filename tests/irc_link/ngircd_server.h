// Debian's ngircd, started by a test on free ports of 127.0.0.1 with a configuration the test
// writes, and stopped after it. With TLS, a certificate for "localhost" from a CA of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "irc_link/child_process.h"

namespace irctest {

struct ServerOptions {
  bool tls = false;
  std::string password;    // the server password, empty for none
  std::uint16_t port = 0;  // the plain port; 0 for a free one
};

class NgircdServer {
 public:
  NgircdServer(const std::filesystem::path& folder, ServerOptions options = {});
  ~NgircdServer();
  NgircdServer(const NgircdServer&) = delete;
  NgircdServer& operator=(const NgircdServer&) = delete;

  void Start();  // again on the same ports after Stop
  void Stop();
  [[nodiscard]] std::uint16_t Port() const { return port_; }
  [[nodiscard]] std::uint16_t TlsPort() const { return tlsPort_; }
  [[nodiscard]] std::filesystem::path CaFile() const { return folder_ / "ca.pem"; }
  // "irc://NICK@127.0.0.1:PORT/slots"; with nick empty, no "NICK@".
  [[nodiscard]] std::string Url(const std::string& nick) const;

 private:
  void MakeCertificates();

  std::filesystem::path folder_;
  ServerOptions options_;
  std::uint16_t port_;
  std::uint16_t tlsPort_ = 0;
  std::unique_ptr<ChildProcess> process_;
};

// A port of 127.0.0.1 that nothing listens on now.
std::uint16_t FreePort();
// Whether something accepts connections on that port of 127.0.0.1.
bool Accepts(std::uint16_t port);

}  // namespace irctest
