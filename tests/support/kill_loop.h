// A writer killed at any moment: for tests that what it leaves on disk is always whole.
#pragma once

#include <functional>

namespace testing_support {

// `kills` times: forks a child that calls write(0), write(1), ... without end, lets it finish
// between 1 and mostBefore writes (drawn from seed), kills it with SIGKILL somewhere inside the
// next one and then calls check(kill). Throws when it cannot start a child.
void KillWhileWriting(int kills, int mostBefore, unsigned seed,
                      const std::function<void(int write)>& write,
                      const std::function<void(int kill)>& check);

}  // namespace testing_support
