#pragma once
// Questions game code asks about the on-screen controls, for the current engine.
namespace strike {

class EngineContext;

class TouchControls {
  public:
    TouchControls() = delete;

    // The finger came down on an on-screen stick or button and has not lifted yet, so it is
    // theirs and not a look touch. Already true in Update of the frame the finger comes
    // down, before the interface routes it.
    static bool IsFingerOwned(int fingerId);
    static bool IsFingerOwned(EngineContext& engine, int fingerId);
};

}  // namespace strike
