#pragma once

#include "core/base/BasePanel.h"
#include "core/boot/TipHost.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector2.h"
#include "play/BuyBuffDialog.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RichText;
class Text;
} // namespace engine

// The screen on which a run is played: opening it starts a run, closing it clears the run.
// GamePanel.cpp holds the head-up display (value bars, change icons, counter, event text,
// floating tips, buff slots); GamePanel_Dialogs.cpp holds the dialogs and the button handlers.
class GamePanel : public BasePanel, public TipHost, public BuyBuffDialog {
public:
    GamePanel();

    void HidePanel() override;
    void ShowPanel(const PanelParam* param = nullptr) override;
    void OnInit() override;

    // Event listeners of the HUD.
    void UpdataLandTax(float value, int change);
    void UpdataHeath(float value, int change);
    void UpdataSubject(float value, int change);
    void UpdataPeople(float value, int change);
    void UpdataCountText(int count);
    void UpdataEventText(std::string text);
    void ValueChanageIconTip(int valueIndex, int change);

    // Event listeners of the dialogs.
    void OpenEndPanel(bool win);
    void OpenBuffTipPanel(int buffId);
    void OpenAchTipPanel(int achId);
    void OpenLevelTip(std::string spritePath);

    // Called by the buff slots.
    void ShowBuyBuffPanel(const std::string& name, const std::string& iconPath, const std::string& description,
                          std::function<void()> onBuy) override;
    void CloseBuyBuffPanel() override;
    void ShowBuyBuffMiss(RewardMiss miss) override;

    // The achievement tip or the buff tip is open.
    bool AnyTipOpen() const override;

    engine::Ref<engine::Transform> bufftipPanel;
    engine::Ref<engine::Transform> achInfoPanel;
    engine::Ref<engine::Button> levelTip;
    engine::Ref<engine::Transform> textTipList;

private:
    void UpdataValueBar(float value, engine::Image* proImage, engine::Image* PB, const std::string& spritePrefix);
    void ShowTextTip(int num, engine::Vector2 vector2);
    void PlaceTextTip(engine::GameObject* tip, int change, engine::Vector2 position);
    void RegisterBuffSlots();
    void SetSprite(engine::Image* image, const std::string& address);

    // Dialogs (GamePanel_Dialogs.cpp).
    void BindButtons();
    void RegisterListeners();
    void PanelOpen(engine::Transform* panel);
    // Writes the save; a failed write is logged and told on the ending panel's notice line
    // instead of stopping the handler, and the progress stays in memory for the next save.
    void SaveProgress();
    void CloseBuffTipPanel();
    void CloseAchInfoPanel();
    void OpenReturnMainPanel();
    void ConfirmReturnMain();
    void CloseReturnMainPanel();
    void WatchRewardAd();
    void CloseAdvertisingFrame();
    void OpenAdvertisingFrame();
    void RestartGame();
    void ContinueByAd();
    void CloseLevelTip();
    void ShowBuffCourse();
    engine::Routine BuffCourseRoutine();
    // The two tips are banners over the top of the screen: each opening closes itself after a
    // few seconds (a tap closes it sooner), so that a stage title waiting for them comes.
    void OpenBanner(engine::Transform* tip, uint64_t& opening);
    engine::Routine CloseBannerLater(engine::Ref<engine::Transform> tip, const uint64_t* opening, uint64_t mine);
    bool IsBuyBuffPanelOpen() const;
    void OnAdRewarded();

    engine::Ref<engine::Text> eventText;
    engine::Ref<engine::RichText> eventCountText;
    engine::Ref<engine::RichText> eventCountMaxText;
    engine::Ref<engine::Image> eventCountImage;
    engine::Ref<engine::Image> countEndingImage;
    engine::Ref<engine::Image> landTaxIcon;
    engine::Ref<engine::Image> landTaxBar;
    engine::Ref<engine::Image> healthIcon;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Image> subjectIcon;
    engine::Ref<engine::Image> subjectBar;
    engine::Ref<engine::Image> peopleIcon;
    engine::Ref<engine::Image> peopleBar;
    engine::Ref<engine::Image> landTaxMaxIcon;
    engine::Ref<engine::Image> healthMaxIcon;
    engine::Ref<engine::Image> subjectMaxIcon;
    engine::Ref<engine::Image> peopleMaxIcon;
    engine::Ref<engine::Button> returnButton;
    engine::Ref<engine::Transform> returnMainPanel;
    engine::Ref<engine::Button> returnYesButton;
    engine::Ref<engine::Button> returnNoButton;
    engine::Ref<engine::Text> buffTipName;
    engine::Ref<engine::Image> buffTipIcon;
    engine::Ref<engine::Text> buffTipDesc;
    engine::Ref<engine::Transform> buyBuffPanel;
    engine::Ref<engine::Text> buyBuffName;
    engine::Ref<engine::Text> buyBuffDesc;
    engine::Ref<engine::Image> buyBuffIcon;
    engine::Ref<engine::Button> buyBuffYesButton;
    engine::Ref<engine::Button> buyBuffNoButton;
    engine::Ref<engine::Text> achInfoText;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Transform> endingPanel;
    engine::Ref<engine::Image> endingPanelImage;
    engine::Ref<engine::Text> saveNotice;
    engine::Ref<engine::Transform> endingButtonList;
    engine::Ref<engine::Button> endingYesButton;
    engine::Ref<engine::Button> endingNoButton;
    engine::Ref<engine::Transform> advertisingFrame;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Button> adNoButton;
    // The undo offer's own text from the template, put back at each opening after a miss.
    std::string undoOfferText;
    uint64_t achTipOpening = 0;
    uint64_t buffTipOpening = 0;
};
