// Every screen and dialog, opened with the shipped tables and filled with every row that can be
// shown in each place, checked for texts that leave their boxes, run over frames or pictures, or
// are covered, and for buttons off the canvas, at 1080 x 1920 and at 1080 x 2400. The tables are
// read when the test runs, so later edits of the content are checked too. A fault names the
// table row whose text does not fit; the content limits (48 characters of event or ending text,
// 6 of an answer, 20 of an ending's book text, 24 of an achievement, 7 of a name, 4 and 38 of a
// buff's name and description) are checked with texts of exactly that length as well.
#include "support/GameTestWorld.h"
#include "support/LayoutCheck.h"

#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "screens/Ach_BookItem.h"
#include "screens/EndingItem.h"
#include "screens/GamePanel.h"
#include "screens/PeopleItem.h"

#include <filesystem>
#include <functional>
#include <ostream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// A text of exactly `n` characters, as long as the content may make it: ideographs with a comma
// every seventh character (a comma never begins a line, so it drags a character down with it).
std::string Limit(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += i == n ? "。" : i % 7 == 0 ? "，" : "国";
    return s;
}

class LayoutCheckTest : public GameTestWorld, public testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        TableManager::ResetInstanceForTests();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        Screen::SetSize(GetParam().width, GetParam().height);
        dataFolder = fs::temp_directory_path() /
                     ("qm_layout_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam().height));
        fs::remove_all(dataFolder);
        PersistentData::SetFolder(dataFolder);
        PersistentData::WriteAllLines("isPresmission.txt", {"True"});
        TemplateReader::LoadScene("Assets/Scenes/Main.scene");
        StepFrames(40);
        ASSERT_TRUE(UIManager::Instance()->panelDic.count(PanelType::MainPanel));
    }
    void TearDown() override {
        GameTestWorld::TearDown();
        Screen::SetSize(1080, 1920);
        fs::remove_all(dataFolder);
    }

    static GameObject* Screen(PanelType type) {
        UIManager::Instance()->OpenPanel(type, nullptr);
        StepFrames(10);
        return UIManager::Instance()->GetPanel(type)->gameObject();
    }
    static GameObject* Under(GameObject* root, const std::string& path) {
        Transform* t = root->transform()->Find(path);
        EXPECT_NE(t, nullptr) << LayoutCheck::PathOf(root) << "/" << path;
        return t ? t->gameObject() : nullptr;
    }
    static Text* Label(GameObject* root, const std::string& path) {
        GameObject* g = Under(root, path);
        return g ? g->GetComponent<Text>() : nullptr;
    }
    // Every book entry unlocked, as a player who has seen everything has them.
    static void UnlockEveryEntry(LockState state = LockState::Unlocked) {
        SetBookStates([state](size_t) { return state; });
    }
    // Shows `text` in `label` and checks `layer`; faults are named after `row`.
    void Fill(Text* label, const std::string& text, const std::string& row, GameObject* layer) {
        label->SetText(text);
        for (const std::string& fault : LayoutCheck::Layer(layer)) faults.push_back(row + ": " + fault);
    }
    void Expect(const std::vector<std::string>& found, const std::string& where) {
        for (const std::string& fault : found) faults.push_back(where + ": " + fault);
    }
    std::string Faults() const { return Join(faults); }
    void StartGame() {
        UIManager::Instance()->ClosePanel(PanelType::MainPanel);
        game = Screen(PanelType::GamePanel);
        StepFrames(90);
        ASSERT_NE(TopCard(), nullptr);
        // the stage title and the first-run guide are looked at by their own checks
        if (GameObject* title = Under(game, "LevelTip")) title->SetActive(false);
        if (GameObject* guide = Under(game, "Operation")) guide->SetActive(false);
    }

    fs::path dataFolder;
    GameObject* game = nullptr;
    std::vector<std::string> faults;
};

TEST_P(LayoutCheckTest, StartScreenCoursesIntroAndFrames) {
    GameObject* main = UIManager::Instance()->GetPanel(PanelType::MainPanel)->gameObject();
    for (const char* layer : {"Title", "MiFrame", "SystemFrame", "StartPanel", "AdvertisingFrame"}) {
        Under(main, layer)->SetActive(true);
        Expect(LayoutCheck::Layer(Under(main, layer)), layer);
    }
    // Each course toggle, locked (lock and its flashing note) and open (progress bar and count).
    for (const char* item : {"Item1", "Item2", "Item3"}) {
        GameObject* toggle = Under(main, std::string("MiFrame/BG/GameObject/") + item);
        for (bool locked : {true, false}) {
            Under(toggle, "GameObject/LockImage")->SetActive(locked);
            Under(toggle, "GameObject/Image")->SetActive(!locked);
            Under(toggle, "GameObject/Text")->SetActive(!locked);
            Label(toggle, "GameObject/Text")->SetText("999/999");
            // the lock note flashes while the course is locked
            Text* note = Label(toggle, "LockText");
            Color c = note->color();
            note->SetColor({c.r, c.g, c.b, locked ? 1.0f : 0.0f});
            Expect(LayoutCheck::Layer(toggle), std::string(item) + (locked ? " locked" : " open"));
        }
    }
    Expect(LayoutCheck::ButtonsOutsideCanvas(main), "MainPanel");
    EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_P(LayoutCheckTest, EveryEventAndEndingTextFitsTheEventBoxAndEveryAnswerTheCard) {
    StartGame();
    GameObject* hud = Under(game, "Panel");
    Text* eventText = Label(game, "Panel/MiddFrame/EventText/Text");
    TableManager& t = Tables();
    auto rows = [&](const auto& table, const std::string& name, auto text) {
        for (const auto& row : table->GetRows()) Fill(eventText, text(*row), name + " " + std::to_string(row->id), hud);
    };
    auto eventTextOf = [](const auto& row) { return row.eventText; };
    rows(t.mainCircuitEventTable, "MainCircuitEvent", eventTextOf);
    rows(t.branchEventTable, "BranchEvent", eventTextOf);
    rows(t.ordinaryRandomEventTable, "OrdinaryRandomEvent", eventTextOf);
    rows(t.mainCircuitEventEndingTable, "MainCircuitEventEnding", eventTextOf);
    rows(t.branchEventEndingTable, "BranchEventEnding", eventTextOf);
    rows(t.ordinaryRandomEventEndingTable, "OrdinaryRandomEventEnding", eventTextOf);
    rows(t.countEndingTable, "CountEnding", eventTextOf);
    Fill(eventText, Limit(48), "an event text of 48 characters", hud);

    // The answer on the card while it is dragged, both sides of every event.
    GameObject* card = TopCard()->gameObject();
    Under(card, "TextBG")->SetActive(true);
    Under(card, "Text")->SetActive(true);
    Text* answer = Label(card, "Text");
    for (TextAnchor side : {TextAnchor::MiddleLeft, TextAnchor::MiddleRight}) {
        answer->SetAlignment(side);
        auto answers = [&](const auto& table, const std::string& name) {
            for (const auto& row : table->GetRows()) {
                Fill(answer, row->rightText, name + " " + std::to_string(row->id) + " right", card);
                Fill(answer, row->leftText, name + " " + std::to_string(row->id) + " left", card);
            }
        };
        answers(t.mainCircuitEventTable, "MainCircuitEvent");
        answers(t.branchEventTable, "BranchEvent");
        answers(t.ordinaryRandomEventTable, "OrdinaryRandomEvent");
        Fill(answer, Limit(6), "an answer of 6 characters", card);
    }
    Under(card, "TextBG")->SetActive(false);
    Under(card, "Text")->SetActive(false);

    // The counter at its widest, the value row and the buff bar with all twelve slots.
    GameManager::Instance()->isCoure_2 = false;
    UIManager::Instance()
        ->GetPanel(PanelType::GamePanel)
        ->gameObject()
        ->GetComponent<GamePanel>()
        ->UpdataCountText(100);
    Expect(LayoutCheck::Layer(hud), "the game screen");
    Expect(LayoutCheck::ButtonsOutsideCanvas(game), "the game screen");
    EXPECT_EQ(Under(hud, "DonwFrame/Buff")->transform()->childCount(), 12);
    EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_P(LayoutCheckTest, GameDialogsHoldEveryBuffAndAchievementAndCoverNothingTheyMustNot) {
    StartGame();
    GamePanel* panel = game->GetComponent<GamePanel>();
    GameObject* hud = Under(game, "Panel");
    TableManager& t = Tables();

    // The buy-buff panel and the buff tip with every buff, and with the longest a buff may have.
    GameObject* buy = Under(game, "BuyBuffPanel");
    GameObject* tip = Under(game, "BuffTip");
    tip->SetActive(true);
    auto buff = [&](const std::string& name, const std::string& desc, const std::string& row) {
        panel->ShowBuyBuffPanel(name, "Assets/HotUpDate/Sprites/Buff/harvest.png", desc, [] {});
        Expect(LayoutCheck::Layer(buy), row + " (buy-buff panel)");
        Label(tip, "BG/DownF/UpF/Text")->SetText(name);
        Fill(Label(tip, "BG/DownF/DownF/Text"), desc, row + " (buff tip)", tip);
    };
    StepFrames(2);
    for (const BuffRow* row : t.buffTable->GetAllRows())
        buff(row->name, row->description, "Buff " + std::to_string(row->id));
    buff(Limit(4), Limit(38), "a buff of 4 and 38 characters");
    panel->CloseBuyBuffPanel();
    // The buff tip leaves the return button and the counter free.
    Expect(LayoutCheck::Covers(tip, Under(hud, "UpFrame")), "the buff tip");
    tip->SetActive(false);

    // The achievement tip with every achievement; it leaves the buttons and the counter free.
    GameObject* ach = Under(game, "AchievementTip");
    ach->SetActive(true);
    for (const auto& row : t.achievementIBookTable->GetRows()) {
        Fill(Label(ach, "BG/DownF/DownF/Text"), row->bookText, "Achievement " + std::to_string(row->id), ach);
    }
    Fill(Label(ach, "BG/DownF/DownF/Text"), Limit(24), "an achievement of 24 characters", ach);
    Expect(LayoutCheck::Covers(ach, Under(hud, "UpFrame")), "the achievement tip");
    Expect(LayoutCheck::Covers(ach, Under(hud, "DonwFrame")), "the achievement tip");
    Expect(LayoutCheck::Covers(ach, Under(hud, "MiddFrame/DonwFrame")), "the achievement tip");
    ach->SetActive(false);

    // The return confirmation, the undo offer and the stage title.
    for (const char* dialog : {"RetrunMainPanel", "AdvertisingFrame", "LevelTip"}) {
        Under(game, dialog)->SetActive(true);
        Expect(LayoutCheck::Layer(Under(game, dialog)), dialog);
        Expect(LayoutCheck::ButtonsOutsideCanvas(Under(game, dialog)), dialog);
        Under(game, dialog)->SetActive(false);
    }

    // Both guides print their texts clear of the counter and the rest of the display.
    panel->UpdataCountText(7);
    GameManager::Instance()->isCoure_2 = true;
    panel->UpdataCountText(2);
    GameObject* guide = Under(game, "Operation");
    ASSERT_TRUE(guide->activeSelf());
    Expect(LayoutCheck::Covers(guide, hud), "the buy-buff guide");
    GameManager::Instance()->isCoure_2 = false;
    guide->SetActive(false);
    GameManager::Instance()->isCoure_1 = true;
    TopCard()->SetIsFront();
    ASSERT_TRUE(guide->activeSelf());
    GameObject* hand = nullptr;
    for (int i = 0; i < game->transform()->childCount(); ++i) {
        GameObject* g = game->transform()->GetChild(i)->gameObject();
        if (g->name().rfind("Handle", 0) == 0) hand = g;
    }
    if (hand) hand->SetActive(false);
    Expect(LayoutCheck::Covers(guide, hud), "the swipe guide");
    guide->SetActive(false);
    EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_P(LayoutCheckTest, EndingPanelLeavesTheEndingCardReadable) {
    StartGame();
    GamePanel* panel = game->GetComponent<GamePanel>();
    GameObject* hud = Under(game, "Panel");
    GameObject* ending = Under(game, "EndingPanel");
    GameObject* card = TopCard()->gameObject();
    for (bool win : {true, false}) {
        Label(game, "Panel/MiddFrame/EventText/Text")->SetText(Tables().countEndingTable->GetRows().front()->eventText);
        panel->UpdataCountText(-1);
        panel->OpenEndPanel(win);
        StepFrames(30);
        ASSERT_TRUE(ending->activeSelf());
        Expect(LayoutCheck::Layer(ending), win ? "the won ending panel" : "the lost ending panel");
        Expect(LayoutCheck::Covers(ending, Under(hud, "MiddFrame/EventText"), {card}), "the ending panel");
        Expect(LayoutCheck::ButtonsOutsideCanvas(ending), "the ending panel");
        ending->SetActive(false);
    }
    EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_P(LayoutCheckTest, BooksHoldEveryEntryInItsCell) {
    UnlockEveryEntry();
    TableManager& t = Tables();
    GameManager* gm = GameManager::Instance();
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);

    GameObject* hub = Screen(PanelType::I_BookPanel);
    for (const char* slot : {"AchIBook", "PeopleIBook", "EndingIBook"}) {
        Label(hub, std::string("BG/IBookSlotList/") + slot + "/GameObject/Text")->SetText("您已解锁999/999个成就图鉴");
        Under(hub, std::string("BG/IBookSlotList/") + slot + "/tipIcon")->SetActive(true);
    }
    Expect(LayoutCheck::Layer(hub), "the book hub");
    Expect(LayoutCheck::ButtonsOutsideCanvas(hub), "the book hub");
    UIManager::Instance()->ClosePanel(PanelType::I_BookPanel);

    // Endings: every entry of the four books in a cell, then a book text at the limit.
    GameObject* endings = Screen(PanelType::Ending_BookPanel);
    Expect(LayoutCheck::ButtonsOutsideCanvas(endings), "the ending book");
    EndingItem* cell = endings->GetComponentsInChildren<EndingItem>().at(0);
    size_t count = gm->i_Book_MainCircuitEventEndings.size() + gm->i_Book_BranchEventEndings.size() +
                   gm->i_Book_OrdinaryRandomEventEndings.size() + gm->i_Book_CountEndings.size();
    for (size_t g = 1; g <= count; ++g) {
        cell->Init(static_cast<int>(g));
        StepFrames(1);
        Expect(LayoutCheck::Layer(cell->gameObject()), "ending position " + std::to_string(g));
    }
    Fill(Label(cell->gameObject(), "Text"), Limit(20), "an ending book text of 20 characters", cell->gameObject());
    UIManager::Instance()->ClosePanel(PanelType::Ending_BookPanel);

    // Achievements: every entry, earned and not earned.
    GameObject* achievements = Screen(PanelType::Ach_BookPanel);
    Expect(LayoutCheck::ButtonsOutsideCanvas(achievements), "the achievement book");
    Ach_BookItem* item = achievements->GetComponentsInChildren<Ach_BookItem>().at(0);
    for (LockState state : {LockState::Unlocked, LockState::None}) {
        UnlockEveryEntry(state);
        for (const auto& row : t.achievementIBookTable->GetRows()) {
            item->Init(row->id);
            StepFrames(1);
            Expect(LayoutCheck::Layer(item->gameObject()), "Achievement " + std::to_string(row->id));
        }
        Fill(Label(item->gameObject(), "Text"), Limit(24), "an achievement of 24 characters", item->gameObject());
    }
    UIManager::Instance()->ClosePanel(PanelType::Ach_BookPanel);
    UnlockEveryEntry();

    // Characters: every name.
    GameObject* people = Screen(PanelType::People_BookPanel);
    Expect(LayoutCheck::ButtonsOutsideCanvas(people), "the character book");
    PeopleItem* person = people->GetComponentsInChildren<PeopleItem>().at(0);
    for (const auto& row : t.characterIBookTable->GetRows()) {
        person->Init(row->id);
        StepFrames(1);
        Expect(LayoutCheck::Layer(person->gameObject()), "Character " + std::to_string(row->id));
    }
    Fill(Label(person->gameObject(), "Text"), Limit(7), "a name of 7 characters", person->gameObject());
    UIManager::Instance()->ClosePanel(PanelType::People_BookPanel);
    EXPECT_TRUE(faults.empty()) << Faults();
}

TEST_P(LayoutCheckTest, RankingRowsHoldTheirNamesAndScores) {
    UnlockEveryEntry();
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    GameObject* ranking = Screen(PanelType::RankingPanel);
    GameObject* content = Under(ranking, "BG/View/Scroll View/Viewport/Content");
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        GameObject* row = content->transform()->GetChild(i)->gameObject();
        Label(row, "Name")->SetText("欧阳子房");
        Label(row, "Score")->SetText("9999");
        Expect(LayoutCheck::Layer(row), "ranking row " + std::to_string(i));
    }
    Expect(LayoutCheck::ButtonsOutsideCanvas(ranking), "the ranking");
    EXPECT_TRUE(faults.empty()) << Faults();
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutCheckTest, testing::Values(WindowSize{1080, 1920}, WindowSize{1080, 2400}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
