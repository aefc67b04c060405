#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A sound clip: the encoded file and its length. The audio module decodes it for playback.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<uint8_t> bytes, double lengthSeconds)
        : name_(std::move(name)), bytes_(std::move(bytes)), length_(lengthSeconds) {}

    const std::string& name() const { return name_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    double length() const { return length_; }

    // Opaque slot for the audio backend's decoded form of this clip.
    mutable void* backendData = nullptr;
    mutable void (*freeBackendData)(void*) = nullptr;
    ~AudioClip() override {
        if (backendData && freeBackendData) freeBackendData(backendData);
    }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
    double length_;
};

} // namespace engine
