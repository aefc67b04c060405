// The floor programs of bench/window_bench.sh: the least a program must do to show what the
// game shows, with the same SDL2 window, renderer and font. Not a Google Benchmark program;
// bench/window_bench.sh starts it beside the game and measures both from outside.
//
//   bench_FloorWindow boot   FONT INDEX          opens the window and the font, presents one
//                                                frame with a label, exits
//   bench_FloorWindow redraw FONT INDEX SECONDS  the same label drawn and presented every frame
//   bench_FloorWindow wait   FONT INDEX SECONDS  presented once, then waits for events
//   bench_FloorWindow quads  FONT INDEX SECONDS N
//                                                every frame N textured quads (a 480 x 640
//                                                picture and labels, moving) and a present;
//                                                window_bench.sh asks for 205, the pieces of
//                                                the game screen with a card lifted
//
// The window is 540 x 960, vsync on, frames kept near 60 a second like the game's loop.

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* label = nullptr;
    int labelW = 0, labelH = 0;
};

bool Open(Window& w, const char* font, int index) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return false;
    w.window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return false;
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) return false;
    TTF_Font* f = TTF_OpenFontIndex(font, 40, index);
    if (!f) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "掌朝 · 开始游戏", SDL_Color{42, 37, 34, 255});
    TTF_CloseFont(f);
    if (!s) return false;
    w.label = SDL_CreateTextureFromSurface(w.renderer, s);
    w.labelW = s->w;
    w.labelH = s->h;
    SDL_FreeSurface(s);
    return w.label != nullptr;
}

void DrawLabel(Window& w, float x, float y) {
    SDL_FRect dst{x, y, float(w.labelW), float(w.labelH)};
    SDL_RenderCopyF(w.renderer, w.label, nullptr, &dst);
}

void Frame(Window& w) {
    SDL_SetRenderDrawColor(w.renderer, 242, 232, 213, 255);
    SDL_RenderClear(w.renderer);
    DrawLabel(w, 120, 400);
    SDL_RenderPresent(w.renderer);
}

bool Quit() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return true;
    }
    return false;
}

void Pace(std::chrono::steady_clock::time_point start) {
    auto spent = std::chrono::steady_clock::now() - start;
    auto budget = std::chrono::microseconds(16000);
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s boot|redraw|wait|quads FONT INDEX [SECONDS [N]]\n", argv[0]);
        return 2;
    }
    std::string mode = argv[1];
    double seconds = argc > 4 ? std::atof(argv[4]) : 0.0;
    int quads = argc > 5 ? std::atoi(argv[5]) : 100;
    Window w;
    if (!Open(w, argv[2], std::atoi(argv[3]))) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    Frame(w);
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    if (mode == "redraw") {
        while (elapsed() < seconds && !Quit()) {
            auto t = std::chrono::steady_clock::now();
            Frame(w);
            Pace(t);
        }
    } else if (mode == "wait") {
        SDL_Event e;
        while (elapsed() < seconds) {
            if (SDL_WaitEventTimeout(&e, 250) && e.type == SDL_QUIT) break;
        }
    } else if (mode == "quads") {
        // A picture of card size, made once, drawn with labels as the quads of a frame.
        std::vector<Uint32> pixels(480 * 640);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | Uint32(i * 2654435761u >> 8);
        SDL_Texture* card = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 480, 640);
        SDL_UpdateTexture(card, nullptr, pixels.data(), 480 * 4);
        SDL_SetTextureBlendMode(card, SDL_BLENDMODE_BLEND);
        long frame = 0;
        while (elapsed() < seconds && !Quit()) {
            auto t = std::chrono::steady_clock::now();
            SDL_SetRenderDrawColor(w.renderer, 242, 232, 213, 255);
            SDL_RenderClear(w.renderer);
            float shift = float(frame % 120);
            for (int i = 0; i < quads; ++i) {
                if (i % 4 == 0) {
                    SDL_FRect dst{float(i % 7) * 10.0f + shift, float(i % 5) * 60.0f, 480, 640};
                    SDL_RenderCopyExF(w.renderer, card, nullptr, &dst, double(i % 9), nullptr, SDL_FLIP_NONE);
                } else {
                    DrawLabel(w, float(i % 11) * 30.0f + shift, float(i % 23) * 40.0f);
                }
            }
            SDL_RenderPresent(w.renderer);
            ++frame;
            Pace(t);
        }
        SDL_DestroyTexture(card);
    }
    SDL_DestroyTexture(w.label);
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
