#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable widget. The click listeners run when the player clicks it (pointer up over the
// object it went down on, no drag) while it is interactable; Press() runs them from code.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    // A copy (Instantiate) starts without listeners: they belong to the code that added them.
    Button(const Button& other) : Selectable(other) {}

    UiEvent<> onClick;

    // Runs the click listeners when the button is interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
