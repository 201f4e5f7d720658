// A plain PNG decoded with libpng directly. QImageReader loads and asks every
// image-format plugin before its own PNG reader, which costs more at start-up
// than decoding the logo (about a millisecond and most of a megabyte of
// plugins and their libraries; docs/PERFORMANCE.md has the figures).
#pragma once

#include <QImage>
#include <string_view>

namespace fw::qt {

// The picture that `data` holds when it is a plain 8-bit RGB or RGBA PNG that
// libpng and QImageReader decode alike, into the same image QImageReader
// would make; a null image for anything else and for any failure, which the
// caller then leaves to QImageReader.
QImage ReadPlainPng(std::string_view data);

}  // namespace fw::qt
