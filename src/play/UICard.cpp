/*
 * Runs one swipe card from binding to committed choice. IniCard records the home position, marker
 * points and content; the flip ends in SetIsFront, and from then on a swipeable card takes drags.
 * Drag events retarget the move, the answer text and the value marks, and the release either
 * springs back or goes through CommitChoice, which applies the values, records history and returns
 * the object to the pool. The settle comes later through a named Invoke, so cardId, cardType and
 * releaseX must outlive the reset. While GameManager's isCoure_1 is set, turning face up also
 * starts a guide that the first drag ends.
 */
#include "play/UICard.h"

#include "core/base/AssetbankLoader.h"
#include "core/base/EventCenter.h"
#include "core/base/EventName.h"
#include "core/base/ObjectPoolsManager.h"
#include "play/CardFace.h"
#include "play/GameManager.h"
#include "play/GuideOverlay.h"
#include "core/audio/AudioManager.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <sstream>

using namespace engine;

namespace {
const Vector3 kFaceDown{0, -180, 0};
const Vector3 kUpright{0, 0, 0};
constexpr float kFollowTime = 0.12f;
constexpr float kLean = 10.0f;
constexpr float kAnswerFade = 0.35f;
constexpr float kAnswerSlide = 0.25f;
constexpr float kSettleDelay = 0.2f;
const Vector2 kTextBgSize{1678, 831};
const Vector2 kTextBgPos{0, 422};
const Vector2 kCardSize{931, 907};
const char* kCenterPrompt = "请左右滑动,\n做出选择！";
const char* kGuideText = "请长按卡牌并且左右滑动进行选择~！！";
const char* kHandTemplate = "Assets/HotUpDate/UI/Handle.prefab";

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }
RectTransform* RectOf(Component* c) { return c ? RectOf(c->transform()) : nullptr; }
} // namespace

UICard::UICard() {
    DeclareMethod("UICradWaitReverseFace", &UICard::UICradWaitReverseFace);
    DeclareMethod("SetIsFront", &UICard::SetIsFront);
    DeclareRoutine("WaitFirstDrag", &UICard::WaitFirstDrag);
}

// Endings and 无 fail this test, which keeps them from being dragged, showing answers or changing
// values.
bool UICard::IsSwipeable() const {
    return cardType == CardType::主线 || cardType == CardType::支线 || cardType == CardType::普通随机;
}

// The card must already hang in the card list: the band and home position come from its parent,
// and the marker points from PointList under the grandparent. With the parent at y 845 the band
// runs from 830 to 860.
void UICard::IniCard(int id, CardType kind) {
    isFront = false;
    dragBegan = false;
    Transform* parent = transform()->parent();
    float parentY = parent->position().y;
    maxY = parentY + 15.0f;
    minY = parentY - 15.0f;
    transform()->SetLocalScale({1, 1, 1});

    Transform* pointList = parent->parent();
    rightPoint = RectOf(pointList->Find("PointList/Right"))->anchoredPosition();
    leftPoint = RectOf(pointList->Find("PointList/Left"))->anchoredPosition();

    if (!cardImage) cardImage = Ref<Image>(gameObject()->GetComponent<Image>());
    if (!textBg) textBg = Ref<Image>(transform()->Find("TextBG")->gameObject()->GetComponent<Image>());
    if (!choiceText) choiceText = Ref<Text>(transform()->Find("Text")->gameObject()->GetComponent<Text>());
    if (!flipAnimation) flipAnimation = Ref<Animation>(gameObject()->GetComponent<Animation>());

    TransformTweens::Rotate(choiceText->transform(), kUpright, 0.0f);
    textBg->gameObject()->SetActive(false);
    choiceText->gameObject()->SetActive(false);

    RectTransform* bg = RectOf(textBg.get());
    bg->SetSizeDelta(kTextBgSize);
    bg->SetAnchoredPosition(kTextBgPos);
    // Read after the box is placed, since this local y is the rest height that SlideChoiceText
    // returns to.
    textBgY = bg->localPosition().y;
    choiceText->SetText("");

    originPos = parent->position();
    cardId = id;
    cardType = kind;
    originScale = {1, 1, 1};

    // These comparisons rely on the order of CardType: the kinds given a face here lie between 主线
    // and 数值结局, and those from 主线结局 on also stop the music. A kind outside the range keeps the
    // picture it had.
    if (kind >= CardType::主线 && kind <= CardType::数值结局) {
        if (kind >= CardType::主线结局) AudioManager::Instance()->StopBgm();
        CardFace face = CardFace::Of(kind, id);
        SetFacePicture(face.imagePath);
        EventCenter::Instance()->TriggerEvent<std::string>(EventName::UpdataEventText, face.eventText);
    }

    GameManager* gm = GameManager::Instance();
    gm->CheckAchievements(cardId, cardType);
    gm->MarkEventSeen(cardId, cardType);
    gm->UnlockCharacter(cardId, cardType);
    gm->UnlockEnding(cardId, cardType);
}

// Sets wantedPicture before looking in the cache, so even a cached picture overrules an older
// pending load. If A is still loading when B is shown from the cache, A's callback finds B wanted
// and returns.
void UICard::SetFacePicture(const std::string& address) {
    wantedPicture = address;
    AssetbankLoader* loader = AssetbankLoader::Instance();
    if (Sprite* cached = loader->GetLoadDicsPerfabs<Sprite>(address)) {
        cardImage->SetSprite(cached);
        return;
    }
    Ref<UICard> self(this);
    loader->LoadAssetPathAsync<Sprite>(address, [self, address](const LoadHandle<Sprite>& handle) {
        // A picture that arrives after the card was bound to another one is not shown.
        if (!self || self->wantedPicture != address || !self->cardImage) return;
        self->cardImage->SetSprite(handle.Result());
    });
}

// Does not set isFront itself: SetIsFront does that when the clip ends, so a card in mid-flip
// cannot be dragged.
void UICard::ReverseFace() {
    if (isFront) return;
    flipAnimation->Play();
}

void UICard::SetIsFront() {
    Debug::Log("现在设置为正面了");
    isFront = true;
    if (GameManager::Instance()->isCoure_1) StartOperationGuide();
}

void UICard::SetCardData(int id, Sprite* sprite) {
    cardId = id;
    // The card has no sprite renderer of its own; the face image stands in for it.
    if (cardImage) cardImage->SetSprite(sprite);
}

// Refused kinds return before dragBegan is set, so the later DragCard and EndDragCard calls leave
// the card alone too.
void UICard::BeginDragCard(const PointerEventData& pointer) {
    if (!IsSwipeable()) return;
    isDragging = true;
    dragBegan = true;
    AudioManager::Instance()->PlayAudio("TouchCard");
    textBg->gameObject()->SetActive(true);
    choiceText->gameObject()->SetActive(true);
    Vector3 pos = transform()->position();
    // Keeping the gap between card and pointer stops the card from jumping to the finger: a card
    // at x 540 grabbed at 600 has offset -60, and a pointer at 700 sends it to 640.
    dragOffset = {pos.x - pointer.position.x, pos.y - pointer.position.y, pos.z};
    TransformTweens::MoveY(transform(), pos.y + liftY, animTime);
    TransformTweens::Rotate(transform(), {0, 0, kLean}, animTime);
    Vector3 scale = transform()->localScale();
    TransformTweens::Scale(transform(), {scale.x + scaleUp, scale.y + scaleUp, scale.z}, animTime);
}

void UICard::DragCard(const PointerEventData& pointer) {
    if (!isFront || !isDragging) return;
    float targetX = pointer.position.x + dragOffset.x;
    // Height ignores the grab offset and takes the pointer's own y, held inside the band: with a
    // band of 830 to 860, a pointer at 900 gives 860.
    float targetY = std::clamp(pointer.position.y, minY, maxY);
    TransformTweens::Move(transform(), {targetX, targetY, transform()->position().z}, kFollowTime);

    Transform* bg = textBg->transform();
    // The lean follows the target, not the card's present place. The box turns the other way, and
    // the text alignment set here is also the side marker that UpdateChoiceText reads: MiddleRight
    // for left of home, MiddleLeft for right.
    if (originPos.x > targetX) {
        TransformTweens::Rotate(transform(), {0, 0, kLean}, animTime);
        TransformTweens::Rotate(bg, {0, 0, -textTilt}, animTime);
        choiceText->SetAlignment(TextAnchor::MiddleRight);
    } else if (originPos.x < targetX) {
        TransformTweens::Rotate(transform(), {0, 0, -kLean}, animTime);
        TransformTweens::Rotate(bg, {0, 0, textTilt}, animTime);
        choiceText->SetAlignment(TextAnchor::MiddleLeft);
    } else {
        AudioManager::Instance()->PlayAudio("OnClickButton");
        TransformTweens::Rotate(transform(), kUpright, animTime);
        TransformTweens::Rotate(bg, kUpright, animTime);
        choiceText->SetAlignment(TextAnchor::MiddleCenter);
    }
    TransformTweens::Rotate(choiceText->transform(), kUpright, animTime);

    UpdateChoiceText();
    // The marks follow the finger, not the card that trails it by the follow move.
    int x = static_cast<int>(std::trunc(TargetLocalX(pointer)));
    // x was cut toward zero, so 50.9 counts as 50 and shows no marks; a side needs at least 51 or
    // -51.
    if (x > 50) {
        ShowValueIconTip(2);
    } else if (x < -50) {
        ShowValueIconTip(1);
    } else {
        ShowValueIconTip(0);
    }
}

void UICard::UpdateChoiceText() {
    if (!IsSwipeable()) return;
    TextAnchor side = choiceText->alignment();
    if (side == TextAnchor::MiddleCenter) {
        choiceText->SetText(kCenterPrompt);
        return;
    }
    if (side != TextAnchor::MiddleLeft && side != TextAnchor::MiddleRight) return;
    CardFace face = CardFace::Of(cardType, cardId);
    const std::string& answer = side == TextAnchor::MiddleLeft ? face.rightText : face.leftText;
    // Drag events keep coming while the side stays the same; without this test the slide and fade
    // would restart on each one.
    if (answer == choiceText->text()) return;
    SlideChoiceText();
    UiTweens::Fade(choiceText.get(), 0.0f, 0.0f);
    choiceText->SetText(answer);
    UiTweens::Fade(choiceText.get(), 1.0f, kAnswerFade);
}

// Jumps the box up by half the card's height, then eases it back to textBgY. For a card 907 high
// it starts 453.5 above its rest place.
void UICard::SlideChoiceText() {
    Transform* bg = textBg->transform();
    float half = RectOf(transform())->rect().height * 0.5f;
    TransformTweens::LocalMoveY(bg, textBgY + half, 0.0f);
    TransformTweens::LocalMoveY(bg, textBgY, kAnswerSlide);
}

// Directions are 2 for right, 1 for left and 0 for neither. Values are numbered 1 to 4 because 0,
// 0 is the message for no side; a change of 0 is not sent.
void UICard::ShowValueIconTip(int direction) {
    if (direction == 0) {
        EventCenter::Instance()->TriggerEvent<int, int>(EventName::ValueChanageIconTip, 0, 0);
        return;
    }
    if (!IsSwipeable()) return;
    CardFace face = CardFace::Of(cardType, cardId);
    const auto& changes = direction == 2 ? face.right : face.left;
    for (int i = 0; i < 4; ++i) {
        if (changes[i] != 0) {
            EventCenter::Instance()->TriggerEvent<int, int>(EventName::ValueChanageIconTip, i + 1, changes[i]);
        }
    }
}

// The pointer is in world units but the marker points are in the card list's own space, hence the
// conversion. With an unrotated list at x 540 scaled by 0.5, a target of 690 becomes 300.
float UICard::TargetLocalX(const PointerEventData& pointer) const {
    Vector3 target{pointer.position.x + dragOffset.x, transform()->position().y, transform()->position().z};
    Transform* parent = transform()->parent();
    return parent ? parent->InverseTransformPoint(target).x : target.x;
}

void UICard::EndDragCard(const PointerEventData& pointer) {
    // A release without a drag of this card (a finger lifted on a card that was not yet face up)
    // leaves the card where it is instead of pulling an unbound card into view.
    if (!dragBegan) {
        isDragging = false;
        return;
    }
    // The answer is where the finger lets go, even when the card has not caught up with it (a
    // quick flick); the card list is anchored at its centre, so local x and anchored x agree.
    float x = TargetLocalX(pointer);
    releaseX = x;
    // With rightPoint.x at 300, a release at 310 commits and one at 290 springs back. Landing
    // exactly on a marker counts as reaching it.
    if (x > 0) {
        if (x >= rightPoint.x) {
            AudioManager::Instance()->PlayAudio("OnClickYes");
            CommitChoice();
        } else {
            BackToOrigin();
        }
    } else {
        if (x < 0 && x <= leftPoint.x) {
            AudioManager::Instance()->PlayAudio("OnClickNo");
            CommitChoice();
        } else {
            BackToOrigin();
        }
    }
    isDragging = false;
}

void UICard::BackToOrigin() {
    Transform* bg = textBg->transform();
    TransformTweens::Rotate(bg, kUpright, animTime);
    textBg->gameObject()->SetActive(false);
    choiceText->gameObject()->SetActive(false);
    TransformTweens::Rotate(transform(), kUpright, animTime);
    TransformTweens::Scale(transform(), {1, 1, 1}, animTime);
    TransformTweens::Move(transform(), originPos, animTime);
    EventCenter::Instance()->TriggerEvent<int, int>(EventName::ValueChanageIconTip, 0, 0);
}

void UICard::CommitChoice() {
    GameManager* gm = GameManager::Instance();
    // releaseX was set by the release: the x of the finger, which decided the answer.
    if (IsSwipeable()) gm->ChangeEventCount(cardType, false);
    // Read before ApplyChoice, because UpdateRightStreak runs in there and the history needs the
    // count from before.
    const int32_t streakBefore = gm->continuousRightCount;
    std::array<int32_t, 4> change{};
    const int32_t side = ApplyChoice(change);
    gm->AddHistory(EventRecord(cardId, cardType, side, change, streakBefore));
    EventCenter::Instance()->TriggerEvent<int, int>(EventName::ValueChanageIconTip, 0, 0);
    gm->DequeueCard(0, CardType::无);
    // The reset leaves cardId, cardType and releaseX alone, since the settle queued next reads
    // them 0.2 s from now.
    RetrunInit();
    Invoke("UICradWaitReverseFace", kSettleDelay);
    ObjectPoolsManager::Instance()->Despawn(gameObject());
}

// The side follows splitX, not the sign of releaseX: with splitX at 250, a release at 310 is right
// and one at -310 is left. A release exactly on splitX, or a card that is not swipeable, changes
// nothing and returns 0.
int32_t UICard::ApplyChoice(std::array<int32_t, 4>& change) {
    std::ostringstream line;
    line << "--------------------------------" << releaseX;
    Debug::Log(line.str());
    change = {};
    if (releaseX == splitX || !IsSwipeable()) return 0;
    GameManager* gm = GameManager::Instance();
    CardFace face = CardFace::Of(cardType, cardId);
    bool right = releaseX > splitX;
    const auto& c = right ? face.right : face.left;
    // The adders in the card's order: health, landTax, subject, people.
    gm->AddHealth(c[1]);
    gm->AddLandTax(c[0]);
    gm->AddSubject(c[2]);
    gm->AddPeople(c[3]);
    gm->UpdateRightStreak(right);
    for (size_t i = 0; i < change.size(); ++i) change[i] = c[i];
    return right ? 1 : -1;
}

// Finds the box and text again through the transform, so it does not depend on IniCard having
// cached them. Its tweens have zero length because the card goes to the pool straight after a
// commit.
void UICard::RetrunInit() {
    textBg = Ref<Image>(transform()->Find("TextBG")->gameObject()->GetComponent<Image>());
    textBg->gameObject()->SetActive(false);
    transform()->Find("Text")->gameObject()->SetActive(false);
    TransformTweens::Rotate(textBg->transform(), kUpright, 0.0f);
    RectOf(textBg.get())->SetAnchoredPosition({0, textBgY});
    RectOf(transform())->SetSizeDelta(kCardSize);
    TransformTweens::Rotate(transform(), kFaceDown, 0.0f);
    isFront = false;
    dragBegan = false;
    if (GameObject* hand = guideHand.get()) {
        // The guide was never answered: it goes with the card, and shows again on the next run.
        if (hand->activeSelf() && hand->transform()->parent())
            hand->transform()->parent()->gameObject()->SetActive(false);
        ObjectPoolsManager::Instance()->Despawn(hand);
        guideHand = nullptr;
    }
}

void UICard::UICradWaitReverseFace() { GameManager::Instance()->SettleCard(cardId, cardType, releaseX, splitX); }

// The swipe guide: shown on the first face-up card while the player is new, until the first drag.
void UICard::StartOperationGuide() {
    AssetbankLoader* loader = AssetbankLoader::Instance();
    if (GameObject* hand = loader->GetLoadDicsPerfabs<GameObject>(kHandTemplate)) {
        ShowOperationGuide(hand);
        return;
    }
    Ref<UICard> self(this);
    loader->LoadAssetPathAsync<GameObject>(kHandTemplate, [self](const LoadHandle<GameObject>& handle) {
        if (self) self->ShowOperationGuide(handle.Result());
    });
}

// The fourth parent up must be the game screen's root, so the card has to be in its place in the
// list.
void UICard::ShowOperationGuide(GameObject* handTemplate) {
    Transform* operation = GuideOverlay::Open(transform()->parent()->parent()->parent()->parent());
    GuideOverlay::Lay(operation, {
                                     {"Up", {0, 927.47f}, Vector2{1274.2f, 1185}},
                                     {"Down", {0, -1153.6f}, Vector2{1272.211f, 1040.13f}},
                                     {"Right", {-568, -149.29f}, Vector2{131, 968.57f}},
                                     {"Left", {568, -149.28f}, Vector2{131, 968.55f}},
                                     {"Text", {0, -698.89f}, std::nullopt},
                                 });
    GuideOverlay::Label(operation)->SetText(kGuideText);

    GameObject* hand =
        ObjectPoolsManager::Instance()->Spawn(handTemplate, {0, 0, 0}, Quaternion{0, 0, 0, 0}, operation);
    if (!hand) throw std::runtime_error("the swipe guide's hand could not be made");
    RectTransform* handRect = RectOf(hand->transform());
    handRect->SetAnchoredPosition({-400, -400});
    handRect->SetSizeDelta({377, 377});
    hand->transform()->SetAsLastSibling();
    TransformTweens::LocalMoveX(hand->transform(), 400.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // Kept in the field as well as given to the routine, so that RetrunInit can remove the guide
    // if no drag comes.
    guideHand = Ref<GameObject>(hand);
    StartCoroutine("WaitFirstDrag", Ref<GameObject>(hand));
}

// A drag of this card ends the guide and clears isCoure_1; RetrunInit takes the guide down without
// touching that flag.
Routine UICard::WaitFirstDrag(Ref<GameObject> hand) {
    Ref<UICard> self(this);
    co_await WaitUntil{[self] { return self && self->IsDragging(); }};
    if (!hand) co_return;
    // The overlay is reached through the hand, so it is hidden before the hand returns to the
    // pool.
    hand->transform()->parent()->gameObject()->SetActive(false);
    GameManager::Instance()->isCoure_1 = false;
    ObjectPoolsManager::Instance()->Despawn(hand.get());
    // Cleared so that RetrunInit does not despawn the same hand twice.
    guideHand = nullptr;
}
