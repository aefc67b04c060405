/*
 * Binds the start screen's template in OnInit, then on each ShowPanel recomputes the book marker
 * and the state of the three course toggles from GameManager. The active state of a toggle's
 * LockImage is the record of whether its course is locked: UpdataCourseToggles sets it and
 * OnCourseToggleChanged reads it back. The accepted choice goes to GameManager's `course`, and
 * StartGame opens the game panel without a parameter. Toggles are bound by child position but told
 * apart in the handler by object name, so both must agree in the template.
 */
#include "screens/MainPanel.h"

#include "core/audio/AudioManager.h"
#include "core/base/UIManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTweens.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

#include <stdexcept>

using namespace engine;

namespace {
template <class T>
T* Bind(Transform* root, const std::string& path) {
    return ScreenBinding::Get<T>(root, path);
}

// Used for parts inside a toggle; the error names the toggle as well as the path, because the
// three toggles share the same inner layout.
Transform* Child(Component* c, const std::string& path) {
    Transform* t = c->transform()->Find(path);
    if (!t) throw std::runtime_error("MainPanel template: no " + c->name() + "/" + path);
    return t;
}

// There is no separate lock flag: hiding or showing this image elsewhere would change whether the
// course can be chosen.
bool Locked(Toggle* toggle) { return Child(toggle, "GameObject/LockImage")->gameObject()->activeSelf(); }

void Click() { AudioManager::Instance()->PlayAudio("OnClickButton"); }
} // namespace

void MainPanel::OnInit() {
    BasePanel::OnInit();
    Transform* root = transform();
    gameStartButton = Ref<Button>(Bind<Button>(root, "MiFrame/BG/GameStartButton"));
    handBookButton = Ref<Button>(Bind<Button>(root, "SystemFrame/I_HandBooK"));
    handBookTipIcon = Ref<Image>(Bind<Image>(handBookButton->transform(), "TipIcon"));
    advertisingFrame = Ref<Transform>(root->Find("AdvertisingFrame"));
    if (!advertisingFrame) throw std::runtime_error("MainPanel template: no AdvertisingFrame");
    adYesButton = Ref<Button>(Bind<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/TButton"));
    adNoButton = Ref<Button>(Bind<Button>(advertisingFrame.get(), "AdvertisingFrameBG/ButtonList/FButton"));
    courseToggleGroup = Ref<ToggleGroup>(Bind<ToggleGroup>(root, "MiFrame/BG/GameObject"));
    Transform* group = courseToggleGroup->transform();
    // Checked before the GetChild calls below, which take children 0 to 2 as courses 1 to 3.
    if (group->childCount() < 3) throw std::runtime_error("MainPanel template: the course group needs three toggles");
    course1Toggle = Ref<Toggle>(Bind<Toggle>(group->GetChild(0), ""));
    course2Toggle = Ref<Toggle>(Bind<Toggle>(group->GetChild(1), ""));
    course3Toggle = Ref<Toggle>(Bind<Toggle>(group->GetChild(2), ""));
    course2LockText = Ref<Text>(Bind<Text>(course2Toggle->transform(), "LockText"));
    course3LockText = Ref<Text>(Bind<Text>(course3Toggle->transform(), "LockText"));
    startPanel = Ref<Transform>(root->Find("StartPanel"));
    if (!startPanel) throw std::runtime_error("MainPanel template: no StartPanel");

    for (Toggle* toggle : courseToggleGroup->gameObject()->GetComponentsInChildren<Toggle>(false)) {
        // The listener keeps a Ref and tests it before use instead of holding the bare pointer. It
        // ignores the bool argument, as the handler asks the toggle itself for its state.
        Ref<Toggle> t(toggle);
        toggle->onValueChanged.AddListener([this, t](bool) {
            if (t) OnCourseToggleChanged(t.get());
        });
    }
    adYesButton->onClick.AddListener([this] { OnAdvertisingYes(); });
    adNoButton->onClick.AddListener([this] { OnAdvertisingNo(); });
    Bind<Button>(startPanel.get(), "")->onClick.AddListener([this] { CloseStartPanel(); });
    gameStartButton->onClick.AddListener([this] { StartGame(); });
    handBookButton->onClick.AddListener([this] { OpenHandBook(); });
}

void MainPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    GameManager* gm = GameManager::Instance();
    handBookTipIcon->gameObject()->SetActive(gm->HasNewInBook(0) || gm->HasNewInBook(1) || gm->HasNewInBook(2));
    UpdataCourseToggles();
    ShowStartPanelOnce();
}

// Courses are worked out in order because each one's counts decide the next one's lock. Counts
// start at 0/0 and are filled in just when the course is open, so a locked course 2 also keeps
// course 3 locked.
void MainPanel::UpdataCourseToggles() {
    GameManager* gm = GameManager::Instance();
    auto showProgress = [](Toggle* toggle, int seen, int total) {
        Child(toggle, "GameObject/Image")->gameObject()->SetActive(true);
        Child(toggle, "GameObject/Image/Image")
            ->gameObject()
            ->GetComponent<Image>()
            ->SetFillAmount(static_cast<float>(seen) / static_cast<float>(total));
        Transform* text = Child(toggle, "GameObject/Text");
        text->gameObject()->SetActive(true);
        text->gameObject()->GetComponent<Text>()->SetText(std::to_string(seen) + "/" + std::to_string(total));
    };
    // The counterpart of showProgress, except that it also turns the lock image on; callers of
    // showProgress turn that image off themselves.
    auto hideProgress = [](Toggle* toggle) {
        Child(toggle, "GameObject/LockImage")->gameObject()->SetActive(true);
        Child(toggle, "GameObject/Image")->gameObject()->SetActive(false);
        Child(toggle, "GameObject/Text")->gameObject()->SetActive(false);
    };
    // 0 of 0 is not a number and counts as below the mark.
    auto reaches = [](int seen, int total) {
        // The casts matter: integer division would give 0 for anything short of complete. With
        // them 9 of 10 gives 0.9 and passes, while 8 of 9 gives about 0.89 and does not.
        float q = static_cast<float>(seen) / static_cast<float>(total);
        return q >= 0.9f;
    };

    int seen1 = 0, total1 = 0;
    course1Toggle->SetGroup(courseToggleGroup.get());
    if (!gm->eventCountBaseDatas_1.empty()) {
        course1Toggle->SetIsOn(true);
        course1Toggle->SetInteractable(true);
        Child(course1Toggle.get(), "GameObject/LockImage")->gameObject()->SetActive(false);
        gm->GetEventCollectCount(1, seen1, total1);
        Debug::Log("事件数量有" + std::to_string(total1) + "------------------完成的数量有" + std::to_string(seen1));
        showProgress(course1Toggle.get(), seen1, total1);
        Debug::Log(std::string(33, '!') + std::to_string(seen1) + "/" + std::to_string(total1));
    } else {
        course1Toggle->SetIsOn(false);
        course1Toggle->SetInteractable(false);
        hideProgress(course1Toggle.get());
    }

    int seen2 = 0, total2 = 0;
    course2Toggle->SetGroup(courseToggleGroup.get());
    course2Toggle->SetIsOn(false);
    // Left interactable even when locked, so that a tap still reaches OnCourseToggleChanged, which
    // then flashes the lock text. Course 1 without events is made non-interactable instead.
    course2Toggle->SetInteractable(true);
    // If course 1 has no events, seen1 and total1 are still 0 here, the quotient is NaN and the
    // comparison fails, so course 2 stays locked.
    if (!gm->eventCountBaseDatas_2.empty() && reaches(seen1, total1)) {
        Child(course2Toggle.get(), "GameObject/LockImage")->gameObject()->SetActive(false);
        gm->GetEventCollectCount(2, seen2, total2);
        showProgress(course2Toggle.get(), seen2, total2);
    } else {
        hideProgress(course2Toggle.get());
    }

    course3Toggle->SetGroup(courseToggleGroup.get());
    course3Toggle->SetIsOn(false);
    course3Toggle->SetInteractable(true);
    // The same test one course on, for example 17 of 20 seen in course 2 gives 0.85 and keeps
    // course 3 locked, 19 of 20 gives 0.95 and opens it.
    if (!gm->eventCountBaseDatas_3.empty() && reaches(seen2, total2)) {
        Child(course3Toggle.get(), "GameObject/LockImage")->gameObject()->SetActive(false);
        int seen3 = 0, total3 = 0;
        gm->GetEventCollectCount(3, seen3, total3);
        showProgress(course3Toggle.get(), seen3, total3);
    } else {
        hideProgress(course3Toggle.get());
    }
}

void MainPanel::ShowStartPanelOnce() {
    GameManager* gm = GameManager::Instance();
    // The flag lives in GameManager and not in this panel, so showing the panel again, or a new
    // instance of it, does not bring the overlay back.
    if (gm->isStartPanel) return;
    startPanel->gameObject()->SetActive(true);
    gm->isStartPanel = true;
}

void MainPanel::CloseStartPanel() { startPanel->gameObject()->SetActive(false); }

void MainPanel::StartGame() {
    Click();
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
}

void MainPanel::OpenHandBook() {
    Click();
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::I_BookPanel, nullptr);
}

void MainPanel::OnAdvertisingYes() {
    Click();
    advertisingFrame->gameObject()->SetActive(false);
}

void MainPanel::OnAdvertisingNo() {
    Click();
    advertisingFrame->gameObject()->SetActive(false);
}

// Fades the text to full alpha, then calls `onDone`, which here sets the alpha back to 0 in one
// step. The callback goes through a Ref to the panel and does nothing if that is empty by the time
// the fade ends.
void MainPanel::FlashLockText(Text* text, void (MainPanel::*onDone)()) {
    Ref<MainPanel> self(this);
    UiTweens::Fade(text, 1.0f, 0.5f).OnComplete([self, onDone] {
        if (self) (self.get()->*onDone)();
    });
}

void MainPanel::HideCourse2LockText() { course2LockText->SetAlpha(0.0f); }
void MainPanel::HideCourse3LockText() { course3LockText->SetAlpha(0.0f); }

void MainPanel::OnCourseToggleChanged(Toggle* toggle) {
    // Switching courses also reports the toggle that goes off; handling just the one that is on
    // gives one click sound and one choice.
    if (!toggle->isOn()) return;
    Click();
    GameManager* gm = GameManager::Instance();
    const std::string& name = toggle->gameObject()->name();
    if (name == "Item1") {
        gm->course = 1;
    } else if (name == "Item2") {
        if (!Locked(course2Toggle.get())) {
            gm->course = 2;
            return;
        }
        // `course` has not been touched for a locked pick, so it still names the earlier choice
        // and tells which toggle to turn back on.
        if (gm->course == 1) course1Toggle->SetIsOn(true);
        FlashLockText(course2LockText.get(), &MainPanel::HideCourse2LockText);
    } else if (name == "Item3") {
        if (!Locked(course3Toggle.get())) {
            gm->course = 3;
            return;
        }
        // With course 1 chosen, a tap on a locked Item3 leaves `course` at 1, turns course1Toggle
        // on again and flashes course3LockText.
        if (gm->course == 2) {
            course2Toggle->SetIsOn(true);
        } else if (gm->course == 1) {
            course1Toggle->SetIsOn(true);
        }
        FlashLockText(course3LockText.get(), &MainPanel::HideCourse3LockText);
    }
}
