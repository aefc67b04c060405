/*
 * Deals cards into the card list of the game screen and into GameManager's queue. Init asks for
 * three cards; LoadCard spawns from the cached template or waits for the load, and both ways end
 * in SetupCard. loadedCount tells SetupCard when to start the run with the first settle.
 */
#include "play/CardManager.h"

#include "core/base/AssetbankLoader.h"
#include "core/boot/GameRoot.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/RectTransform.h"
#include "play/GameManager.h"

#include <stdexcept>

using namespace engine;

namespace {
const char* const kCardTemplate = "Assets/HotUpDate/UI/Card.prefab";
const char* const kCardList = "UICamera/Canvas/GamePanel(Clone)/Panel/MiddFrame/CardList";
// A half turn about the y axis: the card lies face down.
const Quaternion kFaceDown{0, -180, 0, 0};

Transform* CardList() {
    if (!GameRoot::Instance) throw std::runtime_error("there is no GameRoot");
    Transform* list = GameRoot::Instance->transform()->Find(kCardList);
    if (!list) throw std::runtime_error(std::string("the game screen has no ") + kCardList);
    return list;
}
} // namespace

void CardManager::Init() {
    loadedCount = 0;
    Debug::Log("初始化卡片管理器");
    for (int i = 0; i < 3; ++i) {
        LoadCard();
        ++loadedCount;
    }
}

GameObject* CardManager::SpawnCard(GameObject* cardTemplate) {
    return ObjectPoolsManager::Instance()->Spawn(cardTemplate, {0, 0, 0}, kFaceDown, CardList());
}

void CardManager::LoadCard() {
    Debug::Log("加载卡片");
    AssetbankLoader* loader = AssetbankLoader::Instance();
    if (GameObject* cached = loader->GetLoadDicsPerfabs<GameObject>(kCardTemplate)) {
        SetupCard(SpawnCard(cached));
        return;
    }
    loader->LoadAssetPathAsync<GameObject>(kCardTemplate,
                                           [this](const LoadHandle<GameObject>& handle) { OnCardLoaded(handle); });
}

void CardManager::OnCardLoaded(const LoadHandle<GameObject>& handle) { SetupCard(SpawnCard(handle.Result())); }

void CardManager::SetupCard(GameObject* card) {
    if (!card) throw std::runtime_error("the card template could not be made into a card");
    Transform* t = card->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetRotation(kFaceDown);
    if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->SetSizeDelta({931, 907});
    // First among its siblings, the new card lies beneath the older ones, which matches its place
    // at the back of the queue.
    t->SetAsFirstSibling();
    Debug::Log(t->parent() ? t->parent()->gameObject()->name() : std::string());
    GameManager* gm = GameManager::Instance();
    gm->cardQueue.emplace_back(card);
    Debug::Log(std::to_string(gm->cardQueue.size()));
    // With a cached template the cards arrive while loadedCount is 0, 1 and 2, so the third one
    // settles. If the loads complete after Init, the count is already 3: the first arrival
    // settles, and the reset keeps the other two from settling again. The card must be queued
    // before this point, because the settle fills the top card.
    if (loadedCount >= 2) {
        gm->SettleCard(0, CardType::无, 0.0f, 0.0f);
        loadedCount = 0;
    }
}
