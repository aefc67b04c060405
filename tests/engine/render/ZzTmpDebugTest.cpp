/*
 * Loads the main scene with a headless renderer, swaps the main panel for the game panel, and
 * prints the front card's path and position, then the path of each graphic a raycast at that
 * position returns.
 */
#include "support/GameTestWorld.h"
#include "core/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include <filesystem>
#include <iostream>
using namespace engine;
namespace fs = std::filesystem;
class ZzDebug : public GameTestWorld {};
// Walks up the parents, putting each name in front: B under root A gives "/A/B".
static std::string PathOf(GameObject* g){ std::string p; for(Transform* t=g->transform(); t; t=t->parent()) p = "/" + t->gameObject()->name() + p; return p;}
TEST_F(ZzDebug, Probe) {
    TableManager::ResetInstanceForTests();
    AssetAddress::SetRoot(QM_SOURCE_DIR);
    RendererOptions options; options.headless = true; options.width = 1080; options.height = 1920;
    auto renderer = std::make_unique<Renderer>(options);
    // Emptied first, so data saved by an earlier run cannot affect this one.
    fs::path data = fs::temp_directory_path() / "qm_zz"; fs::remove_all(data);
    PersistentData::SetFolder(data);
    PersistentData::WriteAllLines("isPresmission.txt", {"True"});
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    for (int i=0;i<40;i++) Scene::Get().Step(1.0/60);
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    // 90 steps of 1/60 give the opened panel 1.5 seconds of scene time.
    for (int i=0;i<90;i++) Scene::Get().Step(1.0/60);
    // front() needs a non-empty queue, so a card must be queued by now.
    UICard* card = GameManager::Instance()->cardQueue.front()->GetComponent<UICard>();
    Vector3 c = card->transform()->position();
    std::cout << "card at " << c.x << "," << c.y << " " << PathOf(card->gameObject()) << "\n";
    for (Graphic* g : EventSystem::Get().RaycastAll({c.x, c.y})) std::cout << "  hit " << PathOf(g->gameObject()) << "\n";
    renderer.reset();
}
