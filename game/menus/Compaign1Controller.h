#pragma once
// The older campaign tab panel's first campaign button. Its component comes with the level
// maps; until then this is where the selected campaign is kept, for the menu tab bar.
namespace strike {

class Compaign1Controller {
  public:
    static inline int compaingSelected = 1;  // the selected campaign, 1..3
};

}  // namespace strike
