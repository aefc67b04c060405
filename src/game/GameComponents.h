#pragma once

// Registers the game's components with the template reader, so that templates and the scene
// can name them, and names the game manager to the save layer as the keeper of the records it
// writes. Called once before the scene loads (main, and the tests' game world).
class GameComponents {
public:
    static void Register();
};
