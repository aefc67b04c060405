/*
 * Builds overlay objects in code, each one a GameObject with a rect transform that is parented,
 * placed and then given its component. Panel, Cover and Label share the child-making helper, and
 * MakeButton is put together from Panel and Label. The builders return the component, whose
 * gameObject() serves as parent for further pieces; Canvas returns the root object itself.
 */
#include "engine/platform/OverlayWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name, GameObject::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The unchecked cast relies on the object having been created with TransformKind::Rect, as Child
// does.
RectTransform* RectOf(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }

// Both anchors meet at the parent's centre, so the size delta is the full size and does not follow
// the parent's.
void Place(GameObject* g, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(g);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
}

} // namespace

GameObject* OverlayWidgets::Canvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name, GameObject::TransformKind::Rect);
    // The namespace is spelled out because plain Canvas names this static method here.
    root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

Image* OverlayWidgets::Panel(GameObject* parent, const std::string& name, Color color, Vector2 position, Vector2 size) {
    GameObject* g = Child(parent, name);
    Place(g, position, size);
    auto* image = g->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Image* OverlayWidgets::Cover(GameObject* parent, const std::string& name, Color color, float overhang) {
    GameObject* g = Child(parent, name);
    RectTransform* r = RectOf(g);
    r->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 0.5f});
    // The anchors span the parent, so the offsets move its edges outwards: a parent 1000 units
    // wide with an overhang of 2000 gives 5000.
    r->SetOffsets({-overhang, -overhang}, {overhang, overhang});
    auto* image = g->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* OverlayWidgets::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                            Color color, Vector2 position, Vector2 size, TextAnchor alignment) {
    GameObject* g = Child(parent, name);
    Place(g, position, size);
    auto* label = g->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // The label leaves the pointer to what lies behind it, which for a button is the rectangle.
    label->SetRaycastTarget(false);
    return label;
}

Button* OverlayWidgets::MakeButton(GameObject* parent, const std::string& name, const std::string& label, int fontSize,
                                   Color background, Color textColor, Vector2 position, Vector2 size) {
    Image* image = Panel(parent, name, background, position, size);
    Label(image->gameObject(), "Text", label, fontSize, textColor, {0.0f, 0.0f}, size);
    return image->gameObject()->AddComponent<Button>();
}

} // namespace engine
