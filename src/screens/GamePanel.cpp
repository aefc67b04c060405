#include "screens/GamePanel.h"

void GamePanel::OnInit() {
    BasePanel::OnInit();
    bufftipPanel = engine::Ref<engine::Transform>(transform()->Find("BuffTip"));
    achInfoPanel = engine::Ref<engine::Transform>(transform()->Find("AchievementTip"));
}
