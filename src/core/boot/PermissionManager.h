#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/SingletonObject.h"
#include "engine/platform/PermissionCallbacks.h"

// Asks once, on the first start, for the external-storage permissions, and starts the boot
// when the player has answered (whatever the answer). The answer is recorded in the marker
// file "isPresmission.txt" of the persistent-data folder ("True" once answered, "False" while
// the question is open), so every later start boots at once.
//
// A marker whose first line is missing or not a boolean counts as "not answered": the player is
// asked again (with an error line naming the file when it held something else). A marker that
// cannot be read or written does not keep the game from starting: the failure is logged and the
// boot goes on.
class PermissionManager : public SingletonObject<PermissionManager> {
public:
    static constexpr const char* kMarkerName = "isPresmission.txt";
    static constexpr const char* kReadExternalStorage = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    // The handlers of the pending request.
    std::shared_ptr<engine::PermissionCallbacks> permissionCallbacks;
    // One line per answer of the pending request.
    std::unique_ptr<std::ostringstream> permissionLog;
    // Set by the first answer that starts the boot, so that one request starts it once.
    bool isPermissionGranted = false;

    // Starts the boot at once when the marker records an answer, else asks for both permissions.
    void RequestPermissions();
    // Asks for one permission, without handlers, unless it is held already. Nothing calls it.
    void RequestCameraPermission(const std::string& permission);

    void OnPermissionGranted(const std::string& permission);
    void OnPermissionDenied(const std::string& permission);
    void OnPermissionDeniedAndDontAskAgain(const std::string& permission);

    // Tests: what starting the boot does (nullptr: InitGame of the root object).
    static void SetBootStarterForTests(std::function<void()> starter);

private:
    bool ReadPermissionFlag();
    void WritePermissionFlag(bool value);
    void AppendPermissionLog(const std::string& line);
    void OnPermissionRefused(const std::string& line);
    static void StartBoot();

    static inline std::function<void()> bootStarter;
};
