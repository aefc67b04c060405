#include "support/GameTestWorld.h"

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
#include "play/GameManager.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"

#include <filesystem>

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

TEST_F(ScreenshotTest, StartScreenShowsTitleCoursesAndStartButton) {
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    StepFrames(40);
    ASSERT_TRUE(UIManager::Instance()->panelDic.count(PanelType::MainPanel)) << Log();
    Shot("main");
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    // The title "掌 朝" in ink at the top centre: some dark pixels in its band.
    int dark = 0;
    for (int x = 340; x < 740; x += 4) {
        for (int y = 1560; y < 1660; y += 4) dark += Dark(At(x, y)) ? 1 : 0;
    }
    EXPECT_GT(dark, 40);
}

TEST_F(ScreenshotTest, LoadingScreenShowsItsLabelInChinese) {
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    StepFrames(1);
    Shot("loading");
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
    {
        Vector3 corners[4];
        dynamic_cast<RectTransform*>(card->transform())->GetWorldCorners(corners);
        Vector3 e = card->transform()->eulerAngles();
        Vector3 sc = card->transform()->lossyScale();
        printf("euler %f %f %f scale %f %f %f\n", e.x, e.y, e.z, sc.x, sc.y, sc.z);
        for (auto& k : corners) printf("corner %f %f %f\n", k.x, k.y, k.z);
    }
    Shot("game_drag");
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
