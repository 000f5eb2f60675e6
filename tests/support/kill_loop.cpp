/*
 * Forks a new writer for each kill and uses a pipe to time it. The child sends one byte after each
 * finished write, and the parent counts those bytes before it sends SIGKILL. The child is reaped
 * before check runs, so it can no longer be writing then.
 */
#include "support/kill_loop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace testing_support {

void KillWhileWriting(int kills, int mostBefore, unsigned seed,
                      const std::function<void(int write)>& write,
                      const std::function<void(int kill)>& check) {
  std::mt19937 random(seed);
  for (int kill = 0; kill < kills; ++kill) {
    int written[2];
    if (::pipe(written) != 0) throw std::runtime_error("no pipe for the writer");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("no child for the writer");
    if (child == 0) {
      ::close(written[0]);
      for (int n = 0;; ++n) {
        write(n);
        if (::write(written[1], "x", 1) != 1) ::_exit(1);
      }
    }
    ::close(written[1]);
    const int before = std::uniform_int_distribution<int>(1, mostBefore)(random);
    char byte = 0;
    // With before at 3, the kill comes once write(2) has returned. A child that ends early closes
    // the pipe, which ends the loop too.
    for (int i = 0; i < before && ::read(written[0], &byte, 1) == 1; ++i) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(written[0]);
    check(kill);
  }
}

}  // namespace testing_support
