#include "fuzz_host.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/lifecycle.h"
#include "link/link_session.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

// A folder of this process under the temporary folder, removed at exit.
class ProcessFolder {
 public:
  ProcessFolder() {
    std::string pattern = (fs::temp_directory_path() / "spinvane-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path_ = pattern;
  }
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  [[nodiscard]] const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

bool IsControl(char c) { return static_cast<unsigned char>(c) <= 13; }

}  // namespace

void Require(bool holds, std::string_view property) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(property.size()),
               property.data());
  std::abort();
}

void QuietLink::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc /*onEvent*/,
                        LinkTextProc onText) {
  onStatus_ = onStatus;
  onText_ = onText;
}

void QuietLink::DapiCommunicate(const char* /*title*/, int32_t /*mode*/, const char* /*target*/,
                                const char* /*text*/) {
  ++sends;
  if (onStatus_ != nullptr) onStatus_(status.c_str());
}

void QuietLink::DapiGetAllText(const char* /*title*/) {
  if (onText_ != nullptr) onText_(chatText.c_str());
}

core::Folders EmptyFolders() {
  static const ProcessFolder folder;
  static const core::Folders folders = [] {
    const auto held = [](const fs::path& path) {
      fs::create_directory(path);
      auto opened = core::HeldFolder::Open(path);
      Require(std::holds_alternative<core::HeldFolder>(opened), "a temporary folder can be held");
      return std::get<core::HeldFolder>(std::move(opened));
    };
    return core::Folders{held(folder.Path() / "data"), held(folder.Path() / "scratch")};
  }();
  for (const fs::path& path : {folders.data.Named(), folders.scratch.Named()}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry);
  }
  return folders;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    std::array<char, 4096> buffer{};
    for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
      bytes.append(buffer.data(), got);
    }
    std::fclose(file);
  }
  return bytes;
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  Require(file != nullptr, "a file of the data folder can be written");
  Require(
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0,
      "a file of the data folder is written whole");
}

FuzzHost::FuzzHost()
    : host(core::HostPorts{link, clock, random, messages, windows, EmptyFolders()}) {
  core::StartUp(host, hostlink::OpenLink);
}

bool RosterListsAligned(const core::HostConsole& host) {
  const std::ptrdiff_t players = host.plyrlist.Count();
  if (host.scorelist.Count() != players) return false;
  for (const core::StateList* list : host.RoundLists()) {
    if (list->Count() > players) return false;
  }
  return true;
}

bool ReadsBack(std::string_view written, std::string_view read) {
  if (read == written) return true;
  if (std::none_of(written.begin(), written.end(), IsControl)) return false;
  while (!written.empty() && IsControl(written.back())) written.remove_suffix(1);
  return read == written;
}

}  // namespace fuzzing
