#pragma once

#include <ctime>

namespace semitest::bench {

// Microseconds of CPU time this thread has used. Wall time suffers from the
// other processes of a shared machine; the thread's CPU time shows the
// measured code's own cost.
inline double ThreadCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

}  // namespace semitest::bench
