#pragma once

#include "core/base/BasePanel.h"
#include "core/base/PanelParam.h"
#include "core/base/PanelType.h"
#include "core/base/Singleton.h"
#include "engine/assets/LoadHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <map>
#include <set>
#include <string>

// Owns the eight screens under "GameRoot/UICamera/Canvas": makes a screen from its template on
// its first opening, then only shows and hides it. Screens are never destroyed.
class UIManager : public Singleton<UIManager> {
public:
    std::map<PanelType, engine::Ref<BasePanel>> panelDic;
    std::map<PanelType, std::string> panelPathDic;
    engine::Ref<engine::Transform> canvasTransform;

    // Finds the canvas, registers the templates and initialises and shows the loading screen.
    void Init();
    // Shows the screen, making it from its template first when it does not exist yet. A second
    // request while the template is still loading makes no second copy.
    void OpenPanel(PanelType type, const PanelParam* param = nullptr);
    // The pictures the screen shows at once start decoding now, on worker threads, so that
    // opening it later finds them ready; they are let go once that screen is made. Needs no
    // Init (the game calls it while the window opens).
    static void DecodePanelPicturesAhead(PanelType type);
    // The address of the screen's template.
    static std::string PanelAddress(PanelType type);
    void ClosePanel(PanelType type);
    // The screen of `type`, or nullptr when its object is gone; throws std::out_of_range when the
    // screen was never made.
    BasePanel* GetPanel(PanelType type);

private:
    void RegisterPanels();
    void OnPanelLoaded(const engine::LoadHandle<engine::GameObject>& handle);

    std::set<PanelType> pendingPanels;
};
