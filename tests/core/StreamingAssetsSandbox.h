#pragma once

// A fresh assets root for each test, in a temporary folder of its own, with an empty
// StreamingAssets/HotUpDate folder; the scene and the debug log are fresh too (the log kept in
// memory). Tear-down puts the root back to the source tree and removes the folder.

#include "engine/assets/AssetAddress.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/scene/Debug.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "support/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class StreamingAssetsSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Reset();
        engine::Debug::SetCapture(true);
        engine::Debug::SetEcho(false);
        engine::Debug::ClearLines();
        root = TestFolder("qm_streaming_");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Assets");
        std::filesystem::create_directories(root / "StreamingAssets/HotUpDate");
        engine::AssetAddress::SetRoot(root);
    }
    void TearDown() override {
        engine::Scene::Get().Reset();
        engine::AssetAddress::SetRoot(QM_SOURCE_DIR);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path Streaming() const { return root / "StreamingAssets"; }
    std::filesystem::path Update() const { return root / "StreamingAssets/HotUpDate"; }

    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static void Frame() { engine::Scene::Get().Step(1.0 / 60.0); }
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : engine::Debug::Lines()) {
            if (line.rfind("ERROR ", 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::filesystem::path root;
};
