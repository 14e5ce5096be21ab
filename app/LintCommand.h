#pragma once
#include "app/CommandLine.h"

namespace strike {

// `strikepoint lint-data [DIR]`: 0 when every scene and template file is clean, 1 on any
// error, 2 when DIR is no data directory or holds no scenes (nothing to check).
int RunLintData(const CommandLine& cmd);

}  // namespace strike
