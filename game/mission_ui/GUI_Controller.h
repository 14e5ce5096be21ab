#pragma once
// The mission's interface controller, on the mission interface's canvas. Every frame it
// decides the win (once, with the fanfare at once and the win panel kWinDelay game seconds
// later), answers the player's death with the fail panel, writes the heads-up counters and
// buys a magazine for 5 coins when the player runs completely dry with the pistol put away.
// The result panels pay LevelMult × kills × 10 coins when they open and count the shown
// reward up over kCountUpSeconds of real time; a watched video adds the triple or double
// offer. Its buttons leave the mission.
//
// The class-wide counters are one value per process: the status displays publish the
// player's numbers here and the heads-up display reads them every frame; enemy deaths raise
// KilledAnimals and the player's death sequence raises missionfailed.
//
// A mission has one result: whichever is decided first (the win test runs first in a frame)
// stands, the other path never runs, and the panel pays once.
#include "engine/core/Behaviour.h"

namespace strike {

class GameObject;
class Image;
class PanelMoveIn;
class PlayerWeapons;
class Text;

class GUI_Controller : public Behaviour {
    STRIKE_TYPE(GUI_Controller, Behaviour)
    static void Reflect(TypeBuilder<GUI_Controller>& b);

    static constexpr float kWinDelay = 2.0f;        // game seconds from the win to its panel
    static constexpr float kCountUpSeconds = 3.0f;  // real seconds of the reward count-up
    static constexpr int kCoinsPerKill = 10;        // times LevelMult
    static constexpr int kMagazinePrice = 5;        // coins, taken even below 0
    static constexpr const char* kMainScene = "Main";
    static constexpr const char* kRewardAudioName = "AudioControl";
    static constexpr const char* kRecoilPath = "!!!FPS Camera/Main Camera";

    static inline int KilledAnimals = 0;       // enemies killed in this mission
    static inline bool missionfailed = false;  // the player is dead and the fade has ended
    static inline float health = 0;            // hit points as last published
    static inline int magzenebullets = 9999;   // rounds in the current weapon's clip
    static inline int totalbullets = 9999;     // reserve rounds of the current weapon

    bool calledOnce = false;  // true until the mission's result (win or death) is decided
    Ref<Text> EnemyCountTxt;  // "4/10"
    Ref<Text> AmmoCountTxt;   // clip "/" reserve
    Ref<Text> LifeCountTxt;   // "72.5 / 100 "
    Ref<GameObject> PausePanel;
    Ref<GameObject> ControlPanel;  // the touch controls, hidden while a panel is up
    Ref<GameObject> JoyStickObj;
    Ref<GameObject> RewardAudioObj;  // "AudioControl", found when created
    Ref<Image> PlusOne;              // flashes when a magazine was bought
    float PlusOneAlpha = 0;
    // The player's inventory; when not set, the one on the main camera's weapon root.
    Ref<PlayerWeapons> playerweapons;
    Ref<Text> rewardcoins;       // the reward on the win panel
    Ref<Text> failrewardcoins;   // the reward on the fail panel
    Ref<PanelMoveIn> WinMenuGE;  // the win panel's move-in
    Ref<PanelMoveIn> EndMenuGE;  // the fail panel's move-in
    Ref<GameObject> Win3;        // the triple offer; also hosts the count-up
    Ref<GameObject> Fail2;       // the double offer
    int RewardInt = 0;           // the reward shown now
    // The pistol: no magazine is bought while it is active. When not set, the inventory's
    // backup sidearm.
    Ref<GameObject> M1911Obj;
    int LevelMult = 1;  // coin multiplier of the campaign

    void Awake() override;
    void Start() override;
    void Update() override;

    // The win panel (run by waitforSuccess) and the fail panel.
    void Win();
    void End();
    Routine waitforSuccess();
    // A step of the reward count-up: the value is shown on both reward texts.
    void tweenOnUpdateCallBack(int newValue);
    // 15 more reserve rounds for the shop gun, for kMagazinePrice coins.
    void AddMagazine();

    // Panel buttons.
    void Pause();
    void Resume();
    void GoMain();
    void Restart();
    void NextLevel();
    void WinGoMain();
    void RewardX3();  // the triple grant runs only when the video was watched
    void RewardX2();  // the double grant likewise

    // The multiplier of the mission scene at build position `buildIndex`: 1 to 4 for the
    // four mission scenes (2 to 5), 1 for anything else.
    static int LevelMultFor(int buildIndex);

  private:
    void ShowResult(bool failed);
    void ShowControls(bool shown);
    void TripleGrant();
    void DoubleGrant();
    // Stars and the next level for the campaign of the active scene.
    static void RecordWin();
    void StoreAmmo();
    void FindInventory();

    bool GunInHand() const;
    bool magazineBought_ = false;  // charged, and the new reserve not yet published
};

}  // namespace strike
