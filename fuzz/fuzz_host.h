// What the fuzz targets share: a host on fakes that never hold it up (a link that never answers
// busy, a virtual clock that keeps no record of its waits, a seeded random source), files in a
// folder that every input finds empty, and the check that ends a run when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/clocks.h"
#include "core/host_console.h"
#include "core/random_source.h"
#include "wadapi/wadapi.h"

namespace fuzzing {

// Stops the run with the failed property: libFuzzer reports it and keeps the input.
void Require(bool holds, std::string_view property);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A chat link that answers every send with one status, "0" unless told, and hands over one
// chat text.
class QuietLink final : public wadapi::Library {
 public:
  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* /*title*/) override {}
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* /*title*/) override {}
  void KillDDE() override {}

  std::string status = "0";
  std::string chatText;  // 8-bit
  std::size_t sends = 0;

 private:
  LinkStatusProc onStatus_ = nullptr;
  LinkTextProc onText_ = nullptr;
};

// Keeps the text of every message box.
class KeptBoxes final : public core::Operator {
 public:
  void ShowMessage(const std::string& text) override { boxes.push_back(text); }
  std::vector<std::string> boxes;
};

class NoWindows final : public core::WindowSystem {
 public:
  void SetTopMost(bool /*topMost*/) override {}
};

// The data and scratch folders of this process, emptied: no input sees another's files.
core::Folders EmptyFolders();

// A whole file's bytes, empty when there is none; and a file replaced by these bytes.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// A started host on the fakes, its files in folders that no earlier input has touched.
struct FuzzHost {
  FuzzHost();

  QuietLink link;
  core::VirtualClock clock{43200.0, core::VirtualClock::WaitRecord::Dropped};
  core::StandardRandom random{1};
  KeptBoxes messages;
  NoWindows windows;
  core::HostConsole host;
};

// Whether the lists that travel with the roster stand beside it: the scores always; the round's
// reel and hold lists never run past it (a player who joined after the first spins has none).
bool RosterListsAligned(const core::HostConsole& host);

// Whether a value that a file gave back is the one written to it: exactly, when it holds no
// character of code 13 or less; else it may come back without such characters at its end, since
// the INI rules strip them from the end of the text at every write, and the value's line may
// stand last at one of them.
bool ReadsBack(std::string_view written, std::string_view read);

}  // namespace fuzzing
