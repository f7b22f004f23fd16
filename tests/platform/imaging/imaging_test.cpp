/*
 * Checks image decoding and encoding. Tiny fixtures in PNG, BMP and GIF, plus a JPEG, must all
 * decode to top-down RGBA. A table checks the decode errors, and round trips show that PNG keeps
 * alpha while BMP drops it. The file writers must write exactly what the encoders produce into a
 * fresh folder and leave nothing else. SampleImage supplies one known 3 x 2 image to the encoding
 * tests.
 */
#include "platform/imaging/imaging.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::imaging {
namespace {

// FLEXEL_TEST_DATA names the fixture folder. A missing fixture is reported as a failure naming the
// file, and yields empty bytes.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(FLEXEL_TEST_DATA) + "/imaging/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using Rgba = std::array<std::uint8_t, 4>;

Rgba PixelAt(const Image& image, int x, int y) {
  // Pixels are four bytes each, row after row. At (1, 1) in a 2-pixel-wide image the offset is
  // (1*2+1)*4 = 12.
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

struct DecodeCase {
  const char* name;
  const char* file;
  Rgba bottomRight;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Each fixture is red, green / blue, (white): rows top to bottom, RGBA whatever the format.
TEST_P(DecodeTest, DecodesTopDownRgba) {
  const DecodeCase& c = GetParam();
  const Image image = DecodeImage(ReadFixture(c.file));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  ASSERT_EQ(image.pixels.size(), 16u);
  EXPECT_EQ(PixelAt(image, 0, 0), kRed);
  EXPECT_EQ(PixelAt(image, 1, 0), kGreen);
  EXPECT_EQ(PixelAt(image, 0, 1), kBlue);
  EXPECT_EQ(PixelAt(image, 1, 1), c.bottomRight);
}

// Only the PNG fixture has a half-transparent bottom-right pixel (alpha 128). BMP and GIF decode
// it as opaque white.
INSTANTIATE_TEST_SUITE_P(Imaging, DecodeTest,
                         ::testing::Values(DecodeCase{"Png", "pixels_2x2.png",
                                                      Rgba{255, 255, 255, 128}},
                                           DecodeCase{"Bmp", "pixels_2x2.bmp", kWhite},
                                           DecodeCase{"Gif", "pixels_2x2.gif", kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Imaging, DecodesJpeg) {
  const Image image = DecodeImage(ReadFixture("halves_16x8.jpg"));
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 8);
  // Lossy: the colours are near, not exact.
  const Rgba left = PixelAt(image, 2, 4);
  const Rgba right = PixelAt(image, 13, 4);
  EXPECT_GT(left[0], 230);
  EXPECT_LT(left[2], 25);
  EXPECT_LT(right[0], 25);
  EXPECT_GT(right[2], 230);
  EXPECT_EQ(left[3], 255);
}

TEST(Imaging, DecodeErrors) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // The huge PNG claims 10000 x 10000 pixels in its header and is refused by size before any pixel
  // data is read.
  const Row rows[] = {
      {"Empty", "", "Cannot decode image: unknown image type"},
      {"NotAPicture", "just some text", "Cannot decode image: unknown image type"},
      {"HugeClaim", ReadFixture("huge_claim.png"),
       "Cannot decode image: 10000 x 10000 pixels is too large"},
      {"Truncated", ReadFixture("truncated.png"), "Cannot decode image: corrupt or truncated data"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW_MSG((void)DecodeImage(row.bytes), Error, row.message);
  }
}

// Three by two pixels, each with red 40*i, green 7, blue 250-i and alpha 100. Every pixel differs,
// so a swap of rows or channels would show.
Image SampleImage() {
  Image image;
  image.width = 3;
  image.height = 2;
  for (std::uint8_t i = 0; i < 6; ++i) {
    image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(40 * i), 7,
                                             static_cast<std::uint8_t>(250 - i), 100});
  }
  return image;
}

TEST(Imaging, PngRoundTripKeepsAlpha) {
  const Image image = SampleImage();
  const Image back = DecodeImage(EncodePng(image));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Imaging, BmpRoundTripDropsAlpha) {
  Image image = SampleImage();
  const std::string bmp = EncodeBmp(image);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Offset 28 is the bits-per-pixel field of the BMP header, and 24 means no alpha channel is
  // stored.
  EXPECT_EQ(bmp[28], 24);  // bits per pixel
  const Image back = DecodeImage(bmp);
  // Alpha comes back as fully opaque, so the expected pixels have every fourth byte set to 255.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    image.pixels[i] = 255;
  }
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(Imaging, EncodeRefusesInconsistentImage) {
  Image image = SampleImage();
  image.pixels.resize(5);
  // A 3 x 2 image needs 24 bytes, and 5 are refused with both numbers in the message.
  EXPECT_THROW_MSG((void)EncodePng(image), Error, "Invalid image (3 x 2 pixels, 5 bytes)");
  Image empty;
  EXPECT_THROW((void)EncodeBmp(empty), Error);
}

class ImagingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/flexel-imaging-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the folder that was made.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::filesystem::path m_dir;
};

TEST_F(ImagingFiles, WritesWholeFiles) {
  const Image image = SampleImage();
  const std::string bmpPath = (m_dir / "flag.bmp").string();
  const std::string pngPath = (m_dir / "picture.png").string();
  WriteBmp(bmpPath, image);
  WritePng(pngPath, image);
  std::ifstream bmp(bmpPath, std::ios::binary);
  std::ostringstream bmpBytes;
  bmpBytes << bmp.rdbuf();
  // The BMP file must be byte for byte what EncodeBmp gives. The PNG is compared by its decoded
  // pixels.
  EXPECT_EQ(bmpBytes.str(), EncodeBmp(image));
  std::ifstream png(pngPath, std::ios::binary);
  std::ostringstream pngBytes;
  pngBytes << png.rdbuf();
  EXPECT_EQ(DecodeImage(pngBytes.str()).pixels, image.pixels);
  // Nothing but the two pictures: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(ImagingFiles, UnwritableFolderIsAFileError) {
  const std::string path = (m_dir / "missing" / "flag.bmp").string();
  // The missing folder is not created, so the write fails as a FileError.
  EXPECT_THROW(WriteBmp(path, SampleImage()), FileError);
}

}  // namespace
}  // namespace flexel::imaging
