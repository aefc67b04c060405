// Run state and card drawing: run start, the four values and the counter, the right-choice
// streak, the card queue, the stage pools and the draw, and clearing a run.

#include "play/GameManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/boot/GameRoot.h"
#include "core/base/ObjectPoolsManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Random.h"
#include "play/BuffSell.h"
#include "play/CardManager.h"
#include "play/UICard.h"
#include "tables/TableManager.h"

using namespace engine;

namespace {

// The title pictures of stages 1 to 4 and of the main story.
constexpr std::array<const char*, 4> kStageTitles = {
    "Assets/HotUpDate/Sprites/_0004_第一关.png",
    "Assets/HotUpDate/Sprites/_0003_第二关.png",
    "Assets/HotUpDate/Sprites/_0002_第三关.png",
    "Assets/HotUpDate/Sprites/_0001_第四关.png",
};
constexpr const char* kMainStoryTitle = "Assets/HotUpDate/Sprites/_0000_主线故事.png";

const char* KindName(CardType kind) {
    switch (kind) {
    case CardType::无: return "无";
    case CardType::主线: return "主线";
    case CardType::支线: return "支线";
    case CardType::普通随机: return "普通随机";
    case CardType::主线结局: return "主线结局";
    case CardType::支线结局: return "支线结局";
    case CardType::随机结局: return "随机结局";
    case CardType::数值结局: return "数值结局";
    }
    return "?";
}

// A key never holds an empty list; should one appear all the same, it goes, so that an empty
// list can neither keep a stage open nor be drawn from.
void DropEmptyKeys(CardPool& pool) {
    std::erase_if(pool, [](const auto& entry) { return entry.second.empty(); });
}

// The pool's keys in the order the run start fills them: random events, then branch entries
// (the map itself orders keys by kind), then any other kind.
std::vector<CardType> KeysInFillOrder(const CardPool& pool) {
    std::vector<CardType> keys;
    keys.reserve(pool.size());
    if (pool.count(CardType::普通随机)) keys.push_back(CardType::普通随机);
    if (pool.count(CardType::支线)) keys.push_back(CardType::支线);
    for (const auto& [key, ids] : pool) {
        if (key != CardType::普通随机 && key != CardType::支线) keys.push_back(key);
    }
    return keys;
}

} // namespace

void GameManager::InitCountSystem() {
    reservedValue2 = 0;
    landTax = 50;
    health = 50;
    subject = 50;
    people = 50;
    eventCount = 0;
    // A buff acts only in the run in which it was bought or granted: a slot still active from
    // the run before is locked before the new run's first card is dealt (and settled).
    for (const Ref<GameObject>& entry : buffSlotList) {
        BuffSell* slot = SlotOf(entry);
        if (slot && slot->buffData && slot->IsUnlock()) slot->HideUpdata();
    }
    Debug::Log("计数系统初始化");
    Debug::Log(std::string("-----------buff提示框slot数量-----------------") + std::to_string(buffSlotList.size()));
    InitCardPools();
}

void GameManager::InitCardPools() {
    isShowStage1 = false;
    isShowStage2 = false;
    isShowStage3 = false;
    isShowStage4 = false;
    // ClearGame empties the pools at the end of every run; a run start without one must not
    // deal the same events twice.
    std::array<CardPool*, 4> pools = {&cardPool1, &cardPool2, &cardPool3, &cardPool4};
    for (CardPool* pool : pools) pool->clear();

    TableManager* tables = TableManager::Instance();
    if (tables->ordinaryRandomEventTable) {
        for (int s = 1; s <= 4; ++s) tables->ordinaryRandomEventTable->AddEventsToPool(*pools[s - 1], course, s);
    }
    if (tables->branchEventTable) {
        for (int s = 1; s <= 4; ++s) tables->branchEventTable->AddEntryEventsToPool(*pools[s - 1], course, s);
    }
    Debug::Log("关卡1的池子游戏" + std::to_string(cardPool1.size()));
}

void GameManager::InitCardQueue() {
    cardQueue.clear();
    CardManager::Instance()->Init();
}

void GameManager::AddLandTax(int32_t delta) {
    if (delta == 0) return;
    landTax += delta;
    EventCenter::Instance()->TriggerEvent<float, int>(EventName::UpdatalandTax, static_cast<float>(landTax), delta);
}

void GameManager::AddHealth(int32_t delta) {
    if (delta == 0) return;
    health += delta;
    EventCenter::Instance()->TriggerEvent<float, int>(EventName::UpdataHeath, static_cast<float>(health), delta);
}

void GameManager::AddSubject(int32_t delta) {
    if (delta == 0) return;
    subject += delta;
    EventCenter::Instance()->TriggerEvent<float, int>(EventName::UpdataSubject, static_cast<float>(subject), delta);
}

void GameManager::AddPeople(int32_t delta) {
    if (delta == 0) return;
    people += delta;
    EventCenter::Instance()->TriggerEvent<float, int>(EventName::UpdataPeople, static_cast<float>(people), delta);
}

void GameManager::ChangeEventCount(CardType /*kind*/, bool isBack) {
    eventCount += isBack ? -1 : 1;
    EventCenter::Instance()->TriggerEvent<int>(EventName::UpdataEventCount, eventCount);
}

void GameManager::UpdateRightStreak(bool isRight) { continuousRightCount = isRight ? continuousRightCount + 1 : 0; }

void GameManager::AddHistory(const EventRecord& record) { choiceHistory.push_back(record); }

void GameManager::DequeueCard(int32_t /*eventId*/, CardType /*kind*/) {
    if (cardQueue.empty()) {
        Debug::LogError("DequeueCard: the card queue is empty, no card leaves it");
    } else {
        cardQueue.pop_front();
    }
    Debug::Log("卡片出队啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦啦");
    Debug::Log(std::string("======================================") + std::to_string(cardQueue.size()));
    CardManager::Instance()->LoadCard();
}

void GameManager::DrawNextCard(CardType /*settledKind*/, int32_t /*settledId*/, float /*releaseX*/, CardType& kind,
                               int32_t& id) {
    kind = CardType::无;
    id = 0;
    std::array<CardPool*, 4> pools = {&cardPool1, &cardPool2, &cardPool3, &cardPool4};
    std::array<bool*, 4> shown = {&isShowStage1, &isShowStage2, &isShowStage3, &isShowStage4};
    for (size_t s = 0; s < pools.size(); ++s) {
        DropEmptyKeys(*pools[s]);
        if (pools[s]->empty()) continue;
        if (!*shown[s]) {
            RequestTitle(kStageTitles[s]);
            *shown[s] = true;
        }
        DrawFromPool(*pools[s], kind, id);
        Debug::Log("在卡池" + std::to_string(s + 1) + "选取卡牌");
        return;
    }

    // All four stages are exhausted: the course's main line.
    TableManager* tables = TableManager::Instance();
    std::vector<int> ids;
    if (tables->mainCircuitEventTable) ids = tables->mainCircuitEventTable->GetEntryIdsOfCourse(course);
    if (ids.empty()) {
        // Content without a main line for this course: the run has nothing left to deal. The
        // top card is left empty (it cannot be dragged) and no main-story title is shown.
        Debug::LogError("MainCircuitEvent.CSV: course " + std::to_string(course) +
                        " has no main-line entry row (isEntry); the run has no card left to deal");
        return;
    }
    if (!isShowMainStory) {
        RequestTitle(kMainStoryTitle);
        isShowMainStory = true;
    }
    id = ids[Random::Range(0, static_cast<int>(ids.size()))];
    kind = CardType::主线;
}

void GameManager::DrawFromPool(CardPool& pool, CardType& kind, int32_t& id) {
    kind = CardType::无;
    id = 0;
    DropEmptyKeys(pool);
    std::vector<CardType> keys = KeysInFillOrder(pool);
    if (keys.empty()) return;
    CardType key = keys[Random::Range(0, static_cast<int>(keys.size()))];
    std::vector<int>& list = pool[key];
    id = list[Random::Range(0, static_cast<int>(list.size()))];
    kind = key;
    Debug::Log(std::string("随机选取的键: ") + KindName(key) + ", 对应的值: " + std::to_string(id));
    list.erase(std::find(list.begin(), list.end(), id));
    if (list.empty()) pool.erase(key);
}

void GameManager::RequestTitle(const std::string& address) {
    if (!GameRoot::Instance) {
        Debug::LogError("no root object to show the stage title " + address);
        return;
    }
    GameRoot::Instance->StartCoroutine("ShowLevelTipWhenIdle", std::string(address));
}

UICard* GameManager::TopCard() const {
    if (cardQueue.empty()) {
        Debug::LogError("the card queue is empty: no card to show");
        return nullptr;
    }
    GameObject* card = cardQueue.front().get();
    UICard* ui = card ? card->GetComponent<UICard>() : nullptr;
    if (!ui) Debug::LogError("the card on top of the queue is gone or carries no UICard");
    return ui;
}

void GameManager::ClearGame() {
    // A snapshot: resetting a card must not disturb the walk over the queue.
    std::vector<Ref<GameObject>> cards(cardQueue.begin(), cardQueue.end());
    for (const Ref<GameObject>& ref : cards) {
        GameObject* card = ref.get();
        if (!card) continue;
        if (UICard* ui = card->GetComponent<UICard>()) ui->RetrunInit();
        ObjectPoolsManager::Instance()->Despawn(card);
    }
    cardQueue.clear();
    cardPool1.clear();
    cardPool2.clear();
    cardPool3.clear();
    cardPool4.clear();
    choiceHistory.clear();
    eventCount = 0;
}
