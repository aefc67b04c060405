#pragma once

namespace engine {

// How a WebRequest ended.
enum class WebRequestResult {
    InProgress, // not sent, or not done yet
    Success, // the file was read (and, for a bundle request, read as a bundle)
    ConnectionError, // the file exists but could not be read
    ProtocolError, // refused (403) or not found (404)
    DataProcessingError, // a bundle request's bytes are not a well-formed bundle
};

} // namespace engine
