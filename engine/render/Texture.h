#pragma once
// Textures: an RGBA image on the CPU side, uploaded by the renderer on first use. Textures are assets by
// name ("white", "checker", or content/textures/<name>.png) shared per process, so a main texture can be
// compared by identity (the same shared pointer).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiDraw.h"

namespace eng {

struct Texture {
    std::string name;
    std::shared_ptr<Image> image;
    int width() const { return image ? image->width : 0; }
    int height() const { return image ? image->height : 0; }

    // A texture of one colour (RGBA 0..255) or a two-colour checker board of cells px wide.
    static std::shared_ptr<Texture> Solid(std::string name, uint32_t rgba);
    static std::shared_ptr<Texture> Checker(std::string name, int size, int cell, uint32_t a, uint32_t b);
    // By asset name, through Resources (cached); nullptr with a message naming the file.
    static std::shared_ptr<Texture> Load(const std::string& name, std::string& error);
};

// PNG files (8-bit RGBA, rows top to bottom).
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
bool ReadPng(const std::string& file, Image& out, std::string& error);

} // namespace eng
