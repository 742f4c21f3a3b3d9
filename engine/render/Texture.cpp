/*
 * Makes textures from three sources: solid fills, checker boards and PNG files decoded through
 * libpng, and writes RGBA pixels back out as PNG. A load by name goes from Texture::Load through
 * Resources to LoadTexture, then ReadPng, DecodePng and Decode. Whatever the source format, pixels
 * end up as four bytes each, rows packed without padding. Encode and Decode keep to plain libpng
 * calls because its errors leave them by longjmp; their callers own the strings and vectors, and
 * put the file's name in front of the message.
 */
#include "engine/render/Texture.h"

#include <cstdio>
#include <cstring>

#include <png.h>

#include "engine/core/Resources.h"
#include "engine/core/base/Files.h"
#include "engine/render/ModelData.h"

namespace eng {
namespace {

// Takes the colour packed as 0xRRGGBBAA: 0x404040ff gives the bytes 64, 64, 64, 255. There is no
// range check, so x and y must lie inside the image.
void Fill(Image& img, int x, int y, uint32_t rgba) {
    uint8_t* p = &img.rgba[size_t(y * img.width + x) * 4];
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

// libpng reports through these: keep the message for our own error instead of printing it.
void PngError(png_structp png, png_const_charp msg) {
    if (auto* where = static_cast<std::string*>(png_get_error_ptr(png))) *where = msg;
    // libpng does not allow an error handler to return; control lands at the setjmp in Encode or
    // Decode, which frees the structs.
    png_longjmp(png, 1);
}
// Warnings are dropped and the work goes on.
void PngWarning(png_structp, png_const_charp) {}

std::shared_ptr<Texture> Make(std::string name, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->image = std::make_shared<Image>();
    // The name is moved only here, after the texture took its copy.
    t->image->name = std::move(name);
    t->image->width = w;
    t->image->height = h;
    // Four bytes of 255 a pixel: opaque white until Fill writes over it.
    t->image->rgba.assign(size_t(w * h) * 4, 255);
    return t;
}

// Built-in textures by name; the rest are PNG files under content/textures/.
std::shared_ptr<Texture> LoadTexture(const std::string& name, std::string& error) {
    if (name == "white") return Texture::Solid(name, 0xffffffffu);
    // 64 pixels in cells of 8 make a board of 8 by 8 cells.
    if (name == "checker") return Texture::Checker(name, 64, 8, 0xffffffffu, 0x404040ffu);
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->image = std::make_shared<Image>();
    t->image->name = name;
    if (!ReadPng(Resources::ContentDir() + "/textures/" + name + ".png", *t->image, error)) return nullptr;
    return t;
}

} // namespace

void RegisterTextureLoader() { Resources::RegisterLoader<Texture>(LoadTexture); }

std::shared_ptr<Texture> Texture::Solid(std::string name, uint32_t rgba) {
    auto t = Make(std::move(name), 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) Fill(*t->image, x, y, rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Checker(std::string name, int size, int cell, uint32_t a, uint32_t b) {
    auto t = Make(std::move(name), size, size);
    // A cell of 0 would divide by zero in the loop below.
    if (cell < 1) cell = 1;
    // The sum of the cell's column and row picks the colour: with cells of 8, pixel (8, 0) gives 1
    // + 0, odd, so b; pixel (8, 8) gives 2, even, so a.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) Fill(*t->image, x, y, ((x / cell + y / cell) % 2) ? b : a);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& name, std::string& error) {
    return Resources::Load<Texture>(name, error);
}

namespace {
// The libpng parts alone: nothing with a destructor is made between their setjmp and a longjmp.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    // The io pointer is the string that Encode handed to png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// The target is a string in memory, so there is nothing to flush.
void NoFlush(png_structp) {}

bool Encode(std::string* out, int width, int height, const std::vector<uint8_t>& rgba, std::string& why) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 on the first pass and nonzero when PngError jumps back, so one branch frees
    // the structs for a failed creation and for any later error.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Row y starts at byte y * width * 4: with a width of 64, row 2 starts at 512.
    for (int y = 0; y < height; ++y) png_write_row(png, &rgba[size_t(y) * size_t(width) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Caps the decoded buffer at 8192 * 8192 * 4 bytes, 256 MiB.
constexpr png_uint_32 kMaxImageSide = 8192;

// Expects f to stand just past the 8 signature bytes. The outputs belong to the caller, so a
// longjmp skips no destructor of theirs.
bool Decode(FILE* f, std::vector<uint8_t>& pixels, int& w, int& h, std::string& why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // The header's size is checked before a byte is allocated for it: a damaged or hostile file may claim
    // any size at all.
    if (png_get_image_width(png, info) > kMaxImageSide || png_get_image_height(png, info) > kMaxImageSide) {
        why = "the header claims " + std::to_string(png_get_image_width(png, info)) + "x" +
              std::to_string(png_get_image_height(png, info)) + " pixels, more than the limit of " +
              std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // These four bring every colour type to 8-bit RGBA: palettes and low-depth greys are expanded,
    // 16 bits cut to 8, grey spread to RGB, and an opaque alpha added where there is none. The
    // buffer's 4 bytes a pixel depend on it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // 1 for a plain image, 7 for an interlaced one. Each pass goes over the same rows again and
    // fills in more pixels, so the buffer must stay untouched between passes.
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    w = int(png_get_image_width(png, info));
    h = int(png_get_image_height(png, info));
    pixels.resize(size_t(w) * size_t(h) * 4);
    for (int p = 0; p < passes; ++p)
        for (int y = 0; y < h; ++y) png_read_row(png, &pixels[size_t(y) * size_t(w) * 4], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
} // namespace

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // Encode trusts the sizes; a shorter vector would be read past its end. The signs are tested
    // before the casts to size_t.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = file + ": no image to write";
        return false;
    }
    // The whole PNG is built in memory first, so an encoding error never touches the file.
    std::string bytes, why;
    if (!Encode(&bytes, width, height, rgba, why)) {
        error = file + ": cannot write: " + why;
        return false;
    }
    // Files::Write: a failed write never leaves half a file behind, and a device is never replaced.
    return Files::Write(file, bytes, error);
}

// ReadPng compares against this to word its own message, so both must use the constant.
constexpr const char* kNotPng = "not a PNG image";

// out changes only on success; a failed decode leaves its old pixels, size and version.
bool DecodePng(const std::string& bytes, Image& out, std::string& why) {
    // The length goes first, since the comparison reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8)) {
        why = kNotPng;
        return false;
    }
    // The stream reads straight from bytes without changing them, so the cast is only for
    // fmemopen's signature.
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!f) {
        why = "cannot read the image's bytes";
        return false;
    }
    // Goes with png_set_sig_bytes(png, 8) in Decode: one skips the signature, the other tells
    // libpng so.
    std::fseek(f, 8, SEEK_SET);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    bool ok = Decode(f, pixels, w, h, why);
    std::fclose(f);
    if (!ok) {
        why = "damaged PNG data: " + why;
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba = std::move(pixels);
    ++out.version;
    return true;
}

bool ReadPng(const std::string& file, Image& out, std::string& error) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = file + ": missing texture (cannot open the file)";
        return false;
    }
    std::string bytes;
    char chunk[65536];
    // An empty file leaves bytes empty, which DecodePng turns down as not a PNG.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
    std::string why;
    if (!DecodePng(bytes, out, why)) {
        error = file + (why == kNotPng ? std::string(": not a PNG file") : ": " + why);
        return false;
    }
    return true;
}

} // namespace eng
