// The logo's fast path: PNGs made here with libpng, one of each kind, read by
// ReadPlainPng and by QImageReader. A plain 8-bit RGB or RGBA file must give
// the very image QImageReader gives; any other file a null image, which hands
// it over to QImageReader.
#include "framework/qt/plainpng.h"

#include <gtest/gtest.h>
#include <png.h>

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <csetjmp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct PngKind {
  const char* name;
  int color_type;
  int bit_depth;
  bool interlaced = false;
  bool gamma = false;
  bool transparent_colour = false;
  // pHYs in dots per metre (0: none).
  unsigned dots_per_metre = 0;
  // Bytes cut off the end of the file.
  size_t cut = 0;
  // One byte of the compressed image data changed, so its checksum fails.
  bool damaged = false;
  bool plain = false;
};

// Taller than 15 rows: a height misread from the header's next bytes would
// still pass for a small one.
constexpr int kWidth = 7;
constexpr int kHeight = 21;

int Channels(int color_type) {
  switch (color_type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

void Append(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// Every sample differs from its neighbours, alpha included, so that a
// channel swapped, dropped or premultiplied shows.
std::vector<unsigned char> Pixels(const PngKind& kind) {
  const int samples = Channels(kind.color_type);
  const int bytes = kind.bit_depth / 8;
  std::vector<unsigned char> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int s = 0; s < samples; ++s) {
        const int value =
            kind.color_type == PNG_COLOR_TYPE_PALETTE ? (x + 3 * y) % 16 : (x * 37 + y * 53 + s * 71) % 256;
        for (int b = 0; b < bytes; ++b) pixels.push_back(static_cast<unsigned char>(b == 0 ? value : 255 - value));
      }
    }
  }
  return pixels;
}

// The file's bytes; empty when libpng refused to write them.
std::vector<unsigned char> Encode(const PngKind& kind) {
  std::vector<unsigned char> out;
  std::vector<unsigned char> pixels = Pixels(kind);
  std::vector<png_bytep> rows;
  const size_t row_bytes = pixels.size() / kHeight;
  for (int y = 0; y < kHeight; ++y) rows.push_back(pixels.data() + y * row_bytes);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
  }
  png_color_16 key{};
  key.red = 37;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, kWidth, kHeight, kind.bit_depth, kind.color_type,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (kind.color_type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
  if (kind.gamma) png_set_gAMA(png, info, 1 / 1.8);
  if (kind.transparent_colour) png_set_tRNS(png, info, nullptr, 0, &key);
  if (kind.dots_per_metre) {
    png_set_pHYs(png, info, kind.dots_per_metre, kind.dots_per_metre, PNG_RESOLUTION_METER);
  }
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  out.resize(out.size() - kind.cut);
  if (kind.damaged) {
    const std::string_view file(reinterpret_cast<const char*>(out.data()), out.size());
    const size_t data = file.find("IDAT");
    if (data == std::string_view::npos) return {};
    out[data + 6] ^= 0x55;
  }
  return out;
}

void PrintTo(const PngKind& kind, std::ostream* os) { *os << kind.name; }

class PlainPngTest : public ::testing::TestWithParam<PngKind> {};

TEST_P(PlainPngTest, GivesQImageReadersImageOrHandsOver) {
  const PngKind& kind = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  const std::vector<unsigned char> bytes = Encode(kind);
  ASSERT_FALSE(bytes.empty());
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
  }

  const QImage plain =
      fw::qt::ReadPlainPng(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  QImageReader reader(path);
  const QImage expected = reader.read();
  if (!kind.plain) {
    EXPECT_TRUE(plain.isNull());
    // The file handed over is one QImageReader reads, unless it is broken.
    if (kind.cut == 0 && !kind.damaged) {
      EXPECT_FALSE(expected.isNull()) << reader.errorString().toStdString();
    }
    return;
  }
  ASSERT_FALSE(expected.isNull()) << reader.errorString().toStdString();
  ASSERT_FALSE(plain.isNull());
  EXPECT_EQ(plain.format(), expected.format());
  EXPECT_EQ(plain.size(), QSize(kWidth, kHeight));
  EXPECT_TRUE(plain == expected) << "the pixels differ from QImageReader's";
  EXPECT_EQ(plain.dotsPerMeterX(), expected.dotsPerMeterX());
  EXPECT_EQ(plain.dotsPerMeterY(), expected.dotsPerMeterY());
  EXPECT_EQ(plain.colorSpace(), expected.colorSpace());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlainPngTest,
    ::testing::Values(
        PngKind{.name = "Rgb", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 8, .plain = true},
        PngKind{.name = "Rgba", .color_type = PNG_COLOR_TYPE_RGBA, .bit_depth = 8, .plain = true},
        PngKind{.name = "RgbInterlaced",
                .color_type = PNG_COLOR_TYPE_RGB,
                .bit_depth = 8,
                .interlaced = true,
                .plain = true},
        PngKind{.name = "RgbaInterlaced",
                .color_type = PNG_COLOR_TYPE_RGBA,
                .bit_depth = 8,
                .interlaced = true,
                .plain = true},
        PngKind{.name = "RgbWithResolution",
                .color_type = PNG_COLOR_TYPE_RGB,
                .bit_depth = 8,
                .dots_per_metre = 2835,
                .plain = true},
        PngKind{.name = "Palette", .color_type = PNG_COLOR_TYPE_PALETTE, .bit_depth = 8},
        PngKind{.name = "Grey", .color_type = PNG_COLOR_TYPE_GRAY, .bit_depth = 8},
        PngKind{.name = "GreyAlpha", .color_type = PNG_COLOR_TYPE_GRAY_ALPHA, .bit_depth = 8},
        PngKind{.name = "Rgb16", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 16},
        PngKind{.name = "Rgba16", .color_type = PNG_COLOR_TYPE_RGBA, .bit_depth = 16},
        PngKind{.name = "RgbWithGamma", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 8, .gamma = true},
        PngKind{.name = "RgbaWithGamma", .color_type = PNG_COLOR_TYPE_RGBA, .bit_depth = 8, .gamma = true},
        PngKind{.name = "RgbWithTransparentColour",
                .color_type = PNG_COLOR_TYPE_RGB,
                .bit_depth = 8,
                .transparent_colour = true},
        // Cut short or damaged. Without its end chunk libpng would still
        // give the whole image, where QImageReader gives none.
        PngKind{.name = "WithoutEndChunk", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 8, .cut = 12},
        PngKind{.name = "EndChunkCut", .color_type = PNG_COLOR_TYPE_RGBA, .bit_depth = 8, .cut = 3},
        PngKind{.name = "TruncatedData", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 8, .cut = 20},
        PngKind{.name = "DamagedData", .color_type = PNG_COLOR_TYPE_RGB, .bit_depth = 8, .damaged = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainPng, NoPictureOrNoBytesGiveNull) {
  EXPECT_TRUE(fw::qt::ReadPlainPng("").isNull());
  EXPECT_TRUE(fw::qt::ReadPlainPng("\x89PNG\r\n\x1a\n not a picture").isNull());

  // A header and the end chunk with no image data between: the walk over the
  // chunks stops at the end of the bytes.
  using namespace std::string_literals;
  const std::string header = "\0\0\0\x0dIHDR"s + "\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0"s + "\0\0\0\0"s;
  const std::string end = "\0\0\0\0IEND\xae\x42\x60\x82"s;
  EXPECT_TRUE(fw::qt::ReadPlainPng("\x89PNG\r\n\x1a\n"s + header + end).isNull());
}

}  // namespace
