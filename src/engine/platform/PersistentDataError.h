#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file of the persistent-data folder could not be read or written; the message names the
// file and the system's reason, and code() is that reason's errno value (0 when unknown).
class PersistentDataError : public std::runtime_error {
public:
    explicit PersistentDataError(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}

    int code() const { return code_; }

private:
    int code_ = 0;
};

} // namespace engine
