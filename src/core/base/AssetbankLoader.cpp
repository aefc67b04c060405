/*
 * Drops one cache entry by address; an unknown address logs an error.
 */
#include "core/base/AssetbankLoader.h"

void AssetbankLoader::UnloadPathAsset(const std::string& assetPath) {
    if (loadDic.erase(assetPath) == 0) engine::Debug::LogError("内存中没有资源可以进行卸载");
}
