// The chat link library's C interface, declared once for the loader and every link, and the C++
// port through which the host calls a link.
#pragma once

#include <stdint.h>  // not <cstdint>: also read by C compilers

// A link built as a shared library exports the six functions under these names.
#define WADAPI_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*LinkStatusProc)(const char* status);
typedef void (*LinkEventProc)(const char* a, int32_t value, const char* b);
typedef void (*LinkTextProc)(const char* text);

// Every text is 8-bit Windows-1252. The callbacks run on the caller's thread, inside the call that
// causes them: the status during DapiCommunicate, the whole chat text during DapiGetAllText. A
// link may report events during any call: ("notice", status, text) tells the operator something
// of the link itself; the host shows it and ignores events it does not know.
WADAPI_EXPORT void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
                           LinkTextProc onText);
WADAPI_EXPORT void DapiRegister(const char* title);
WADAPI_EXPORT void DapiCommunicate(const char* title, int32_t mode, const char* target,
                                   const char* text);
WADAPI_EXPORT void DapiGetAllText(const char* title);
WADAPI_EXPORT void DapiUnregister(const char* title);
WADAPI_EXPORT void KillDDE(void);

#ifdef __cplusplus
}  // extern "C"

namespace wadapi {

// Mode of DapiCommunicate: speech in the room, or one private message (ESP) to a target.
inline constexpr int32_t kSpeak = 0;
inline constexpr int32_t kEsp = 2;

// One chat link: the six calls of the C interface with their exact signatures. The built-in links
// implement it in-process; a loaded shared library is reached through it too.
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
#endif
