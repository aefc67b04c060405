/*
 * Turns a request for a screen into a visible one. OpenPanel shows a screen that panelDic already
 * holds at once; otherwise it starts loading the address kept in panelPathDic, and OnPanelLoaded
 * later copies the template under the canvas, records the copy in panelDic, then initialises and
 * shows it. pendingPanels holds a type between those two moments. Init has to run before screens
 * are opened, because the addresses, the canvas reference and the LoadPanel entry come from it.
 */
#include "core/base/UIManager.h"

#include "core/base/AssetbankLoader.h"
#include "engine/platform/Application.h"
#include "engine/scene/RectTransform.h"

#include <stdexcept>

using namespace engine;

void UIManager::Init() {
    panelDic.clear();
    panelPathDic.clear();
    pendingPanels.clear();
    GameObject* canvas = GameObject::Find("GameRoot/UICamera/Canvas");
    if (!canvas) throw std::runtime_error("the scene has no GameRoot/UICamera/Canvas");
    canvasTransform = Ref<Transform>(canvas->transform());
    RegisterPanels();
}

void UIManager::RegisterPanels() {
    // Relies on the enumerators running without a gap from 0 to LoadPanel. A type added after
    // LoadPanel would get no address here, and panelPathDic.at in OpenPanel would throw for it.
    for (int i = 0; i <= static_cast<int>(PanelType::LoadPanel); ++i) {
        auto type = static_cast<PanelType>(i);
        panelPathDic[type] = PanelAddress(type);
    }
    // The loading screen already lies in the scene; its template is registered but never loaded.
    GameObject* loadObject = GameObject::Find("LoadPanel");
    if (!loadObject) throw std::runtime_error("the scene has no LoadPanel");
    BasePanel* loadPanel = loadObject->GetComponent<BasePanel>();
    if (!loadPanel) throw std::runtime_error("LoadPanel carries no screen component");
    panelDic[PanelType::LoadPanel] = Ref<BasePanel>(loadPanel);
    loadPanel->OnInit();
    loadPanel->ShowPanel(nullptr);
}

void UIManager::OpenPanel(PanelType type, const PanelParam* param) {
    // An entry alone is not enough: its reference tests false once the screen's object is gone,
    // and the template is then loaded again.
    if (auto it = panelDic.find(type); it != panelDic.end() && it->second) {
        it->second->ShowPanel(param);
        return;
    }
    if (!pendingPanels.insert(type).second) return;
    AssetbankLoader::Instance()->LoadAssetPathAsync<GameObject>(
        panelPathDic.at(type), [this](const LoadHandle<GameObject>& handle) { OnPanelLoaded(handle); });
}

std::string UIManager::PanelAddress(PanelType type) {
    return std::string("Assets/HotUpDate/UI/") + PanelTypeName(type) + ".prefab";
}

void UIManager::DecodePanelPicturesAhead(PanelType type) {
    Application::DecodeTemplatePicturesAhead(PanelAddress(type));
}

void UIManager::OnPanelLoaded(const LoadHandle<GameObject>& handle) {
    GameObject* loaded = handle.Result();
    if (!loaded) {
        // The loader has logged the address; the screen may be asked for again.
        for (auto it = pendingPanels.begin(); it != pendingPanels.end(); ++it) {
            // A failed handle has no object to name the type, so the type is found through its
            // address. The loop ends right after the erase, which invalidates the iterator.
            if (panelPathDic[*it] == handle.address()) {
                pendingPanels.erase(it);
                break;
            }
        }
        throw std::runtime_error("screen template " + handle.address() + " could not be loaded");
    }
    // The type comes from the name of the template's root object, not from the request: a root
    // named "GamePanel" gives PanelType::GamePanel.
    auto type = ParsePanelType(loaded->name());
    if (!type) {
        throw std::runtime_error("screen template " + handle.address() + " has the root name \"" + loaded->name() +
                                 "\", which is no screen type");
    }
    pendingPanels.erase(*type);
    GameObject* copy = GameObject::Instantiate(loaded, canvasTransform.get());
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition({0, 0, 0});
    // The screen holds its pictures now; the loads that decoded them ahead are let go.
    Application::ReleaseTemplatePicturesAhead(handle.address());
    BasePanel* panel = copy->GetComponent<BasePanel>();
    if (!panel) throw std::runtime_error("screen template " + handle.address() + " carries no screen component");
    // Recorded before OnInit and ShowPanel, so GetPanel already finds the screen while they run.
    panelDic[*type] = Ref<BasePanel>(panel);
    panel->OnInit();
    panel->ShowPanel(nullptr);
}

void UIManager::ClosePanel(PanelType type) {
    auto it = panelDic.find(type);
    if (it != panelDic.end() && it->second) it->second->HidePanel();
}

BasePanel* UIManager::GetPanel(PanelType type) { return panelDic.at(type).get(); }
