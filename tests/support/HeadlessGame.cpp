/*
 * Forks and executes the game binary on files kept under one test folder, then reads back its exit
 * code and log. Start writes the script and launches the child, Wait reaps it, and Play does both
 * in turn. They share pid_, which is positive just while a started child has not been reaped; a
 * second Start in that span throws. Log opens the file anew at each call, and Errors and Count
 * filter what it returns.
 */
#include "support/HeadlessGame.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(fs::path dir) : dir_(std::move(dir)), dataDir_(dir_ / "data") {}

HeadlessGame::~HeadlessGame() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaped after the kill, so that a test which fails between Start and Wait leaves no
        // zombie process.
        Wait();
    }
}

void HeadlessGame::Start(const std::string& script, const std::vector<std::string>& extra) {
    if (pid_ > 0) throw std::logic_error("HeadlessGame: a run is still going");
    fs::create_directories(dir_);
    // The stream is a temporary that closes at the end of this statement, so the script is whole
    // on disk before the child starts.
    std::ofstream(dir_ / "play.txt", std::ios::binary | std::ios::trunc) << script;
    std::vector<std::string> args = {std::string(QM_BINARY_DIR) + "/quellmark",
                                     "--headless",
                                     "--seed",
                                     "7",
                                     "--data-dir",
                                     dataDir_.string(),
                                     "--log",
                                     (dir_ / "log.txt").string(),
                                     "--script",
                                     (dir_ / "play.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("HeadlessGame: cannot fork");
    if (pid_ == 0) {
        std::vector<char*> argv;
        // The pointers lead into the child's own copy of args, which lives until execv replaces
        // the process.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The child resolves its path options after this change of folder, so dir must be
        // absolute. It leaves by _exit, which skips the exit handlers and buffered output copied
        // from the test process.
        if (::chdir(QM_SOURCE_DIR) != 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

int HeadlessGame::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        // A signal that merely interrupts the wait is no result, so the wait is repeated.
        if (errno != EINTR) break;
    }
    // Cleared so that another Start is allowed and a repeated Wait returns -1 at once.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int HeadlessGame::Play(const std::string& script, const std::vector<std::string>& extra) {
    Start(script, extra);
    return Wait();
}

std::vector<std::string> HeadlessGame::Log() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "log.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string HeadlessGame::Errors() const {
    std::string all;
    for (const auto& l : Log()) {
        if (l.rfind("ERROR ", 0) == 0) all += l + "\n";
    }
    return all;
}

int HeadlessGame::Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : Log()) n += l == line;
    return n;
}

std::string HeadlessGame::ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
