/*
 * Turns encoded pictures into Image values and Image values back into BMP or PNG bytes or files,
 * through stb_image and stb_image_write. DecodeImage reads the header first and refuses sizes over
 * kMaxPixels before the decoder allocates pixels, then copies the decoder's RGBA buffer into the
 * Image and lets PixelsFree release it. Encoding first checks with CheckImage that the buffer
 * matches the stated size, then collects the writer's output in a string through the AppendBytes
 * callback. WriteBmp and WritePng pass that string to WriteFileWhole.
 */
#include "platform/imaging/imaging.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <memory>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"

namespace flexel::imaging {

namespace {

// Deleter that returns a decoded buffer to stb_image through a unique_ptr, so every throw after a
// successful decode still frees it.
struct PixelsFree {
  void operator()(stbi_uc* pixels) const noexcept { stbi_image_free(pixels); }
};

std::string FailureReason() {
  // The decoder leaves some failures (data ending early) without a reason.
  const char* reason = stbi_failure_reason();
  return reason != nullptr && *reason != '\0' ? reason : "corrupt or truncated data";
}

// Throws unless width and height are positive, their product is within kMaxPixels and the buffer
// holds exactly width * height * 4 bytes; a 2 x 3 image needs 24.
void CheckImage(const Image& image) {
  // Negative sizes are clamped to zero so the expected byte count is computed without converting a
  // negative int to a huge unsigned value.
  const auto expected = static_cast<std::uint64_t>(image.width > 0 ? image.width : 0) *
                        static_cast<std::uint64_t>(image.height > 0 ? image.height : 0) * 4;
  if (image.width <= 0 || image.height <= 0 ||
      static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) >
          kMaxPixels ||
      image.pixels.size() != expected) {
    throw Error("Invalid image (" + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " pixels, " + std::to_string(image.pixels.size()) +
                " bytes)");
  }
}

// Writer callback: context is the std::string passed to the stb writer, and each chunk of encoded
// output is appended to it in order.
extern "C" void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

Image DecodeImage(std::string_view bytes) {
  // stb_image takes the length as an int, so larger input cannot be passed on.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    throw Error("Cannot decode image: larger than " + std::to_string(INT_MAX) + " bytes");
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Reads only the header, so the size check below runs before any pixel memory is taken.
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
    throw Error("Cannot decode image: " + FailureReason());
  }
  if (width <= 0 || height <= 0 ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels) {
    throw Error("Cannot decode image: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is too large");
  }
  // The last argument 4 asks for RGBA output whatever the file stores; channels receives the
  // file's own count and is not used for the copy.
  std::unique_ptr<stbi_uc, PixelsFree> pixels(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!pixels) {
    throw Error("Cannot decode image: " + FailureReason());
  }
  Image image;
  image.width = width;
  image.height = height;
  // At most kMaxPixels * 4 bytes, which the earlier check guarantees.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.pixels.assign(pixels.get(), pixels.get() + size);
  return image;
}

std::string EncodeBmp(const Image& image) {
  CheckImage(image);
  // 24 bits per pixel: what every reader of bitmaps understands.
  std::vector<std::uint8_t> rgb;
  // Each 4-byte RGBA pixel becomes 3 RGB bytes: 8 bytes for two pixels become 6.
  rgb.reserve(image.pixels.size() / 4 * 3);
  // Copies R, G and B of each pixel and skips its alpha byte.
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    rgb.insert(rgb.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i),
               image.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  std::string bytes;
  if (stbi_write_bmp_to_func(AppendBytes, &bytes, image.width, image.height, 3, rgb.data()) == 0) {
    throw Error("Cannot encode image as BMP");
  }
  return bytes;
}

std::string EncodePng(const Image& image) {
  CheckImage(image);
  std::string bytes;
  // The row stride is width * 4 bytes; with width at most kMaxPixels this fits an int.
  if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.pixels.data(),
                             image.width * 4) == 0) {
    throw Error("Cannot encode image as PNG");
  }
  return bytes;
}

void WriteBmp(const std::string& path, const Image& image) {
  // Written with the default durable setting, so the bytes reach the disk before the rename.
  file::WriteFileWhole(path, EncodeBmp(image));
}

void WritePng(const std::string& path, const Image& image) {
  file::WriteFileWhole(path, EncodePng(image));
}

}  // namespace flexel::imaging
