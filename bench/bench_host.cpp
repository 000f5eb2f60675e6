/*
 * Answers a request for the chat text from memory, calling back before the request returns.
 */
#include "bench_host.h"

#include "core/lifecycle.h"
#include "link/link_session.h"

namespace bench {

void ChatLink::InitDDE(const char* /*title*/, LinkStatusProc /*onStatus*/,
                       LinkEventProc /*onEvent*/, LinkTextProc onText) {
  onText_ = onText;
}

void ChatLink::DapiCommunicate(const char* /*title*/, int32_t /*mode*/, const char* /*target*/,
                               const char* /*text*/) {
  ++sent;
}

void ChatLink::DapiGetAllText(const char* /*title*/) {
  // A request made before InitDDE has stored a callback does nothing.
  if (onText_ != nullptr) onText_(text.c_str());
}

BenchHost::BenchHost() { core::StartUp(host, hostlink::OpenLink); }

}  // namespace bench
