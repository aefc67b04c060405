/*
 * Boots the game from its main scene in a private copy of the assets and checks the order of the
 * start: loading screen, tables, sound, save, start screen. A test may first break a table, a clip
 * or the scene; it then calls Boot, steps frames so the pending loads finish, and reads the
 * panels, the error log and the files written. A boot that stops must leave the loading screen up,
 * log one error and write no save. Further tests cover the routine that holds back a stage title
 * until the tips are closed.
 */
#include "support/GameTestWorld.h"
#include "support/TestFolder.h"

#include "core/audio/AudioManager.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/boot/GameRoot.h"
#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AudioClip.h"
#include "core/base/AssetbankLoader.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/GamePanel.h"
#include "screens/LoadPanel.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The shipped scene and templates in a folder of the test's own, so that a test can replace
// the tables without touching the repository.
class BootTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        TableManager::ResetInstanceForTests(); // the boot makes its own tables
        root = TestFolder("qm_boot_");
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(QM_SOURCE_DIR) / "Assets", root / "Assets", fs::copy_options::recursive);
        // From here on addresses lead into the copy, so this must come before Boot().
        AssetAddress::SetRoot(root);
        // A player who answered the storage question on an earlier start: the boot runs at once.
        PersistentData::SetFolder(root / "data");
        PersistentData::WriteAllLines("isPresmission.txt", {"True"});
    }
    // The world goes first, while its assets are still on disk; the root is then turned back to
    // the source tree before the copy is deleted.
    void TearDown() override {
        GameTestWorld::TearDown();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        fs::remove_all(root);
    }
    // Replaces a table in the test's copy and has to run before Boot() to have an effect. Binary
    // mode keeps the line ends as given, and the temporary stream is closed at the end of the
    // statement, so the boot reads a complete file.
    void WriteTable(const std::string& file, const std::string& text) {
        std::ofstream(root / "Assets/HotUpDate/Tables" / file, std::ios::binary | std::ios::trunc) << text;
    }
    static BasePanel* Panel(PanelType type) {
        auto& dic = UIManager::Instance()->panelDic;
        // Uses find and not [], which would insert an empty entry and so change the dictionary
        // being checked. Null means that the panel was not made.
        auto it = dic.find(type);
        return it == dic.end() ? nullptr : it->second.get();
    }
    // False both for a panel that was not made and for one that is hidden; where the difference
    // matters, tests ask Panel() as well.
    static bool Shown(PanelType type) {
        BasePanel* p = Panel(type);
        return p && p->IsShowPanel();
    }
    // Loading the scene sets the boot going, but the tables arrive during the frames stepped
    // afterwards.
    void Boot() { TemplateReader::LoadScene("Assets/Scenes/Main.scene"); }

    fs::path root;
};

TEST_F(BootTest, LoadingScreenShowsBeforeTheFirstFrameAndTheStartScreenFollowsTheTables) {
    Boot();
    EXPECT_TRUE(Shown(PanelType::LoadPanel));
    EXPECT_EQ(Panel(PanelType::MainPanel), nullptr);
    EXPECT_GE(TweenManager::TweenCapacity(), 800);
    StepFrames(30);
    EXPECT_FALSE(Shown(PanelType::LoadPanel));
    EXPECT_TRUE(Shown(PanelType::MainPanel));
    // A hidden panel keeps its object active, so activeSelf() says nothing about whether the
    // player sees it.
    EXPECT_TRUE(Panel(PanelType::LoadPanel)->gameObject()->activeSelf());
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    // Eleven tables, one "开始读取" each.
    EXPECT_EQ(CountLogged("开始读取"), 11);
}

TEST_F(BootTest, LoadingScreenTypesItsTextWhileShownAndPausesWhenHidden) {
    Boot();
    auto* load = dynamic_cast<LoadPanel*>(Panel(PanelType::LoadPanel));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->sequence().IsPlaying());
    Text* label = load->transform()->Find("Panel/Text")->gameObject()->GetComponent<Text>();
    StepFrames(30);
    EXPECT_FALSE(load->sequence().IsPlaying()) << "the boot hid the screen";
    EXPECT_TRUE(load->gameObject()->activeSelf());
    // Shown again, it goes on typing; hidden, it stops.
    load->ShowPanel();
    // Collects the different texts seen over 60 frames. Typing changes the label as it goes, so a
    // label that stands still would leave a single entry.
    std::set<std::string> typed;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        typed.insert(label->text());
    }
    EXPECT_GE(typed.size(), 3u);
    load->HidePanel();
    EXPECT_FALSE(load->sequence().IsPlaying());
}

TEST_F(BootTest, AFailedBootSaysOnTheLoadingScreenThatTheGameCannotStartAndWhere) {
    WriteTable("AchievenmentIBook.CSV", "a\nb\nc\nd\n1,x,y,9\n"); // too few cells: the boot stops
    Boot();
    StepFrames(40);
    auto* load = dynamic_cast<LoadPanel*>(Panel(PanelType::LoadPanel));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(Shown(PanelType::LoadPanel));
    EXPECT_FALSE(load->sequence().IsPlaying()) << "no more loading is pretended";
    Text* label = load->transform()->Find("Panel/Text")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text(), "游戏无法启动");
    Transform* error = load->transform()->Find("Panel/Error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->gameObject()->activeSelf());
    EXPECT_EQ(error->gameObject()->GetComponent<Text>()->text(),
              "出错的文件：Assets/HotUpDate/Tables/AchievenmentIBook.CSV\n出错的位置：第 5 行\n"
              "错误：line has 4 cells, 5 expected");
    // A typing sequence that was still running would write over the label in these frames.
    StepFrames(60);
    EXPECT_EQ(label->text(), "游戏无法启动") << "the message stays";
}

// Tables can be well formed and still unplayable, by naming a row that does not exist or by
// leaving out an ending that is needed. Each case changes one shipped table, boots, and expects
// the boot to stop with one error that names the place.
TEST_F(BootTest, TablesTheGameCannotPlayStopTheBootNamingTheTableAndTheRow) {
    // Reads in binary, so a carriage return at the end of a row, if there is one, stays in the
    // last cell and is written back by join.
    auto lines = [&](const std::string& file) {
        std::ifstream in(root / "Assets/HotUpDate/Tables" / file, std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    };
    auto join = [](const std::vector<std::string>& all) {
        std::string text;
        for (const auto& l : all) text += l + "\n";
        return text;
    };
    // The cell `column` of the row on `line` (from 1) of a shipped table set to `value`.
    auto withCell = [&](const std::string& file, size_t line, int column, const std::string& value) {
        // Columns count from 0 and lines from 1. For the row "7,a,b" and column 1, the loop moves
        // past one comma to place 2, the next comma is at 3, and one character is replaced. In the
        // last column find gives npos, and replace then runs to the end of the row. The row must
        // have the column asked for, and cells are split at plain commas.
        std::vector<std::string> all = lines(file);
        std::string& row = all.at(line - 1);
        size_t from = 0;
        for (int c = 0; c < column; ++c) from = row.find(',', from) + 1;
        row.replace(from, row.find(',', from) - from, value);
        return join(all);
    };
    auto withoutCondition = [&](const std::string& condition) {
        // The four header lines are kept as they are; the filter starts with the first data row.
        std::vector<std::string> all = lines("CountEnding.csv"), kept(all.begin(), all.begin() + 4);
        for (size_t i = 4; i < all.size(); ++i) {
            std::vector<std::string> cells;
            size_t from = 0;
            for (int c = 0; c < 4; ++c) from = all[i].find(',', from) + 1;
            // Compares the cell in column 4, counted from 0, and keeps the rows whose condition is
            // a different one.
            if (all[i].substr(from, all[i].find(',', from) - from) != condition) kept.push_back(all[i]);
        }
        return join(kept);
    };
    const std::string mainRow6Id =
        lines("MainCircuitEvent.CSV").at(5).substr(0, lines("MainCircuitEvent.CSV").at(5).find(','));
    struct Case {
        // The table to replace, its new contents, and a part of the error expected. The texts are
        // made when the array is built, while the tables are still as shipped.
        std::string file, text, message;
    } cases[] = {
        {"MainCircuitEvent.CSV", withCell("MainCircuitEvent.CSV", 6, 13, "99999"),
         "Assets/HotUpDate/Tables/MainCircuitEvent.CSV:6: column 13: \"99999\" (leftNextId of row " + mainRow6Id +
             ") names no row of MainCircuitEvent.CSV"},
        {"OrdinaryRandomEvent.CSV", withCell("OrdinaryRandomEvent.CSV", 5, 4, "77777"),
         "Assets/HotUpDate/Tables/OrdinaryRandomEvent.CSV:5: column 4: \"77777\" (rightEndingId of row"},
        {"CountEnding.csv", withoutCondition("3"),
         "Assets/HotUpDate/Tables/CountEnding.csv: no row has the condition 3 (钱粮 at 0): a reign that reaches it "
         "could not end"},
        // Without buffs the events that give one point to nothing (and the buy-buff guide would wait).
        {"Buff.CSV", "a\nb\nc\nd\n", ") names no row of Buff.CSV"},
    };
    for (const Case& c : cases) {
        // Kept so that the table can be put back at the end of the round; otherwise the next case
        // would boot with two broken tables and might stop at the wrong one.
        const std::string shipped = join(lines(c.file));
        WriteTable(c.file, c.text);
        // A fresh world for each case, on the test's own copy of the assets.
        GameTestWorld::TearDown();
        // The base class's version is called, which leaves the folder alone. The fixture's own
        // SetUp would copy the assets afresh and wipe out the table just broken.
        GameTestWorld::SetUp();
        TableManager::ResetInstanceForTests();
        AssetAddress::SetRoot(root);
        Boot();
        StepFrames(40);
        EXPECT_TRUE(Shown(PanelType::LoadPanel)) << c.file;
        EXPECT_EQ(Panel(PanelType::MainPanel), nullptr) << c.file;
        ASSERT_EQ(ErrorLines().size(), 1u) << c.file;
        // Looks for a part of the line, since some cases leave out ids that depend on the shipped
        // rows.
        EXPECT_NE(ErrorLines()[0].find(c.message), std::string::npos) << ErrorLines()[0];
        EXPECT_FALSE(fs::exists(root / "data/SaveData.json")) << "nothing is written by a boot that stops";
        WriteTable(c.file, shipped);
    }
}

TEST_F(BootTest, BadTableLineStopsTheBootWithTheLoadingScreenUp) {
    WriteTable("Buff.CSV", "a\nb\nc\nd\n1,Assets/x.png,名,说明,abc,0,0,0,3,True\n");
    Boot();
    StepFrames(40);
    EXPECT_TRUE(Shown(PanelType::LoadPanel));
    EXPECT_EQ(Panel(PanelType::MainPanel), nullptr);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("Assets/HotUpDate/Tables/Buff.CSV:5: column 4: \"abc\" is not an integer"),
              std::string::npos)
        << ErrorLines()[0];
    // Tables after the failing one are never made.
    EXPECT_EQ(TableManager::Instance()->characterIBookTable, nullptr);
}

TEST_F(BootTest, TheBootStartsTheSoundAfterTheTablesAndBeforeTheSave) {
    Boot();
    // Still loading the tables: no sound yet.
    EXPECT_FALSE(AudioManager::Instance()->audioObject);
    StepFrames(30);
    ASSERT_TRUE(Shown(PanelType::MainPanel));
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->audioObject);
    EXPECT_EQ(audio->audioObject->name(), "AudioObject");
    ASSERT_TRUE(audio->bgmSource);
    ASSERT_TRUE(audio->singleSource);
    // On a shared source a click would take the place of the music.
    EXPECT_NE(audio->bgmSource.get(), audio->singleSource.get());
    // The clips have arrived in the loader's cache; the music sits on the music source.
    for (const char* clip : {"Assets/HotUpDate/Audio/OnClickButton.wav", "Assets/HotUpDate/Audio/OnClickYes.wav",
                             "Assets/HotUpDate/Audio/Ending.wav"}) {
        EXPECT_NE(AssetbankLoader::Instance()->GetLoadDicsPerfabs<AudioClip>(clip), nullptr) << clip;
    }
    AudioClip* music = AssetbankLoader::Instance()->GetLoadDicsPerfabs<AudioClip>("Assets/HotUpDate/Audio/GameBGM.mp3");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(audio->bgmSource->clip(), music);
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Unlike a bad table, a clip that cannot be found does not stop the start: it is logged once, the
// music source stays without a clip, and the start screen appears.
TEST_F(BootTest, AMissingMusicClipIsReportedAndTheBootGoesOn) {
    fs::remove(root / "Assets/HotUpDate/Audio/GameBGM.mp3");
    Boot();
    StepFrames(30);
    EXPECT_TRUE(Shown(PanelType::MainPanel));
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("未找到资源：Assets/HotUpDate/Audio/GameBGM.mp3"), std::string::npos)
        << ErrorLines()[0];
    EXPECT_EQ(AudioManager::Instance()->bgmSource->clip(), nullptr);
}

TEST_F(BootTest, ASceneWithoutItsAudioObjectStopsTheBootBeforeTheSave) {
    fs::path scene = root / "Assets/Scenes/Main.scene";
    std::ifstream in(scene);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed here because the same file is opened for writing below.
    in.close();
    // The leading comma and line break are part of the text to cut, so that the rest is still
    // valid JSON. The match is exact: if the scene file is laid out differently, the check on `at`
    // fails and this text has to follow.
    const std::string audioObject = ",\n    {\"name\": \"AudioObject\", \"plain\": true}";
    size_t at = text.find(audioObject);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, audioObject.size());
    // The temporary stream is closed at the end of the statement, so Boot() reads the whole file.
    std::ofstream(scene, std::ios::trunc) << text;

    Boot();
    StepFrames(40);
    EXPECT_TRUE(Shown(PanelType::LoadPanel));
    EXPECT_EQ(Panel(PanelType::MainPanel), nullptr);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("AudioObject"), std::string::npos) << ErrorLines()[0];
    // Steps 5 and 6 never ran: a first start leaves no save behind.
    EXPECT_FALSE(fs::exists(root / "data/SaveData.json"));
}

TEST_F(BootTest, AnAchievementBannerClosesByItselfAndTheStageTitleWaitingForItFollows) {
    Boot();
    StepFrames(30);
    ASSERT_TRUE(Shown(PanelType::MainPanel));
    // Goes straight from the start screen to the game panel, since the test needs the tips there
    // and not a played game.
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    StepFrames(60);
    auto* panel = dynamic_cast<GamePanel*>(Panel(PanelType::GamePanel));
    ASSERT_NE(panel, nullptr);
    GameObject* banner = panel->achInfoPanel->gameObject();
    const auto& rows = TableManager::Instance()->achievementIBookTable->GetRows();
    ASSERT_FALSE(rows.empty());
    // Listening has to begin before the routine starts, or a title sent early would be missed.
    auto titles = Capture<std::string>(EventName::OpenLevelTip);

    // The player goes on answering and never taps the banner.
    EventCenter::Instance()->TriggerEvent<int>(EventName::OpenAchTipPanel, rows[0]->id);
    // The routine is started by its name with the title's picture as argument, and waits while the
    // banner is open.
    GameRoot::Instance->StartCoroutine("ShowLevelTipWhenIdle",
                                       std::string("Assets/HotUpDate/Sprites/_0003_第二关.png"));
    StepFrames(60);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(titles->empty());
    // A second banner before the first has gone keeps the tip up for its own few seconds.
    EventCenter::Instance()->TriggerEvent<int>(EventName::OpenAchTipPanel, rows[0]->id);
    // The second banner opens at frame 60, so this reaches frame 210. A banner is still up after
    // 150 frames and gone by 190, which means the first one's time would have run out by frame
    // 190. That it is still open at 210 shows that the second banner started the time anew.
    StepFrames(150);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(titles->empty());
    StepFrames(40);
    EXPECT_FALSE(banner->activeSelf());
    ASSERT_EQ(titles->size(), 1u);
    EXPECT_EQ(std::get<0>((*titles)[0]), "Assets/HotUpDate/Sprites/_0003_第二关.png");
    EXPECT_TRUE(panel->levelTip->gameObject()->activeSelf()) << "the stage title shows";
}

TEST_F(BootTest, SecondRootDestroysItselfAndStartsNoSecondBoot) {
    Boot();
    GameRoot* first = GameRoot::Instance.get();
    ASSERT_NE(first, nullptr);
    GameObject* second = GameObject::Create("GameRoot");
    // Becomes empty when the object is destroyed. The plain pointer must not be used after the
    // component has been added.
    Ref<GameObject> secondRef(second);
    second->AddComponent<GameRoot>();
    // The object is already gone when AddComponent returns, before any frame has passed.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameRoot::Instance.get(), first);
    StepFrames(30);
    // Still one log line for each of the eleven tables, so they were not read a second time.
    EXPECT_EQ(CountLogged("开始读取"), 11);
}

// The stage-title routine.
class StageTitleTest : public GameTestWorld {};

TEST_F(StageTitleTest, TriggersWhenBothTipsAreClosedAndWaitsForTheBuffTip) {
    BuildRunScene();
    auto* panel = gamePanel()->GetComponent<GamePanel>();
    GameObject* buffTip = GameObject::Create("BuffTip", GameObject::TransformKind::Rect);
    GameObject* achTip = GameObject::Create("AchievementTip", GameObject::TransformKind::Rect);
    // Plain objects are put in as the two tips, so the test can open and close them with SetActive
    // alone.
    panel->bufftipPanel = Ref<Transform>(buffTip->transform());
    panel->achInfoPanel = Ref<Transform>(achTip->transform());
    // New objects start active: the achievement tip is closed here, while the buff tip stays open
    // and holds the titles back.
    achTip->SetActive(false);
    auto titles = Capture<std::string>(EventName::OpenLevelTip);

    GameRoot::Instance->StartCoroutine("ShowLevelTipWhenIdle",
                                       std::string("Assets/HotUpDate/Sprites/_0004_第一关.png"));
    // Two titles wait at the same time. Once the buff tip closes, both are sent within one frame,
    // in the order in which they were started.
    GameRoot::Instance->StartCoroutine("ShowLevelTipWhenIdle", std::string("second"));
    StepFrames(5);
    EXPECT_TRUE(titles->empty());
    buffTip->SetActive(false);
    StepFrames(1);
    ASSERT_EQ(titles->size(), 2u);
    EXPECT_EQ(std::get<0>((*titles)[0]), "Assets/HotUpDate/Sprites/_0004_第一关.png");
    EXPECT_EQ(std::get<0>((*titles)[1]), "second");
    StepFrames(3);
    // A routine sends its title once and ends; it does not repeat while the tips stay closed.
    EXPECT_EQ(titles->size(), 2u);

    GameRoot::Instance->StartCoroutine("ShowLevelTipWhenIdle", std::string("third"));
    StepFrames(1);
    // With no tip open there is nothing to wait for, and the title is out by the next frame.
    EXPECT_EQ(titles->size(), 3u);
}

} // namespace
