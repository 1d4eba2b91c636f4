// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "shell/week_texts.hpp"

#include <QFile>

#include "core/text_file.hpp"

namespace tovalin {

namespace {

// A text in the variant's folder, else the original. The translations are
// UTF-8; the English originals are Latin-1.
QString ReadText(const QString& folder, const QString& name) {
  QFile translated(QStringLiteral(":/weeks/") + folder + name);
  if (!folder.isEmpty() && translated.open(QIODevice::ReadOnly)) {
    return QString::fromUtf8(translated.readAll());
  }
  QFile file(QStringLiteral(":/weeks/") + name);
  if (file.open(QIODevice::ReadOnly)) return QString::fromLatin1(file.readAll());
  return {};
}

}  // namespace

WeekTexts::WeekTexts(const std::string& variant) {
  // "en" and "en_GB" read the originals themselves.
  const QString folder = variant == "en" || variant == "en_GB"
                             ? QString()
                             : QString::fromStdString(variant) + QLatin1Char('/');
  for (int week = 1; week <= kLastWeek; ++week) {
    texts_[static_cast<std::size_t>(week - 1)] =
        ReadText(folder, QStringLiteral("w%1.txt").arg(week, 2, 10, QLatin1Char('0')));
  }
  pastDue_ = ReadText(folder, QStringLiteral("past_due.txt"));
}

QString WeekTexts::text(int week) const {
  if (week < 1 || week > kLastWeek) return {};
  return texts_[static_cast<std::size_t>(week - 1)];
}

QString WeekTexts::named(const QString& name) const {
  if (!name.startsWith(QLatin1Char('w'))) return {};
  bool ok = false;
  const int week = name.mid(1).toInt(&ok);
  // Only the plain names: "w7", never "w07" or "w+7".
  if (!ok || name != QStringLiteral("w%1").arg(week)) return {};
  return text(week);
}

QString WeekTexts::forDisplay(const QString& text) {
  return QString::fromStdString(CrLfToLf(text.toStdString()));
}

}  // namespace tovalin
