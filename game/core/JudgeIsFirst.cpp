/*
 * Chooses at scene start between a first-run notice and the menu, using a stored flag that
 * outlives the scene. Start reads the flag, setIsFirst clears it, and Update polls the back key in
 * between.
 */
#include "game/core/JudgeIsFirst.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/ads/AdManager1.h"
#include "game/ads/AndroidTool.h"
#include "game/core/BuildList.h"
#include "game/core/PrefKeys.h"

namespace strike {

void JudgeIsFirst::Reflect(TypeBuilder<JudgeIsFirst>& b) {
    STRIKE_FIELDS(b, NoticePanel, LoadingPanel).Method("setIsFirst", &JudgeIsFirst::setIsFirst);
}

void JudgeIsFirst::Awake() {
    AdManager1::instance().InitData();
}

void JudgeIsFirst::Start() {
    AdManager1::instance().InitData();
    // Must come before the read below: the key's default is 0, so a first launch would otherwise
    // read as already confirmed and skip the notice.
    if (!PrefExists(keys::isFirst)) WritePref(keys::isFirst, 1);
    const bool showNotice = ReadPref(keys::isFirst) != 0;
    if (NoticePanel) NoticePanel->SetActive(showNotice);
    if (!showNotice) SceneManager::LoadScene(kMenuBuildPosition);
}

void JudgeIsFirst::Update() {
    if (Input::backKeyDown() && NoticePanel && NoticePanel->activeInHierarchy())
        AndroidTool::single().QuitGame();
}

void JudgeIsFirst::setIsFirst() {
    WritePref(keys::isFirst, 0);
    if (NoticePanel) NoticePanel->SetActive(false);
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

}  // namespace strike
