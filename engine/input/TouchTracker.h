#pragma once
// Turns finger events into per-frame touches with phases. A finger held without moving is
// Stationary; Ended and Canceled last one frame. A finger that lands and lifts between two
// frames is still seen as Began, and Ended one frame later: the lift is put off (Apply
// returns false) so no press is lost.
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace strike {

class TouchTracker {
  public:
    // Two touches count as taps of one series when the second lands within this many real
    // seconds of the first lifting and this many pixels of where it lifted.
    static constexpr double kMultiTapInterval = 0.3;
    static constexpr float kMultiTapRadius = 32.0f;
    // Longer presses are holds, not taps.
    static constexpr double kMaxTapDuration = 0.5;

    // Starts a frame sampled at `realtime` seconds: touches that ended last frame go.
    void StartFrame(double realtime);
    // Applies a finger event; false when it has to wait for the next frame.
    bool Apply(const InputEvent& e);
    // Fingers down and not yet lifted this frame.
    std::vector<int> ActiveFingers() const;
    // Derives Moved / Stationary and the deltas, and publishes the frame's touches.
    void FinishFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    // With multi-touch off, fingers that land while another is down are ignored.
    bool multiTouchEnabled = true;

  private:
    struct Record {
        Touch touch;
        Vector2 frameStart;  // position when the frame started
        double beganAt = 0;
        double lastChange = 0;
        bool beganThisFrame = false;
        bool endedThisFrame = false;
    };
    struct LastTap {
        bool valid = false;
        double time = 0;
        Vector2 position;
        int count = 0;
    };

    Record* Find(int finger);
    int TapCountAt(Vector2 position) const;
    void Lift(Record& r, TouchPhase phase);

    std::vector<Record> records_;
    std::vector<Touch> touches_;
    LastTap lastTap_;
    double now_ = 0;
};

}  // namespace strike
