// A chat link library lacking KillDDE and DapiGetAllText, so loading it must fail naming both.
#include <cstdint>

#include "wadapi/wadapi.h"

extern "C" {

void InitDDE(const char* /*title*/, LinkStatusProc /*onStatus*/, LinkEventProc /*onEvent*/,
             LinkTextProc /*onText*/) {}
void DapiRegister(const char* /*title*/) {}
void DapiCommunicate(const char* /*title*/, int32_t /*mode*/, const char* /*target*/,
                     const char* /*text*/) {}
void DapiUnregister(const char* /*title*/) {}

}  // extern "C"
