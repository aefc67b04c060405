/*
 * Puts the sprite at an address on an image, at once when it is cached and otherwise when its load
 * finishes.
 */
#include "core/SpriteSetter.h"

#include "core/AssetbankLoader.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"

using namespace engine;

void SpriteSetter::Set(Image* image, const std::string& address) {
    if (!image) return;
    AssetbankLoader* loader = AssetbankLoader::Instance();
    if (Sprite* cached = loader->GetLoadDicsPerfabs<Sprite>(address)) {
        image->SetSprite(cached);
        return;
    }
    // The load may end after the image is gone, so the callback tests this reference before using
    // it.
    Ref<Image> target(image);
    loader->LoadAssetPathAsync<Sprite>(address, [target](const LoadHandle<Sprite>& handle) {
        if (target) target->SetSprite(handle.Result());
    });
}
