#pragma once
// The screen of the current engine. The size starts as EngineOptions screenWidth × height
// and follows the window's drawable size in the windowed runner (the renderer calls
// SetSize when it changes).
namespace strike {

class Screen {
  public:
    static constexpr int NeverSleep = -1;     // keep the screen on while the game runs
    static constexpr int SystemSetting = -2;  // let the system decide (the default)

    static int width();                          // pixels
    static int height();                         // pixels
    static float dpi();                          // dots per inch; 96 when the display doesn't say
    static void SetSize(int width, int height);  // both positive
    static void SetDpi(float dpi);               // positive

    static int sleepTimeout();
    // NeverSleep, SystemSetting or seconds. Windowed, NeverSleep really keeps the screen
    // saver off; headless the value is only recorded.
    static void SetSleepTimeout(int timeout);
};

}  // namespace strike
