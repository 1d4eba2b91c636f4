// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// Renders an SVG at the given size, for the icon theme's fixed sizes and the
// program's own pictures: render_icon IN.svg WIDTH HEIGHT OUT.png|OUT.argb
// A .argb file holds the pixels as the program uses them, ready without any
// image decoding: width and height (32-bit, little-endian), then the rows of
// premultiplied ARGB32 pixels.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: render_icon IN.svg WIDTH HEIGHT OUT.png\n");
    return 2;
  }
  QGuiApplication app(argc, argv);  // offscreen: no display is needed
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
  if (!renderer.isValid() || width <= 0 || height <= 0) {
    std::fprintf(stderr, "render_icon: cannot render %s at %s x %s px\n", argv[1], argv[2],
                 argv[3]);
    return 1;
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  const QString out = QString::fromLocal8Bit(argv[4]);
  if (out.endsWith(QStringLiteral(".argb"))) {
    QFile file(out);
    const quint32 size[2] = {qToLittleEndian(quint32(width)), qToLittleEndian(quint32(height))};
    bool ok = file.open(QIODevice::WriteOnly) &&
              file.write(reinterpret_cast<const char*>(size), sizeof size) == sizeof size;
    for (int y = 0; ok && y < height; ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; ok && x < width; ++x) {
        const quint32 pixel = qToLittleEndian(row[x]);
        ok = file.write(reinterpret_cast<const char*>(&pixel), sizeof pixel) == sizeof pixel;
      }
    }
    if (!ok) {
      std::fprintf(stderr, "render_icon: cannot write %s\n", argv[4]);
      return 1;
    }
    return 0;
  }
  if (!image.save(out, "PNG")) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
