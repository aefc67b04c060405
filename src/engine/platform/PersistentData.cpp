#include "engine/platform/PersistentData.h"

#include "engine/platform/PersistentDataError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <signal.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder; // empty: the default folder
    std::string appName;
    std::function<bool(PersistentData::WriteStep)> fault;
};

State& Get() {
    static State state;
    return state;
}

constexpr const char* kTemporaryMark = ".tmp-";

bool Fails(PersistentData::WriteStep step) { return Get().fault && Get().fault(step); }

std::string Reason(int err) { return std::strerror(err); }

[[noreturn]] void Throw(const std::string& what, const fs::path& path, int err) {
    throw PersistentDataError(what + " " + path.string() + ": " + Reason(err), err);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void ReplaceFile(const fs::path& target, const std::string& bytes) {
    using Step = PersistentData::WriteStep;
    fs::path dir = target.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Throw("cannot make the folder of", target, ec.value());

    // The temporary carries this process's id, so that a later start can tell the leftovers of a
    // process that died in the middle of a write from the file of a live one.
    std::string temp =
        (dir / ("." + target.filename().string() + kTemporaryMark + std::to_string(::getpid()) + "-XXXXXX")).string();
    int fd = Fails(Step::CreateTemporary) ? (errno = EACCES, -1) : ::mkstemp(temp.data());
    if (fd < 0) Throw("cannot write", target, errno);

    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Throw("cannot write", target, err);
    };
    // The new file keeps the access rights of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (Fails(Step::Permissions)) fail(EPERM);
        if (::fchmod(fd, old.st_mode & 07777) != 0) fail(errno);
    }

    if (Fails(Step::Write)) {
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        fail(ENOSPC);
    }
    if (!WriteAll(fd, bytes.data(), bytes.size())) fail(errno);
    if (Fails(Step::Flush)) fail(EIO);
    if (::fsync(fd) != 0) fail(errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(errno);
    if (Fails(Step::Rename)) fail(EACCES);
    if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);

    // The rename itself is made lasting by flushing the folder. The new file is in place by
    // now, but a write that may not survive a power cut is still a failed write.
    auto unflushed = [&](int err) {
        throw PersistentDataError("cannot write " + target.string() + ": the folder " + dir.string() +
                                      " could not be flushed to the disk: " + Reason(err),
                                  err);
    };
    int dirFd = Fails(Step::FlushFolder) ? (errno = EIO, -1) : ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) unflushed(errno);
    if (::fsync(dirFd) != 0) {
        int err = errno;
        ::close(dirFd);
        unflushed(err);
    }
    if (::close(dirFd) != 0) unflushed(errno);
}

// The id of the process that made a temporary file, or 0 when its name carries none (the form
// of older versions: ".NAME.tmp-XXXXXX").
long TemporaryOwner(const std::string& name) {
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos) return 0;
    const char* digits = name.c_str() + mark + std::strlen(kTemporaryMark);
    char* end = nullptr;
    long pid = std::strtol(digits, &end, 10);
    return end != digits && *end == '-' && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid : 0;
}

} // namespace

fs::path PersistentData::DefaultFolder() {
    if (AppName().empty()) throw std::logic_error("the data folder has no name: call PersistentData::SetAppName first");
    // XDG: a relative $XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / AppName();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (!home || !*home) return fs::current_path() / AppName();
    return fs::path(home) / ".local" / "share" / AppName();
}

void PersistentData::SetAppName(const std::string& name) { Get().appName = name; }

const std::string& PersistentData::AppName() { return Get().appName; }

fs::path PersistentData::Folder() {
    const fs::path& set = Get().folder;
    return set.empty() ? DefaultFolder() : set;
}

void PersistentData::SetFolder(const fs::path& folder) {
    Get().folder = folder.empty() ? fs::path() : fs::absolute(folder);
}

bool PersistentData::IsSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) return false;
    if (!p.has_filename()) return false; // "dir/" names a folder
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

fs::path PersistentData::PathOf(const std::string& name) {
    if (!IsSafeName(name)) {
        std::string shown = name;
        std::replace(shown.begin(), shown.end(), '\0', '?');
        throw std::invalid_argument("refused data file name \"" + shown +
                                    "\": it must be a relative name inside the data folder");
    }
    return Folder() / name;
}

bool PersistentData::Exists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

void PersistentData::CreateEmpty(const std::string& name) { ReplaceFile(PathOf(name), std::string()); }

std::string PersistentData::ReadAllText(const std::string& name) {
    fs::path path = PathOf(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Throw("cannot read", path, errno);
    // Read whole into a string of the file's size, not through a stream's buffers (the save is
    // most of a megabyte); a file that has grown meanwhile is read on to its end.
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.resize(static_cast<size_t>(info.st_size));
    size_t size = 0;
    char more[4096];
    while (true) {
        const bool full = size == text.size();
        const ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            Throw("cannot read", path, EIO);
        }
        if (n == 0) break;
        if (full) text.append(more, static_cast<size_t>(n));
        size += static_cast<size_t>(n);
    }
    ::close(fd);
    text.resize(size);
    return text;
}

std::vector<std::string> PersistentData::ReadAllLines(const std::string& name) {
    std::string text = ReadAllText(name);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

void PersistentData::WriteAllText(const std::string& name, const std::string& text) { ReplaceFile(PathOf(name), text); }

void PersistentData::WriteAllLines(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    ReplaceFile(PathOf(name), text);
}

int PersistentData::RemoveStaleTemporaries() {
    std::error_code ec;
    const fs::path folder = Folder();
    if (!fs::is_directory(folder, ec)) return 0;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 2 || name[0] != '.' || name.find(kTemporaryMark) == std::string::npos) continue;
        if (!it->is_regular_file(ec)) continue;
        long owner = TemporaryOwner(name);
        // A live process may be writing it (another copy of the game on the same folder).
        if (owner == ::getpid() || (owner > 0 && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)))
            continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else if (errno != ENOENT) {
            throw PersistentDataError("cannot remove the leftover temporary file " + it->path().string() + ": " +
                                      Reason(errno));
        }
    }
    return removed;
}

void PersistentData::SetFaultHook(std::function<bool(WriteStep)> hook) { Get().fault = std::move(hook); }

} // namespace engine
