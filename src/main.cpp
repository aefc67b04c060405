// Starts the game: reads the command line, makes the components known to the template reader,
// and runs the one scene.
#include "core/base/PanelType.h"
#include "core/base/UIManager.h"
#include "core/save/SaveDataManager.h"
#include "game/GameComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/ui/UiComponents.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!engine::CommandLine::Parse(argc, argv, options, error)) {
        std::cerr << "quellmark: " << error << "\nTry 'quellmark --help'.\n";
        return 2;
    }
    options.appName = "Quellmark";
    options.programName = "quellmark";
    if (options.help) {
        std::cout << engine::CommandLine::Usage(options.programName, options.appName);
        return 0;
    }
    engine::UiComponents::Register();
    engine::AudioComponents::Register();
    GameComponents::Register();

    // While the window opens the save is read and the start screen's pictures are decoded; the
    // boot takes them when it comes to them.
    options.whileWindowOpens = [] {
        SaveDataManager::Instance()->ReadAhead();
        UIManager::DecodePanelPicturesAhead(PanelType::MainPanel);
    };
    engine::Application app(options);
    return app.Run("Assets/Scenes/Main.scene");
}
