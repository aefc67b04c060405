#pragma once

// A headless world in which a bot plays whole runs through the game manager and the real card
// objects (the card template, the spawner, the pools, the swipe card's commit and its delayed
// settle), without the game screen's display and without drawing. Shared by the benchmark and
// the balance report.

#include "core/base/AssetbankLoader.h"
#include "core/audio/AudioManager.h"
#include "game/GameComponents.h"
#include "core/boot/GameRoot.h"
#include "core/base/ObjectPoolsManager.h"
#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiComponents.h"
#include "play/CardFace.h"
#include "play/CardManager.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"
#include "tables/TableManager.h"

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class RunHarness {
public:
    // How a run ended: the kind of its ending card and its counter.
    struct Outcome {
        CardType endingKind = CardType::无;
        int endingId = 0;
        int counted = 0;
        int settles = 0;
        // The event cards the run showed and answered, in order.
        std::vector<std::pair<CardType, int>> shown;
    };
    // Chooses a side for the face-up top card: true for right.
    using Policy = std::function<bool(UICard& card)>;

    explicit RunHarness(uint64_t seed) {
        using namespace engine;
        Debug::SetEcho(false);
        Debug::SetCapture(false);
        Scene::Get().Reset();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        Random::Seed(seed);
        UiComponents::Register();
        GameComponents::Register();
        LoadTables();
        BuildScene();
        GameManager::Instance()->isCoure_1 = false; // no swipe guide
        GameManager::Instance()->isCoure_2 = false;
    }

    // Plays one run of `course` to its ending, choosing with `policy`.
    Outcome PlayRun(int course, const Policy& policy, int maxSettles = 2000) {
        GameManager* gm = GameManager::Instance();
        gm->ClearGame();
        gm->course = course;
        gm->InitCountSystem();
        gm->InitCardQueue();
        Outcome out;
        Settle();
        for (int guard = 0; guard < maxSettles; ++guard) {
            UICard* card = Top();
            if (!card) break;
            CardType kind = card->GetCardType();
            if (kind >= CardType::主线结局) {
                out.endingKind = kind;
                out.endingId = card->CardId();
                break;
            }
            if (!card->IsFront()) {
                Settle();
                continue;
            }
            out.shown.emplace_back(kind, card->CardId());
            Commit(*card, policy(*card));
            ++out.settles;
            Settle();
        }
        out.counted = gm->eventCount;
        return out;
    }

    static UICard* Top() {
        GameManager* gm = GameManager::Instance();
        if (gm->cardQueue.empty() || !gm->cardQueue.front()) return nullptr;
        return gm->cardQueue.front()->GetComponent<UICard>();
    }

    // The card objects that exist: handed out and waiting in the pools.
    static size_t CardObjects() {
        size_t n = 0;
        for (const auto& pool : ObjectPoolsManager::Instance()->objectPoolsList) {
            if (pool && pool->poolTemplate && pool->poolTemplate->name() == "Card") {
                n += pool->usedObjectList.size() + pool->unusedObjectList.size();
            }
        }
        return n;
    }

    // The values after the side's changes, for a careful player's choice.
    static std::array<int, 4> After(const UICard& card, bool right) {
        GameManager* gm = GameManager::Instance();
        CardFace face = CardFace::Of(card.GetCardType(), card.CardId());
        const auto& d = right ? face.right : face.left;
        return {gm->landTax + d[0], gm->health + d[1], gm->subject + d[2], gm->people + d[3]};
    }

private:
    // The drag of a player who takes the side at once: press, move past the marker, release.
    static void Commit(UICard& card, bool right) {
        engine::PointerEventData pointer;
        engine::Vector3 p = card.transform()->position();
        pointer.position = {p.x, p.y};
        card.OnBeginDrag(pointer);
        auto* rect = dynamic_cast<engine::RectTransform*>(card.transform());
        rect->SetAnchoredPosition({right ? 400.0f : -400.0f, 0.0f});
        // The release is decided where the finger lets go: the finger is where the card went.
        engine::Vector3 released = card.transform()->position();
        pointer.position = {released.x, released.y};
        card.OnEndDrag(pointer);
    }

    // Lets game time pass: the delayed settle (0.2 s), then the flip of the new top card.
    static void Settle() {
        engine::Scene::Get().Step(0.25);
        engine::Scene::Get().Step(0.5);
    }

    static void LoadTables() {
        TableManager* t = TableManager::Instance();
        auto load = [](auto& field, const char* file) {
            using Table = typename std::remove_reference_t<decltype(field)>::element_type;
            std::ifstream in(std::string(QM_SOURCE_DIR) + "/Assets/HotUpDate/Tables/" + file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            field = std::make_unique<Table>();
            field->SetData(text.str());
        };
        load(t->achievementIBookTable, "AchievenmentIBook.CSV");
        load(t->buffTable, "Buff.CSV");
        load(t->characterIBookTable, "CharacterIBook.CSV");
        load(t->mainCircuitEventTable, "MainCircuitEvent.CSV");
        load(t->branchEventTable, "BranchEvent.CSV");
        load(t->ordinaryRandomEventTable, "OrdinaryRandomEvent.CSV");
        load(t->mainCircuitEventEndingTable, "MainCircuitEventEnding.csv");
        load(t->branchEventEndingTable, "BranchEventEnding.csv");
        load(t->countEndingTable, "CountEnding.csv");
        load(t->ordinaryRandomEventEndingTable, "OrdinaryRandomEventEnding.csv");
        load(t->audioConfigTable, "AudioConfig.csv");
        GameManager::Instance()->CreateNewData();
    }

    // The parts of the game screen that a run needs: the card list and the marker points under
    // "GameRoot/UICamera/Canvas/GamePanel(Clone)", a registered screen whose tips are closed.
    static void BuildScene() {
        using namespace engine;
        auto child = [](GameObject* parent, const char* name, Vector2 pos = {}) {
            GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
            g->transform()->SetParent(parent->transform(), false);
            dynamic_cast<RectTransform*>(g->transform())->SetAnchoredPosition(pos);
            return g;
        };
        GameObject* root = GameObject::Create("GameRoot", GameObject::TransformKind::Rect);
        GameRoot::Instance = Ref<GameRoot>(root->AddComponent<Host>());
        GameObject* panel = child(child(child(root, "UICamera"), "Canvas"), "GamePanel(Clone)");
        UIManager::Instance()->panelDic[PanelType::GamePanel] = Ref<BasePanel>(panel->AddComponent<GamePanel>());
        GameObject* middle = child(child(panel, "Panel"), "MiddFrame");
        child(middle, "CardList");
        GameObject* points = child(middle, "PointList");
        child(points, "Right", {300, 0});
        child(points, "Left", {-300, 0});
        AssetbankLoader::Instance()->Load<GameObject>("Assets/HotUpDate/UI/Card.prefab");
    }

    // Hosts the stage-title routine like the root does, without starting a boot.
    class Host : public GameRoot {
    public:
        void Awake() override {}
    };
};
