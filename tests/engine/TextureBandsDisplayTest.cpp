// Pictures read a band of rows at a time come out as the ordinary reader gives them, whatever the
// PNG holds; a damaged one is the checker; a strip sheet reads its strips as they are drawn and
// leaves with its scope.
#include "engine/ResourceManager.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::ResourceManager;

namespace
{
// The bit depth must be 8 or 16, since WritePng counts whole bytes per channel (a depth of 4 would
// give 0). The name labels failures and is also the file name in the first test, as in "rgb.png".
struct PngKind
{
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
};

// A channel value that differs from pixel to pixel and from channel to channel.
unsigned Value(unsigned x, unsigned y, unsigned channel)
{
    // The mask keeps the value in a byte. In column 0 neighbouring rows differ by 13, so a band
    // put one row off is seen. Over 256 rows y * 13 comes back to the same byte, and only the
    // remainder by 17 still differs: pixel (1, 0) gives 7 and pixel (1, 256) gives 8. Without it,
    // strips 256 rows high would look alike.
    return (x * 7 + y * 13 + channel * 61 + (x * y) % 17) & 255;
}

// Writes a width x height PNG of that kind under Assets/, with a palette (and its transparency)
// when the kind needs one.
void WritePng(const std::string& file, const PngKind& kind, unsigned width, unsigned height)
{
    std::filesystem::create_directories("Assets");
    std::FILE* out = std::fopen(("Assets/" + file).c_str(), "wb");
    // A failed ASSERT returns from this helper only, which is why the helper must return void; the
    // calling test runs on with the failure recorded.
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(16);
    std::vector<png_byte> alphas(16);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE)
    {
        for (unsigned i = 0; i < 16; ++i)
        {
            palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                          static_cast<png_byte>(i * 5)};
            // The alphas run from 0 for entry 0 to 255 for entry 15 (15 * 17), so the palette
            // covers clear, half-clear and solid pixels.
            alphas[i] = static_cast<png_byte>(i * 17);
        }
        png_set_PLTE(png, info, palette.data(), 16);
        png_set_tRNS(png, info, alphas.data(), 16, nullptr);
    }
    png_write_info(png, info);
    // The channel count comes from the header set above: 4 for RGBA, but 1 for a palette picture,
    // whose pixels are indices. A 16-bit RGBA row 37 pixels wide thus takes 37 * 4 * 2 = 296
    // bytes.
    const unsigned channels = png_get_channels(png, info);
    const unsigned bytes = kind.bitDepth / 8;
    std::vector<png_byte> image(static_cast<size_t>(width) * height * channels * bytes);
    std::vector<png_bytep> rows(height);
    for (unsigned y = 0; y < height; ++y)
    {
        // libpng takes the picture as row pointers. The whole image is built first because
        // interlacing goes over the rows in several passes.
        rows[y] = image.data() + static_cast<size_t>(y) * width * channels * bytes;
        for (unsigned x = 0; x < width; ++x)
            for (unsigned c = 0; c < channels; ++c)
            {
                // A palette pixel is an index, and the remainder keeps it within the 16 entries
                // written above.
                const unsigned v = kind.colourType == PNG_COLOR_TYPE_PALETTE ? Value(x, y, c) % 16 : Value(x, y, c);
                png_bytep at = rows[y] + (static_cast<size_t>(x) * channels + c) * bytes;
                // PNG stores 16-bit samples with the high byte first. The second byte is made to
                // differ from the first at every value, so a reader that takes the wrong one of
                // the two is found out.
                at[0] = static_cast<png_byte>(v);
                if (bytes == 2) at[1] = static_cast<png_byte>(v ^ 0x5a); // the low byte of 16 bits
            }
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what stdio still buffers; the callers read, measure or cut the file
    // straight afterwards.
    std::fclose(out);
}

// Row y of `got` is held against row wantTop + y of `want`, so a strip can be checked against its
// place in the whole picture. `want` must reach down that far, as getPixel checks no bounds, and
// only the widths are compared here. It stops at the first difference, to report one pixel and not
// thousands.
void ExpectSamePixels(const sf::Image& got, const sf::Image& want, unsigned wantTop, const std::string& what)
{
    ASSERT_EQ(got.getSize().x, want.getSize().x) << what;
    for (unsigned y = 0; y < got.getSize().y; ++y)
        for (unsigned x = 0; x < got.getSize().x; ++x)
            if (got.getPixel(x, y) != want.getPixel(x, wantTop + y))
            {
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " differs";
                return;
            }
}

// The cache is one instance for the whole process, so it is destroyed before each test as well as
// after: textures or counts left by an earlier test would spoil the checks on what was read. `dir`
// is made before SetUp and goes after TearDown, so it outlasts the cache.
class TextureBands : public ::testing::Test
{
protected:
    void SetUp() override { ResourceManager::Destroy(); }
    void TearDown() override { ResourceManager::Destroy(); }
    ResourceManager& Cache() { return ResourceManager::Instance(); }
    // What SFML's own reader makes of the file.
    static sf::Image Ordinary(const std::string& file)
    {
        sf::Image image;
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. An
        // unreadable file gives an empty image, which then fails the width check of
        // ExpectSamePixels.
        EXPECT_TRUE(image.loadFromFile("Assets/" + file)) << file;
        return image;
    }
    TempWorkDir dir{false};
};

TEST_F(TextureBands, EveryKindOfPngReadsAsTheOrdinaryReaderReadsIt)
{
    const PngKind kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, false},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"rgba 16 bits", PNG_COLOR_TYPE_RGBA, 16, false},
        {"interlaced (read whole)", PNG_COLOR_TYPE_RGBA, 8, true},
    };
    // Two full bands and a short one.
    constexpr unsigned kWidth = 37, kHeight = 150;
    for (const PngKind& kind : kinds)
    {
        const std::string file = std::string(kind.name) + ".png";
        WritePng(file, kind, kWidth, kHeight);
        // A new capture for each kind, begun after the file is written, holds the output of this
        // one load. The comparison below is with the whole text, so an extra message fails it too.
        CaptureOutput capture;
        const sf::Texture& texture = Cache().GetTexture(file);
        EXPECT_FALSE(Cache().IsFallback(file)) << kind.name;
        EXPECT_EQ(capture.Out(), "Loaded Texture: \"" + file + "\"\n") << kind.name;
        // The size is asserted before the pixels are compared, since the comparison would
        // otherwise pass a picture that is too short.
        ASSERT_EQ(texture.getSize(), sf::Vector2u(kWidth, kHeight)) << kind.name;
        ExpectSamePixels(texture.copyToImage(), Ordinary(file), 0, kind.name);
    }
}

TEST_F(TextureBands, ACutFileIsTheCheckerAndNotClaimedLoaded)
{
    WritePng("cut.png", {"rgba", PNG_COLOR_TYPE_RGBA, 8, false}, 64, 300);
    const auto size = std::filesystem::file_size("Assets/cut.png");
    // The header stands at the start and survives the cut, so the file still announces 64 x 300
    // pixels and the reading fails only part of the way through the pixel data.
    std::filesystem::resize_file("Assets/cut.png", size * 2 / 3);
    CaptureOutput capture;
    const sf::Texture& texture = Cache().GetTexture("cut.png");
    EXPECT_TRUE(Cache().IsFallback("cut.png"));
    // The picture is 64 wide as well, so it is the height, 64 and not 300, that tells the checker
    // from a partly filled picture.
    EXPECT_EQ(texture.getSize(), sf::Vector2u(64, 64));
    EXPECT_EQ(capture.Out().find("Loaded Texture"), std::string::npos);
}

TEST_F(TextureBands, AStripSheetReadsTheStripsDrawnThenTheRestAheadAndLeavesWithItsScope)
{
    constexpr unsigned kWidth = 40, kStrip = 100;
    WritePng("sheet.png", {"rgba", PNG_COLOR_TYPE_RGBA, 8, false}, kWidth, 250);
    const sf::Image whole = Ordinary("sheet.png");

    // The scope is opened before the sheet is first asked for, so that the sheet belongs to it and
    // can leave with it at the end.
    Cache().OpenScope();
    const sf::Texture& sheet = Cache().GetStripSheet("sheet.png", kStrip);
    EXPECT_EQ(Cache().StripsRead("sheet.png"), 0u) << "nothing is read before it is drawn";
    EXPECT_EQ(&sheet, &Cache().GetStripSheet("sheet.png", kStrip));

    // A frame in the second strip: the strips down to it are read, and the frame is drawn from it.
    sf::Sprite frame(sheet);
    // The rectangle is in rows of the whole sheet. Rows 130 to 179 lie in the second strip, which
    // holds rows 100 to 199, so within that strip the frame starts at 130 - 100 = 30.
    frame.setTextureRect(sf::IntRect(0, 130, kWidth, 50));
    sf::IntRect inStrip;
    const sf::Texture* strip = Cache().StripOf(frame, inStrip);
    ASSERT_NE(strip, nullptr);
    // Two strips and not one: the first is read on the way down, although the frame does not touch
    // it.
    EXPECT_EQ(Cache().StripsRead("sheet.png"), 2u);
    EXPECT_EQ(strip->getSize(), sf::Vector2u(kWidth, kStrip));
    EXPECT_EQ(inStrip, sf::IntRect(0, 30, kWidth, 50));
    ExpectSamePixels(strip->copyToImage(), whole, kStrip, "second strip");

    // Drawn as the same frame of the whole picture would be.
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(kWidth, 50));
    // Both pictures are drawn on the same target from the same cleared state, so only the source
    // of the pixels can make them differ. display() must come before the copy, as it finishes the
    // drawing.
    const auto draw = [&target](const std::function<void()>& drawFrame)
    {
        target.clear(sf::Color::Transparent);
        drawFrame();
        target.display();
        return target.getTexture().copyToImage();
    };
    sf::Texture wholeTexture;
    ASSERT_TRUE(wholeTexture.loadFromImage(whole));
    sf::Sprite wholeFrame(wholeTexture, frame.getTextureRect());
    const sf::Image want = draw([&] { target.draw(wholeFrame); });
    ExpectSamePixels(draw([&] { Cache().DrawSprite(target, frame); }), want, 0, "the frame drawn");

    // A warm-up reads the last (short) strip ahead; the drawing thread makes it a texture before
    // its next frame.
    Cache().WarmTextures({"sheet.png"});
    while (Cache().Warming())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Cache().StripsRead("sheet.png"), 2u) << "no texture is made off the drawing thread";
    // The warm-up has only read the pixels; this call, made on the drawing thread, turns them into
    // the third texture.
    Cache().ShowReadAhead();
    EXPECT_EQ(Cache().StripsRead("sheet.png"), 3u);
    frame.setTextureRect(sf::IntRect(0, 200, kWidth, 50));
    strip = Cache().StripOf(frame, inStrip);
    ASSERT_NE(strip, nullptr);
    // The sheet has 250 rows, so its last strip holds the 50 left after two strips of 100.
    EXPECT_EQ(strip->getSize(), sf::Vector2u(kWidth, 50u));
    ExpectSamePixels(strip->copyToImage(), whole, 200, "last strip");

    Cache().CloseScope();
    // Closing and releasing are separate steps. Once released, `sheet`, `frame` and `strip` must
    // not be used again, as the textures they refer to have left with the scope.
    Cache().ReleaseClosedScope();
    EXPECT_EQ(Cache().StripsRead("sheet.png"), 0u) << "left with the scope";
    EXPECT_FALSE(Cache().IsScoped("sheet.png"));
}

TEST_F(TextureBands, AFrameAcrossManyStripsIsDrawnAsTheSameFrameOfTheWholePicture)
{
    // Strips of 30 rows; the frame, rows 20 to 219, crosses seven strip edges.
    constexpr unsigned kWidth = 40, kStrip = 30;
    WritePng("tall.png", {"rgba", PNG_COLOR_TYPE_RGBA, 8, false}, kWidth, 250);
    sf::Texture wholeTexture;
    ASSERT_TRUE(wholeTexture.loadFromImage(Ordinary("tall.png")));
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(2 * kWidth + 10, 2 * 200 + 10));
    const auto draw = [&target](const std::function<void()>& drawFrame)
    {
        target.clear(sf::Color::Transparent);
        drawFrame();
        target.display();
        return target.getTexture().copyToImage();
    };
    // Placed by its centre and scaled, as the HUD places its full-screen effects.
    const auto place = [](sf::Sprite& sprite)
    {
        sprite.setTextureRect(sf::IntRect(0, 20, kWidth, 200));
        sprite.setOrigin(kWidth / 2.0f, 100.0f);
        sprite.setScale(2.0f, 2.0f);
        // Scaled by 2, the 40 x 200 frame covers 80 x 400 pixels from (5, 5) on the 90 x 410
        // target. The margin of 5 pixels all round shows any piece drawn outside the frame.
        sprite.setPosition(kWidth + 5.0f, 205.0f);
        // With an alpha of 200, pieces that overlap at a strip edge would blend twice there and
        // show as a seam; a solid colour would hide it.
        sprite.setColor(sf::Color(255, 255, 255, 200));
    };
    sf::Sprite whole(wholeTexture);
    place(whole);
    const sf::Image want = draw([&] { target.draw(whole); });

    sf::Sprite frame(Cache().GetStripSheet("tall.png", kStrip));
    place(frame);
    ExpectSamePixels(draw([&] { Cache().DrawSprite(target, frame); }), want, 0, "the frame drawn from its strips");
    // Row 219 lies in the strip of rows 210 to 239, the eighth. The ninth, rows 240 to 249, stays
    // unread.
    EXPECT_EQ(Cache().StripsRead("tall.png"), 8u) << "the strips down to the frame's last row";
}

TEST_F(TextureBands, TheDrawingThreadMakesAboutAMegabyteOfStripsReadAheadAFrame)
{
    // Strips of 600 x 256 pixels, 600 kB each: two do not fit in one frame's share.
    constexpr unsigned kWidth = 600, kStrip = 256;
    WritePng("wide.png", {"rgba", PNG_COLOR_TYPE_RGBA, 8, false}, kWidth, 3 * kStrip);
    Cache().GetStripSheet("wide.png", kStrip);
    Cache().WarmTextures({"wide.png"});
    // Polls until that many strips are read but not yet made into textures. The deadline keeps a
    // stalled warm-up from hanging the run, and the final equality also fails when more strips
    // wait than expected.
    const auto waitFor = [&](unsigned waiting)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Cache().StripsWaiting("wide.png") < waiting && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(Cache().StripsWaiting("wide.png"), waiting) << "the warm-up did not read ahead";
    };
    waitFor(2);
    Cache().ShowReadAhead();
    EXPECT_EQ(Cache().StripsRead("wide.png"), 1u) << "one strip made, the other left for the next frame";
    // One strip was taken, so the third can now be read and two wait again. The next two calls
    // then make one strip each with no wait between them.
    waitFor(2);
    Cache().ShowReadAhead();
    EXPECT_EQ(Cache().StripsRead("wide.png"), 2u);
    Cache().ShowReadAhead();
    EXPECT_EQ(Cache().StripsRead("wide.png"), 3u);
    const sf::Image whole = Ordinary("wide.png");
    sf::Sprite last(Cache().GetStripSheet("wide.png", kStrip), sf::IntRect(0, 2 * kStrip, kWidth, kStrip));
    sf::IntRect inStrip;
    const sf::Texture* strip = Cache().StripOf(last, inStrip);
    ASSERT_NE(strip, nullptr);
    ExpectSamePixels(strip->copyToImage(), whole, 2 * kStrip, "last strip");
}

TEST_F(TextureBands, AStripSheetThatIsNotAPngIsOneStripOfTheOrdinaryTexture)
{
    const sf::Texture& sheet = Cache().GetStripSheet("missing.png", 100);
    sf::Sprite frame(sheet);
    frame.setTextureRect(sf::IntRect(0, 0, 64, 64));
    sf::IntRect inStrip;
    const sf::Texture* strip = Cache().StripOf(frame, inStrip);
    // No file of this name is written, so the ordinary texture is the checker. It counts as a
    // single strip that starts at row 0, which leaves the rectangle unchanged whatever strip
    // height was asked for.
    EXPECT_EQ(strip, &Cache().GetTexture("missing.png"));
    EXPECT_TRUE(Cache().IsFallback("missing.png"));
    EXPECT_EQ(inStrip, sf::IntRect(0, 0, 64, 64));
}
} // namespace
