#include "core/boot/GameRoot.h"

#include "core/ads/ADSManager.h"
#include "core/audio/AudioManager.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/base/PanelType.h"
#include "core/boot/BootFailureText.h"
#include "core/boot/BootFailureView.h"
#include "core/boot/PermissionManager.h"
#include "core/save/SaveDataManager.h"
#include "core/boot/TipHost.h"
#include "core/base/UIManager.h"
#include "engine/platform/Application.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "tables/TableCheck.h"
#include "tables/TableManager.h"

#include <exception>
#include <string>

using namespace engine;

GameRoot::GameRoot() { DeclareRoutine("ShowLevelTipWhenIdle", &GameRoot::ShowLevelTipWhenIdle); }

void GameRoot::Awake() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = Ref<GameRoot>(this);
    GameObject::DontDestroyOnLoad(gameObject());
    // Until the start screen opens the game is not playable; a run that ends before fails.
    Application::BeginStartup();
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
    bool readingSave = false;
    try {
        TweenManager::SetCapacity(800, 200);
        UIManager::Instance()->Init();
        co_await TableManager::Instance()->LoadAllTables();
        // The sound clips start loading here and arrive in later frames; a scene without its
        // "AudioObject" stops the boot at this step.
        AudioManager::Instance()->Init();
        // Content the game cannot play is named now, not met in a run.
        TableCheck::CheckReferences(*TableManager::Instance());
        TableCheck::CheckValueEndings(*TableManager::Instance());
        readingSave = true;
        SaveDataManager::Instance()->InitData();
        readingSave = false;
        TableCheck::CheckBuffGuide(*TableManager::Instance(), SaveDataManager::Instance()->BuffGuidePending());
        SaveDataManager::Instance()->SaveData();
        ADSManager::Instance()->InitSystem();
        UIManager::Instance()->ClosePanel(PanelType::LoadPanel);
        UIManager::Instance()->OpenPanel(PanelType::MainPanel, nullptr);
        Application::CompleteStartup();
    } catch (...) {
        // The boot stops where it stands, as before; the player is told why on the loading
        // screen instead of watching it load for ever.
        std::exception_ptr error = std::current_exception();
        Debug::LogException(error);
        ShowBootFailure(error, readingSave);
    }
}

void GameRoot::ShowBootFailure(const std::exception_ptr& error, bool readingSave) {
    std::string details;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        details = BootFailureText::Describe(e.what());
    } catch (...) {
        details = BootFailureText::Describe("");
    }
    if (readingSave) details += BootFailureText::SaveNote(SaveDataManager::Instance()->SavePath());
    auto* panel = dynamic_cast<BootFailureView*>(UIManager::Instance()->GetPanel(PanelType::LoadPanel));
    if (panel) panel->ShowFailure(details);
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
