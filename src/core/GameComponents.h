#pragma once

// Registers the game's components with the template reader, so that templates and the scene
// can name them.
class GameComponents {
public:
    static void Register();
};
