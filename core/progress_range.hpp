// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#pragma once

#include "core/pregnancy_length.hpp"

namespace tovalin {

// The range of a progress display, held in single precision like the value:
// a value is compared after its conversion to float.
struct FloatRange {
  float minimum = 0.0f;
  float maximum = 0.0f;

  bool Contains(float value) const { return value >= minimum && value <= maximum; }
};

// A 40-week pregnancy's days in seconds: 24,192,000.
inline constexpr FloatRange kPregnancyRange{0.0f, 24192000.0f};

// The pregnancy's days in seconds: 24,192,000 at 40 weeks, 24,796,800 at 41
// (both held exactly in single precision).
constexpr FloatRange PregnancyRange(PregnancyLength length) {
  return {0.0f, static_cast<float>(PregnancyDays(length)) * 86400.0f};
}

}  // namespace tovalin
