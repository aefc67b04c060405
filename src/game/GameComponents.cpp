#include "game/GameComponents.h"

#include "core/boot/GameRoot.h"
#include "core/base/RoloBaseDataManager.h"
#include "core/base/Rotate.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "play/BuffSell.h"
#include "play/GameManager.h"
#include "play/SwipeScript.h"
#include "play/TextTipSell.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"
#include "screens/Ach_BookItem.h"
#include "screens/Ach_BookPanel.h"
#include "screens/EndingItem.h"
#include "screens/Ending_BookPanel.h"
#include "screens/I_BookPanel.h"
#include "screens/PeopleItem.h"
#include "screens/People_BookPanel.h"
#include "screens/RankingPanel.h"
#include "screens/LoadPanel.h"
#include "screens/MainPanel.h"

using engine::ComponentRegistry;

void GameComponents::Register() {
    ComponentRegistry::Register<GameRoot>("GameRoot");
    ComponentRegistry::Register<LoadPanel>("LoadPanel");
    ComponentRegistry::Register<GamePanel>("GamePanel");
    ComponentRegistry::Register<MainPanel>("MainPanel");
    ComponentRegistry::Register<I_BookPanel>("I_BookPanel");
    ComponentRegistry::Register<Ach_BookPanel>("Ach_BookPanel");
    ComponentRegistry::Register<People_BookPanel>("People_BookPanel");
    ComponentRegistry::Register<Ending_BookPanel>("Ending_BookPanel");
    ComponentRegistry::Register<RankingPanel>("RankingPanel");
    ComponentRegistry::Register<Ach_BookItem>("Ach_BookItem");
    ComponentRegistry::Register<PeopleItem>("PeopleItem");
    ComponentRegistry::Register<EndingItem>("EndingItem");
    ComponentRegistry::Register<BuffSell>("BuffSell");
    ComponentRegistry::Register<UICard>("UICard");
    ComponentRegistry::Register<TextTipSell>("TextTipSell");
    ComponentRegistry::Register<RoloBaseDataManager>("RoloBaseDataManager");
    ComponentRegistry::Register<Rotate>("Rotate");
    SwipeScript::Install();
    SaveDataManager::SetRecordsSource([]() -> SaveRecords* { return GameManager::Instance(); });
}
