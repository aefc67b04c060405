/*
 * Brings the scene, assets, singletons, log and random numbers to a known state around a test, and
 * gives tests the means to drive the game from there. ResetWorld runs at both ends of a test, and
 * SetUp adds the component types and header-only tables on top of it. A test can then build a
 * small scene with BuildRunScene, begin a run in it with StartRun and move time on with
 * StepFrames. The log kept by Debug is shared: setup steps clear it, and CountLogged and
 * ErrorLines read what has gathered since.
 */
#include "GameTestWorld.h"

#include "core/base/AssetbankLoader.h"
#include "game/GameComponents.h"
#include "game/GameSingletons.h"
#include "core/boot/GameRoot.h"
#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/audio/AudioComponents.h"
#include "engine/ui/UiComponents.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"

using namespace engine;

namespace {

// A root that takes the root's place and hosts its routines, but starts no boot.
class TestRoot : public GameRoot {
public:
    // Does not call the base Awake, so only the instance is set.
    void Awake() override { GameRoot::Instance = Ref<GameRoot>(this); }
};

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchored = {0, 0}) {
    GameObject* child = GameObject::Create(name, GameObject::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    if (auto* rect = dynamic_cast<RectTransform*>(child->transform())) rect->SetAnchoredPosition(anchored);
    return child;
}

// Gives each table listed here the header lines and no rows. The lambda takes the table type from
// the field itself, so one body serves them all; a further table needs its own call.
void FillEmptyTables(TableManager& t) {
    const std::string empty = GameTestWorld::TableText({});
    auto fill = [&](auto& field) {
        using Table = typename std::remove_reference_t<decltype(field)>::element_type;
        field = std::make_unique<Table>();
        field->SetData(empty);
    };
    fill(t.audioConfigTable);
    fill(t.achievementIBookTable);
    fill(t.branchEventTable);
    fill(t.buffTable);
    fill(t.characterIBookTable);
    fill(t.mainCircuitEventTable);
    fill(t.ordinaryRandomEventTable);
    fill(t.mainCircuitEventEndingTable);
    fill(t.branchEventEndingTable);
    fill(t.countEndingTable);
    fill(t.ordinaryRandomEventEndingTable);
}

} // namespace

// Four header lines for two columns, then the data lines, each closed by a newline: {"1,x"} gives
// five lines, the last one "1,x".
std::string GameTestWorld::TableText(const std::vector<std::string>& dataLines) {
    std::string text = "id,a\nint,string\n编号,甲\nkey,\n";
    for (const std::string& line : dataLines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Can also be called in mid-test to act out a restart; it neither registers components nor refills
// tables, which SetUp does afterwards. The log is cleared after the resets, so lines written
// during them are not counted against the next test.
void GameTestWorld::ResetWorld() {
    Scene::Get().Reset();
    AssetLoader::ResetAll();
    GameSingletons::ResetForTests();
    Debug::SetCapture(true);
    Debug::SetEcho(false);
    Debug::ClearLines();
    Random::Seed(1);
}

void GameTestWorld::SetUp() {
    ResetWorld();
    // The shipped templates, wherever the test program is started from.
    AssetAddress::SetRoot(QM_SOURCE_DIR);
    UiComponents::Register();
    AudioComponents::Register();
    GameComponents::Register();
    FillEmptyTables(Tables());
    // Drops whatever registering and table filling logged.
    Debug::ClearLines();
}

void GameTestWorld::TearDown() { ResetWorld(); }

void GameTestWorld::BuildRunScene() {
    GameObject* root = GameObject::Create("GameRoot", GameObject::TransformKind::Rect);
    root->AddComponent<TestRoot>();
    GameObject* canvas = Child(Child(root, "UICamera"), "Canvas");
    gamePanel_ = Child(canvas, "GamePanel(Clone)");
    auto* panel = gamePanel_->AddComponent<GamePanel>();
    // Entered by hand, since the panel is built here and not opened through UIManager.
    UIManager::Instance()->panelDic[PanelType::GamePanel] = Ref<BasePanel>(panel);
    GameObject* middFrame = Child(Child(gamePanel_, "Panel"), "MiddFrame");
    cardList_ = Child(middFrame, "CardList");
    GameObject* points = Child(middFrame, "PointList");
    Child(points, "Right", {300, 0});
    Child(points, "Left", {-300, 0});
    GameObject* operation = Child(gamePanel_, "Operation");
    for (const char* part : {"Up", "Down", "Right", "Left", "Text"}) Child(operation, part);
    operation->SetActive(false);

    AssetbankLoader::Instance()->Load<GameObject>("Assets/HotUpDate/UI/Card.prefab");
    GameManager::Instance()->isCoure_1 = false;
    Debug::ClearLines();
}

void GameTestWorld::StartRun(int course) {
    GameManager* gm = GameManager::Instance();
    gm->course = course;
    gm->InitCountSystem();
    gm->InitCardQueue();
}

void GameTestWorld::StepFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) Scene::Get().Step(dt);
}

// Looks at the front card without removing it; null when the queue is empty or its front reference
// is.
UICard* GameTestWorld::TopCard() {
    GameManager* gm = GameManager::Instance();
    if (gm->cardQueue.empty() || !gm->cardQueue.front()) return nullptr;
    return gm->cardQueue.front()->GetComponent<UICard>();
}

// The index restarts at 0 in each book. Only the entries in memory change, so a caller that needs
// them in the save must write it.
void GameTestWorld::SetBookStates(const std::function<LockState(size_t index)>& state) {
    GameManager* gm = GameManager::Instance();
    auto set = [&](auto& book) {
        for (size_t i = 0; i < book.size(); ++i) book[i].lockState = state(i);
    };
    set(gm->i_Book_Achievements);
    set(gm->i_Book_Characters);
    set(gm->i_Book_MainCircuitEventEndings);
    set(gm->i_Book_BranchEventEndings);
    set(gm->i_Book_OrdinaryRandomEventEndings);
    set(gm->i_Book_CountEndings);
}

int GameTestWorld::CountLogged(const std::string& line) {
    int n = 0;
    for (const std::string& l : Debug::Lines()) n += l == line ? 1 : 0;
    return n;
}

std::vector<std::string> GameTestWorld::ErrorLines() {
    std::vector<std::string> errors;
    for (const std::string& l : Debug::Lines()) {
        // Searching back from position 0 can match only at the start, so "ERROR x" counts and "an
        // ERROR x" does not.
        if (l.rfind("ERROR ", 0) == 0) errors.push_back(l);
    }
    return errors;
}
