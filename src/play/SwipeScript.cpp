#include "play/SwipeScript.h"

#include "engine/platform/ScriptRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "play/GameManager.h"
#include "play/UICard.h"

using namespace engine;

void SwipeScript::Install() {
    ScriptRunner::SetSwipeProvider([](bool right, Vector2& from, Vector2& to) {
        GameManager* gm = GameManager::Instance();
        if (gm->cardQueue.empty() || !gm->cardQueue.front()) return false;
        GameObject* card = gm->cardQueue.front().get();
        auto* rect = dynamic_cast<RectTransform*>(card->transform());
        if (!rect || !card->activeInHierarchy()) return false;
        // World units are window pixels: the centre of the card, and a point beyond the marker
        // (the markers stand 300 canvas units from the centre; go 500 to be clear of them).
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        float unitsPerCanvasUnit = rect->lossyScale().x;
        float reach = 500.0f * unitsPerCanvasUnit;
        from = {centre.x, centre.y};
        to = {centre.x + (right ? reach : -reach), centre.y};
        return true;
    });
}
