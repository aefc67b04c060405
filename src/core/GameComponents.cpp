/*
 * Ties component classes to the strings that templates and the scene use for them; those strings
 * are data in the asset files, so renaming a class must leave its string as it is.
 */
#include "core/GameComponents.h"

#include "core/GameRoot.h"
#include "engine/assets/ComponentRegistry.h"
#include "play/TextTipSell.h"
#include "play/UICard.h"
#include "screens/GamePanel.h"
#include "screens/LoadPanel.h"
#include "screens/MainPanel.h"

using engine::ComponentRegistry;

void GameComponents::Register() {
    ComponentRegistry::Register<GameRoot>("GameRoot");
    ComponentRegistry::Register<LoadPanel>("LoadPanel");
    ComponentRegistry::Register<GamePanel>("GamePanel");
    ComponentRegistry::Register<MainPanel>("MainPanel");
    ComponentRegistry::Register<UICard>("UICard");
    ComponentRegistry::Register<TextTipSell>("TextTipSell");
}
