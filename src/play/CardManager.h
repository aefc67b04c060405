#pragma once

#include "core/base/Singleton.h"
#include "engine/assets/LoadHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Puts the card objects on the game screen: spawns them face down into the card list, queues
// them in GameManager's card queue, and hands a new run to the settle once its first cards are
// in place.
class CardManager : public Singleton<CardManager> {
public:
    int loadedCount = 0;
    engine::Ref<engine::GameObject> reservedObject;

    // A run's three cards.
    void Init();
    // One card: at once when the template is cached, else when its load completes.
    void LoadCard();
    void OnCardLoaded(const engine::LoadHandle<engine::GameObject>& handle);
    void SetupCard(engine::GameObject* card);

private:
    engine::GameObject* SpawnCard(engine::GameObject* cardTemplate);
};
