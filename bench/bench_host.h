// The host for timing: the real layers on ports that cost next to nothing, so that what is
// measured is the host's own work. The chat link holds the chat window's bytes and only counts
// what it is sent; the clock moves on without waiting or keeping a record.
#pragma once

#include <cstdint>
#include <string>

#include "core/clocks.h"
#include "core/host_console.h"
#include "core/random_source.h"
#include "support/test_host.h"

namespace bench {

class ChatLink final : public wadapi::Library {
 public:
  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* /*title*/) override {}
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* /*title*/) override {}
  void KillDDE() override {}

  std::string text;  // the chat window's Windows-1252 bytes
  std::int64_t sent = 0;

 private:
  LinkTextProc onText_ = nullptr;
};

class CountingOperator final : public core::Operator {
 public:
  void ShowMessage(const std::string& /*text*/) override { ++shown; }
  int shown = 0;
};

class NoWindows final : public core::WindowSystem {
 public:
  void SetTopMost(bool /*topMost*/) override {}
};

// Started up, with its files in folders of its own.
struct BenchHost {
  BenchHost();
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  ChatLink link;
  core::VirtualClock clock{43200.5, core::VirtualClock::WaitRecord::Dropped};
  core::StandardRandom random{7};
  CountingOperator messages;
  NoWindows windows;
  testing_support::TempFolder data;
  testing_support::TempFolder scratch;
  core::HostConsole host{core::HostPorts{
      link, clock, random, messages, windows,
      core::Folders{testing_support::Held(data.Path()), testing_support::Held(scratch.Path())}}};
};

}  // namespace bench
