// Speed of the save file, read at every boot and written right after.
//
// The save is made as the game makes it on a first start (the shipped tables loaded, a new
// player's records from the game manager), with every third entry of each list marked as met,
// as after some play: about 750 KB, most of it the three seen-event lists.
//
//  - BM_SaveBoot: SaveDataManager::InitData then SaveData, as the boot runs them (the file read
//    and parsed into the game manager's records, then written back whole and flushed to disk).
//  - BM_SaveInitData / BM_SaveSaveData: the two steps alone.
//  - BM_SaveRead / BM_SaveWrite: the file's text to AllData and back, in memory only (no disk,
//    no flush: the least noisy figures).
// /0 reuses the memory freed by the previous iteration, /1 hands it back to the system first,
// so that the step runs on fresh pages (page faults included) as the boot does.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/save/AllDataJson.h"
#include "core/save/SaveDataManager.h"
#include "engine/platform/PersistentData.h"
#include "engine/assets/AssetAddress.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"
#include "play/GameManager.h"
#include "tables/TableManager.h"

namespace {

namespace fs = std::filesystem;

template <class List>
void MarkEveryThird(List& list) {
    for (size_t i = 0; i < list.size(); i += 3) list[i].lockState = LockState::Unlocked;
}

// The tables loaded, the save folder made and a played-looking save written into it; empty
// when something failed (the reason in `error`).
struct SaveWorld {
    fs::path folder;
    std::string bytes; // the file as written
    std::string error;

    SaveWorld() {
        engine::Debug::SetEcho(false);
        engine::AssetAddress::SetRoot(QM_SOURCE_DIR);
        engine::Task task = TableManager::Instance()->LoadAllTables();
        for (int frames = 0; !task.IsCompleted() && frames < 1000; ++frames) engine::Scene::Get().Step(1.0 / 60.0);
        if (!task.IsCompleted() || task.IsFaulted()) {
            error = "the shipped tables did not load";
            return;
        }
        folder = fs::temp_directory_path() / ("qm_save_bench_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        engine::PersistentData::SetFolder(folder);
        SaveDataManager::SetRecordsSource([]() -> SaveRecords* { return GameManager::Instance(); });
        try {
            SaveDataManager::Instance()->InitData();
            GameManager& game = *GameManager::Instance();
            MarkEveryThird(game.i_Book_Achievements);
            MarkEveryThird(game.i_Book_Characters);
            MarkEveryThird(game.i_Book_MainCircuitEventEndings);
            MarkEveryThird(game.i_Book_BranchEventEndings);
            MarkEveryThird(game.i_Book_OrdinaryRandomEventEndings);
            MarkEveryThird(game.i_Book_CountEndings);
            MarkEveryThird(game.eventCountBaseDatas_1);
            MarkEveryThird(game.eventCountBaseDatas_2);
            MarkEveryThird(game.eventCountBaseDatas_3);
            SaveDataManager::Instance()->SaveData();
            bytes = engine::PersistentData::ReadAllText(SaveDataManager::kFileName);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    ~SaveWorld() {
        SaveDataManager::ResetInstanceForTests();
        GameManager::ResetInstanceForTests();
        if (!folder.empty()) fs::remove_all(folder);
    }

    // The JSON text as the reader is handed it.
    std::string_view Json() const { return std::string_view(bytes).substr(3); }
};

SaveWorld* World(benchmark::State& state) {
    static SaveWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return nullptr;
    }
    return &world;
}

// A new process's managers: nothing read yet.
void Forget() {
    SaveDataManager::ResetInstanceForTests();
    GameManager::ResetInstanceForTests();
}

void FreshMemory(benchmark::State& state) {
    if (state.range(0) == 1) malloc_trim(0);
}

void Report(benchmark::State& state, const SaveWorld& world) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(world.bytes.size()));
    state.counters["KB"] = static_cast<double>(world.bytes.size()) / 1e3;
    state.SetLabel(state.range(0) == 1 ? "fresh memory" : "reused memory");
}

bool SameFileAsMade(benchmark::State& state, const SaveWorld& world) {
    if (engine::PersistentData::ReadAllText(SaveDataManager::kFileName) == world.bytes) return true;
    state.SkipWithError("the save written differs from the one read");
    return false;
}

// InitData as a new process runs it, then SaveData when `save`.
void StartAnew(benchmark::State& state, bool save) {
    SaveWorld* world = World(state);
    if (!world) return;
    for (auto _ : state) {
        state.PauseTiming();
        Forget();
        FreshMemory(state);
        state.ResumeTiming();
        SaveDataManager::Instance()->InitData();
        if (save) SaveDataManager::Instance()->SaveData();
    }
    if (GameManager::Instance()->eventCountBaseDatas_1.empty()) state.SkipWithError("the save read no seen events");
    if (!SameFileAsMade(state, *world)) return;
    Report(state, *world);
}

void BM_SaveBoot(benchmark::State& state) { StartAnew(state, true); }
BENCHMARK(BM_SaveBoot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveInitData(benchmark::State& state) { StartAnew(state, false); }
BENCHMARK(BM_SaveInitData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveSaveData(benchmark::State& state) {
    SaveWorld* world = World(state);
    if (!world) return;
    Forget();
    SaveDataManager::Instance()->InitData();
    for (auto _ : state) {
        state.PauseTiming();
        FreshMemory(state);
        state.ResumeTiming();
        SaveDataManager::Instance()->SaveData();
    }
    if (!SameFileAsMade(state, *world)) return;
    Report(state, *world);
}
BENCHMARK(BM_SaveSaveData)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveRead(benchmark::State& state) {
    SaveWorld* world = World(state);
    if (!world) return;
    for (auto _ : state) {
        state.PauseTiming();
        FreshMemory(state);
        state.ResumeTiming();
        AllData data = AllDataJson::Read(world->Json(), "SaveData.json");
        benchmark::DoNotOptimize(data.eventCountBaseDatas_3);
        state.PauseTiming();
        data = AllData(); // freeing the records is not part of reading them
        state.ResumeTiming();
    }
    Report(state, *world);
}
BENCHMARK(BM_SaveRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveWrite(benchmark::State& state) {
    SaveWorld* world = World(state);
    if (!world) return;
    const AllData data = AllDataJson::Read(world->Json(), "SaveData.json");
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = std::string();
        FreshMemory(state);
        state.ResumeTiming();
        text = AllDataJson::Write(data);
        benchmark::DoNotOptimize(text.data());
    }
    if (text != world->Json()) state.SkipWithError("the text written differs from the one read");
    Report(state, *world);
}
BENCHMARK(BM_SaveWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
