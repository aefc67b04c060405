#include "play/BuffSell.h"

#include "core/ads/ADSManager.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/base/SpriteSetter.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/BuyBuffDialog.h"
#include "play/GameManager.h"
#include "tables/TableManager.h"

using namespace engine;

namespace {
Image* ImageOf(Transform* t) { return t ? t->gameObject()->GetComponent<Image>() : nullptr; }
} // namespace

void BuffSell::Init(int32_t buffId) {
    TableManager* tables = TableManager::Instance();
    buffData = tables->buffTable ? tables->buffTable->GetRow(buffId) : nullptr;
    if (!buffData) {
        Debug::LogError("Buff.CSV has no buff " + std::to_string(buffId) + " for the slot " + name());
        return;
    }
    buffCount = buffData->count;
    isAdsImage = Ref<Image>(ImageOf(transform()->Find("IsAds")));
    typeImage = Ref<Image>(ImageOf(transform()->Find("Bufftupe")));
    if (isAdsImage) isAdsImage->gameObject()->SetActive(true);
    if (typeImage) typeImage->gameObject()->SetActive(true);
    lockState = LockState::None;
    buffButton = Ref<Button>(gameObject()->GetComponent<Button>());
    if (buffButton) buffButton->SetInteractable(true);
    iconImage = Ref<Image>(gameObject()->GetComponent<Image>());
    if (iconImage) {
        iconImage->SetEnabled(true);
        SpriteSetter::Set(iconImage.get(), buffData->iconPath);
    }
    Debug::Log("该buff名称为" + buffData->name + ",它是" + (buffData->isUp ? "True" : "False") + "类型");
    SpriteSetter::Set(typeImage.get(),
                      buffData->isUp ? "Assets/HotUpDate/Sprites/Up.png" : "Assets/HotUpDate/Sprites/Down.png");
    if (buffButton) {
        // One listener however often the slot is bound.
        if (clickListener) buffButton->onClick.RemoveListener(clickListener);
        clickListener = buffButton->onClick.AddListener([this] { OnClickSlot(); });
    }
}

BuyBuffDialog* BuffSell::FindBuyBuffDialog() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            if (auto* dialog = dynamic_cast<BuyBuffDialog*>(component.get())) return dialog;
        }
    }
    return nullptr;
}

void BuffSell::OnClickSlot() {
    BuyBuffDialog* panel = FindBuyBuffDialog();
    if (!panel || !buffData) return;
    Ref<BuffSell> self(this);
    panel->ShowBuyBuffPanel(buffData->name, buffData->iconPath, buffData->description, [self] {
        if (self) self->UnLockBuff();
    });
}

void BuffSell::UnLockBuff() { AskForVideo(false); }

void BuffSell::UnLockGrantedBuff() { AskForVideo(true); }

void BuffSell::AskForVideo(bool granted) {
    Ref<BuffSell> self(this);
    ADSManager::Instance()->ShowRewardAd(
        [self, granted] {
            if (!self) return;
            self->OnAdRewarded();
            // A granted buff is announced only now that the slot holds it.
            if (granted && self->buffData)
                EventCenter::Instance()->TriggerEvent<int>(EventName::OpenBuffTipPanel, self->buffData->id);
        },
        [self](RewardMiss miss) {
            if (self) self->OnAdMissed(miss);
        });
}

void BuffSell::OnAdRewarded() {
    lockState = LockState::Unlocked;
    if (isAdsImage) isAdsImage->gameObject()->SetActive(false);
    if (buffButton) buffButton->SetInteractable(false);
    buffCount = buffData ? buffData->count : 0;
    Debug::Log("buff的次数有" + std::to_string(buffCount) + "次！！！！！！！！！！！");
    if (BuyBuffDialog* panel = FindBuyBuffDialog()) panel->CloseBuyBuffPanel();
}

void BuffSell::OnAdMissed(RewardMiss miss) {
    // The buy-buff panel says why the buff did not come and offers it again; for a buff an
    // answer granted it opens here, since no panel had asked.
    if (IsUnlock()) return;
    OnClickSlot();
    if (BuyBuffDialog* panel = FindBuyBuffDialog()) panel->ShowBuyBuffMiss(miss);
}

void BuffSell::RemoveCount() {
    if (lockState != LockState::Unlocked) return;
    if (buffCount <= 0) {
        ResetLock();
        return;
    }
    buffCount -= 1;
    Debug::Log("buff的次数有" + std::to_string(buffCount) + "次！！！！！！！！！！！");
    ApplyBuffEffect();
}

void BuffSell::ApplyBuffEffect() {
    if (!buffData) return;
    GameManager* gm = GameManager::Instance();
    gm->AddHealth(buffData->health);
    gm->AddLandTax(buffData->landTax);
    gm->AddSubject(buffData->subject);
    gm->AddPeople(buffData->people);
}

void BuffSell::ResetLock() {
    lockState = LockState::None;
    if (isAdsImage) isAdsImage->gameObject()->SetActive(true);
    if (buffButton) buffButton->SetInteractable(true);
}
