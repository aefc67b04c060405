#pragma once

// Writes bundle files in the game's bundle format (see engine/assets/AssetBundle.h), for tests:
//
//   BundleFileWriter writer;
//   writer.Add("Hello.txt", "text", "hello");
//   writer.Add("Card.prefab", "template", R"({"name": "Card"})");
//   writer.WriteTo(folder / "ui");
//
// Raw() gives the bytes, and the fields can be changed before writing to make broken files.

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class BundleFileWriter {
public:
    struct Item {
        std::string name;
        std::string type;
        std::string bytes;
    };

    std::string magic = "QMAB";
    uint32_t version = 1;
    std::vector<Item> items;

    BundleFileWriter& Add(std::string name, std::string type, std::string bytes) {
        items.push_back({std::move(name), std::move(type), std::move(bytes)});
        return *this;
    }

    // The table of contents for the items, laid out one after the other.
    nlohmann::json Table() const {
        nlohmann::json list = nlohmann::json::array();
        uint64_t offset = 0;
        for (const Item& item : items) {
            list.push_back({{"name", item.name}, {"type", item.type}, {"offset", offset}, {"size", item.bytes.size()}});
            offset += item.bytes.size();
        }
        return {{"assets", list}};
    }

    // A whole file around any table of contents (broken ones included).
    std::vector<uint8_t> Raw(const std::string& tableText) const {
        std::vector<uint8_t> out(magic.begin(), magic.end());
        Put(out, version);
        Put(out, static_cast<uint32_t>(tableText.size()));
        out.insert(out.end(), tableText.begin(), tableText.end());
        for (const Item& item : items) out.insert(out.end(), item.bytes.begin(), item.bytes.end());
        return out;
    }
    std::vector<uint8_t> Raw() const { return Raw(Table().dump()); }

    void WriteTo(const std::filesystem::path& file) const { WriteBytes(file, Raw()); }

    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

    // A PNG picture of width x height pixels, all of one RGBA colour.
    static std::string Png(int width, int height, uint32_t rgba) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) throw std::runtime_error(SDL_GetError());
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
        std::vector<char> buffer(1 << 16);
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        int failed = IMG_SavePNG_RW(surface, rw, 0);
        auto size = static_cast<size_t>(SDL_RWtell(rw));
        SDL_RWclose(rw);
        SDL_FreeSurface(surface);
        if (failed) throw std::runtime_error("cannot make a PNG picture");
        return std::string(buffer.data(), size);
    }

private:
    static void Put(std::vector<uint8_t>& out, uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
    }
};
