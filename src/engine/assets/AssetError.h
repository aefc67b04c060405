#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content in an asset file: the message names the file and the place in it.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
