/*
 * Runs the host's start-up once its ports and folders are constructed.
 */
#include "bench_host.h"

#include "core/lifecycle.h"
#include "link/link_session.h"

namespace bench {

BenchHost::BenchHost() : QuietPorts(7) { core::StartUp(host, hostlink::OpenLink); }

}  // namespace bench
