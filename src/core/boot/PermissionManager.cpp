#include "core/boot/PermissionManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <vector>

#include "core/boot/GameRoot.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/RuntimePermissions.h"
#include "engine/scene/Debug.h"

using namespace engine;

namespace {

// The marker's first line read as a boolean: "True" or "False" in any letter case, spaces and
// a byte-order mark around it ignored; anything else is no answer.
std::optional<bool> ParseFlag(std::string line) {
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), space));
    line.erase(std::find_if_not(line.rbegin(), line.rend(), space).base(), line.end());
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    if (line == "true") return true;
    if (line == "false") return false;
    return std::nullopt;
}

std::string MarkerPath() { return PersistentData::PathOf(PermissionManager::kMarkerName).string(); }

} // namespace

void PermissionManager::SetBootStarterForTests(std::function<void()> starter) { bootStarter = std::move(starter); }

void PermissionManager::StartBoot() {
    if (bootStarter) {
        bootStarter();
        return;
    }
    GameRoot::Instance->InitGame();
}

void PermissionManager::RequestPermissions() {
    if (ReadPermissionFlag()) {
        StartBoot();
        return;
    }
    if (!permissionLog) permissionLog = std::make_unique<std::ostringstream>();
    permissionLog->str("");
    permissionLog->clear();
    isPermissionGranted = false;

    // The handlers reach this manager through a reference that turns empty with its object.
    Ref<PermissionManager> self(this);
    permissionCallbacks = std::make_shared<PermissionCallbacks>();
    permissionCallbacks->PermissionDenied.AddListener([self](const std::string& p) {
        if (PermissionManager* m = self.get()) m->OnPermissionDenied(p);
    });
    permissionCallbacks->PermissionGranted.AddListener([self](const std::string& p) {
        if (PermissionManager* m = self.get()) m->OnPermissionGranted(p);
    });
    permissionCallbacks->PermissionDeniedAndDontAskAgain.AddListener([self](const std::string& p) {
        if (PermissionManager* m = self.get()) m->OnPermissionDeniedAndDontAskAgain(p);
    });
    RuntimePermissions::Request({kReadExternalStorage, kWriteExternalStorage}, permissionCallbacks);
}

void PermissionManager::RequestCameraPermission(const std::string& permission) {
    if (!RuntimePermissions::Check(permission)) RuntimePermissions::Request(permission);
}

bool PermissionManager::ReadPermissionFlag() {
    try {
        if (!PersistentData::Exists(kMarkerName)) {
            PersistentData::CreateEmpty(kMarkerName);
            WritePermissionFlag(false);
        }
        std::vector<std::string> lines = PersistentData::ReadAllLines(kMarkerName);
        if (lines.empty()) return false;
        std::optional<bool> flag = ParseFlag(lines.front());
        if (!flag) {
            // An empty marker is what a start that ended between making the file and writing it
            // leaves behind: no answer, nothing to report. Anything else is damage.
            bool blank = std::all_of(lines.front().begin(), lines.front().end(),
                                     [](unsigned char c) { return std::isspace(c) != 0; });
            if (!blank) {
                Debug::LogError(MarkerPath() + ":1: the permission marker holds \"" + lines.front() +
                                "\" instead of True or False; asking for the permissions again");
            }
            return false;
        }
        return *flag;
    } catch (const std::exception& e) {
        // Without a readable marker the question is simply asked (again).
        Debug::LogError(std::string("the permission marker cannot be read: ") + e.what());
        return false;
    }
}

void PermissionManager::WritePermissionFlag(bool value) {
    try {
        PersistentData::WriteAllLines(kMarkerName, {value ? "True" : "False"});
    } catch (const std::exception& e) {
        // The boot does not depend on the marker; a later start will only ask again.
        Debug::LogError(std::string("the permission marker cannot be written: ") + e.what());
    }
}

void PermissionManager::AppendPermissionLog(const std::string& line) {
    if (!permissionLog) permissionLog = std::make_unique<std::ostringstream>();
    *permissionLog << line << '\n';
    // The whole request so far; the debug log takes one line per entry.
    std::istringstream text(permissionLog->str());
    for (std::string each; std::getline(text, each);) Debug::Log(each);
}

void PermissionManager::OnPermissionGranted(const std::string& permission) {
    AppendPermissionLog("OnPermissionGranted:" + permission);
    if (RuntimePermissions::Check(kReadExternalStorage) && RuntimePermissions::Check(kWriteExternalStorage) &&
        !isPermissionGranted) {
        WritePermissionFlag(true);
        isPermissionGranted = true;
        Debug::Log("权限申请通过");
        StartBoot();
    }
}

void PermissionManager::OnPermissionRefused(const std::string& line) {
    AppendPermissionLog(line);
    if (!isPermissionGranted) {
        WritePermissionFlag(true);
        isPermissionGranted = true;
        StartBoot();
    }
}

void PermissionManager::OnPermissionDenied(const std::string& permission) {
    OnPermissionRefused("OnPermissionDenied:" + permission);
}

void PermissionManager::OnPermissionDeniedAndDontAskAgain(const std::string& permission) {
    OnPermissionRefused("OnPermissionDeniedAndDontAskAgain:" + permission);
}
