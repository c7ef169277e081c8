#pragma once

#include "tools/gridgami-assets/core/CommandLine.h"

namespace gridgami::pipeline {

// Runs every generator and writes the pack (and the contact sheets when asked). Throws PipelineError on the
// first input it cannot build; the previous pack is then left untouched.
void BuildPack(const Options& options);

} // namespace gridgami::pipeline
