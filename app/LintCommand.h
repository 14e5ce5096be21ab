#pragma once
#include "app/CommandLine.h"

namespace strike {

// `strikepoint lint-data [DIR]`: 0 when every scene and template file is clean, else 1.
int RunLintData(const CommandLine& cmd);

}  // namespace strike
