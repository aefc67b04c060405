#pragma once

#include <stdexcept>
#include <string>

// The save file could not be read as a save: the message names the file, the place in it
// (line and column of the offending value, and its path from the root such as
// "$.i_Book_Achievements[3].lockState") and what was wrong. Also thrown when a save is refused
// because the file on disk was found damaged at boot and is being kept.
class SaveDataError : public std::runtime_error {
public:
    SaveDataError(const std::string& file, int line, int column, const std::string& path, const std::string& what)
        : std::runtime_error(Compose(file, line, column, path, what)), line_(line), column_(column), path_(path) {}
    explicit SaveDataError(const std::string& message) : std::runtime_error(message) {}

    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& path() const { return path_; }

private:
    static std::string Compose(const std::string& file, int line, int column, const std::string& path,
                               const std::string& what) {
        std::string text = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
        if (!path.empty()) text += "at " + path + ": ";
        return text + what;
    }

    int line_ = 0;
    int column_ = 0;
    std::string path_;
};
