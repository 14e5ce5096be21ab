#pragma once
// What the mission interface's tests share: the game's own interface template in small
// mission scenes built in code (each scene of the build list is a stand-in with hideable
// controls, the pistol and an inventory whose shop gun holds known rounds), an in-memory
// preference store, a recording phone and ad libraries, and the sounds the interface plays.
// Frames are 1/60 s; the kill target and the kills are set by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/ads/AndroidTool.h"
#include "game/core/BuildList.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/menus/carSelection.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/ShopGuns.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingAdProviders.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/GameConfigScope.h"

namespace strike::testkit {

// The sounds that played, as the device would hear them.
struct HeardSound {
    std::string clip;
    float gain;
};

class HearingBackend : public AudioBackend {
  public:
    explicit HearingBackend(std::vector<HeardSound>& heard) : heard_(heard) {}
    void Sync(const std::vector<AudioVoiceView>& voices, const AudioListenerView&, float) override {
        for (const AudioVoiceView& v : voices) {
            if (v.id <= lastId_) continue;
            lastId_ = v.id;
            heard_.push_back({v.clip ? v.clip->name : "", v.gain});
        }
    }

  private:
    std::vector<HeardSound>& heard_;
    std::uint64_t lastId_ = 0;
};

class MissionUiTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kShopGun = 0;  // the MP5

    MissionUiTest() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        carSelection::carIndex = kShopGun;
        GameController::enemiesShouldDie = 6;
        GUI_Controller::KilledAnimals = 0;
        GUI_Controller::missionfailed = false;
        engine.GetSystem<TemplateLibrary>().SetDirectory(std::filesystem::path(STRIKE_SOURCE_DIR) /
                                                         "data" / "templates");
        engine.GetSystem<AudioSystem>().SetBackend(std::make_unique<HearingBackend>(heard));
        engine.scenes().SetBuildList(GameBuildList());
        for (const std::string& name : GameBuildList())
            engine.scenes().builders().Register(name, [this](Scene&) { BuildMission(); });
    }
    ~MissionUiTest() override { PlayerPrefs::Use(nullptr); }

    // Loads `scene` and runs its first frame. `adLight` is the bridge's mode.
    void Load(const std::string& scene, bool adLight = true) {
        ASSERT_TRUE(engine.scenes().LoadNow(scene));
        AndroidTool::single().ShieldAddress = adLight;
        Frames(1);
    }
    void Frames(int n) { engine.StepFrames(n); }
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s / kFrame + 0.5f)); }

    // The stand-ins a mission gives the interface, then the interface itself.
    void BuildMission() {
        controls = GameObject::Create("MissionControls");
        stick = GameObject::Create("Move_Turn_Joystick");
        stick->transform()->SetParent(controls->transform(), false);

        // The inventory and its weapons never run: only their counters are used.
        GameObject* root = GameObject::Create("Weapons");
        root->SetActive(false);
        inventory = root->AddComponent<PlayerWeapons>();
        inventory->weaponOrder.resize(24);
        for (int slot = 0; slot < 24; ++slot) {
            GameObject* weapon = GameObject::Create("Slot " + std::to_string(slot));
            weapon->transform()->SetParent(root->transform(), false);
            weapon->SetActive(false);
            inventory->weaponOrder[slot] = weapon;
        }
        pistol = inventory->weaponOrder[inventory->backupWeapon].get();
        gun = inventory->weaponOrder[ShopGunAt(kShopGun)->slot]->AddComponent<WeaponBehavior>();
        gun->ammo = 48;
        gun->bulletsLeft = 12;
        inventory->CurrentWeaponBehaviorComponent = gun;  // the gun in hand

        GameObject* copy =
            Object::Instantiate(engine.GetSystem<TemplateLibrary>().Get("MissionInterface"));
        copy->name = "MissionInterface";
        ui = copy->GetComponent<GUI_Controller>();
        ui->ControlPanel = controls;
        ui->JoyStickObj = stick;
        ui->playerweapons = inventory;
    }

    // A named part of the interface, active or not.
    GameObject* Part(const std::string& path) const {
        Transform* t = ui->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* part = Part(path);
        return part && part->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        return Part(path)->GetComponent<Text>()->text;
    }

    // The phone reports the video of `type` watched.
    void VideoWatched(AndroidToolEnum type) {
        GameObject::Find("AndroidObj")
            ->SendMessage("AdSuccessCallBack", std::to_string(static_cast<int>(type)));
    }
    int Heard(const std::string& clip) const {
        int n = 0;
        for (const HeardSound& s : heard) n += s.clip == clip;
        return n;
    }

    MemoryPrefsStore store;
    GameConfigScope config{"{}"};
    RecordingPhoneHost phone;
    RecordingAdProviders ads;
    std::vector<HeardSound> heard;
    EngineContext engine{EngineOptions{.frameTime = kFrame}};

    GUI_Controller* ui = nullptr;
    GameObject* controls = nullptr;
    GameObject* stick = nullptr;
    GameObject* pistol = nullptr;
    PlayerWeapons* inventory = nullptr;
    WeaponBehavior* gun = nullptr;
};

}  // namespace strike::testkit
