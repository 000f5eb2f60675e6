/*
 * Runs a real ngircd on the loopback interface for tests that need a server. The constructor picks
 * ports, writes the configuration and, for TLS, creates a throwaway CA and server certificate;
 * only then does it start the process and wait until its ports accept connections. Stop and the
 * destructor end it, while the configuration stays in the folder, so Start can bring it back on
 * the same ports.
 */
#include "irc_link/ngircd_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace irctest {
namespace {

// The socket calls expect port and address in network byte order, hence htons and htonl.
sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// The command goes through the shell, which the "cd", "&&" and redirections built in
// MakeCertificates rely on. Any non-zero result stops the setup.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

// Binding to port 0 lets the kernel choose an unused port, and getsockname reads back which one it
// chose.
std::uint16_t FreePort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(socket);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  close(socket);
  return ntohs(address.sin_port);
}

// A completed connect proves that something listens on the port; the connection is closed at once,
// without a byte sent.
bool Accepts(std::uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool accepted =
      connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socket);
  return accepted;
}

// The options parameter has been moved from, so everything after that reads the member options_. A
// port of 0 asks for a free one.
NgircdServer::NgircdServer(const std::filesystem::path& folder, ServerOptions options)
    : folder_(folder),
      options_(std::move(options)),
      port_(options_.port != 0 ? options_.port : FreePort()) {
  // ngircd drops to an unprivileged user when started as root: it must still read its files.
  std::filesystem::permissions(folder_, std::filesystem::perms::all,
                               std::filesystem::perm_options::add);
  std::ofstream config(folder_ / "ngircd.conf");
  config << "[Global]\nName = irc.test\nInfo = Spinvane test server\nListen = 127.0.0.1\n"
         << "Ports = " << port_ << "\nMotdPhrase = test\n";
  if (!options_.password.empty()) config << "Password = " << options_.password << "\n";
  config << "[Limits]\nMaxNickLength = 30\nMaxConnectionsIP = 0\nPingTimeout = 120\n"
         << "[Options]\nPAM = no\nDNS = no\nIdent = no\n";
  if (options_.tls) {
    // A non-zero tlsPort_ also tells Start to wait for the TLS port.
    tlsPort_ = FreePort();
    MakeCertificates();
    config << "[SSL]\nCertFile = " << (folder_ / "server.pem").string()
           << "\nKeyFile = " << (folder_ / "server.key").string() << "\nPorts = " << tlsPort_
           << "\n";
  }
  // Flushes the configuration to disk; ngircd reads it as soon as Start launches it.
  config.close();
  Start();
}

NgircdServer::~NgircdServer() { Stop(); }

// The order matters: the CA comes first, then the server's key and request, then the certificate
// that the CA signs from them.
void NgircdServer::MakeCertificates() {
  const std::string at = "cd '" + folder_.string() + "' && ";
  const std::string quiet = " >/dev/null 2>&1";
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  Run(at + OPENSSL_PROGRAM " req -x509" + ec +
      " -keyout ca.key -out ca.pem -days 2 -subj /CN=Spinvane-test-CA" + quiet);
  Run(at + OPENSSL_PROGRAM " req" + ec + " -keyout server.key -out server.csr -subj /CN=localhost" +
      quiet);
  // The temporary stream closes at the end of this statement, so the extension file is complete
  // before openssl reads it. Clients that check the name need this entry to match localhost.
  std::ofstream(folder_ / "server.ext") << "subjectAltName=DNS:localhost\n";
  Run(at + OPENSSL_PROGRAM " x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial" +
      " -out server.pem -days 2 -extfile server.ext" + quiet);
  // The files need read permission for others because the server may run as a different user than
  // the one who created them.
  for (const char* file : {"server.pem", "server.key", "ca.pem"}) {
    std::filesystem::permissions(folder_ / file, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
  }
}

void NgircdServer::Start() {
  // "-n" keeps ngircd in the foreground. If it went into the background, process_ would hold the
  // id of a parent that had already exited, and Terminate could not reach the server.
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{NGIRCD_PROGRAM, "-n", "-f", (folder_ / "ngircd.conf").string()},
      std::vector<std::string>{}, folder_ / "ngircd.log");
  const bool up =
      WaitUntil([this] { return Accepts(port_) && (tlsPort_ == 0 || Accepts(tlsPort_)); },
                std::chrono::seconds(10));
  // The log is put into the exception, since the folder may be gone by the time someone looks into
  // the failure.
  if (!up) throw std::runtime_error("ngircd did not start: " + ReadWhole(folder_ / "ngircd.log"));
}

// Does nothing when no process is held, so the destructor may follow an explicit Stop.
void NgircdServer::Stop() {
  if (process_) process_->Terminate();
  process_.reset();
}

// An empty nick leaves out the "@" as well, giving the form of URL that names only server and
// channel.
std::string NgircdServer::Url(const std::string& nick) const {
  return "irc://" + (nick.empty() ? "" : nick + "@") + "127.0.0.1:" + std::to_string(port_) +
         "/slots";
}

}  // namespace irctest
