// Loaded into a program with LD_PRELOAD by bench/window_bench.sh: writes the wall-clock time of
// every frame the program presents to its window, one line of microseconds since the epoch each,
// to the file QM_PRESENT_LOG names. The bench takes the boot of the game and of the floor
// program from the same clock: from the moment it starts them to their last frame before they
// quit, so that neither program's closing counts as part of its boot.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    static const char* log = std::getenv("QM_PRESENT_LOG");
    if (!log) return;
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[32];
    int n =
        std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    if (n > 0) (void)!write(fd, line, static_cast<size_t>(n));
    close(fd);
}
