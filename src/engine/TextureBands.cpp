#include "TextureBands.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace Torvane
{
namespace
{
// libpng reports a damaged file by jumping back to the setjmp of the call that was reading it:
// the two functions below hold nothing with a destructor, so the jump skips no clean-up.
void IgnoreWarning(png_structp, png_const_charp) {}
void ReportError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, unsigned* width, unsigned* height)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Interlaced pictures come in passes over the whole image: they are read the ordinary way.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    // Whatever the file holds, the rows come out as 8-bit RGBA, as the ordinary reader gives them
    // (no gamma correction either).
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return *width > 0 && *height > 0 && png_get_rowbytes(png, info) == static_cast<size_t>(*width) * 4;
}

bool ReadRows(png_structp png, unsigned char* out, size_t stride, unsigned count)
{
    if (setjmp(png_jmpbuf(png))) return false;
    for (unsigned i = 0; i < count; ++i)
        png_read_row(png, out + i * stride, nullptr);
    return true;
}
} // namespace

TextureBands::~TextureBands()
{
    Close();
}

void TextureBands::Close()
{
    if (png)
    {
        auto* p = static_cast<png_structp>(png);
        auto* i = static_cast<png_infop>(info);
        png_destroy_read_struct(&p, i ? &i : nullptr, nullptr);
        png = nullptr;
        info = nullptr;
    }
    if (file)
    {
        std::fclose(file);
        file = nullptr;
    }
}

bool TextureBands::Open(const std::string& path)
{
    Close();
    width = height = rowsRead = 0;
    failed = false;
    file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof(signature), file) != sizeof(signature) ||
        png_sig_cmp(signature, 0, sizeof(signature)) != 0)
    {
        Close();
        return false;
    }
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
    png_infop i = p ? png_create_info_struct(p) : nullptr;
    png = p;
    info = i;
    if (!p || !i || !ReadHeader(p, i, file, &width, &height))
    {
        Close();
        width = height = 0;
        return false;
    }
    return true;
}

unsigned TextureBands::ReadNext(unsigned char* pixels, unsigned maxRows)
{
    if (Finished() || maxRows == 0) return 0;
    const unsigned count = std::min({kBandRows, maxRows, height - rowsRead});
    if (!ReadRows(static_cast<png_structp>(png), pixels, static_cast<size_t>(width) * 4, count))
    {
        failed = true;
        Close();
        return 0;
    }
    rowsRead += count;
    if (rowsRead >= height) Close();
    return count;
}
} // namespace Torvane
