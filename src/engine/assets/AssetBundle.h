#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A file that holds many assets, loaded as a whole and then asked for its assets by name.
//
// The file, all numbers little-endian:
//   bytes 0-3    the magic "QMAB"
//   bytes 4-7    the format version, 1
//   bytes 8-11   N, the length of the table of contents in bytes
//   N bytes      the table of contents, UTF-8 JSON:
//                  {"assets": [{"name": "Card.prefab", "type": "template", "offset": 0, "size": 812},
//                              {"name": "Icon.png", "type": "sprite", "offset": 812, "size": 4096}, ...]}
//   the rest     the payloads, one after the other; an asset's bytes are [offset, offset + size)
//                counted from the first byte after the table of contents.
// Types: "text" (a TextAsset of the bytes as they stand), "sprite" (a PNG picture, a Sprite),
// "template" (a template's JSON as in a *.prefab file, a GameObject template). Names are not
// empty and are unique within a bundle; every range lies inside the payloads. Only the header
// and the table are read when the bundle is loaded; an asset's payload is read from the file
// and decoded on its first request. Bundles
// hold data only: nothing in them is ever run.
//
// A loaded bundle stays loaded until Unload or UnloadAll (a scene reset unloads all of them);
// it owns the assets loaded from it, and Refs to the bundle or its assets turn false when it is
// unloaded.
class AssetBundle : public Object {
public:
    static constexpr char kMagic[4] = {'Q', 'M', 'A', 'B'};
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 12;

    // Reads a bundle file. Throws AssetError naming the file and what is wrong when it cannot be
    // read or is not a well-formed bundle; nothing is loaded then.
    static AssetBundle* LoadFromFile(const std::filesystem::path& file);
    // The same from bytes in memory; `source` names them in messages.
    static AssetBundle* LoadFromMemory(std::vector<uint8_t> bytes, const std::string& source);
    // Frees the bundle and every asset loaded from it.
    static void Unload(AssetBundle* bundle);
    static void UnloadAll();
    static size_t LoadedCount();

    ~AssetBundle() override;
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Where the bundle was read from (the file, or the source given for bytes).
    const std::string& source() const { return source_; }
    // The names of its assets, in table order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // The named asset, decoded on the first request and kept by the bundle, so every request
    // gives the same object. nullptr when the bundle holds no asset of that name, or holds it
    // as another type than T. Throws AssetError (naming the bundle and the asset) when the
    // asset's bytes cannot be read as their type.
    template <class T>
    T* LoadAsset(const std::string& assetName) {
        return dynamic_cast<T*>(LoadAsset(assetName));
    }
    Object* LoadAsset(const std::string& assetName);

    // Number of its assets decoded and still alive.
    size_t LoadedAssetCount() const;

private:
    enum class Kind { Text, Sprite, Template };
    struct Entry {
        std::string name;
        Kind kind;
        size_t offset;
        size_t size;
    };

    AssetBundle(std::vector<uint8_t> bytes, std::string source);
    static AssetBundle* Register(std::unique_ptr<AssetBundle> bundle);
    void ReadTable();
    // Bytes [offset, offset + size) of the bundle: from memory, or read from the file.
    std::vector<uint8_t> ReadRange(size_t offset, size_t size) const;
    Object* Decode(const Entry& entry);

    std::vector<uint8_t> bytes_; // a bundle read from memory
    int fd_ = -1; // a bundle read from a file, kept open: only what is asked for is read
    size_t fileSize_ = 0;
    std::string source_;
    size_t payloadStart_ = 0;
    std::vector<Entry> entries_;
    std::map<std::string, size_t> index_;
    std::map<std::string, Ref<Object>> loaded_;
    std::vector<std::unique_ptr<Object>> owned_;
};

} // namespace engine
