/*
 * Checks Base64 in both directions and then the picture code, which takes sizes from PNG and JPEG
 * headers and refuses large pictures. The Base64 tests pair known vectors with a round trip over
 * the whole byte range and a list of malformed texts. The picture tests build minimal headers by
 * hand, without pixel data, since the size check has to work before a decoder is called. The
 * installed decoder is shared state, so the test that replaces it also puts the old one back.
 */
#include "engine/Base64.h"
#include "engine/ImageDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Base64;
using engine::ImageDecoder;

namespace {

// Both members are C strings, so a vector cannot contain a zero byte. The round trip over every
// byte value covers that case.
struct Vector {
    const char* bytes;
    const char* text;
};

// RFC 4648, section 10.
class Base64Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodeAndDecodeBothWays) {
    const std::string bytes = GetParam().bytes;
    EXPECT_EQ(Base64::Encode(bytes), GetParam().text);
    auto decoded = Base64::Decode(GetParam().text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes);
}

// The lengths 0 to 6 go through each padding case twice: one byte left over gives "==", two give
// "=", and a full group of three gives none.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                         Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                         Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}));

TEST(PlatformBase64Test, EveryByteValueSurvivesTheRoundTrip) {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    auto decoded = Base64::Decode(Base64::Encode(bytes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes);
}

TEST(PlatformBase64Test, TextThatIsNotBase64IsRefused) {
    // Each text breaks a different rule: a length that is not a multiple of four, a foreign
    // character, padding in the middle or at the front, a line break, and "Z===", whose single
    // digit carries 6 bits, too few for a byte.
    for (const char* bad : {"Zg=", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm9v\nYmFy", "Z===", "not base64"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h}) {
        // PNG stores numbers with the high byte first, so 300 becomes 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8) {
            b.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// Height comes before width in a JPEG frame header, both high byte first: 640 x 480 is stored as
// 1, 224, 2, 128. The APP0 length of 4 counts its own two bytes plus "JF", which is how a reader
// finds the next segment.
std::vector<std::uint8_t> JpegHeader(int w, int h) {
    // SOI, an APP0 segment to skip, then a baseline frame header.
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0,
            4,
            'J',
            'F',
            0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<std::uint8_t>(h >> 8),
            static_cast<std::uint8_t>(h),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w),
            1,
            1,
            0x11,
            0};
}

TEST(PlatformImageDecoderTest, SizesAreReadFromPngAndJpegHeaders) {
    auto png = PngHeader(300, 200);
    EXPECT_EQ(ImageDecoder::ReadSize(png.data(), png.size()), (std::pair{300, 200}));
    auto jpeg = JpegHeader(640, 480);
    EXPECT_EQ(ImageDecoder::ReadSize(jpeg.data(), jpeg.size()), (std::pair{640, 480}));
    // Cut short, or some other format: no size.
    EXPECT_FALSE(ImageDecoder::ReadSize(png.data(), 20));
    // Twelve bytes end right after the length of the frame header, before either dimension. The 20
    // bytes of PNG above stop after the width, with the height still to come.
    EXPECT_FALSE(ImageDecoder::ReadSize(jpeg.data(), 12));
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    EXPECT_FALSE(ImageDecoder::ReadSize(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size()));
}

TEST(PlatformImageDecoderTest, APictureLargerThanTheLimitIsRefusedBeforeDecoding) {
    // A decoder that would fail the test if it were ever asked.
    struct Forbidden : engine::IImageDecoder {
        std::optional<engine::DecodedImage> Decode(const std::uint8_t*, std::size_t) override {
            ADD_FAILURE() << "decoded a picture that should have been refused";
            return std::nullopt;
        }
    } forbidden;
    engine::IImageDecoder* previous = ImageDecoder::Install(&forbidden);
    std::string why;
    auto huge = PngHeader(60000, 60000);
    EXPECT_FALSE(ImageDecoder::Decode(huge.data(), huge.size(), 2048, 2048, &why));
    EXPECT_EQ(why, "the picture is 60000 x 60000, more than 2048 x 2048");
    // Each side is limited on its own: 4096 x 10 has far fewer pixels than 2048 x 2048 and is
    // still refused.
    auto wide = JpegHeader(4096, 10);
    EXPECT_FALSE(ImageDecoder::Decode(wide.data(), wide.size(), 2048, 2048, &why));
    ImageDecoder::Install(previous);
}

} // namespace
