/*
 * Checks how UIManager opens, closes and stacks screens under the canvas. The fixture builds a
 * small scene by hand and runs Init; the tests then open screens and step frames, because a
 * screen's template loads over time and the screen exists only afterwards. Once made, a screen is
 * kept: closing hides it and opening shows the same object again.
 */
#include "support/GameTestWorld.h"

#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/LoadPanel.h"
#include "screens/MainPanel.h"

using namespace engine;

namespace {

// The scene's frame for the screens: "GameRoot/UICamera/Canvas" with the loading screen in it.
class UIManagerTest : public GameTestWorld {
protected:
    // Init comes last because the loading screen must already be in the tree: GetPanel has to give
    // this very component afterwards.
    void SetUp() override {
        GameTestWorld::SetUp();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        GameObject* root = GameObject::Create("GameRoot");
        GameObject* camera = GameObject::Create("UICamera");
        camera->transform()->SetParent(root->transform(), false);
        canvas = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
        canvas->transform()->SetParent(camera->transform(), false);
        GameObject* load = GameObject::Create("LoadPanel", GameObject::TransformKind::Rect);
        load->transform()->SetParent(canvas->transform(), false);
        GameObject* label = GameObject::Create("Panel", GameObject::TransformKind::Rect);
        label->transform()->SetParent(load->transform(), false);
        GameObject* text = GameObject::Create("Text", GameObject::TransformKind::Rect);
        text->transform()->SetParent(label->transform(), false);
        text->AddComponent<Text>();
        loadPanel = load->AddComponent<LoadPanel>();
        UIManager::Instance()->Init();
    }
    static UIManager& ui() { return *UIManager::Instance(); }
    GameObject* canvas = nullptr;
    LoadPanel* loadPanel = nullptr;
};

TEST_F(UIManagerTest, InitShowsTheLoadingScreenBeforeAnyTemplateIsLoaded) {
    EXPECT_EQ(ui().GetPanel(PanelType::LoadPanel), loadPanel);
    EXPECT_TRUE(loadPanel->IsShowPanel());
    EXPECT_TRUE(loadPanel->sequence().IsPlaying());
    EXPECT_EQ(ui().panelPathDic.at(PanelType::Ending_BookPanel), "Assets/HotUpDate/UI/Ending_BookPanel.prefab");
    // Knowing a screen's prefab path is not enough: GetPanel throws until the screen has been
    // made, it does not return null.
    EXPECT_THROW(ui().GetPanel(PanelType::MainPanel), std::out_of_range);
}

TEST_F(UIManagerTest, OpeningMakesOneScreenUnderTheCanvasAndLaterOpeningsOnlyShowIt) {
    ui().OpenPanel(PanelType::MainPanel);
    ui().OpenPanel(PanelType::MainPanel); // while the template is still loading
    // Neither call has entered a screen yet. Both wait for the same template, and the second must
    // not lead to a second copy under the canvas.
    EXPECT_EQ(ui().panelDic.count(PanelType::MainPanel), 0u);
    StepFrames(2);
    BasePanel* main = ui().GetPanel(PanelType::MainPanel);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(canvas->GetComponentsInChildren<MainPanel>(true).size(), 1u);
    // The whole-game scripts find the screen by this name, as in
    // "MainPanel(Clone)/MiFrame/BG/GameStartButton", so renaming it would break their clicks.
    EXPECT_EQ(main->gameObject()->name(), "MainPanel(Clone)");
    EXPECT_EQ(main->transform()->parent(), canvas->transform());
    EXPECT_EQ(main->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(main->IsShowPanel());

    ui().ClosePanel(PanelType::MainPanel);
    EXPECT_FALSE(main->IsShowPanel());
    // A closed screen stays active and merely stops taking clicks, so its state is better read
    // from IsShowPanel than from activeSelf.
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_FALSE(main->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts());
    ui().OpenPanel(PanelType::MainPanel);
    // No frame is stepped here: a screen that is already made shows at once.
    EXPECT_EQ(ui().GetPanel(PanelType::MainPanel), main);
    EXPECT_TRUE(main->IsShowPanel());
}

TEST_F(UIManagerTest, TheScreenOpenedLastIsDrawnOnTopAndClosingAnUnmadeScreenDoesNothing) {
    // This screen was never opened. Closing it must neither throw, as GetPanel would, nor log an
    // error, which the last check of the test confirms.
    ui().ClosePanel(PanelType::RankingPanel);
    ui().OpenPanel(PanelType::MainPanel);
    StepFrames(2);
    ui().OpenPanel(PanelType::I_BookPanel);
    StepFrames(2);
    // The last child is drawn on top, so opening a screen has to move it to the end of the
    // canvas's children, even when it was made earlier.
    Transform* last = canvas->transform()->GetChild(canvas->transform()->childCount() - 1);
    EXPECT_EQ(last, ui().GetPanel(PanelType::I_BookPanel)->transform());
    ui().OpenPanel(PanelType::MainPanel);
    last = canvas->transform()->GetChild(canvas->transform()->childCount() - 1);
    EXPECT_EQ(last, ui().GetPanel(PanelType::MainPanel)->transform());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

} // namespace
