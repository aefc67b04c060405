#include "engine/render/FontLibrary.h"

#include "engine/scene/Debug.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct State {
    bool searched = false;
    bool reportedMissing = false;
    FontLibrary::Face regular;
    FontLibrary::Face bold;
    // One open font per file and face index, resized and restyled as each label asks.
    struct Open {
        std::string file;
        int index = 0;
        TTF_Font* font = nullptr;
        int size = 0;
        int style = TTF_STYLE_NORMAL;
    };
    std::vector<Open> opens;
    std::vector<std::pair<std::string, int>> failed; // files that would not open, asked once
    // Advances by (pixel size, bold), then code point.
    std::map<std::pair<int, bool>, std::unordered_map<char32_t, int>> advances;
    // The search and the opening started by OpenAhead; everything above is the worker's until
    // it is joined.
    std::future<void> ahead;
};

State& S() {
    static State s;
    return s;
}

// Every entry point waits for the work OpenAhead started before it reads or changes the state.
State& Joined() {
    State& s = S();
    if (s.ahead.valid()) s.ahead.get();
    return s;
}

constexpr const char* kPreferredFamily = "Noto Serif CJK SC";

bool CoversChinese(FcPattern* p) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual;
}

bool HasFamily(FcPattern* p, const char* family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (std::string(reinterpret_cast<const char*>(value)) == family) return true;
    }
    return false;
}

// The best match of `family` (or of any Chinese font when family is null) at `weight`.
bool Match(const char* family, int weight, FontLibrary::Face& out, int* matchedWeight) {
    FcPattern* pattern = FcPatternCreate();
    if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && CoversChinese(match) &&
        (!family || HasFamily(match, family))) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcChar8* fam = nullptr;
        FcPatternGetString(match, FC_FAMILY, 0, &fam);
        int w = 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &w);
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        out.family = fam ? reinterpret_cast<const char*>(fam) : "";
        if (matchedWeight) *matchedWeight = w;
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

void CloseFonts() {
    State& s = Joined();
    for (auto& open : s.opens) TTF_CloseFont(open.font);
    s.opens.clear();
    s.failed.clear();
    s.advances.clear();
}

std::vector<State::Open>::iterator FindOpen(State& s, const FontLibrary::Face& face) {
    return std::find_if(s.opens.begin(), s.opens.end(),
                        [&](const State::Open& o) { return o.file == face.file && o.index == face.index; });
}

// Opens the font of `face` at `pixelSize`; nullptr when it does not open (the caller reports it).
TTF_Font* OpenFace(const FontLibrary::Face& face, int pixelSize) {
    if (face.file.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

// Finds the faces unless they are known.
void Search(State& s) {
    if (s.searched) return;
    s.searched = true;
    const char* families[] = {kPreferredFamily, nullptr};
    for (const char* family : families) {
        FontLibrary::Face regular;
        if (!Match(family, FC_WEIGHT_REGULAR, regular, nullptr)) continue;
        s.regular = regular;
        FontLibrary::Face bold;
        int weight = 0;
        if (Match(family ? family : regular.family.c_str(), FC_WEIGHT_BOLD, bold, &weight) &&
            weight >= FC_WEIGHT_BOLD) {
            s.bold = bold;
        } else {
            s.bold = regular;
            s.bold.syntheticBold = true;
        }
        return;
    }
}

} // namespace

void FontLibrary::EnsureFound() {
    State& s = Joined();
    Search(s);
}

void FontLibrary::OpenAhead() {
    State& s = Joined();
    if (!s.opens.empty()) return;
    if (!TTF_WasInit() && TTF_Init() != 0) return; // Get reports it
    // The first label's size is not known yet; Get resizes the font to each label's.
    constexpr int kFirstSize = 32;
    s.ahead = std::async(std::launch::async, [&s] {
        Search(s);
        for (const Face* face : {&s.regular, &s.bold}) {
            if (FindOpen(s, *face) != s.opens.end()) continue;
            // A face that will not open is left to Get, which says why in the log.
            if (TTF_Font* font = OpenFace(*face, kFirstSize)) {
                s.opens.push_back({face->file, face->index, font, kFirstSize, TTF_STYLE_NORMAL});
            }
        }
    });
}

void FontLibrary::SetFontFile(const std::string& path, int index) {
    CloseFonts();
    State& s = S();
    s.searched = true;
    s.reportedMissing = false;
    s.regular = {path, index, path, false};
    s.bold = {path, index, path, true};
}

const FontLibrary::Face& FontLibrary::Regular() {
    EnsureFound();
    return S().regular;
}

const FontLibrary::Face& FontLibrary::Bold() {
    EnsureFound();
    return S().bold;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    State& s = Joined();
    if (pixelSize < 1) pixelSize = 1;
    Search(s);
    const Face& face = bold ? s.bold : s.regular;
    int style = face.syntheticBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    auto it = FindOpen(s, face);
    if (it == s.opens.end()) {
        auto refused = std::make_pair(face.file, face.index);
        if (std::find(s.failed.begin(), s.failed.end(), refused) != s.failed.end()) return nullptr;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            if (!s.reportedMissing) Debug::LogError(std::string("the font library cannot start: ") + TTF_GetError());
            s.reportedMissing = true;
            return nullptr;
        }
        TTF_Font* font = OpenFace(face, pixelSize);
        if (!font) {
            if (!s.reportedMissing) {
                Debug::LogError(face.file.empty()
                                    ? std::string("no font covering Chinese was found (install fonts-noto-cjk "
                                                  "or name one with --font)")
                                    : "the font " + face.file + " cannot be opened: " + TTF_GetError());
            }
            s.reportedMissing = true;
            s.failed.push_back(refused);
            return nullptr;
        }
        it = s.opens.insert(s.opens.end(), {face.file, face.index, font, pixelSize, TTF_STYLE_NORMAL});
    }
    // Both calls drop the font's glyph cache, so they are made only when something changes.
    if (it->size != pixelSize && TTF_SetFontSize(it->font, pixelSize) == 0) it->size = pixelSize;
    if (it->style != style) {
        TTF_SetFontStyle(it->font, style);
        it->style = style;
    }
    return it->font;
}

int FontLibrary::Advance(int pixelSize, bool bold, char32_t cp) {
    auto& cache = Joined().advances[{std::max(pixelSize, 1), bold}];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_Font* font = Get(pixelSize, bold);
    if (!font || TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    cache[cp] = advance;
    return advance;
}

size_t FontLibrary::OpenCount() { return Joined().opens.size(); }

void FontLibrary::CloseAll() { CloseFonts(); }

} // namespace engine
