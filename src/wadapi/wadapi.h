// The chat link library's C interface, and the C++ port through which the host calls it.
#pragma once

#include <cstdint>

extern "C" {
typedef void (*LinkStatusProc)(const char* status);
typedef void (*LinkEventProc)(const char* a, int32_t value, const char* b);
typedef void (*LinkTextProc)(const char* text);
}

namespace wadapi {

// Mode of DapiCommunicate: speech in the room, or one private message (ESP) to a target.
inline constexpr int32_t kSpeak = 0;
inline constexpr int32_t kEsp = 2;

// One chat link: the six calls of the C interface with their exact signatures. Every text is
// 8-bit Windows-1252. Callbacks run on the caller's thread, inside the call that causes them.
class Library {
 public:
  virtual ~Library() = default;
  virtual void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
                       LinkTextProc onText) = 0;
  virtual void DapiRegister(const char* title) = 0;
  virtual void DapiCommunicate(const char* title, int32_t mode, const char* target,
                               const char* text) = 0;
  virtual void DapiGetAllText(const char* title) = 0;
  virtual void DapiUnregister(const char* title) = 0;
  virtual void KillDDE() = 0;
};

}  // namespace wadapi
