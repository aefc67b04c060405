#include "core/base/SpriteSetter.h"

#include "core/base/AssetbankLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <unordered_map>

using namespace engine;

namespace {
// The latest request made for each image that waits for a load. A load that completes after a
// later request for the same image (a book cell given a locked entry, then an unlocked one
// whose sprite was cached) must not put the older sprite back.
std::unordered_map<const Image*, uint64_t>& Latest() {
    static std::unordered_map<const Image*, uint64_t> latest;
    return latest;
}
uint64_t gRequests = 0;
} // namespace

void SpriteSetter::Set(Image* image, const std::string& address) {
    if (!image) return;
    uint64_t request = ++gRequests;
    AssetbankLoader* loader = AssetbankLoader::Instance();
    if (Sprite* cached = loader->GetLoadDicsPerfabs<Sprite>(address)) {
        Latest().erase(image);
        image->SetSprite(cached);
        return;
    }
    Latest()[image] = request;
    Ref<Image> target(image);
    loader->LoadAssetPathAsync<Sprite>(address, [target, request](const LoadHandle<Sprite>& handle) {
        if (!target) return;
        auto it = Latest().find(target.get());
        if (it == Latest().end() || it->second != request) return;
        Latest().erase(it);
        target->SetSprite(handle.Result());
    });
}
