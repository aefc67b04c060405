#pragma once

#include <string>

// The screen that tells the player the game could not start (the loading screen). The boot
// layer hands it the words without knowing the screen itself.
class BootFailureView {
public:
    virtual void ShowFailure(const std::string& details) = 0;

protected:
    ~BootFailureView() = default;
};
