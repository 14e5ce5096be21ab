/*
 * Runs a mission's interface from the class-wide counters that other objects write. Start resets
 * those counters, and Update then decides the result, refreshes the texts and checks for an empty
 * gun. Both results meet in ShowResult, which pays the coins, starts the count-up and opens the
 * panel. calledOnce guards that path: it is true while the mission is undecided and is cleared by
 * the win or the death, whichever comes first. The buttons that leave the mission restore the time
 * scale before they load a scene.
 */
#include "game/mission_ui/GUI_Controller.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/PanelMoveIn.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AndroidTool.h"
#include "game/core/Campaigns.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/menus/CheckTouch.h"
#include "game/menus/TotalCoins.h"
#include "game/mission_ui/RewardSoundScript.h"
#include "game/player/CameraKick.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/AdProviderA.h"
#include "platform/AdProviderB.h"

namespace strike {
namespace {

constexpr int kFirstMissionScene = 2;  // build positions 2 to 5 are the four campaigns
constexpr int kLastMissionScene = 5;
// With LevelMult 2 and 10 kills the panel has already paid 200. The triple offer shows 60 followed
// by "0", so 600, and pays 20 × 2 × 10 = 400 more, which brings the total to the 600 shown.
constexpr int kTripleShown = 3;  // the offers show this × LevelMult × kills, then a "0"
constexpr int kDoubleShown = 2;
constexpr int kTriplePaid = 20;  // and pay this × LevelMult × kills on top of the base
constexpr int kDoublePaid = 10;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Shows the panel an animator slides: its own object and any inactive object above it.
void ShowPanel(PanelMoveIn& panel) {
    // The climb stops at the first object that is active in the hierarchy, since everything above
    // it must be active too. The panel is made visible before its move-in starts.
    for (GameObject* o = panel.gameObject(); o && !o->activeInHierarchy(); o = o->parentObject())
        o->SetActive(true);
    panel.Play();
}

}  // namespace

void GUI_Controller::Reflect(TypeBuilder<GUI_Controller>& b) {
    STRIKE_FIELDS(b, calledOnce, EnemyCountTxt, AmmoCountTxt, LifeCountTxt, PausePanel,
                  ControlPanel, JoyStickObj, RewardAudioObj, PlusOne, PlusOneAlpha, playerweapons,
                  rewardcoins, failrewardcoins, WinMenuGE, EndMenuGE, Win3, Fail2, RewardInt,
                  M1911Obj, LevelMult)
        .Method("Win", &Self::Win)
        .Method("End", &Self::End)
        .Method("AddMagazine", &Self::AddMagazine)
        .Method("tweenOnUpdateCallBack", &Self::tweenOnUpdateCallBack)
        .Method("Pause", &Self::Pause)
        .Method("Resume", &Self::Resume)
        .Method("GoMain", &Self::GoMain)
        .Method("Restart", &Self::Restart)
        .Method("NextLevel", &Self::NextLevel)
        .Method("WinGoMain", &Self::WinGoMain)
        .Method("RewardX3", &Self::RewardX3)
        .Method("RewardX2", &Self::RewardX2)
        .Sequence("waitforSuccess", &Self::waitforSuccess);
}

// Build position 4 gives 4 - 2 + 1 = 3.
int GUI_Controller::LevelMultFor(int buildIndex) {
    if (buildIndex < kFirstMissionScene || buildIndex > kLastMissionScene) return 1;
    return buildIndex - kFirstMissionScene + 1;
}

// The time scale is process-wide, so it is put back to 1 here in case the previous scene left it
// at another value.
void GUI_Controller::Awake() {
    RewardAudioObj = GameObject::Find(kRewardAudioName);
    calledOnce = true;
    Time::SetTimeScale(1);
}

void GUI_Controller::Start() {
    KilledAnimals = 0;
    missionfailed = false;
    // The heads-up values start over with the mission too, so a previous mission's empty
    // weapon is not taken for this one's before the displays have published.
    health = 0;
    magzenebullets = totalbullets = 9999;
    if (AdProviderB* videos = AdProviderB::Current()) videos->FetchVideo();
    LevelMult = LevelMultFor(SceneManager::GetActiveScene().buildIndex());
    FindInventory();
}

// Fills only the references that are not set yet: the inventory through the camera's CameraKick,
// then the pistol from the inventory's weapon slots. The second step depends on the first, and a
// backup index outside the slots leaves the pistol unset.
void GUI_Controller::FindInventory() {
    if (!playerweapons)
        if (GameObject* eye = GameObject::Find(kRecoilPath))
            if (auto* kick = eye->GetComponent<CameraKick>(); kick && kick->weaponObj)
                playerweapons = kick->weaponObj->GetComponent<PlayerWeapons>();
    if (!M1911Obj && playerweapons) {
        const auto& slots = playerweapons->weaponOrder;
        const int backup = playerweapons->backupWeapon;
        if (backup >= 0 && backup < static_cast<int>(slots.size())) M1911Obj = slots[backup];
    }
}

void GUI_Controller::Update() {
    // The test is "at least", so several deaths in one frame that carry the count past the target
    // still win. A target of 0 is met at once.
    if (calledOnce && KilledAnimals >= GameController::enemiesShouldDie) {
        if (RewardAudioObj)
            if (auto* sounds = RewardAudioObj->GetComponent<RewardSoundScript>())
                sounds->PlayWinSound();
        StartCoroutine(waitforSuccess(), "waitforSuccess");
        calledOnce = false;
    }
    if (missionfailed) {
        // A death after the win was decided changes nothing: the win stands.
        if (calledOnce) {
            calledOnce = false;
            End();
        }
        // The flag is cleared even when the win stands, so one death is handled once.
        missionfailed = false;
    }

    if (EnemyCountTxt)
        EnemyCountTxt->text =
            std::to_string(KilledAnimals) + "/" + std::to_string(GameController::enemiesShouldDie);
    if (AmmoCountTxt)
        AmmoCountTxt->text = std::to_string(magzenebullets) + "/" + std::to_string(totalbullets);
    if (LifeCountTxt) LifeCountTxt->text = Mathf::FormatGeneral(health) + " / 100 ";

    // The flash fades by 1 per second, so it lasts about a second. The last step may take the
    // alpha just below 0, which ends the fade; the starting value of 0 still passes once and makes
    // the image transparent.
    if (PlusOneAlpha >= 0) {
        PlusOneAlpha -= Time::deltaTime();
        if (PlusOne) PlusOne->color = Color(1, 1, 1, PlusOneAlpha);
    }

    // One purchase per empty gun: the inventory's new reserve reaches the counters only on a
    // later physics tick, and until then they still read 0/0. Empty hands, the knife and a
    // weapon being switched read 0/0 too (at every mission start): those buy nothing.
    if (magzenebullets != 0 || totalbullets != 0)
        magazineBought_ = false;
    else if (!magazineBought_ && !(M1911Obj && M1911Obj->activeSelf()) && GunInHand())
        AddMagazine();
}

// The wait runs on game time, so pausing also holds back the win panel.
Routine GUI_Controller::waitforSuccess() {
    co_await WaitForSeconds(kWinDelay);
    Win();
}

void GUI_Controller::Win() {
    ShowResult(false);
}

void GUI_Controller::End() {
    ShowResult(true);
}

// Shared by both results. It has no guard of its own and pays on each call, so Update's calledOnce
// test is what keeps the payment single.
void GUI_Controller::ShowResult(bool failed) {
    if (EnemyCountTxt) EnemyCountTxt->color = Color::white();
    if (AndroidTool::single().ShieldAddress)
        AndroidTool::single().ChaPing();
    else
        CheckTouch::Show();
    // A disabled CameraKick no longer places or turns the camera, nor dips the weapon, while the
    // fail panel is up.
    if (failed)
        if (GameObject* eye = GameObject::Find(kRecoilPath))
            if (auto* kick = eye->GetComponent<CameraKick>()) kick->SetEnabled(false);

    // With LevelMult 3 and 8 kills this is 240 coins.
    const int reward = LevelMult * KilledAnimals * kCoinsPerKill;
    TweenOptions realTime;
    // On the real clock the count-up keeps going at a time scale of 0.
    realTime.clock = TweenClock::Real;
    Object& host = Win3 ? static_cast<Object&>(*Win3) : static_cast<Object&>(*this);
    // The tween may be hosted by Win3 instead of this controller, so the callback checks that the
    // controller still exists before using it.
    Ref<GUI_Controller> self(this);
    Tween::Value(
        host, RewardInt, reward, kCountUpSeconds,
        [self](int value) {
            if (self) self->tweenOnUpdateCallBack(value);
        },
        realTime);
    // The whole sum is paid now. The count-up only changes texts, so leaving the panel early costs
    // the player nothing.
    TotalCoins::AddCoins(reward);

    SetShown(failed ? Fail2 : Win3, true);
    ShowControls(false);
    if (Ref<PanelMoveIn> panel = failed ? EndMenuGE : WinMenuGE) ShowPanel(*panel);
}

// Keeps the shown value in RewardInt as well, which is where a count-up starts from.
void GUI_Controller::tweenOnUpdateCallBack(int newValue) {
    RewardInt = newValue;
    const std::string shown = std::to_string(newValue);
    if (rewardcoins) rewardcoins->text = shown;
    if (failrewardcoins) failrewardcoins->text = shown;
}

// Tells a gun that has run dry from a state that merely reads 0/0.
bool GUI_Controller::GunInHand() const {
    if (!playerweapons) return true;  // nothing to ask: the counters alone decide
    if (playerweapons->switching) return false;
    const WeaponBehavior* weapon = playerweapons->CurrentWeaponBehaviorComponent;
    return weapon && !weapon->unarmed && !weapon->IsMelee();
}

// The flag is set here and cleared by Update once either counter leaves 0, which keeps the
// purchase from repeating every frame in between.
void GUI_Controller::AddMagazine() {
    magazineBought_ = true;
    PlusOneAlpha = 1;
    if (PlusOne) PlusOne->color = Color::white();
    if (playerweapons) playerweapons->InnerAddAmmo();
    TotalCoins::deductCoins(kMagazinePrice);
}

void GUI_Controller::ShowControls(bool shown) {
    SetShown(ControlPanel, shown);
    SetShown(JoyStickObj, shown);
}

void GUI_Controller::Pause() {
    Time::SetTimeScale(0);
    if (!AndroidTool::single().ShieldAddress) AndroidTool::single().ChaPing();
    SetShown(PausePanel, true);
    ShowControls(false);
    // The interstitial needs three things: NoAds is not 1, a provider exists, and it has an ad
    // ready. Otherwise the pause goes on without it.
    if (ReadPref(keys::NoAds) != 1)
        if (AdProviderA* ads = AdProviderA::Current();
            ads && ads->HasInterstitial(AdProviderA::kDefault))
            ads->ShowInterstitial(AdProviderA::kDefault);
}

void GUI_Controller::Resume() {
    Time::SetTimeScale(1);
    SetShown(PausePanel, false);
    ShowControls(true);
}

// Unlike the other exits, this one stores no ammunition and records no win.
void GUI_Controller::GoMain() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene(kMainScene);
}

void GUI_Controller::Restart() {
    Time::SetTimeScale(1);
    StoreAmmo();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

// Loads the same scene again; what moves the player on is the campaign's level, raised by
// RecordWin. That call reads the active scene's name, so it comes before the load.
void GUI_Controller::NextLevel() {
    Time::SetTimeScale(1);
    StoreAmmo();
    RecordWin();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());
}

void GUI_Controller::WinGoMain() {
    Time::SetTimeScale(1);
    StoreAmmo();
    RecordWin();
    SceneManager::LoadScene(kMainScene);
}

void GUI_Controller::StoreAmmo() {
    if (playerweapons) playerweapons->UpdateAmmo();
}

// At level 4 this writes 3 stars for level 4 and makes 5 the current level. Every call advances
// one level, so it must run once per win. A scene that belongs to no campaign records nothing.
void GUI_Controller::RecordWin() {
    const Campaign* campaign = FindCampaign(SceneManager::GetActiveScene().name());
    if (!campaign) return;
    const int level = ReadPref(campaign->currentLevelKey);
    WritePref(campaign->starsKey(level), 3);
    WritePref(campaign->currentLevelKey, level + 1);
}

// Nothing is paid here; the grant is handed over as the callback of the ad event.
void GUI_Controller::RewardX3() {
    AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick,
                                      AdCallBack(*this, [this] { TripleGrant(); }));
}

void GUI_Controller::RewardX2() {
    AndroidTool::single().CallAdEvent(AndroidToolEnum::Respawn,
                                      AdCallBack(*this, [this] { DoubleGrant(); }));
}

// Counts the kills the mission asked for, not KilledAnimals. Hiding the offer afterwards takes its
// button away once it has paid.
void GUI_Controller::TripleGrant() {
    const int target = GameController::enemiesShouldDie;
    if (rewardcoins) rewardcoins->text = std::to_string(LevelMult * target * kTripleShown) + "0";
    TotalCoins::AddCoins(kTriplePaid * LevelMult * target);
    SetShown(Win3, false);
}

// A failed mission pays for the kills actually made: 7 kills at LevelMult 1 show 140, made of the
// 70 already paid and 70 more.
void GUI_Controller::DoubleGrant() {
    if (failrewardcoins)
        failrewardcoins->text = std::to_string(LevelMult * KilledAnimals * kDoubleShown) + "0";
    TotalCoins::AddCoins(kDoublePaid * LevelMult * KilledAnimals);
    SetShown(Fail2, false);
}

}  // namespace strike
