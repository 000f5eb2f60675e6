// A file of core/ that reaches up to a header of game/: it must not compile, since a file of
// core/ finds only the headers of its own folder and of the layers below it. Only the test that
// proves this builds it.
#include "core/host_console.h"
#include "game/odds.h"
