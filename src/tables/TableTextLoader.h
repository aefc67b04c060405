#pragma once

#include <functional>
#include <string>

#include "engine/scene/Task.h"

namespace engine {
class TextAsset;
}

// The asset-loading half of the content tables, kept in its own file so that the rows,
// the parser and the queries can be built and used (tests, fuzzing, benchmarks) without
// the asset loader and the engine behind it.
class TableTextLoader {
public:
    // Loads the text asset at `address` through AssetbankLoader::LoadAsset; `onLoaded` runs
    // once with the asset when it arrives, and not at all when it cannot be loaded. The task
    // faults with whatever `onLoaded` throws.
    static engine::Task Load(std::string address, std::function<void(engine::TextAsset*)> onLoaded);
};
