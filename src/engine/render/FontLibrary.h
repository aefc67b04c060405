#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

// The game's font, opened once per file and set to the pixel size each label needs.
//
// Found through fontconfig on first use: the serif face "Noto Serif CJK SC" (regular and bold;
// in Debian's fonts-noto-cjk the faces are collections, and the SC face is picked by its index
// in the collection), else any font that covers Chinese (the "zh-cn" language). SetFontFile
// (the --font option) names a file instead; its bold is then drawn by emboldening the regular
// face. Without any font, Get returns nullptr and labels are not drawn (the log says why once).
class FontLibrary {
public:
    struct Face {
        std::string file;
        int index = 0; // face index within a collection file
        std::string family;
        bool syntheticBold = false;
    };

    // Uses this file for every label (face 0 of a collection unless `index` says otherwise).
    // Closes the fonts opened so far.
    static void SetFontFile(const std::string& path, int index = 0);
    // The regular and bold faces in use (found now if not yet). An empty file: no font found.
    static const Face& Regular();
    static const Face& Bold();

    // The font set to `pixelSize` (the em height in window pixels); nullptr when there is none.
    // Each font file is opened once and resized for each size asked for, so the font is only
    // good at this size until the next Get: ask again before each use.
    static TTF_Font* Get(int pixelSize, bool bold);
    // The horizontal advance of a code point at a size, in pixels (cached).
    static int Advance(int pixelSize, bool bold, char32_t codepoint);
    // How many font files are open.
    static size_t OpenCount();
    // Closes every font (the next Get opens them again).
    static void CloseAll();
    // Finds the faces and opens them on a worker thread, for a first label that comes while the
    // main thread has other work (the window being made); the next call of any kind waits for it.
    static void OpenAhead();

private:
    static void EnsureFound();
};

} // namespace engine
