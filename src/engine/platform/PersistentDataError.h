#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file of the persistent-data folder could not be read or written; the message names the
// file and the system's reason.
class PersistentDataError : public std::runtime_error {
public:
    explicit PersistentDataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
