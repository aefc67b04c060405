#pragma once

// The game's managers live for the process. A test, fuzzer or bench that plays many worlds in
// one process forgets them between worlds, so that the next scene makes them anew.
class GameSingletons {
public:
    // Forgets the root object's pointer and the game, card, screen, audio, event and table
    // managers (their state goes with them). Call it after the scene has been reset, so that no
    // object of the old world still reaches them.
    static void ResetForTests();
};
