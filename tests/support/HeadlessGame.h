#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real program, run headless from the repository's folder with a data folder, a log and a
// script of its own under `dir`: in the foreground (Play) or in the background (Start, then
// Wait), so that a test can change the world under a game that runs. The dummy SDL drivers
// are used; the program's own output is dropped.
class HeadlessGame {
public:
    explicit HeadlessGame(std::filesystem::path dir);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& dir() const { return dir_; }

    // Starts the program on `script` with --headless --seed 7 and `extra` options.
    void Start(const std::string& script, const std::vector<std::string>& extra = {});
    // Waits for the program started last; its exit code (-1 when it did not exit by itself).
    int Wait();
    int Play(const std::string& script, const std::vector<std::string>& extra = {});

    // The log of the last run, one line each; the "ERROR " lines alone.
    std::vector<std::string> Log() const;
    std::string Errors() const;
    int Count(const std::string& line) const;

    static std::string ReadBytes(const std::filesystem::path& file);

private:
    std::filesystem::path dir_;
    std::filesystem::path dataDir_;
    pid_t pid_ = -1;
};
