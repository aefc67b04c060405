// libFuzzer target for the template and scene reader: the bytes of a *.prefab or *.scene file,
// read as a template (TemplateReader::ReadTemplate) and as a scene (ReadScene), with every
// component type of the game registered as at start-up, so that the real properties and their
// setters are exercised; sprites named by a template are loaded from the shipped assets.
// Bad input must end in engine::AssetError and nothing else. Besides the sanitizers the target
// checks what must hold of every read:
//   - an error names the file;
//   - a failed read leaves no object behind (once the frame has freed the destroyed ones);
//   - a template is an asset object outside the scene, a scene's objects are top-level scene
//     objects.
// Each input ends with a scene reset, so that its objects and loaded assets are all freed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameComponents.h"
#include "game/GameSingletons.h"
#include "core/boot/PermissionManager.h"
#include "engine/assets/AssetAddress.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

const std::string kTemplateAddress = "Assets/HotUpDate/UI/Fuzz.prefab";
const std::string kSceneAddress = "Assets/Scenes/Fuzz.scene";

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckError(const AssetError& e, const std::string& address) {
    Check(std::string_view(e.what()).substr(0, address.size()) == address);
}

// After a failed read: one frame frees what the reader destroyed, and nothing may be left.
void CheckNothingLeft(size_t before) {
    Scene::Get().Step(0.0);
    Check(Scene::Get().objectCount() == before);
}

// Forgets the scene with its objects and loaded assets, and the managers that its components
// may have reached.
void ResetWorld() {
    Scene::Get().Reset();
    GameSingletons::ResetForTests();
    Debug::ClearLines();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEcho(false);
    Debug::SetCapture(false);
    // The shipped sprites, wherever the fuzzer is started from.
    const char* assets = std::getenv("QM_FUZZ_ASSETS");
    AssetAddress::SetRoot(assets && *assets ? assets : QM_SOURCE_DIR);
    UiComponents::Register();
    AudioComponents::Register();
    GameComponents::Register();

    // A scene with the root object asks for the storage permission when it wakes: the answer is
    // on file, and the boot it would start is not part of reading.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "quellmark-template-fuzz";
    if (const char* dir = std::getenv("QM_FUZZ_DATA"); dir && *dir) data = dir;
    std::filesystem::create_directories(data);
    PersistentData::SetFolder(data);
    PersistentData::WriteAllLines(PermissionManager::kMarkerName, {"True"});
    PermissionManager::SetBootStarterForTests([] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    size_t before = Scene::Get().objectCount();
    try {
        GameObject* object = TemplateReader::ReadTemplate(text, kTemplateAddress);
        Check(object != nullptr && object->IsAsset() && object->transform()->parent() == nullptr);
    } catch (const AssetError& e) {
        CheckError(e, kTemplateAddress);
        CheckNothingLeft(before);
    }

    before = Scene::Get().objectCount();
    try {
        std::vector<GameObject*> objects = TemplateReader::ReadScene(text, kSceneAddress);
        for (GameObject* object : objects) {
            // A component's wake-up may have destroyed its own object (a second root does).
            if (!object->IsAlive()) continue;
            Check(!object->IsAsset() && object->transform()->parent() == nullptr);
        }
    } catch (const AssetError& e) {
        CheckError(e, kSceneAddress);
        CheckNothingLeft(before);
    }

    ResetWorld();
    return 0;
}
