/*
 * Finds and arranges the parts of the guide overlay; callers start with Open, whose result Lay and
 * Label take. A missing part throws instead of being skipped.
 */
#include "play/GuideOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

using namespace engine;

Transform* GuideOverlay::Open(Transform* screen) {
    Transform* overlay = screen ? screen->Find("Operation") : nullptr;
    if (!overlay) throw std::runtime_error("the game screen has no Operation overlay");
    overlay->gameObject()->SetActive(true);
    return overlay;
}

void GuideOverlay::Lay(Transform* overlay, std::initializer_list<Piece> pieces) {
    for (const Piece& p : pieces) {
        // One null test covers both a missing child and a child without a RectTransform. Pieces
        // laid before a failing one keep their new layout.
        auto* rect = dynamic_cast<RectTransform*>(overlay->Find(p.name));
        if (!rect) throw std::runtime_error(std::string("the Operation overlay has no ") + p.name);
        rect->SetAnchoredPosition(p.anchoredPosition);
        if (p.size) rect->SetSizeDelta(*p.size);
    }
}

Text* GuideOverlay::Label(Transform* overlay) {
    Transform* t = overlay->Find("Text");
    Text* label = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    if (!label) throw std::runtime_error("the Operation overlay has no Text label");
    return label;
}
