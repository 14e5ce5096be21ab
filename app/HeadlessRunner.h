#pragma once
#include <string>

namespace strike {

class EngineContext;

// Runs `scene` for `frames` frames at the fixed frame time and prints frames run and the
// mean and worst real time per frame. Returns the process exit code (2: unknown scene).
int RunHeadless(EngineContext& engine, const std::string& scene, int frames);

}  // namespace strike
