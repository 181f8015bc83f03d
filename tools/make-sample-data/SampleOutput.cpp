/*
 * Keeps pictures in memory as packed rows, 3 bytes a pixel for RGB or 4 for RGBA, top row first,
 * and writes files under the output's root folder. SamplePicture::set clips to the picture, so
 * drawing code may reach past its edges, and fill goes through set pixel by pixel. Each write
 * first calls prepare, which makes the file's folders, then opens the file in binary mode.
 * writePng streams the rows through libpng at the highest compression level.
 */
#include "SampleData.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

// The buffer starts zeroed: black for RGB, fully transparent black for RGBA.
SamplePicture::SamplePicture(int width, int height, bool alpha)
    : width(width), height(height), alpha(alpha), pixels(size_t(width) * size_t(height) * (alpha ? 4 : 3), 0)
{
}

void SamplePicture::set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Pixels outside the picture are dropped without a message, so shapes may overhang its edges.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t channels = alpha ? 4 : 3;
    uint8_t* pixel = &pixels[(size_t(y) * size_t(width) + size_t(x)) * channels];
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    if (alpha)
        pixel[3] = a;
}

void SamplePicture::fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set(x, y, r, g, b, a);
}

std::string SampleOutput::prepare(const std::string& relative)
{
    const std::filesystem::path path = std::filesystem::path(m_root) / relative;
    std::error_code error;
    // The error_code overload keeps a failure to make folders from throwing; it shows up instead
    // when the caller's fopen fails.
    std::filesystem::create_directories(path.parent_path(), error);
    return path.string();
}

bool SampleOutput::writeFile(const std::string& relative, const std::string& bytes)
{
    const std::string path = prepare(relative);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A short write counts as a failure, and fclose still runs on the open file.
    const bool ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A failing fclose returns false without the message printed below.
    if (file && std::fclose(file) != 0)
        return false;
    if (!ok)
        std::fprintf(stderr, "make-sample-data: cannot write %s\n", path.c_str());
    return ok;
}

bool SampleOutput::writePng(const std::string& relative, const SamplePicture& picture)
{
    const std::string path = prepare(relative);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make-sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng long-jumps back here on any error in the calls that follow, so this branch also
    // cleans up half-written output: it frees the structs and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "make-sample-data: libpng refused %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8,
                 picture.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = size_t(picture.width) * (picture.alpha ? 4 : 3);
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&picture.pixels[size_t(y) * rowBytes]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // The result of closing the file, after all rows are flushed, decides success.
    return std::fclose(file) == 0;
}
