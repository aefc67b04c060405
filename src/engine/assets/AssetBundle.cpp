/*
 * Opens bundles from a file or from memory, checks their table of contents and decodes single
 * assets on request. Both load functions end in Register, which reads the table and hands the
 * bundle to a process-wide list; callers get a plain pointer that holds until Unload, UnloadAll or
 * a scene reset. LoadAsset looks a name up in the index built from the table, reads that payload
 * through ReadRange, decodes it by kind and remembers the result. Malformed input is reported by
 * throwing AssetError, while an unknown asset name just gives null.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SpriteDecoder.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

struct Registry {
    std::vector<std::unique_ptr<AssetBundle>> bundles;
    // Set once the scene's reset listener is added, so that loading more bundles does not add it
    // again.
    bool hooked = false;
};

Registry& Bundles() {
    // The scene is made before the registry, so that at the end of the process the registry,
    // whose bundles destroy template objects of the scene, goes first.
    static Registry registry = (Scene::Get(), Registry{});
    return registry;
}

// Reads four bytes, lowest first: 2C 01 00 00 gives 300. It checks no bounds, so the caller must
// have at least four bytes from `at` on. The casts come before the shifts to keep the top byte out
// of a signed int's sign bit.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

std::string StemOf(const std::string& name) { return std::filesystem::path(name).stem().string(); }

} // namespace

AssetBundle::AssetBundle(std::vector<uint8_t> bytes, std::string source)
    : bytes_(std::move(bytes)), source_(std::move(source)) {}

// Template objects are owned by the scene and would outlive the bundle, so they are destroyed here
// by hand. Text and sprite assets fail the cast and are skipped, being held by owned_.
AssetBundle::~AssetBundle() {
    if (fd_ >= 0) ::close(fd_);
    for (auto& [name, asset] : loaded_) {
        if (auto* g = dynamic_cast<GameObject*>(asset.get())) GameObject::Destroy(g);
    }
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    // Only the header and the table are read now; each payload when its asset is asked for,
    // through the file kept open (a bundle file replaced or removed meanwhile is still read
    // as it was when loaded).
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw AssetError(file.string() + ": bundle file cannot be opened");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // No bundle owns the descriptor yet, so it has to be closed by hand before the throw above
        // this point is left behind.
        throw AssetError(file.string() + ": bundle file cannot be read");
    }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle({}, file.string()));
    // From here on the bundle's destructor closes the descriptor, also when Register throws over a
    // bad table.
    bundle->fd_ = fd;
    bundle->fileSize_ = static_cast<size_t>(st.st_size);
    return Register(std::move(bundle));
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& source) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(bytes), source));
    return Register(std::move(bundle));
}

// Gives the bytes [offset, offset + size) of the bundle, from memory when there is no descriptor,
// otherwise from the file. The memory branch checks nothing: the range must already lie inside the
// bundle, which ReadTable establishes for the header, the table and every entry.
std::vector<uint8_t> AssetBundle::ReadRange(size_t offset, size_t size) const {
    if (fd_ < 0) {
        return std::vector<uint8_t>(bytes_.begin() + static_cast<ptrdiff_t>(offset),
                                    bytes_.begin() + static_cast<ptrdiff_t>(offset + size));
    }
    std::vector<uint8_t> out(size);
    size_t done = 0;
    // pread may give fewer bytes than asked for, so reading goes on until the range is full. An
    // interrupted call is repeated; a result of 0 means the file ended early, and counts as a
    // failure.
    while (done < size) {
        ssize_t n = ::pread(fd_, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            throw AssetError(source_ + ": bundle file cannot be read at bytes [" + std::to_string(offset) + ", " +
                             std::to_string(offset + size) + ")");
        }
        done += static_cast<size_t>(n);
    }
    return out;
}

AssetBundle* AssetBundle::Register(std::unique_ptr<AssetBundle> bundle) {
    // The table is read before the bundle joins the list, so one that is refused is destroyed on
    // the way out and never becomes visible.
    bundle->ReadTable();
    Registry& r = Bundles();
    if (!r.hooked) {
        r.hooked = true;
        Scene::Get().AddResetListener([] { UnloadAll(); });
    }
    r.bundles.push_back(std::move(bundle));
    // The list holds unique_ptrs, so this pointer stays valid when the vector grows.
    return r.bundles.back().get();
}

// Checks header and table, then fills entries_ and index_. Each check relies on the earlier ones,
// so their order matters: the size test comes before the header is read, and the table's length is
// tested before the table is.
void AssetBundle::ReadTable() {
    // Always throws, so the code after a failed check is not reached and may take the checked
    // condition as given.
    auto fail = [this](const std::string& what) { throw AssetError(source_ + ": " + what); };
    const size_t total = fd_ < 0 ? bytes_.size() : fileSize_;
    if (total < kHeaderSize) {
        fail("not a bundle: " + std::to_string(total) + " bytes, shorter than the " + std::to_string(kHeaderSize) +
             "-byte header");
    }
    const std::vector<uint8_t> header = ReadRange(0, kHeaderSize);
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
        fail("not a bundle: the file does not begin with \"QMAB\"");
    uint32_t version = ReadU32(header, 4);
    if (version != kVersion) fail("bundle format version " + std::to_string(version) + " is not supported (only 1 is)");
    uint32_t tableSize = ReadU32(header, 8);
    // The subtraction cannot wrap, since total is at least kHeaderSize by now.
    if (tableSize > total - kHeaderSize) {
        fail("the table of contents is said to be " + std::to_string(tableSize) + " bytes long, but only " +
             std::to_string(total - kHeaderSize) + " bytes follow the header");
    }
    // Offsets in the table count from this point, not from the start of the file.
    payloadStart_ = kHeaderSize + tableSize;
    const size_t payloadSize = total - payloadStart_;
    const std::vector<uint8_t> tableBytes = ReadRange(kHeaderSize, tableSize);

    nlohmann::json table;
    try {
        table = nlohmann::json::parse(tableBytes.begin(), tableBytes.end());
    } catch (const nlohmann::json::exception& e) {
        fail(std::string("table of contents: malformed JSON: ") + e.what());
    }
    if (!table.is_object() || !table.contains("assets") || !table["assets"].is_array()) {
        fail("table of contents: an object with a list \"assets\" is expected");
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key() != "assets") fail("table of contents: unknown key \"" + it.key() + "\"");
    }
    const auto& list = table["assets"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        std::string place = "table of contents: /assets/" + std::to_string(i);
        if (!item.is_object()) fail(place + ": an object is expected");
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string& key = it.key();
            if (key != "name" && key != "type" && key != "offset" && key != "size") {
                fail(place + ": unknown key \"" + key + "\"");
            }
        }
        if (!item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty()) {
            fail(place + "/name: a name that is not empty is expected");
        }
        Entry entry{item["name"].get<std::string>(), Kind::Text, 0, 0};
        if (!item.contains("type") || !item["type"].is_string())
            fail(place + "/type: \"text\", \"sprite\" or \"template\" is expected");
        std::string type = item["type"].get<std::string>();
        if (type == "text") {
            entry.kind = Kind::Text;
        } else if (type == "sprite") {
            entry.kind = Kind::Sprite;
        } else if (type == "template") {
            entry.kind = Kind::Template;
        } else {
            fail(place + "/type: unknown type \"" + type + "\" (\"text\", \"sprite\" or \"template\" is expected)");
        }
        for (const char* key : {"offset", "size"}) {
            // Negative numbers and fractions are refused here, so the conversions to uint64_t
            // below lose nothing.
            if (!item.contains(key) || !item[key].is_number_unsigned())
                fail(place + "/" + key + ": a whole number of at least 0 is expected");
        }
        auto offset = item["offset"].get<uint64_t>();
        auto size = item["size"].get<uint64_t>();
        // Written without offset + size, which could wrap for huge values. With 100 payload bytes,
        // offset 90 and size 20 fail because 20 > 10, while offset 100 with size 0 passes as an
        // empty asset.
        if (offset > payloadSize || size > payloadSize - offset) {
            fail(place + ": bytes [" + std::to_string(offset) + ", " + std::to_string(offset) + " + " +
                 std::to_string(size) + ") lie outside the " + std::to_string(payloadSize) + " bytes of payload");
        }
        entry.offset = static_cast<size_t>(offset);
        entry.size = static_cast<size_t>(size);
        if (index_.count(entry.name)) fail(place + "/name: \"" + entry.name + "\" is named twice");
        // The size before push_back is the position the entry is about to take.
        index_[entry.name] = entries_.size();
        entries_.push_back(std::move(entry));
    }
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& e : entries_) names.push_back(e.name);
    return names;
}

bool AssetBundle::Contains(const std::string& assetName) const { return index_.count(assetName) != 0; }

// Counts only references that still hold an object; a name whose object is gone stays in loaded_
// but is left out.
size_t AssetBundle::LoadedAssetCount() const {
    return static_cast<size_t>(
        std::count_if(loaded_.begin(), loaded_.end(), [](const auto& kv) { return bool(kv.second); }));
}

// Gives the same object on repeated calls while it exists, and decodes it anew once its reference
// has become empty. The bundle keeps ownership arrangements, so callers must not delete the
// result.
Object* AssetBundle::LoadAsset(const std::string& assetName) {
    auto at = index_.find(assetName);
    if (at == index_.end()) return nullptr;
    if (auto it = loaded_.find(assetName); it != loaded_.end() && it->second) return it->second.get();
    Object* asset = Decode(entries_[at->second]);
    // Stored only after Decode has returned: if it throws, nothing is remembered and a later call
    // tries again.
    loaded_[assetName] = Ref<Object>(asset);
    return asset;
}

Object* AssetBundle::Decode(const Entry& entry) {
    std::vector<uint8_t> payload = ReadRange(payloadStart_ + entry.offset, entry.size);
    // Usable by the text and template cases only; the sprite case moves the payload away.
    const uint8_t* data = payload.data();
    const std::string place = source_ + "/" + entry.name;
    switch (entry.kind) {
    case Kind::Text: {
        // The size is passed explicitly, so zero bytes inside the text are kept.
        auto* text = new TextAsset(StemOf(entry.name), std::string(reinterpret_cast<const char*>(data), entry.size));
        owned_.emplace_back(text);
        return text;
    }
    case Kind::Sprite: {
        // The picture's format is told by its bytes, whatever its name says.
        Sprite* sprite = SpriteDecoder::FromBytes(std::move(payload), StemOf(entry.name), place);
        owned_.emplace_back(sprite);
        return sprite;
    }
    case Kind::Template:
        // Template objects belong to the scene, like those of *.prefab files; the bundle
        // destroys them when it is unloaded.
        return TemplateReader::ReadTemplate(std::string(reinterpret_cast<const char*>(data), entry.size), place);
    }
    return nullptr;
}

// A pointer that is not in the list, null included, is ignored. Otherwise the bundle and its
// assets are gone on return.
void AssetBundle::Unload(AssetBundle* bundle) {
    auto& list = Bundles().bundles;
    auto it = std::find_if(list.begin(), list.end(), [bundle](const auto& b) { return b.get() == bundle; });
    if (it == list.end()) return;
    // Moved out first, so the destructor runs at the end of the function, when the list no longer
    // holds the bundle.
    std::unique_ptr<AssetBundle> gone = std::move(*it);
    list.erase(it);
}

void AssetBundle::UnloadAll() {
    // As in Unload, the list is emptied before the destructors run.
    auto gone = std::move(Bundles().bundles);
    Bundles().bundles.clear();
}

size_t AssetBundle::LoadedCount() { return Bundles().bundles.size(); }

} // namespace engine
