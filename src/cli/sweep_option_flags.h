#pragma once

#include <string>

#include "measure/core/sweep_options.h"

namespace semitest {

// Whether `name` is one of measure's sweep option flags: --power-limit P,
// --stop-current I, --stop-ends curve|run, --average N, --log-steps N and
// --double (the one without a value).
bool IsSweepOptionFlag(const std::string& name);
bool SweepOptionFlagTakesValue(const std::string& name);

// Applies one such flag; throws UsageError for a value it cannot take.
void ApplySweepOptionFlag(const std::string& name, const std::string& value, SweepOptions& options);

}  // namespace semitest
