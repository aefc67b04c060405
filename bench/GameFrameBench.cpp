// The game's own screen drawn offscreen while the player drags a card: the real scene and
// templates, the first card of a run held by the finger past the right marker (lifted, leaning,
// its answer band and answer shown) and moved a little every frame, as a finger that holds a
// card does.
//
//   BM_DrawFrameGameDrag/W/H  Renderer::DrawFrame of one such frame on a headless surface of
//                             W x H pixels (manual time: the frame's game logic is not counted).
//                             Counters: compositions_per_frame (the held card's layers composed
//                             again: 0 while they stay the same), allocs_per_frame, pieces_per_frame.

#include "support/GameTestWorld.h"

#include "CountingAllocator.h"

#include "core/base/UIManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "play/GameManager.h"
#include "play/UICard.h"
#include "tables/TableManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The game world of the screenshot tests, opened and closed by the benchmark.
class GameScreen : public GameTestWorld {
public:
    void TestBody() override {}
    void Open() {
        SetUp();
        TableManager::ResetInstanceForTests();
        AssetAddress::SetRoot(QM_SOURCE_DIR);
        data_ = fs::temp_directory_path() / ("qm_bench_game_" + std::to_string(::getpid()));
        fs::remove_all(data_);
        PersistentData::SetFolder(data_);
        PersistentData::WriteAllLines("isPresmission.txt", {"True"});
    }
    void Close() {
        TearDown();
        fs::remove_all(data_);
    }
    using GameTestWorld::StepFrames;

private:
    fs::path data_;
};

void BM_DrawFrameGameDrag(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    GameScreen game;
    game.Open();
    RendererOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.drawEveryFrame = false; // drawn below, timed on its own
    auto renderer = std::make_unique<Renderer>(options);
    TemplateReader::LoadScene("Assets/Scenes/Main.scene");
    game.StepFrames(40);
    UIManager::Instance()->ClosePanel(PanelType::MainPanel);
    UIManager::Instance()->OpenPanel(PanelType::GamePanel, nullptr);
    game.StepFrames(90);
    GameManager* gm = GameManager::Instance();
    if (gm->cardQueue.empty()) {
        state.SkipWithError("no card was dealt");
        return;
    }
    UICard* card = gm->cardQueue.front()->GetComponent<UICard>();
    // The stage title closes at a tap; then the card is pressed and dragged to the right.
    float scale = float(width) / 1080.0f;
    EventSystem::PointerDown(1, {540 * scale, 1160 * scale});
    game.StepFrames(1);
    EventSystem::PointerUp(1, {540 * scale, 1160 * scale});
    game.StepFrames(2);
    Vector3 c = card->transform()->position();
    EventSystem::PointerDown(1, {c.x, c.y});
    game.StepFrames(2);
    for (int i = 1; i <= 12; ++i) {
        EventSystem::PointerMove(1, {c.x + 15.0f * scale * float(i), c.y});
        game.StepFrames(1);
    }
    game.StepFrames(30);
    for (int i = 0; i < 3; ++i) renderer->DrawFrame();
    uint64_t composedBefore = renderer->groupCompositions();
    uint64_t partialBefore = renderer->framesRedrawnWhereMoved();
    long long allocations = 0;
    int step = 0;
    for (auto _ : state) {
        // The finger wavers a few pixels; the card follows it.
        step = (step + 1) % 8;
        EventSystem::PointerMove(1, {c.x + 180.0f * scale + float(step < 4 ? step : 8 - step) * 3.0f, c.y});
        game.StepFrames(1);
        long long before = AllocationCount();
        auto start = std::chrono::steady_clock::now();
        renderer->DrawFrame();
        auto end = std::chrono::steady_clock::now();
        allocations += AllocationCount() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    double frames = double(state.iterations());
    state.counters["compositions_per_frame"] = double(renderer->groupCompositions() - composedBefore) / frames;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["redrawn_where_moved"] = double(renderer->framesRedrawnWhereMoved() - partialBefore) / frames;
    state.counters["pieces_per_frame"] = renderer->lastFrameDrawCount();
    state.SetLabel(card->IsDragging() ? "dragging" : "NOT DRAGGING");
    EventSystem::PointerUp(1, {c.x + 180.0f * scale, c.y});
    renderer.reset();
    game.Close();
}
BENCHMARK(BM_DrawFrameGameDrag)->Args({1080, 1920})->Args({540, 960})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
