/*
 * Builds one looping typing animation in OnInit, which ShowPanel resumes and HidePanel pauses.
 * ShowFailure takes over the same label for the failure title, so it has to stop the animation as
 * well. The sequence is kept for the panel's whole use instead of being made anew on each show.
 */
#include "screens/LoadPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <stdexcept>

using namespace engine;

void LoadPanel::OnInit() {
    BasePanel::OnInit();
    loadSequence = Tweens::Sequence();
    Transform* label = transform()->Find("Panel/Text");
    if (!label || !label->gameObject()->GetComponent<Text>())
        throw std::runtime_error("LoadPanel has no Panel/Text label");
    loadText = Ref<Text>(label->gameObject()->GetComponent<Text>());
    // This label is optional, unlike Panel/Text: without it errorText stays empty and ShowFailure
    // shows just the title.
    if (Transform* error = transform()->Find("Panel/Error"))
        errorText = Ref<Text>(error->gameObject()->GetComponent<Text>());
    loadSequence.Append(UiTweens::TypeText(loadText.get(), "加载中......", 1.0f, true));
    loadSequence.SetLoops(-1, LoopType::Incremental);
    // Made once and kept paused while the screen is hidden, so it must outlive its first run.
    loadSequence.SetAutoKill(false);
    loadSequence.Pause();
}

void LoadPanel::ShowPanel(const PanelParam* param) {
    BasePanel::ShowPanel(param);
    loadSequence.Play();
}

void LoadPanel::HidePanel() {
    BasePanel::HidePanel();
    loadSequence.Pause();
}

void LoadPanel::ShowFailure(const std::string& details) {
    // Paused first, since a running sequence would go on typing over the failure title.
    loadSequence.Pause();
    loadText->SetText(kFailedTitle);
    if (errorText) {
        errorText->SetText(details);
        errorText->gameObject()->SetActive(true);
    }
}
