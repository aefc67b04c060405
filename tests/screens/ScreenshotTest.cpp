#include "support/GameTestWorld.h"
#include "support/LayoutCheck.h"

#include "core/save/SaveDataManager.h"
#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "play/CardFace.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Renders the shipped screens offscreen at the reference size and writes them next to the
// build as PNGs (build/screens/*.png) for a person to look at; the checks below are the layout
// facts that a broken template or renderer would lose.
class ScreenshotTest : public GameTestWorld {
protected:
    void SetUp() override {
        GameTestWorld::SetUp();
        TableManager::ResetInstanceForTests();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        RendererOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        renderer = std::make_unique<Renderer>(options);
        fs::create_directories(fs::path(QM_BINARY_DIR) / "screens");
        dataFolder = fs::temp_directory_path() / ("qm_shots_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataFolder);
        PersistentData::SetFolder(dataFolder);
        PersistentData::WriteAllLines("isPresmission.txt", {"True"});
    }
    void TearDown() override {
        renderer.reset();
        GameTestWorld::TearDown();
        fs::remove_all(dataFolder);
    }
    std::string Shot(const std::string& name) {
        renderer->DrawFrame();
        std::string path = (fs::path(QM_BINARY_DIR) / "screens" / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
        return path;
    }
    // Pixels count from the lower left, as the canvas does.
    Color At(int x, int y) { return renderer->ReadPixel(x, y); }
    static std::string Log() {
        std::string all;
        for (const auto& line : Debug::Lines()) all += line + "\n";
        return all;
    }
    static bool Dark(Color c) { return c.r + c.g + c.b < 1.2f; }
    // The pixels of the window box that holds the object's rect (turned rects: their bounds).
    struct Box {
        int x0, y0, x1, y1;
    };
    Box BoxOf(GameObject* object) {
        Vector3 corners[4];
        dynamic_cast<RectTransform*>(object->transform())->GetWorldCorners(corners);
        Box box{renderer->outputWidth(), renderer->outputHeight(), 0, 0};
        for (const Vector3& k : corners) {
            box.x0 = std::max(0, std::min(box.x0, static_cast<int>(std::floor(k.x))));
            box.y0 = std::max(0, std::min(box.y0, static_cast<int>(std::floor(k.y))));
            box.x1 = std::min(renderer->outputWidth(), std::max(box.x1, static_cast<int>(std::ceil(k.x))));
            box.y1 = std::min(renderer->outputHeight(), std::max(box.y1, static_cast<int>(std::ceil(k.y))));
        }
        return box;
    }
    // Whether a pixel is of the colour (within what the blending of a fully covered pixel leaves).
    static bool Near(Color c, Color ink) {
        return std::fabs(c.r - ink.r) + std::fabs(c.g - ink.g) + std::fabs(c.b - ink.b) < 0.06f;
    }
    // The pixels of the label's colour in its box that are there because of the label: counted
    // in the last frame, then again with the label hidden. A label that is hidden, covered,
    // empty, drawn in another colour or outside its box paints none.
    int PixelsPaintedBy(GameObject* label) {
        const Color ink = label->GetComponent<Text>()->color();
        const Box box = BoxOf(label);
        auto count = [&] {
            int n = 0;
            for (int y = box.y0; y < box.y1; ++y) {
                for (int x = box.x0; x < box.x1; ++x) n += Near(At(x, y), ink) ? 1 : 0;
            }
            return n;
        };
        const int with = count();
        label->SetActive(false);
        renderer->DrawFrame();
        const int without = count();
        label->SetActive(true);
        renderer->DrawFrame();
        return with - without;
    }
    // A label holding `text`, active and painting itself in its box.
    void ExpectLabelShows(GameObject* label, const std::string& text) {
        ASSERT_NE(label, nullptr) << text;
        const std::string path = LayoutCheck::PathOf(label);
        ASSERT_NE(label->GetComponent<Text>(), nullptr) << path;
        EXPECT_EQ(label->GetComponent<Text>()->text(), text) << path;
        EXPECT_TRUE(label->activeInHierarchy()) << path;
        EXPECT_GT(PixelsPaintedBy(label), 100) << path << " (\"" << text << "\") is not drawn in its box";
    }
    void ExpectLabelShows(const std::string& path, const std::string& text) {
        GameObject* label = GameObject::Find(path);
        ASSERT_NE(label, nullptr) << path;
        ExpectLabelShows(label, text);
    }
    // Boots, unlocks three of every four entries of each book (the rest stay locked, so both
    // looks show), writes the save, and boots again from that save, as a player who has played a
    // while starts the game.
    void BootWithFilledBooks() {
        TemplateReader::LoadScene("Assets/Scenes/Main.scene");
        StepFrames(40);
        SetBookStates([](size_t i) { return i % 4 == 3 ? LockState::None : LockState::Waiting; });
        GameManager* gm = GameManager::Instance();
        gm->isStartPanel = true;
        SaveDataManager::Instance()->SaveData();
        ResetWorld();
        SaveDataManager::ResetInstanceForTests();
        TemplateReader::LoadScene("Assets/Scenes/Main.scene");
        StepFrames(40);
        ASSERT_FALSE(GameManager::Instance()->i_Book_Achievements.empty());
        ASSERT_EQ(GameManager::Instance()->i_Book_Achievements[0].lockState, LockState::Waiting)
            << "the save was not read";
    }

    std::unique_ptr<Renderer> renderer;
    fs::path dataFolder;
};

// A new player's start screen opens under the intro; a tap takes the intro away and shows the
// title, the three courses and the start button.
TEST_F(ScreenshotTest, StartScreenShowsTitleCoursesAndStartButton) {
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    StepFrames(40);
    ASSERT_TRUE(UIManager::Instance()->panelDic.count(PanelType::MainPanel)) << Log();
    const std::string screen = "GameRoot/UICamera/Canvas/MainPanel(Clone)/";
    GameObject* intro = GameObject::Find(screen + "StartPanel");
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(intro->activeInHierarchy()) << "a new player is shown the intro first";
    Shot("main_intro");
    EventSystem::PointerDown(1, {540, 960});
    StepFrames(1);
    EventSystem::PointerUp(1, {540, 960});
    StepFrames(40);
    ASSERT_FALSE(intro->activeInHierarchy());
    Shot("main");
    EXPECT_TRUE(ErrorLines().empty()) << Log();

    ExpectLabelShows(screen + "Title/Text", "掌 朝");
    const char* const courses[] = {"第一卷 · 开国", "第二卷 · 盛世", "第三卷 · 末路"};
    for (int i = 0; i < 3; ++i) {
        ExpectLabelShows(screen + "MiFrame/BG/GameObject/Item" + std::to_string(i + 1) + "/Title", courses[i]);
    }
    const std::string button = screen + "MiFrame/BG/GameStartButton";
    ExpectLabelShows(button + "/Text", "开始临朝");
    // The button is what a tap on its centre reaches.
    GameObject* start = GameObject::Find(button);
    ASSERT_NE(start, nullptr);
    const Box box = BoxOf(start);
    GameObject* hit = EventSystem::Get().Raycast({(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == start || hit->transform()->IsChildOf(start->transform())) << hit->name();
}

// The first frame after the scene is read: the loading screen's label says "加载中", drawn with
// glyphs of the font (a font without Chinese would draw three equal missing-glyph boxes).
TEST_F(ScreenshotTest, LoadingScreenShowsItsLabelInChinese) {
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    StepFrames(1);
    Shot("loading");
    const std::string path = "GameRoot/UICamera/Canvas/LoadPanel/Panel/Text";
    ExpectLabelShows(path, "加载中");

    // The ink of each third of the drawn text, one character each: no two alike.
    GameObject* label = GameObject::Find(path);
    ASSERT_NE(label, nullptr);
    const Color ink = label->GetComponent<Text>()->color();
    const Box box = BoxOf(label);
    std::vector<int> columns(box.x1 - box.x0, 0);
    for (int x = box.x0; x < box.x1; ++x) {
        for (int y = box.y0; y < box.y1; ++y) columns[x - box.x0] += Near(At(x, y), ink) ? 1 : 0;
    }
    const auto first = std::find_if(columns.begin(), columns.end(), [](int n) { return n > 0; });
    const auto last = std::find_if(columns.rbegin(), columns.rend(), [](int n) { return n > 0; }).base();
    ASSERT_LT(first, last) << "no ink in the label's box";
    const long width = last - first;
    int thirds[3] = {0, 0, 0};
    for (auto it = first; it != last; ++it) thirds[std::min<long>(2, (it - first) * 3 / width)] += *it;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(thirds[i], 0) << "character " << i;
        const int other = thirds[(i + 1) % 3];
        EXPECT_GT(std::abs(thirds[i] - other), std::max(thirds[i], other) / 20)
            << "characters " << i << " and " << (i + 1) % 3 << " have the same ink: " << thirds[i];
    }
}

TEST_F(ScreenshotTest, BookHubAndBooksShowTheEntriesOfASave) {
    BootWithFilledBooks();
    Shot("main_filled");
    const std::pair<PanelType, const char*> screens[] = {
        {PanelType::I_BookPanel, "books"},
        {PanelType::Ach_BookPanel, "book_achievements"},
        {PanelType::People_BookPanel, "book_characters"},
        {PanelType::Ending_BookPanel, "book_endings"},
    };
    for (const auto& [type, name] : screens) {
        UIManager::Instance()->OpenPanel(type, nullptr);
        StepFrames(10);
        ASSERT_TRUE(UIManager::Instance()->panelDic.count(type)) << name;
        EXPECT_TRUE(UIManager::Instance()->GetPanel(type)->IsShowPanel()) << name;
        Shot(name);
        UIManager::Instance()->ClosePanel(type);
    }
    UIManager::Instance()->OpenPanel(PanelType::RankingPanel, nullptr);
    StepFrames(10);
    Shot("ranking");
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    // An unlocked ending cell shows its picture and its text; the first row of the ending book
    // holds three unlocked entries.
    GameObject* cell = GameObject::Find(
        "GameRoot/UICamera/Canvas/Ending_BookPanel(Clone)/BG/View/Scroll "
        "View/Viewport/Content/EndingItemSlot(Clone)/Cell0");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->transform()->Find("Text")->gameObject()->activeSelf());
    EXPECT_TRUE(cell->transform()->Find("Picture")->gameObject()->activeSelf());
}

TEST_F(ScreenshotTest, GameScreenDealsAFaceUpCardAndShowsTheAnswerWhileDragged) {
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    StepFrames(40);
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    StepFrames(90);
    ASSERT_FALSE(GameManager::Instance()->cardQueue.empty()) << Log();
    UICard* card = GameManager::Instance()->cardQueue.front()->GetComponent<UICard>();
    ASSERT_TRUE(card->IsFront()) << Log();
    Shot("game");
    EXPECT_TRUE(ErrorLines().empty()) << Log();

    // The first card of a run brings the title of stage 1; a tap anywhere closes it.
    GameObject* title = GameObject::Find("GameRoot/UICamera/Canvas/GamePanel(Clone)/LevelTip");
    ASSERT_NE(title, nullptr) << "the stage title should be up";
    EventSystem::PointerDown(1, {540, 1160});
    StepFrames(1);
    EventSystem::PointerUp(1, {540, 1160});
    StepFrames(2);
    EXPECT_FALSE(title->activeSelf());

    // Press on the card's centre and lean it to the right, as a finger would.
    Vector3 c = card->transform()->position();
    GameObject* hit = EventSystem::Get().Raycast({c.x, c.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == card->gameObject() || hit->transform()->IsChildOf(card->transform())) << hit->name();
    EventSystem::PointerDown(1, {c.x, c.y});
    StepFrames(2);
    for (int i = 1; i <= 12; ++i) {
        EventSystem::PointerMove(1, {c.x + 15.0f * i, c.y});
        StepFrames(1);
    }
    StepFrames(30);
    EXPECT_TRUE(card->IsDragging());
    Shot("game_drag");
    // Leaning right, the card shows the answer of its right side on the answer box.
    const std::string answer = CardFace::Of(card->GetCardType(), card->CardId()).rightText;
    ASSERT_FALSE(answer.empty()) << "the first card has no right answer";
    GameObject* answerBox = card->transform()->Find("TextBG")->gameObject();
    EXPECT_TRUE(answerBox->activeInHierarchy());
    ExpectLabelShows(card->transform()->Find("Text")->gameObject(), answer);
    EventSystem::PointerUp(1, {c.x + 180, c.y});
    StepFrames(40);
    EXPECT_TRUE(ErrorLines().empty()) << Log();
}

} // namespace

namespace {

class ScreenshotTestWindows : public ScreenshotTest {};

// The game screen at an ending and in a tall and a wide window: the ending's picture and text stay
// readable above the ending panel, and the background fills every window.
TEST_F(ScreenshotTestWindows, EndingPanelAndTallAndWideWindows) {
    BootWithFilledBooks();
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    StepFrames(90);
    GameObject* title = GameObject::Find("GameRoot/UICamera/Canvas/GamePanel(Clone)/LevelTip");
    if (title) title->SetActive(false);
    GameObject* guide = GameObject::Find("GameRoot/UICamera/Canvas/GamePanel(Clone)/Operation");
    if (guide) guide->SetActive(false);
    Shot("game_1080x1920");
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{1920, 1080}}) {
        renderer->ResizeSurface(w, h);
        StepFrames(2);
        std::string name = "game_" + std::to_string(w) + "x" + std::to_string(h);
        Shot(name);
        // No bars: the window's corners show the background, not the letterbox's black.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{w - 3, h - 3}, std::pair{2, h - 3}, std::pair{w - 3, 2}}) {
            EXPECT_FALSE(Dark(At(x, y)) && At(x, y).r < 0.05f) << name << " at " << x << "," << y;
        }
    }
    renderer->ResizeSurface(1080, 1920);
    StepFrames(2);

    UICard* card = GameManager::Instance()->cardQueue.front()->GetComponent<UICard>();
    GameManager::Instance()->isCoure_1 = false; // the swipe guide is not shown over an ending
    card->IniCard(1, CardType::数值结局);
    card->ReverseFace();
    StepFrames(60);
    auto* panel = UIManager::Instance()->GetPanel(PanelType::GamePanel)->gameObject()->GetComponent<GamePanel>();
    panel->UpdataCountText(-1);
    panel->OpenEndPanel(false);
    StepFrames(40);
    Shot("ending_lose");
    panel->OpenEndPanel(true);
    StepFrames(40);
    Shot("ending_win");
    EXPECT_TRUE(ErrorLines().empty()) << Log();
}

} // namespace
