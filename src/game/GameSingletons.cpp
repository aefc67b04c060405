#include "game/GameSingletons.h"

#include "core/audio/AudioManager.h"
#include "core/base/EventCenter.h"
#include "core/base/UIManager.h"
#include "core/boot/GameRoot.h"
#include "play/CardManager.h"
#include "play/GameManager.h"
#include "tables/TableManager.h"

void GameSingletons::ResetForTests() {
    GameRoot::Instance = nullptr;
    GameManager::ResetInstanceForTests();
    CardManager::ResetInstanceForTests();
    UIManager::ResetInstanceForTests();
    AudioManager::ResetInstanceForTests();
    EventCenter::ResetInstanceForTests();
    TableManager::ResetInstanceForTests();
}
