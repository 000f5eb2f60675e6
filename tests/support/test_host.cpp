#include "support/test_host.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/lifecycle.h"
#include "link/link_session.h"

namespace testing_support {

double QueueRandom::Uniform() {
  if (values.empty()) throw std::logic_error("the test gave no more random values");
  const double value = values.front();
  values.pop_front();
  return value;
}

TempFolder::TempFolder() {
  std::random_device seed;
  path_ = std::filesystem::temp_directory_path() /
          ("spinvane-test-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

core::HeldFolder Held(const std::filesystem::path& path) {
  auto held = core::HeldFolder::Open(path);
  if (const auto* why = std::get_if<std::string>(&held)) {
    throw std::runtime_error("cannot open " + path.string() + ": " + *why);
  }
  return std::get<core::HeldFolder>(std::move(held));
}

core::HeldFolder RemovedFolder(const TempFolder& within) {
  const std::filesystem::path path = within.Path() / "removed";
  std::filesystem::create_directory(path);
  core::HeldFolder held = Held(path);
  std::filesystem::remove(path);
  return held;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return shown;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TestHost::TestHost()
    : host(std::make_unique<core::HostConsole>(
          core::HostPorts{link, clock, random, messages, windows,
                          core::Folders{Held(data.Path()), Held(scratch.Path())}})) {}

void TestHost::Start() {
  core::StartUp(*host, hostlink::OpenLink);
  link.calls.clear();
}

}  // namespace testing_support
