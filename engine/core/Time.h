#pragma once
// Game and real time of the current engine context. Seconds throughout.
// Values are those of the frame (or physics tick) being run.

namespace strike {

class Time {
  public:
    static float time();               // game time since start, follows timeScale
    static float deltaTime();          // game seconds this frame; fixedDeltaTime inside physics
    static float unscaledDeltaTime();  // real seconds this frame (clamped to 0.333)
    static float smoothDeltaTime();    // deltaTime smoothed over recent frames
    static float fixedDeltaTime();     // physics tick length, 0.02 by default
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();  // 1 normal, 0 paused
    static void SetTimeScale(float scale);
    static int frameCount();              // frames started since the engine began, first is 0
    static float realtimeSinceStartup();  // real seconds since the engine began
    static float timeSinceLevelLoad();    // game seconds since the active scene loaded
    static float unscaledTime();          // real seconds, advanced by unscaledDeltaTime
};

}  // namespace strike
