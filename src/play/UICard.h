#pragma once

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "tables/CardType.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
} // namespace engine

// The swipe card: the component on every card object of the game screen. Only the card at the
// head of GameManager's card queue carries content. Face up, an event card follows the finger
// inside a narrow band, leans and shows the answer of its side; released beyond a marker point
// it commits the choice, released elsewhere it springs back. Ending cards are shown but never
// dragged.
class UICard : public engine::Component,
               public engine::IDragHandler,
               public engine::IBeginDragHandler,
               public engine::IEndDragHandler {
public:
    UICard();

    // Binds the card to event or ending `id` of `kind` and lays it out.
    void IniCard(int id, CardType kind);
    // Starts the flip to face up unless the card is face up already.
    void ReverseFace();
    // Called by the flip clip at its end.
    void SetIsFront();
    // Face down, answer box hidden.
    void RetrunInit();
    // The settle of a committed card, called by name 0.2 s after the commit.
    void UICradWaitReverseFace();
    bool IsDragging() const { return isDragging; }
    void SetCardData(int id, engine::Sprite* sprite);

    int CardId() const { return cardId; }
    CardType GetCardType() const { return cardType; }
    bool IsFront() const { return isFront; }

    // Drag handlers (the pointer's screen position is used as a world position).
    void OnDrag(engine::PointerEventData& pointer) override { DragCard(pointer); }
    void OnBeginDrag(engine::PointerEventData& pointer) override {
        if (isFront) BeginDragCard(pointer);
    }
    void OnEndDrag(engine::PointerEventData& pointer) override { EndDragCard(pointer); }

    bool isDragging = false;

private:
    void BeginDragCard(const engine::PointerEventData& pointer);
    void DragCard(const engine::PointerEventData& pointer);
    void EndDragCard(const engine::PointerEventData& pointer);
    // The card's local x at the place the pointer is taking it (the target of the follow move).
    float TargetLocalX(const engine::PointerEventData& pointer) const;
    void CommitChoice();
    // Applies the side's value changes; returns the side (1 right, -1 left, 0 none) and what changed.
    int32_t ApplyChoice(std::array<int32_t, 4>& change);
    void BackToOrigin();
    void UpdateChoiceText();
    void SlideChoiceText();
    void ShowValueIconTip(int direction);
    void SetFacePicture(const std::string& address);
    void StartOperationGuide();
    void ShowOperationGuide(engine::GameObject* handTemplate);
    engine::Routine WaitFirstDrag(engine::Ref<engine::GameObject> hand);
    bool IsSwipeable() const;

    int cardId = 0;
    CardType cardType = CardType::无;
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Image> textBg;
    engine::Ref<engine::Text> choiceText;
    engine::Vector3 dragOffset{};
    engine::Vector3 originPos{};
    engine::Vector2 rightPoint{};
    engine::Vector2 leftPoint{};
    engine::Vector3 originScale{};
    float liftY = 1.0f;
    float scaleUp = 0.2f;
    float animTime = 0.4f;
    bool isFront = false;
    float releaseX = 0.0f;
    float maxY = 860.0f;
    float minY = 830.0f;
    float splitX = 250.0f;
    float textTilt = 5.0f;
    float textBgY = 0.0f;
    engine::Ref<engine::Animation> flipAnimation;
    // The face picture that the latest binding asked for; a late load of an older picture
    // does not replace it.
    std::string wantedPicture;
    // Whether a drag of this card has begun since it was last bound; a drag end without one
    // (a release on a card still waiting for its settle) leaves the card alone.
    bool dragBegan = false;
    // The swipe guide's hand while this card shows the guide; a card put away before the
    // player's first drag (the run was cleared) takes the guide down with it.
    engine::Ref<engine::GameObject> guideHand;
};
