#pragma once
// The mission display's class-wide counters: the status displays publish the player's
// numbers here and the heads-up display reads them every frame; the player's death sequence
// raises missionfailed. One value per process.
namespace strike {

class GUI_Controller {
  public:
    static inline float health = 0;            // hit points as last published
    static inline int magzenebullets = 9999;   // rounds in the current weapon's clip
    static inline int totalbullets = 9999;     // reserve rounds of the current weapon
    static inline bool missionfailed = false;  // the player is dead and the fade has ended
    static inline int KilledAnimals = 0;       // enemies killed in this mission
};

}  // namespace strike
