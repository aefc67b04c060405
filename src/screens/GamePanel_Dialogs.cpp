/*
 * Holds the dialogs of the run screen and the handlers behind their buttons. BindButtons connects
 * taps and RegisterListeners connects game events, and both lead to small open and close methods
 * that switch template objects on and off. The two tips go through OpenBanner, which also starts a
 * timer to close them. The undo button and the ending panel share one video offer: WatchRewardAd
 * asks for the video and OnAdRewarded takes back the last choice. Saving happens when an ending
 * opens and after a restart.
 */
#include "screens/GamePanel.h"

#include "core/ads/ADSManager.h"
#include "core/base/AssetbankLoader.h"
#include "core/audio/AudioManager.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/save/SaveDataManager.h"
#include "core/base/UIManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "play/GameManager.h"
#include "play/GuideOverlay.h"
#include "play/UICard.h"
#include "tables/TableManager.h"

#include <stdexcept>

using namespace engine;

namespace {
void Click() { AudioManager::Instance()->PlayAudio("OnClickButton"); }
} // namespace

// Connects the buttons whose action is fixed. The yes button of the buy panel is left out because
// its action changes with the buff and is set by ShowBuyBuffPanel.
void GamePanel::BindButtons() {
    bufftipPanel->gameObject()->GetComponent<Button>()->onClick.AddListener([this] { CloseBuffTipPanel(); });
    achInfoPanel->gameObject()->GetComponent<Button>()->onClick.AddListener([this] { CloseAchInfoPanel(); });
    returnButton->onClick.AddListener([this] { OpenReturnMainPanel(); });
    returnYesButton->onClick.AddListener([this] { ConfirmReturnMain(); });
    returnNoButton->onClick.AddListener([this] { CloseReturnMainPanel(); });
    adYesButton->onClick.AddListener([this] { WatchRewardAd(); });
    adNoButton->onClick.AddListener([this] { CloseAdvertisingFrame(); });
    undoButton->onClick.AddListener([this] { OpenAdvertisingFrame(); });
    endingNoButton->onClick.AddListener([this] { RestartGame(); });
    endingYesButton->onClick.AddListener([this] { ContinueByAd(); });
    buyBuffNoButton->onClick.AddListener([this] { CloseBuyBuffPanel(); });
    levelTip->onClick.AddListener([this] { CloseLevelTip(); });
}

// Subscribes the panel to the game's events. The type arguments of each line must agree with the
// handler's parameters, such as float and int for a value and its change.
void GamePanel::RegisterListeners() {
    EventCenter* hub = EventCenter::Instance();
    hub->AddListener<bool>(EventName::OpenEndPanel, EventListener<bool>::Of(this, &GamePanel::OpenEndPanel));
    hub->AddListener<int>(EventName::OpenBuffTipPanel, EventListener<int>::Of(this, &GamePanel::OpenBuffTipPanel));
    hub->AddListener<int>(EventName::OpenAchTipPanel, EventListener<int>::Of(this, &GamePanel::OpenAchTipPanel));
    hub->AddListener<float, int>(EventName::UpdatalandTax,
                                 EventListener<float, int>::Of(this, &GamePanel::UpdataLandTax));
    hub->AddListener<float, int>(EventName::UpdataHeath, EventListener<float, int>::Of(this, &GamePanel::UpdataHeath));
    hub->AddListener<float, int>(EventName::UpdataSubject,
                                 EventListener<float, int>::Of(this, &GamePanel::UpdataSubject));
    hub->AddListener<float, int>(EventName::UpdataPeople,
                                 EventListener<float, int>::Of(this, &GamePanel::UpdataPeople));
    hub->AddListener<int>(EventName::UpdataEventCount, EventListener<int>::Of(this, &GamePanel::UpdataCountText));
    hub->AddListener<std::string>(EventName::UpdataEventText,
                                  EventListener<std::string>::Of(this, &GamePanel::UpdataEventText));
    hub->AddListener<int, int>(EventName::ValueChanageIconTip,
                               EventListener<int, int>::Of(this, &GamePanel::ValueChanageIconTip));
    hub->AddListener<std::string>(EventName::OpenLevelTip,
                                  EventListener<std::string>::Of(this, &GamePanel::OpenLevelTip));
}

// Fades a dialog in over 0.4 seconds. Alpha is set to 0 before the object is activated, so it is
// not seen at full strength for a moment, and a panel reopened later starts the same fade again.
void GamePanel::PanelOpen(Transform* panel) {
    CanvasGroup* group = panel->gameObject()->GetComponent<CanvasGroup>();
    // Naming the object in the error tells which part of the template lacks the group.
    if (!group) throw std::runtime_error("GamePanel template: " + panel->gameObject()->name() + " has no canvas group");
    group->SetAlpha(0.0f);
    panel->gameObject()->SetActive(true);
    UiTweens::Fade(group, 1.0f, 0.4f).SetEase(Ease::InOutQuad);
}

namespace {
constexpr double kBannerSeconds = 3.0;
} // namespace

// Opens a tip and gives this opening a number. The routine gets the counter's address as well as
// the number, so on waking it can tell whether the tip has been opened again since. The counter
// has to outlive the wait, which is why it is a member of the panel.
void GamePanel::OpenBanner(Transform* tip, uint64_t& opening) {
    PanelOpen(tip);
    ++opening;
    StartCoroutine(CloseBannerLater(Ref<Transform>(tip), &opening, opening));
}

// Suppose the tip opens at second 0 as number 1 and again at second 2 as number 2. The first
// routine wakes at 3, finds 2 instead of 1 and leaves the tip alone; the second wakes at 5 and
// closes it. The tip reference is taken by value because the caller has returned by then, and it
// is tested before the counter is read.
Routine GamePanel::CloseBannerLater(Ref<Transform> tip, const uint64_t* opening, uint64_t mine) {
    co_await WaitForSeconds{kBannerSeconds};
    // A later opening of the same tip keeps it for its own few seconds.
    if (tip && *opening == mine && tip->gameObject()->activeSelf()) tip->gameObject()->SetActive(false);
}

// The ending panel.
void GamePanel::SaveProgress() {
    try {
        SaveDataManager::Instance()->SaveData();
        // A successful write removes the notice that an earlier failure may have left.
        saveNotice->gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("the progress could not be saved: ") + e.what());
        saveNotice->SetText("进度未能保存：" + SaveDataManager::FailureReason(e) + "，下次保存时补上");
        saveNotice->gameObject()->SetActive(true);
    }
}

void GamePanel::OpenEndPanel(bool win) {
    AudioManager::Instance()->PlayAudio("Ending");
    // The panel opens whatever the write does: the player is never left on an ending card.
    SaveProgress();
    SetSprite(endingPanelImage.get(), win ? "Assets/HotUpDate/Sprites/win.png" : "Assets/HotUpDate/Sprites/lose.png");
    Debug::Log("游戏界面需要打开结局界面");
    PanelOpen(endingPanel.get());
    // Hides the counter frame while the ending is up. ShowPanel turns it on again, and so does the
    // next ordinary count.
    eventCountImage->gameObject()->SetActive(false);
}

void GamePanel::RestartGame() {
    Click();
    // ShowPanel does not touch the ending panel, so without this line it would still cover the new
    // run.
    endingPanel->gameObject()->SetActive(false);
    // Closing before opening puts the same screen through its clearing and starting steps again.
    // The save follows once the new run is open.
    UIManager::Instance()->ClosePanel(PanelType::GamePanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    SaveProgress();
}

// Opens the same offer as the undo button, on top of the ending panel. The ending stays until a
// reward arrives, so refusing the video brings the player back to it.
void GamePanel::ContinueByAd() { OpenAdvertisingFrame(); }

// The return confirmation.
void GamePanel::OpenReturnMainPanel() {
    Click();
    returnMainPanel->gameObject()->SetActive(true);
}

void GamePanel::CloseReturnMainPanel() {
    Click();
    returnMainPanel->gameObject()->SetActive(false);
}

void GamePanel::ConfirmReturnMain() {
    Click();
    returnMainPanel->gameObject()->SetActive(false);
    GameManager::Instance()->ClearGame();
    // The player can leave with an ending on screen. It is switched off here because the next
    // ShowPanel would not do it.
    if (endingPanel->gameObject()->activeSelf()) endingPanel->gameObject()->SetActive(false);
    UIManager::Instance()->ClosePanel(PanelType::GamePanel);
    UIManager::Instance()->OpenPanel(PanelType::MainPanel, nullptr);
}

// The undo offer.
namespace {
// Said on the dialog that asked for a video which brought nothing.
const char* MissText(RewardMiss miss) {
    return miss == RewardMiss::NoVideo ? "影像尚未备好，请稍候再试。" : "影像未竟其功，所求未得，可再试一次。";
}

// Finds the line of text in the offer. A template without it yields null, and the callers then
// skip the text while the offer itself still works.
Text* OfferText(Transform* advertisingFrame) {
    Transform* t = advertisingFrame->Find("AdvertisingFrame/Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}
} // namespace

void GamePanel::OpenAdvertisingFrame() {
    Click();
    if (Text* offer = OfferText(advertisingFrame.get())) {
        // The first opening still shows the template's text; later ones put it back.
        if (undoOfferText.empty()) undoOfferText = offer->text();
        offer->SetText(undoOfferText);
    }
    advertisingFrame->gameObject()->SetActive(true);
}

// The message takes the place of the buff's description until ShowBuyBuffPanel writes a
// description again.
void GamePanel::ShowBuyBuffMiss(RewardMiss miss) { buyBuffDesc->SetText(MissText(miss)); }

void GamePanel::CloseAdvertisingFrame() {
    Click();
    advertisingFrame->gameObject()->SetActive(false);
}

void GamePanel::WatchRewardAd() {
    Click();
    // The offer, and the ending behind it, stay under the video until its reward has come: a
    // video that is not ready or pays nothing leaves the player where they were, told why.
    Ref<GamePanel> self(this);
    // Both callbacks may come long after the tap, so each holds a tested reference to the panel. A
    // miss only rewrites the offer's text and leaves the frame open for another try.
    ADSManager::Instance()->ShowRewardAd(
        [self] {
            if (self) self->OnAdRewarded();
        },
        [self](RewardMiss miss) {
            if (!self) return;
            if (Text* offer = OfferText(self->advertisingFrame.get())) offer->SetText(MissText(miss));
        });
}

namespace {
// Whether the card on top shows an ending (whose binding stopped the music).
bool EndingOnTop() {
    GameManager* gm = GameManager::Instance();
    // An empty queue, an empty front entry or an object without a card component all count as no
    // ending.
    if (gm->cardQueue.empty() || !gm->cardQueue.front()) return false;
    UICard* card = gm->cardQueue.front()->GetComponent<UICard>();
    if (!card) return false;
    const int kind = static_cast<int>(card->GetCardType());
    // The test relies on the order of CardType: the ending kinds must stay together between these
    // two, both included.
    return kind >= static_cast<int>(CardType::主线结局) && kind <= static_cast<int>(CardType::数值结局);
}
} // namespace

void GamePanel::OnAdRewarded() {
    // Taking back the choice that led to an ending brings the run, and its music, back.
    const bool fromEnding = EndingOnTop();
    if (endingPanel->gameObject()->activeSelf()) endingPanel->gameObject()->SetActive(false);
    GameManager::Instance()->BackLastChoice();
    // The music is started again only if an ending was on top and no longer is. An undo in the
    // middle of a run therefore does not restart the track.
    if (fromEnding && !EndingOnTop()) AudioManager::Instance()->PlayAudio("GameBGM");
    advertisingFrame->gameObject()->SetActive(false);
}

// The buff tip.
void GamePanel::OpenBuffTipPanel(int buffId) {
    AudioManager::Instance()->PlayAudio("Buff");
    OpenBanner(bufftipPanel.get(), buffTipOpening);
    // Looks the row up anew for each field and throws on an unknown id, so no null row is ever
    // dereferenced.
    auto row = [buffId] {
        const BuffRow* r = TableManager::Instance()->buffTable->GetRow(buffId);
        if (!r) throw std::out_of_range("no buff " + std::to_string(buffId));
        return r;
    };
    buffTipName->SetText(row()->name);
    SetSprite(buffTipIcon.get(), row()->iconPath);
    buffTipDesc->SetText(row()->description);
}

void GamePanel::CloseBuffTipPanel() {
    Click();
    bufftipPanel->gameObject()->SetActive(false);
}

// The achievement tip.
void GamePanel::OpenAchTipPanel(int achId) {
    AudioManager::Instance()->PlayAudio("Ach_");
    OpenBanner(achInfoPanel.get(), achTipOpening);
    const AchievementIBookRow* row = TableManager::Instance()->achievementIBookTable->GetRow(achId);
    // An id without a row throws here, before the text is read from it.
    if (!row) throw std::out_of_range("no achievement " + std::to_string(achId));
    achInfoText->SetText(row->bookText);
}

void GamePanel::CloseAchInfoPanel() { achInfoPanel->gameObject()->SetActive(false); }

// The buy-buff panel.
void GamePanel::ShowBuyBuffPanel(const std::string& name, const std::string& iconPath, const std::string& description,
                                 std::function<void()> onBuy) {
    // Fills the panel for one buff and ties the yes button to the caller's purchase. Nothing here
    // closes the panel after yes; that is done through CloseBuyBuffPanel, which the no button also
    // uses.
    buyBuffPanel->gameObject()->SetActive(true);
    buyBuffName->SetText(name);
    buyBuffDesc->SetText(description);
    SetSprite(buyBuffIcon.get(), iconPath);
    // The button is reused for every buff, so the old action must go first. Without this, a third
    // opening would leave three actions on it and one tap would run them all.
    buyBuffYesButton->onClick.RemoveAllListeners();
    buyBuffYesButton->onClick.AddListener(std::move(onBuy));
}

// The references are tested first because they are empty until OnInit has bound them. The stage
// title, the buy panel and the other dialogs do not count as tips here.
bool GamePanel::AnyTipOpen() const {
    if (achInfoPanel && achInfoPanel->gameObject()->activeSelf()) return true;
    return bufftipPanel && bufftipPanel->gameObject()->activeSelf();
}

void GamePanel::CloseBuyBuffPanel() {
    Click();
    if (buyBuffPanel->gameObject()->activeSelf()) buyBuffPanel->gameObject()->SetActive(false);
}

// The stage-title tip.
void GamePanel::OpenLevelTip(std::string spritePath) {
    Transform* tip = levelTip->transform();
    // Uses the fade alone and not OpenBanner, so no timer is started here and the title stays
    // until CloseLevelTip or other code hides it.
    PanelOpen(tip);
    // The picture sits two levels down, as the first child of the first child, so the order of
    // children in the template matters.
    Image* picture = tip->GetChild(0)->GetChild(0)->gameObject()->GetComponent<Image>();
    if (!picture) throw std::runtime_error("GamePanel template: LevelTip has no picture");
    SetSprite(picture, spritePath);
}

void GamePanel::CloseLevelTip() { levelTip->gameObject()->SetActive(false); }

// The buy-buff guide.
void GamePanel::ShowBuffCourse() {
    // Lays the guide over the screen and starts the routine that waits for the player to follow
    // it.
    Transform* operation = GuideOverlay::Open(transform());
    // Each entry is a name, a position and a size. Read as centres, the first four frame an
    // opening: Up ends at 308.72 - 1185.7 = -876.98 and Down begins at -1351.7 + 321.96 =
    // -1029.74, which matches the height of the side pieces. Between those the gap runs from about
    // -329 to 616. Moving one piece means adjusting its neighbours.
    GuideOverlay::Lay(operation, {
                                     {"Up", {0, 308.72f}, Vector2{1315.221f, 2371.4f}},
                                     {"Down", {0, -1351.7f}, Vector2{1315.2f, 643.91f}},
                                     {"Right", {-492.59f, -953.38f}, Vector2{326.41f, 152.75f}},
                                     {"Left", {637.6093f, -953.3696f}, Vector2{43.6207f, 152.7754f}},
                                     {"Text", {147.99f, -708}, Vector2{935.61f, 310.5283f}},
                                 });
    GuideOverlay::Label(operation)->SetText("请点击buff提示框\n进行购买！！");
    StartCoroutine("BuffCourseRoutine");
}

bool GamePanel::IsBuyBuffPanelOpen() const { return buyBuffPanel && buyBuffPanel->gameObject()->activeSelf(); }

Routine GamePanel::BuffCourseRoutine() {
    Ref<GamePanel> self(this);
    // Waits for the buy panel to be opened, by whatever path. If the panel object goes away the
    // condition stays false, so the lines below are not reached through an empty reference.
    co_await WaitUntil{[self] { return self && self->IsBuyBuffPanelOpen(); }};
    // The overlay is found again by name after the wait, and a missing one is simply passed over.
    if (Transform* operation = transform()->Find("Operation")) operation->gameObject()->SetActive(false);
    // Clearing the flag last ends the guide for good as far as UpdataCountText is concerned, until
    // something sets it again.
    GameManager::Instance()->isCoure_2 = false;
}
