/*
 * Copies GameManager's ranking into rows that already exist in the template; no rows are created.
 * ShowPanel fetches the list afresh each time, and relies on the content Ref bound in OnInit.
 * Closing leads back to the main panel.
 */
#include "screens/RankingPanel.h"

#include "core/base/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"
#include "screens/ScreenBinding.h"

#include <stdexcept>

using namespace engine;

void RankingPanel::OnInit() {
    BasePanel::OnInit();
    rankListContent = Ref<Transform>(ScreenBinding::Object(transform(), "BG/View/Scroll View/Viewport/Content"));
    closeButton = Ref<Button>(ScreenBinding::Get<Button>(transform(), "BG/Image/CloseButton"));
    closeButton->onClick.AddListener([this] { BackToMain(); });
}

void RankingPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    std::vector<RinkingBaseData> entries = GameManager::Instance()->GetRankingList();
    // More entries than rows: the rows that exist are filled, the rest of the ranking is not shown.
    int rows = rankListContent->childCount();
    // Stops at the shorter of the two: 5 entries and 3 rows fill three rows, while 2 entries leave
    // the third row untouched. The size is cast to int to match the signed row count.
    for (int i = 0; i < static_cast<int>(entries.size()) && i < rows; ++i) {
        Transform* row = rankListContent->GetChild(i);
        // Child 1 takes the name and child 2 the score, hence at least three children; child 0 is
        // left as the template has it.
        if (row->childCount() < 3) throw std::runtime_error("a ranking row needs three children");
        row->GetChild(1)->gameObject()->GetComponent<Text>()->SetText(entries[static_cast<size_t>(i)].name);
        row->GetChild(2)->gameObject()->GetComponent<Text>()->SetText(
            std::to_string(entries[static_cast<size_t>(i)].score));
    }
}

void RankingPanel::BackToMain() {
    UIManager::Instance()->ClosePanel(PanelType::RankingPanel);
    UIManager::Instance()->OpenPanel(PanelType::MainPanel, nullptr);
}
