/*
 * Runs the head-up display of a run. OnInit finds the widgets in the template and then hooks up
 * buttons and events, and ShowPanel prepares the run through GameManager and draws its starting
 * values. After that the Updata methods act as event listeners: each value change moves a bar, may
 * swap its icon and colour, and sends up a floating number. The counter, event text and change
 * icons are driven the same way, while HidePanel clears the run.
 */
#include "screens/GamePanel.h"

#include "core/base/AssetbankLoader.h"
#include "core/audio/AudioManager.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "play/GameManager.h"
#include "play/TextTipSell.h"
#include "screens/ScreenBinding.h"
#include "core/base/SpriteSetter.h"

#include <cmath>
#include <stdexcept>

using namespace engine;

namespace {
const char* const kTipTemplate = "Assets/HotUpDate/UI/TextTipSell.prefab";
const char* const kSprites = "Assets/HotUpDate/Sprites/";

template <class T>
T* Bind(Transform* root, const std::string& path) {
    return ScreenBinding::Get<T>(root, path);
}
Transform* BindObject(Transform* root, const std::string& path) { return ScreenBinding::Object(root, path); }
} // namespace

// Registers the routine under the name by which ShowBuffCourse later starts it, so the two strings
// must stay equal.
GamePanel::GamePanel() { DeclareRoutine("BuffCourseRoutine", &GamePanel::BuffCourseRoutine); }

void GamePanel::OnInit() {
    BasePanel::OnInit();
    Transform* root = transform();
    eventText = Ref<Text>(Bind<Text>(root, "Panel/MiddFrame/EventText/Text"));
    eventCountText = Ref<RichText>(Bind<RichText>(root, "Panel/MiddFrame/DonwFrame/Image/Text"));
    eventCountMaxText = Ref<RichText>(Bind<RichText>(root, "Panel/MiddFrame/DonwFrame/Image/MaxText"));
    eventCountImage = Ref<Image>(Bind<Image>(root, "Panel/MiddFrame/DonwFrame/Image"));
    countEndingImage = Ref<Image>(Bind<Image>(root, "Panel/MiddFrame/DonwFrame/EndingImage"));
    // Binds one value cell. The bar is looked up from the icon's parent, so the icon has to be
    // bound first. For i = 1 the icon path is Panel/MiddFrame/Counter/Sell_1/StateIcon.
    auto bindCell = [&](int i, Ref<Image>& icon, Ref<Image>& bar, Ref<Image>& maxIcon) {
        std::string cell = "Panel/MiddFrame/Counter/Sell_" + std::to_string(i);
        icon = Ref<Image>(Bind<Image>(root, cell + "/StateIcon"));
        bar = Ref<Image>(Bind<Image>(icon->transform()->parent(), "PB_BG/PB"));
        maxIcon = Ref<Image>(Bind<Image>(root, cell + "/MaxIcon"));
    };
    bindCell(1, landTaxIcon, landTaxBar, landTaxMaxIcon);
    bindCell(2, healthIcon, healthBar, healthMaxIcon);
    bindCell(3, subjectIcon, subjectBar, subjectMaxIcon);
    bindCell(4, peopleIcon, peopleBar, peopleMaxIcon);
    returnButton = Ref<Button>(Bind<Button>(root, "Panel/UpFrame/Button"));
    returnMainPanel = Ref<Transform>(BindObject(root, "RetrunMainPanel"));
    // Paths bound from a dialog's own transform are relative to that dialog, so the dialog object
    // must be found before its buttons.
    returnYesButton = Ref<Button>(Bind<Button>(returnMainPanel.get(), "RetrunMain/ButtonList/TButton"));
    returnNoButton = Ref<Button>(Bind<Button>(returnMainPanel.get(), "RetrunMain/ButtonList/FButton"));
    bufftipPanel = Ref<Transform>(BindObject(root, "BuffTip"));
    buffTipName = Ref<Text>(Bind<Text>(bufftipPanel.get(), "BG/DownF/UpF/Text"));
    buffTipIcon = Ref<Image>(Bind<Image>(bufftipPanel.get(), "BG/DownF/UpF/Image"));
    buffTipDesc = Ref<Text>(Bind<Text>(bufftipPanel.get(), "BG/DownF/DownF/Text"));
    buyBuffPanel = Ref<Transform>(BindObject(root, "BuyBuffPanel"));
    buyBuffName = Ref<Text>(Bind<Text>(root, "BuyBuffPanel/Farme/UpFrame/Text/Name"));
    buyBuffDesc = Ref<Text>(Bind<Text>(root, "BuyBuffPanel/Farme/UpFrame/Text/Text"));
    buyBuffIcon = Ref<Image>(Bind<Image>(root, "BuyBuffPanel/Farme/UpFrame/Image"));
    buyBuffYesButton = Ref<Button>(Bind<Button>(root, "BuyBuffPanel/Farme/ButtonList/TButton"));
    buyBuffNoButton = Ref<Button>(Bind<Button>(root, "BuyBuffPanel/Farme/ButtonList/FButton"));
    achInfoPanel = Ref<Transform>(BindObject(root, "AchievementTip"));
    achInfoText = Ref<Text>(Bind<Text>(achInfoPanel.get(), "BG/DownF/DownF/Text"));
    undoButton = Ref<Button>(Bind<Button>(root, "Panel/DonwFrame/GameObject/Image"));
    endingPanel = Ref<Transform>(BindObject(root, "EndingPanel"));
    endingPanelImage = Ref<Image>(Bind<Image>(endingPanel.get(), "UpFrame/EndingImage"));
    saveNotice = Ref<Text>(Bind<Text>(endingPanel.get(), "UpFrame/SaveNotice"));
    endingButtonList = Ref<Transform>(BindObject(root, "EndingPanel/UpFrame/ButtonList"));
    endingYesButton = Ref<Button>(Bind<Button>(endingButtonList.get(), "Btn_T"));
    endingNoButton = Ref<Button>(Bind<Button>(endingButtonList.get(), "Btn_F"));
    advertisingFrame = Ref<Transform>(BindObject(root, "AdvertisingFrame"));
    adYesButton = Ref<Button>(Bind<Button>(advertisingFrame.get(), "AdvertisingFrame/ButtonList/TButton"));
    adNoButton = Ref<Button>(Bind<Button>(advertisingFrame.get(), "AdvertisingFrame/ButtonList/FButton"));
    levelTip = Ref<Button>(Bind<Button>(root, "LevelTip"));
    textTipList = Ref<Transform>(BindObject(root, "Panel/MiddFrame/TextTipList"));

    // Comes after all the binding above, because BindButtons dereferences these references and the
    // event listeners draw through them.
    BindButtons();
    RegisterListeners();
}

void GamePanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    GameManager* gm = GameManager::Instance();
    // Both initialisers run before the values are read from the manager further down.
    gm->InitCountSystem();
    gm->InitCardQueue();
    eventCountImage->gameObject()->SetActive(true);
    AudioManager::Instance()->PlayAudio("GameBGM");
    // Besides showing 0, this hides the ending picture and turns the counter text back on, in case
    // the previous run finished with a count of -1.
    UpdataCountText(0);
    // The bars show the values the run holds (50 each at its start).
    UpdataLandTax(static_cast<float>(gm->landTax), 0);
    // A change of 0 draws the bar without a floating number, because ShowTextTip returns early on
    // 0.
    UpdataHeath(static_cast<float>(gm->health), 0);
    UpdataSubject(static_cast<float>(gm->subject), 0);
    UpdataPeople(static_cast<float>(gm->people), 0);
    // The slots are handed to the manager before it is told to bind them.
    RegisterBuffSlots();
    gm->BindBuffSlots();
    for (Image* icon : {landTaxMaxIcon.get(), healthMaxIcon.get(), subjectMaxIcon.get(), peopleMaxIcon.get()}) {
        // The change icons begin faded out and stay so until ValueChanageIconTip brings one up.
        UiTweens::Fade(icon, 0.0f, 0.2f);
    }
}

void GamePanel::HidePanel() {
    BasePanel::HidePanel();
    GameManager::Instance()->ClearGame();
    // Both tips are closed by hand so that one still open does not reappear when the panel is next
    // shown, and AnyTipOpen goes back to false.
    achInfoPanel->gameObject()->SetActive(false);
    bufftipPanel->gameObject()->SetActive(false);
}

void GamePanel::SetSprite(Image* image, const std::string& address) { SpriteSetter::Set(image, address); }

void GamePanel::UpdataLandTax(float value, int change) {
    // The four values use mirrored x offsets, -431, -142, 142 and 431, on one height of 75, so
    // each number rises from its own column.
    ShowTextTip(change, {-431, 75});
    UpdataValueBar(value, landTaxIcon.get(), landTaxBar.get(), std::string(kSprites) + "landTax");
}

void GamePanel::UpdataHeath(float value, int change) {
    ShowTextTip(change, {-142, 75});
    UpdataValueBar(value, healthIcon.get(), healthBar.get(), std::string(kSprites) + "Heath");
}

void GamePanel::UpdataSubject(float value, int change) {
    ShowTextTip(change, {142, 75});
    UpdataValueBar(value, subjectIcon.get(), subjectBar.get(), std::string(kSprites) + "Subject");
}

void GamePanel::UpdataPeople(float value, int change) {
    ShowTextTip(change, {431, 75});
    UpdataValueBar(value, peopleIcon.get(), peopleBar.get(), std::string(kSprites) + "People");
}

// Common drawing for the four values. The prefix plus the tier gives the sprite: a landTax of 45
// fills the bar to 0.45 and loads landTax_2.png from the sprite folder.
void GamePanel::UpdataValueBar(float value, Image* proImage, Image* PB, const std::string& spritePrefix) {
    UiTweens::FillAmount(PB, value / 100.0f, 1.0f);
    // Tier 1 runs up to and including 30, tier 2 to 60 and tier 3 to 100, so 30 is still tier 1
    // and 30.5 is already tier 2. Tier 0 marks a value outside these bands.
    int tier = 0;
    if (value <= 30) {
        tier = 1;
    } else if (value <= 60) {
        tier = 2;
    } else if (value <= 100) {
        tier = 3;
    }
    // Returning here keeps the array index below at 0 to 2. The icon and colour then stay as they
    // were, though the fill tween has already been started.
    if (tier == 0 || std::isnan(value)) return;
    // The first turn takes no time and puts the icon at half a turn about y; the second brings it
    // round to the front in half a second.
    TransformTweens::Rotate(proImage->transform(), {0, 180, 0}, 0.0f);
    TransformTweens::Rotate(proImage->transform(), {0, 0, 0}, 0.5f);
    SetSprite(proImage, spritePrefix + "_" + std::to_string(tier) + ".png");
    static const Color kTierColors[] = {{1, 0.36f, 0.38f, 1}, {0, 1, 0, 1}, {0.97f, 0.78f, 0.41f, 1}};
    UiTweens::DoColor(PB, kTierColors[tier - 1], 0.8f);
}

// Shows the change as a floating number taken from the object pool. The first request may have to
// load the template and places its tip when the load ends; once the loader has the template
// cached, the tip is placed at once.
void GamePanel::ShowTextTip(int num, Vector2 vector2) {
    if (num == 0) return;
    AssetbankLoader* loader = AssetbankLoader::Instance();
    const Quaternion zero{0, 0, 0, 0};
    if (GameObject* cached = loader->GetLoadDicsPerfabs<GameObject>(kTipTemplate)) {
        PlaceTextTip(ObjectPoolsManager::Instance()->Spawn(cached, {0, 0, 0}, zero, textTipList.get()), num, vector2);
        return;
    }
    // The load can finish after the panel is gone, so the callback holds a reference that it tests
    // instead of relying on a bare this.
    Ref<GamePanel> self(this);
    loader->LoadAssetPathAsync<GameObject>(kTipTemplate, [self, num, vector2, zero](const LoadHandle<GameObject>& h) {
        if (!self) return;
        GameObject* tip = ObjectPoolsManager::Instance()->Spawn(h.Result(), {0, 0, 0}, zero, self->textTipList.get());
        self->PlaceTextTip(tip, num, vector2);
    });
}

void GamePanel::PlaceTextTip(GameObject* tip, int change, Vector2 position) {
    // Position and activation come before SetData and Show, so the tip is already active at its
    // place when it is told to show its number.
    if (!tip) throw std::runtime_error("the floating tip could not be made");
    dynamic_cast<RectTransform*>(tip->transform())->SetAnchoredPosition(position);
    tip->SetActive(true);
    TextTipSell* sell = tip->GetComponent<TextTipSell>();
    sell->SetData(change);
    sell->Show();
}

// Shows beside one value how large a change would be, without telling its direction. Index 1 to 4
// picks land tax, health, subject or people, and 0 fades all four icons out.
void GamePanel::ValueChanageIconTip(int valueIndex, int change) {
    // Only the size counts: a change of -18 becomes 18 and takes ValueIconTip3.png, just as +18
    // does.
    int m = std::abs(change);
    std::string address = std::string(kSprites) + "ValueIconTip1.png";
    if (m >= 11 && m <= 15) {
        address = std::string(kSprites) + "ValueIconTip2.png";
    } else if (m >= 16 && m <= 20) {
        address = std::string(kSprites) + "ValueIconTip3.png";
    } else if (m >= 21 && m <= 25) {
        address = std::string(kSprites) + "ValueIconTip4.png";
    }
    Image* icons[] = {landTaxMaxIcon.get(), healthMaxIcon.get(), subjectMaxIcon.get(), peopleMaxIcon.get()};
    if (valueIndex == 0) {
        for (Image* icon : icons) UiTweens::Fade(icon, 0.0f, 0.35f);
        return;
    }
    if (valueIndex < 1 || valueIndex > 4) return;
    // The index counts from 1 and the array from 0; the range test above keeps the access in
    // bounds.
    Image* icon = icons[valueIndex - 1];
    SetSprite(icon, address);
    UiTweens::Fade(icon, 1.0f, 0.35f);
}

// Draws the event counter, with -1 as a signal instead of a number: it swaps the counter and its
// text for the ending picture. Any other count swaps them back.
void GamePanel::UpdataCountText(int count) {
    GameObject* frame = eventCountImage->gameObject();
    if (count == -1) {
        eventCountText->gameObject()->SetActive(false);
        frame->SetActive(false);
        if (!countEndingImage->gameObject()->activeSelf()) countEndingImage->gameObject()->SetActive(true);
        return;
    }
    // The buying guide starts at count 2 while isCoure_2 is set. BuffCourseRoutine clears the flag
    // only once the buy panel has been opened, so until then another count of 2 shows the guide
    // again.
    if (count == 2 && GameManager::Instance()->isCoure_2) ShowBuffCourse();
    if (countEndingImage->gameObject()->activeSelf()) countEndingImage->gameObject()->SetActive(false);
    eventCountText->gameObject()->SetActive(true);
    frame->SetActive(true);
    SetSprite(eventCountImage.get(), std::string(kSprites) + "EventCountTipImage.png");
    eventCountText->SetText(std::to_string(count));
    eventCountMaxText->SetText("100");
}

void GamePanel::UpdataEventText(std::string text) {
    // The zero-length fade makes the text invisible first, so each new event fades in from nothing
    // while it is typed out.
    UiTweens::Fade(eventText.get(), 0.0f, 0.0f);
    UiTweens::Fade(eventText.get(), 1.0f, 0.2f);
    UiTweens::TypeText(eventText.get(), std::move(text), 0.2f, true);
}

// Hands the manager the first child of each slot under the buff bar, in template order. A slot
// without children is passed over, whereas a missing bar throws, as the template is then unusable.
void GamePanel::RegisterBuffSlots() {
    Transform* bar = transform()->Find("Panel/DonwFrame/Buff");
    if (!bar) throw std::runtime_error("GamePanel template: no Panel/DonwFrame/Buff");
    for (Transform* slot : bar->children()) {
        if (slot->childCount() > 0) GameManager::Instance()->AddBuffSlot(slot->GetChild(0)->gameObject());
    }
}
