// PNG in and out through stb_image and stb_image_write (libstb-dev). Their implementations are
// compiled here as static functions so no other module's copy can clash with ours.
#include <cstdio>
#include <memory>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/Sprite.h"

namespace sy {

namespace {
// The byte limit is checked before the file is read into memory, and it also keeps the length well
// inside the int that stb_image takes.
constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;
constexpr int kMaxSide = 8192;
}  // namespace

// Reads the whole file, checks the picture's stated dimensions, then decodes it to RGBA. The
// output is assigned only after decoding succeeds, so a failed load leaves the caller's image as
// it was and puts the reason in the error string.
bool loadPicture(const std::filesystem::path& file, Image& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The comma expression stores the message and then returns false; the other failure paths use
    // the same form.
    if (ec) return error = file.string() + ": cannot read: " + ec.message(), false;
    if (size > kMaxPictureBytes) return error = file.string() + ": picture file larger than 64 MB", false;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return error = file.string() + ": cannot open", false;
    int w = 0, h = 0, channels = 0;
    // This reads only the picture's header, so an oversized one is refused before memory for its
    // pixels is allocated. At the limit of 8192 a side, RGBA pixels take 256 MiB.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels))
        return error = file.string() + ": not a PNG picture (" + stbi_failure_reason() + ")", false;
    if (w > kMaxSide || h > kMaxSide)
        return error = file.string() + ": picture larger than " + std::to_string(kMaxSide) + " pixels a side", false;
    // The final 4 asks for four channels whatever the file holds, and the deleter frees stb's
    // buffer on every way out.
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!data) return error = file.string() + ": cannot decode PNG (" + stbi_failure_reason() + ")", false;
    out = Image(w, h);
    std::copy(data.get(), data.get() + out.pixels.size(), out.pixels.begin());
    return true;
}

bool savePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    if (!image.valid()) return error = file.string() + ": nothing to write (empty picture)", false;
    std::vector<unsigned char> png;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the vector
    // through the context argument. It appends because the data may come in several pieces.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        v->insert(v->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &png, image.width, image.height, 4, image.pixels.data(), 4 * image.width))
        return error = file.string() + ": PNG encoding failed", false;
    // Write beside the target and rename, so a failed write never leaves half a file.
    std::filesystem::path tmp = file;
    // The temporary file sits in the target's own directory, so the rename stays within one file
    // system.
    tmp += ".part";
    {
        std::ofstream outFile(tmp, std::ios::binary | std::ios::trunc);
        if (!outFile) return error = file.string() + ": cannot create file", false;
        outFile.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!outFile) {
            // The stream is closed first so that the partial file is no longer open when it is
            // removed.
            outFile.close();
            std::filesystem::remove(tmp);
            return error = file.string() + ": write failed", false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return error = file.string() + ": cannot write: " + ec.message(), false;
    }
    return true;
}

}  // namespace sy
