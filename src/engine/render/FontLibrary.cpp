#include "engine/render/FontLibrary.h"

#include "engine/scene/Debug.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

namespace engine {

namespace {

struct State {
    bool searched = false;
    bool reportedMissing = false;
    FontLibrary::Face regular;
    FontLibrary::Face bold;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<TTF_Font*, std::unordered_map<char32_t, int>> advances;
};

State& S() {
    static State s;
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
    for (auto& [key, font] : S().fonts) {
        if (font) TTF_CloseFont(font);
    }
    S().fonts.clear();
    S().advances.clear();
}

} // namespace

void FontLibrary::EnsureFound() {
    State& s = S();
    if (s.searched) return;
    s.searched = true;
    const char* families[] = {kPreferredFamily, nullptr};
    for (const char* family : families) {
        Face regular;
        if (!Match(family, FC_WEIGHT_REGULAR, regular, nullptr)) continue;
        s.regular = regular;
        Face bold;
        int weight = 0;
        if (Match(family ? family : regular.family.c_str(), FC_WEIGHT_BOLD, bold, &weight) && weight >= FC_WEIGHT_BOLD) {
            s.bold = bold;
        } else {
            s.bold = regular;
            s.bold.syntheticBold = true;
        }
        return;
    }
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
    State& s = S();
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    EnsureFound();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!s.reportedMissing) Debug::LogError(std::string("the font library cannot start: ") + TTF_GetError());
        s.reportedMissing = true;
        return s.fonts[key] = nullptr;
    }
    const Face& face = bold ? s.bold : s.regular;
    TTF_Font* font = nullptr;
    if (!face.file.empty()) font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        if (!s.reportedMissing) {
            Debug::LogError(face.file.empty() ? std::string("no font covering Chinese was found (install fonts-noto-cjk "
                                                            "or name one with --font)")
                                              : "the font " + face.file + " cannot be opened: " + TTF_GetError());
        }
        s.reportedMissing = true;
        return s.fonts[key] = nullptr;
    }
    if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    s.fonts[key] = font;
    return font;
}

int FontLibrary::Advance(TTF_Font* font, char32_t cp) {
    auto& cache = S().advances[font];
    if (auto it = cache.find(cp); it != cache.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    cache[cp] = advance;
    return advance;
}

void FontLibrary::CloseAll() { CloseFonts(); }

} // namespace engine
