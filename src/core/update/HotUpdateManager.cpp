/*
 * Reads bundle configurations, turns them into linked asset and bundle handles, and loads bundles
 * and assets through those handles. A configuration file is parsed into a BundleConfig, which
 * MergeBundleConfig checks against what is already known and then adds to the two handle
 * dictionaries. Loading an asset starts from its handle in assetHandleDic: the bundles it depends
 * on are loaded, then its own, and the asset is taken from the latter. Bundle handles are shared
 * between assets, so a bundle once loaded serves them all. Loading failures are logged and
 * reported by an empty result, while a faulty configuration makes merging throw.
 */
#include "core/update/HotUpdateManager.h"

#include "core/save/SaveJsonParser.h"
#include "core/save/SaveJsonValue.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/WebRequest.h"

#include <algorithm>
#include <charconv>
#include <set>

using namespace engine;

namespace {

// Carries both slashes, because the path functions join it directly between the streaming folder
// and the name.
const char* const kUpdateFolder = "/HotUpDate/";

// --- Reading a configuration file ------------------------------------------------------------
// The JSON reader's members are matched to fields by name, as the configuration tools write
// them; a wrong kind of value is refused with the file, the place and the path of the value.

[[noreturn]] void Refuse(const std::string& file, const SaveJsonValue& at, const std::string& path,
                         const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": at " + path +
                             ": " + what);
}

// An absent member and an explicit null count as the same thing, which gives every optional field
// its default. The pointer is tested first, so callers may pass the result of Find directly.
bool IsNull(const SaveJsonValue* v) { return !v || v->kind == SaveJsonValue::Kind::Null; }

std::string ReadString(const std::string& file, const SaveJsonValue& object, const char* member,
                       const std::string& path) {
    const SaveJsonValue* v = object.Find(member);
    if (IsNull(v)) return {};
    if (v->kind != SaveJsonValue::Kind::String) {
        Refuse(file, *v, path + "." + member,
               std::string("a string is expected, not ") + SaveJsonValue::KindName(v->kind));
    }
    return v->text;
}

int32_t ReadInt32(const std::string& file, const SaveJsonValue& object, const char* member, const std::string& path) {
    const SaveJsonValue* v = object.Find(member);
    if (IsNull(v)) return 0;
    int32_t value = 0;
    // The literal's form decides, not its value: 3.0 and 1e3 are refused although both are whole
    // numbers.
    bool ok = v->kind == SaveJsonValue::Kind::Number && v->integral;
    if (ok) {
        auto [end, ec] = std::from_chars(v->text.data(), v->text.data() + v->text.size(), value);
        // Both tests are needed: the error code catches a value out of range, such as 2147483648,
        // and the end pointer a literal that was read only in part.
        ok = ec == std::errc() && end == v->text.data() + v->text.size();
    }
    if (!ok) Refuse(file, *v, path + "." + member, "a whole number from -2147483648 to 2147483647 is expected");
    return value;
}

std::vector<std::string> ReadNames(const std::string& file, const SaveJsonValue& object, const char* member,
                                   const std::string& path) {
    const SaveJsonValue* v = object.Find(member);
    if (IsNull(v)) return {};
    std::string here = path + "." + member;
    if (v->kind != SaveJsonValue::Kind::Array) {
        Refuse(file, *v, here, std::string("a list of names is expected, not ") + SaveJsonValue::KindName(v->kind));
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < v->items.size(); ++i) {
        const SaveJsonValue& item = v->items[i];
        // A null inside the list is refused, unlike a null in place of the list, which reads as no
        // names.
        if (item.kind != SaveJsonValue::Kind::String) {
            Refuse(file, item, here + "[" + std::to_string(i) + "]", "a bundle name (a string) is expected");
        }
        names.push_back(item.text);
    }
    return names;
}

const SaveJsonValue& ExpectObject(const std::string& file, const SaveJsonValue& v, const std::string& path) {
    if (v.kind != SaveJsonValue::Kind::Object) {
        Refuse(file, v, path, std::string("an object is expected, not ") + SaveJsonValue::KindName(v.kind));
    }
    return v;
}

BundleConfig ReadBundleConfig(const std::vector<uint8_t>& bytes, const std::string& file) {
    static const uint8_t kMark[3] = {0xEF, 0xBB, 0xBF};
    // The size is tested first so that the comparison stays inside the bytes. The mark is then cut
    // off below, because the parser does not accept it.
    if (bytes.size() < 3 || !std::equal(kMark, kMark + 3, bytes.begin())) {
        throw std::runtime_error(file +
                                 ": a bundle configuration must begin with the UTF-8 byte-order mark (EF BB BF)");
    }
    // Only a view into `bytes`; the tree made from it holds copies of its strings, so it does not
    // depend on this buffer.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
    SaveJsonValue root = SaveJsonParser::Parse(text, file);
    ExpectObject(file, root, "$");

    BundleConfig config;
    if (const SaveJsonValue* dic = root.Find("bundleDic"); !IsNull(dic)) {
        ExpectObject(file, *dic, "$.bundleDic");
        // Goes through the members themselves rather than Find, so a duplicate that is later
        // replaced must still be well formed.
        for (const auto& [name, value] : dic->members) {
            std::string path = "$.bundleDic." + name;
            ExpectObject(file, value, path);
            BundleInfo info;
            // The key and this name have different uses: handles are looked up by the key, while
            // LoadBundle builds the file path from bundleName. Nothing here requires them to
            // agree.
            info.bundleName = ReadString(file, value, "bundleName", path);
            info.reservedText = ReadString(file, value, "reservedText", path);
            info.reservedNumber = ReadInt32(file, value, "reservedNumber", path);
            info.dependencies = ReadNames(file, value, "dependencies", path);
            config.bundleDic[name] = std::move(info); // a later duplicate key wins
        }
    }
    if (const SaveJsonValue* list = root.Find("assetInfos"); !IsNull(list)) {
        if (list->kind != SaveJsonValue::Kind::Array) {
            Refuse(file, *list, "$.assetInfos",
                   std::string("a list is expected, not ") + SaveJsonValue::KindName(list->kind));
        }
        for (size_t i = 0; i < list->items.size(); ++i) {
            std::string path = "$.assetInfos[" + std::to_string(i) + "]";
            const SaveJsonValue& value = ExpectObject(file, list->items[i], path);
            AssetInfo info;
            info.assetName = ReadString(file, value, "assetName", path);
            info.bundleName = ReadString(file, value, "bundleName", path);
            info.dependencies = ReadNames(file, value, "dependencies", path);
            // File order and duplicate names are kept here; MergeBundleConfig is what refuses a
            // name listed twice.
            config.assetInfos.push_back(std::move(info));
        }
    }
    return config;
}

} // namespace

// --- Paths -------------------------------------------------------------------------------------

std::string HotUpdateManager::GetBundleConfigPath(const std::string& name) const {
    return StreamingAssets::Path() + kUpdateFolder + name + ".json";
}

std::string HotUpdateManager::GetBundlePath(const std::string& name) const {
    return StreamingAssets::Path() + kUpdateFolder + name;
}

// --- Configurations ----------------------------------------------------------------------------

HotUpdateManager::Async<std::optional<BundleConfig>> HotUpdateManager::LoadBundleConfigAsync(
    std::string bundleConfigName) {
    // Checked before the path is built, since the name becomes part of it.
    if (!StreamingAssets::IsSafeName(bundleConfigName)) {
        Debug::LogError("HotUpdateManager: refused bundle configuration name \"" + bundleConfigName +
                        "\": it must be a name inside the update folder");
        co_return std::nullopt;
    }
    const std::string path = GetBundleConfigPath(bundleConfigName);
    WebRequest request = WebRequest::Get(path);
    co_await request.SendWebRequest();
    if (!request.error().empty()) {
        // A file that is not there is no fault of its own; one that leads out of the folder is.
        if (request.responseCode() == 403) Debug::LogError("HotUpdateManager: " + request.error());
        co_return std::nullopt;
    }
    std::optional<BundleConfig> config;
    // A faulty file is logged and leaves `config` empty, so the caller gets the same result as for
    // a missing file and no exception.
    try {
        config = ReadBundleConfig(request.data(), path);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
    co_return config;
}

void HotUpdateManager::MergeBundleConfig(const BundleConfig& config) {
    // Everything is checked before anything changes, so a faulty configuration leaves the
    // handles as they were.
    auto knownBundle = [&](const std::string& name) {
        // A bundle may come from an earlier merge or from this configuration. One whose assets
        // need another configuration's bundles must therefore be merged after it.
        return bundleHandleDic.count(name) != 0 || config.bundleDic.count(name) != 0;
    };
    std::set<std::string> listed;
    for (size_t i = 0; i < config.assetInfos.size(); ++i) {
        const AssetInfo& info = config.assetInfos[i];
        std::string entry = "bundle configuration, asset " + std::to_string(i);
        if (info.assetName.empty()) throw std::invalid_argument(entry + ": the asset has no name");
        entry += " \"" + info.assetName + "\"";
        // The dictionary catches names from earlier merges, and `listed` those repeated within
        // this configuration.
        if (assetHandleDic.count(info.assetName) || !listed.insert(info.assetName).second) {
            throw std::invalid_argument(entry + ": an asset of that name is already known");
        }
        if (!knownBundle(info.bundleName)) {
            throw std::invalid_argument(entry + ": no configuration lists its bundle \"" + info.bundleName + "\"");
        }
        for (const std::string& dependency : info.dependencies) {
            if (!knownBundle(dependency)) {
                throw std::invalid_argument(entry + ": no configuration lists the bundle \"" + dependency +
                                            "\" it depends on");
            }
        }
    }
    for (const auto& [name, info] : config.bundleDic) {
        // A handle that exists already is kept and the new description ignored, because asset
        // handles may share it and its bundle may be loaded.
        if (!bundleHandleDic.count(name)) bundleHandleDic[name] = std::make_shared<BundleHandle>(info);
    }
    // Has to come after the loop above, since asset handles are linked to bundle handles that must
    // already exist.
    BuildAssetHandles(config);
}

std::map<std::string, std::shared_ptr<AssetHandle>>& HotUpdateManager::BuildAssetHandles(const BundleConfig& config) {
    auto bundleOf = [this](const std::string& name) {
        auto it = bundleHandleDic.find(name);
        // Cannot happen after the checks of MergeBundleConfig; the same holds for the duplicate
        // name below.
        if (it == bundleHandleDic.end()) throw std::invalid_argument("no bundle handle for \"" + name + "\"");
        return it->second;
    };
    for (const AssetInfo& info : config.assetInfos) {
        auto handle = std::make_shared<AssetHandle>(info);
        handle->bundle = bundleOf(info.bundleName);
        handle->dependencyBundles.reserve(info.dependencies.size());
        for (const std::string& dependency : info.dependencies)
            handle->dependencyBundles.push_back(bundleOf(dependency));
        if (!assetHandleDic.emplace(info.assetName, handle).second) {
            throw std::invalid_argument("an asset handle for \"" + info.assetName + "\" already exists");
        }
    }
    return assetHandleDic;
}

// --- Loading assets ----------------------------------------------------------------------------

std::shared_ptr<AssetHandle> HotUpdateManager::FindForLoad(const std::string& assetName) {
    // An empty name gives nullptr without a message, whereas an unknown one is logged.
    if (assetName.empty()) return nullptr;
    auto it = assetHandleDic.find(assetName);
    if (it == assetHandleDic.end()) {
        Debug::LogError("未找到资源：" + assetName);
        return nullptr;
    }
    return it->second;
}

// Loads the dependencies in their listed order and the asset's own bundle last, stopping at the
// first that fails. True means that LoadFromOwnBundle may follow.
bool HotUpdateManager::LoadBundlesOf(const std::shared_ptr<AssetHandle>& handle) {
    auto use = [&](BundleHandle& bundle) {
        // A bundle loaded earlier, for this or another asset, is used again without touching the
        // file.
        if (!bundle.assetBundle && !LoadBundle(bundle)) return false;
        // Stored as a weak pointer: the asset handle owns its bundle handles, so a strong one here
        // would form a cycle that is never freed.
        bundle.users.push_back(handle);
        return true;
    };
    for (const auto& dependency : handle->dependencyBundles) {
        if (!use(*dependency)) {
            Debug::LogError("HotUpdateManager: asset \"" + handle->assetInfo.assetName +
                            "\" is not loaded: the bundle \"" + dependency->bundleInfo.bundleName +
                            "\" it depends on cannot be loaded");
            return false;
        }
    }
    if (!use(*handle->bundle)) {
        Debug::LogError("HotUpdateManager: asset \"" + handle->assetInfo.assetName + "\" is not loaded: its bundle \"" +
                        handle->bundle->bundleInfo.bundleName + "\" cannot be loaded");
        return false;
    }
    return true;
}

// Loads this one bundle only. The dependencies listed in its BundleInfo are not followed here;
// LoadBundlesOf goes by the asset's list.
bool HotUpdateManager::LoadBundle(BundleHandle& bundle) {
    StreamingAssets::Lookup found = StreamingAssets::Find(GetBundlePath(bundle.bundleInfo.bundleName));
    if (found.status != StreamingAssets::Lookup::Status::Found) {
        Debug::LogError("HotUpdateManager: bundle \"" + bundle.bundleInfo.bundleName +
                        "\" cannot be loaded: " + found.reason);
        return false;
    }
    try {
        // If loading throws, the handle keeps its empty reference, so the next asset that needs
        // the bundle tries again.
        bundle.assetBundle = Ref<AssetBundle>(AssetBundle::LoadFromFile(found.file));
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return false;
    }
    return true;
}

// The bundle must be loaded already, as its pointer is used without a test. A nullptr result has
// been logged by the time it is returned, whether reading failed or the bundle has no such asset.
Object* HotUpdateManager::LoadFromOwnBundle(const AssetHandle& handle) {
    AssetBundle* bundle = handle.bundle->assetBundle.get();
    const std::string& name = handle.assetInfo.assetName;
    Object* asset = nullptr;
    try {
        asset = bundle->LoadAsset(name);
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return nullptr;
    }
    if (!asset)
        Debug::LogError("HotUpdateManager: the bundle \"" + handle.bundle->bundleInfo.bundleName +
                        "\" holds no asset \"" + name + "\"");
    return asset;
}

void HotUpdateManager::ReportWrongType(const AssetHandle& handle) {
    Debug::LogError("HotUpdateManager: the bundle \"" + handle.bundle->bundleInfo.bundleName + "\" holds \"" +
                    handle.assetInfo.assetName + "\" as another type of asset than the one asked for");
}

// --- Fetching bundles ----------------------------------------------------------------------------

HotUpdateManager::Async<Ref<AssetBundle>> HotUpdateManager::LoadAssetBundleAsync(std::string bundleConfigName) {
    // The argument goes to the request as it stands: neither the update folder nor an extension is
    // added, unlike in LoadBundleConfigAsync.
    WebRequest request = WebRequest::GetAssetBundle(bundleConfigName);
    co_await request.SendWebRequest();
    if (request.result() != WebRequestResult::Success) {
        Debug::LogError(std::string("HotUpdateManager") + "/ERROR/" + request.error());
        co_return Ref<AssetBundle>();
    }
    co_return Ref<AssetBundle>(request.assetBundle());
}

// A routine hands back no value, so the bundle is delivered through the shared slot, which the
// caller reads once the routine has ended. The parameters are taken by value so that they live on
// in the coroutine while it is suspended.
Routine HotUpdateManager::LoadAssetBundleRoutine(std::string path, std::shared_ptr<Ref<AssetBundle>> assetBundle) {
    WebRequest request = WebRequest::GetAssetBundle(path);
    // Only started here; the wait below polls isDone until the request has finished, and the
    // result may be read only after that.
    request.SendWebRequest();
    // The wait is a named local: GCC 12 destroys a temporary made inside the co_await
    // expression itself twice.
    WaitUntil untilDone{[request] { return request.isDone(); }};
    co_await std::move(untilDone);
    if (request.result() == WebRequestResult::Success) {
        // A null slot is allowed and drops the bundle. On failure the slot keeps what it held, so
        // a caller should pass it in empty to tell the two outcomes apart.
        if (assetBundle) *assetBundle = Ref<AssetBundle>(request.assetBundle());
    } else {
        Debug::LogError(request.error());
    }
}
