/*
 * Takes each value off the queue as it is given; an empty queue throws.
 */
#include "fakes/recording_ports.h"

#include <stdexcept>

namespace testing_support {

double QueueRandom::Uniform() {
  if (values.empty()) throw std::logic_error("the test gave no more random values");
  const double value = values.front();
  values.pop_front();
  return value;
}

}  // namespace testing_support
