/*
 * Maps a press mode to its hold threshold; 0.4 also answers a value outside the enum.
 */
#include "game/player/PressMode.h"

namespace strike {

float HoldThreshold(PressMode mode) {
    switch (mode) {
        case PressMode::hold:
            return 0.0f;
        case PressMode::toggle:
            return 999.0f;
        case PressMode::both:
            break;
    }
    return 0.4f;
}

}  // namespace strike
