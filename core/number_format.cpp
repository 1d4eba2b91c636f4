// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include "core/number_format.hpp"

namespace tovalin {

namespace {

std::string GroupDigits(std::uint64_t magnitude, const std::string& group) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 * group.size());
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) {
    out += group;
    out.append(digits, i, 3);
  }
  return out;
}

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string FormatGrouped(std::int64_t value, const Separators& separators) {
  std::string out = value < 0 ? "-" : "";
  return out + GroupDigits(Magnitude(value), separators.group);
}

std::string FormatGroupedSixDecimals(double value, const Separators& separators) {
  // Rounded half away from zero, as llround does, without the maths
  // library that `tovalin --status` would otherwise load for it: taking
  // the whole part off a double of this size is exact.
  const double scaled = value * 1e6;
  auto millionths = static_cast<std::int64_t>(scaled);
  const double rest = scaled - static_cast<double>(millionths);
  if (rest >= 0.5) ++millionths;
  if (rest <= -0.5) --millionths;
  const std::uint64_t magnitude = Magnitude(millionths);
  std::string fraction = std::to_string(magnitude % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  std::string out = millionths < 0 ? "-" : "";
  return out + GroupDigits(magnitude / 1000000, separators.group) + separators.decimal + fraction;
}

std::string Counted(std::int64_t n, std::string_view one, std::string_view many) {
  std::string out = std::to_string(n);
  out += ' ';
  out += n == 1 || n == -1 ? one : many;
  return out;
}

}  // namespace tovalin
