/*
 * Writes each message to the memory list while capture is on, and also to the log file or, without
 * one, to standard error if echo is on. One static record, built on first use, holds the settings,
 * the lines and the error count for every call. Exceptions become error lines, and error lines
 * pass through the same writer as plain ones.
 */
#include "engine/scene/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {

namespace {
struct LogState {
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
    bool capture = false;
    std::vector<std::string> lines;
    int errors = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(const std::string& line) {
    LogState& s = State();
    if (s.capture) s.lines.push_back(line);
    if (s.file) {
        *s.file << line << '\n';
        // Flushed per line, so a sudden stop does not lose lines still in the stream's buffer.
        s.file->flush();
    } else if (s.echo) {
        std::cerr << line << '\n';
    }
}
} // namespace

void Debug::Log(const std::string& line) { Write(line); }

void Debug::LogError(const std::string& line) {
    ++State().errors;
    Write("ERROR " + line);
}

void Debug::LogException(const std::exception_ptr& error) {
    try {
        // Rethrowing recovers the exception's type; a null pointer logs nothing.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogError(std::string("Unhandled exception: ") + e.what());
    } catch (...) {
        LogError("Unhandled exception of unknown type");
    }
}

bool Debug::SetLogFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc | std::ios::binary);
    // A failed open leaves the previous log target in use.
    if (!*file) return false;
    State().file = std::move(file);
    return true;
}

void Debug::SetEcho(bool toStderr) { State().echo = toStderr; }
void Debug::SetCapture(bool capture) { State().capture = capture; }
const std::vector<std::string>& Debug::Lines() { return State().lines; }
void Debug::ClearLines() {
    State().lines.clear();
    State().errors = 0;
}
int Debug::ErrorCount() { return State().errors; }

} // namespace engine
