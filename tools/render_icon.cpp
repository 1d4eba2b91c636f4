// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

// Renders an SVG into a PNG of the given size, for the icon theme's fixed
// sizes and the program's own pictures: render_icon IN.svg WIDTH HEIGHT OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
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
  if (!image.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
    std::fprintf(stderr, "render_icon: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
