#pragma once

namespace engine {

// Registers the engine's UI components with the ComponentRegistry, so that templates and the
// scene can name them. Property names are camelCase:
//   every component: enabled
//   Canvas: sortingOrder
//   CanvasGroup: alpha, blocksRaycasts, interactable, ignoreParentGroups
//   Image: sprite (an address, loaded at once), color, imageType ("Simple", "Sliced", "Filled";
//          not "type", which names the component),
//          fillAmount, fillMethod ("Horizontal", "Vertical", "Radial360"), fillOrigin,
//          fillClockwise, border ([left, bottom, right, top] or one number), raycastTarget,
//          preserveAspect, side ("Both", "Front", "Back")
//   Text, RichText: text, fontSize, color, alignment ("UpperLeft" .. "LowerRight"), bold,
//          lineSpacing, wrap, richText, raycastTarget, side
//   Button: interactable
//   Toggle: isOn, interactable, group and graphic (paths from the toggle, ".." for the parent)
//   ToggleGroup: allowSwitchOff
//   Animation: clips (see AnimationClip::FromJson), defaultClip, playAutomatically
//   ListView: spacing, paddingTop, paddingBottom, decelerationRate
//   RectMask: (none)
// Safe to call more than once.
class UiComponents {
public:
    static void Register();
};

} // namespace engine
