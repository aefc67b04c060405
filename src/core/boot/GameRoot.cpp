#include "core/boot/GameRoot.h"

#include "core/ads/ADSManager.h"
#include "core/audio/AudioManager.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/base/PanelType.h"
#include "core/boot/PermissionManager.h"
#include "core/save/SaveDataManager.h"
#include "core/boot/TipHost.h"
#include "core/base/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "tables/TableManager.h"

using namespace engine;

GameRoot::GameRoot() { DeclareRoutine("ShowLevelTipWhenIdle", &GameRoot::ShowLevelTipWhenIdle); }

void GameRoot::Awake() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = Ref<GameRoot>(this);
    GameObject::DontDestroyOnLoad(gameObject());
    // The storage-permission request starts the boot: at once when it was answered on an
    // earlier start, otherwise once the player answers.
    PermissionManager::Instance()->RequestPermissions();
}

void GameRoot::InitGame() {
    // Nobody awaits the boot: a failed step is written to the log as an unhandled error and
    // the boot stops where it stands.
    Boot();
}

Task GameRoot::Boot() {
    TweenManager::SetCapacity(800, 200);
    UIManager::Instance()->Init();
    co_await TableManager::Instance()->LoadAllTables();
    // The sound clips start loading here and arrive in later frames; a scene without its
    // "AudioObject" stops the boot at this step.
    AudioManager::Instance()->Init();
    SaveDataManager::Instance()->InitData();
    SaveDataManager::Instance()->SaveData();
    ADSManager::Instance()->InitSystem();
    UIManager::Instance()->ClosePanel(PanelType::LoadPanel);
    UIManager::Instance()->OpenPanel(PanelType::MainPanel, nullptr);
}

const std::function<bool()>& GameRoot::TipsClosed() {
    // One condition, made once and shared by every waiting routine. The game screen tells
    // whether one of its tips is open; without a game screen the title waits.
    static const std::function<bool()> condition = [] {
        auto* screen = dynamic_cast<const TipHost*>(UIManager::Instance()->GetPanel(PanelType::GamePanel));
        return screen && !screen->AnyTipOpen();
    };
    return condition;
}

Routine GameRoot::ShowLevelTipWhenIdle(std::string str) {
    co_await WaitUntil{TipsClosed()};
    EventCenter::Instance()->TriggerEvent<std::string>(EventName::OpenLevelTip, str);
}
