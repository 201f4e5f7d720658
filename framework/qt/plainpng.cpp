// The start-up's fast path for the logo, kept apart from the backend: see
// plainpng.h for why it exists and what it falls back to.
#include "framework/qt/plainpng.h"

#include <png.h>

#include <QtEndian>
#include <cstring>
#include <string_view>

namespace fw::qt {
namespace {

// A PNG that QImageReader and libpng's simplified reader decode alike: 8-bit
// RGB or RGBA, at most 4096 x 4096 pixels (QImageReader's own allocation
// limit stays with it), and none of the chunks that the two treat differently
// (colour space, a transparent colour key, texts, Exif data). Gives the
// image's format, and its resolution when the file gives one in dots per metre.
struct PlainPng {
  QImage::Format format = QImage::Format_Invalid;
  int dots_per_metre_x = 0;
  int dots_per_metre_y = 0;
};

bool IsPlainPng(std::string_view data, PlainPng* plain) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return false;
  // QImageReader reads on to the end chunk and gives no image without it,
  // where libpng stops after the image data: a file cut short anywhere is
  // left to QImageReader.
  static constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  if (data.size() < 8 + 12 || std::memcmp(data.data() + data.size() - 12, kEnd, 12) != 0) return false;
  constexpr std::string_view kDecodedApart[] = {"gAMA", "cHRM", "sRGB", "iCCP", "tRNS", "tEXt", "zTXt", "iTXt", "eXIf"};
  size_t pos = 8;
  while (data.size() - pos >= 12) {
    const auto* chunk = reinterpret_cast<const uchar*>(data.data() + pos);
    const quint32 length = qFromBigEndian<quint32>(chunk);
    const std::string_view type = data.substr(pos + 4, 4);
    const uchar* body = chunk + 8;
    if (length > data.size() - pos - 12) return false;
    if (pos == 8) {
      if (type != "IHDR" || length != 13) return false;
      const quint32 width = qFromBigEndian<quint32>(body);
      const quint32 height = qFromBigEndian<quint32>(body + 4);
      if (width == 0 || height == 0 || width > 4096 || height > 4096 || body[8] != 8) return false;
      if (body[9] == 2) {
        plain->format = QImage::Format_RGB32;
      } else if (body[9] == 6) {
        plain->format = QImage::Format_ARGB32;
      } else {
        return false;
      }
    } else if (type == "IDAT") {
      return true;
    } else if (type == "pHYs" && length == 9 && body[8] == PNG_RESOLUTION_METER) {
      plain->dots_per_metre_x = static_cast<int>(qFromBigEndian<quint32>(body));
      plain->dots_per_metre_y = static_cast<int>(qFromBigEndian<quint32>(body + 4));
    } else {
      for (std::string_view apart : kDecodedApart) {
        if (type == apart) return false;
      }
    }
    pos += 12 + length;
  }
  return false;
}

}  // namespace

QImage ReadPlainPng(std::string_view data) {
  PlainPng plain;
  if (!IsPlainPng(data, &plain)) return {};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return {};
  // The byte order of a 32-bit 0xAARRGGBB pixel in memory; RGB rows get an
  // opaque alpha, as Format_RGB32 wants.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), plain.format);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  if (plain.dots_per_metre_x > 0 && plain.dots_per_metre_y > 0) {
    image.setDotsPerMeterX(plain.dots_per_metre_x);
    image.setDotsPerMeterY(plain.dots_per_metre_y);
  }
  return image;
}

}  // namespace fw::qt
