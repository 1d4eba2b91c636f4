// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "app/artwork.hpp"

#include <algorithm>
#include <cmath>

namespace tovalin {

// The pictures come from resources/*.svg, drawn at build time at the sizes
// used here (see CMakeLists.txt).

QIcon WindowIcon() {
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 96, 128}) {
    icon.addFile(QStringLiteral(":/art/icon-%1.png").arg(side), QSize(side, side));
  }
  icon.addFile(QStringLiteral(":/art/icon-58x59.png"), QSize(58, 59));
  icon.addFile(QStringLiteral(":/art/icon-116x118.png"), QSize(116, 118));
  return icon;
}

QPixmap HeartPixmap(int logicalSize, qreal devicePixelRatio) {
  const int scale = std::clamp(static_cast<int>(std::ceil(devicePixelRatio)), 1, 3);
  QPixmap drawn(QStringLiteral(":/art/heart-%1@%2x.png").arg(logicalSize).arg(scale));
  // At a ratio between the drawn ones, the next larger drawing is scaled down.
  const int device = static_cast<int>(std::ceil(logicalSize * devicePixelRatio));
  if (!drawn.isNull() && drawn.width() != device) {
    drawn = drawn.scaled(device, device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  drawn.setDevicePixelRatio(devicePixelRatio);
  return drawn;
}

}  // namespace tovalin
