/*
 * Passes the address and callback on to the asset loader and finishes when that load does.
 */
#include "tables/TableTextLoader.h"

#include <utility>

#include "core/base/AssetbankLoader.h"
#include "engine/assets/TextAsset.h"

engine::Task TableTextLoader::Load(std::string address, std::function<void(engine::TextAsset*)> onLoaded) {
    co_await AssetbankLoader::Instance()->LoadAsset<engine::TextAsset>(std::move(address), std::move(onLoaded));
}
