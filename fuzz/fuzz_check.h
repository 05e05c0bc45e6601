#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property that does not hold: printed, then abort(), which both libFuzzer
// and the corpus replay report as a finding.
#define FUZZ_CHECK(condition, detail)                                                \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "%s:%d: %s failed: %s\n", __FILE__, __LINE__, #condition, \
                   std::string(detail).c_str());                                     \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)
