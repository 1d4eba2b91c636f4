// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tovalin developers

#include <benchmark/benchmark.h>

#include "core/due_date.hpp"
#include "core/snapshot.hpp"
#include "core/tick.hpp"

namespace tovalin {
namespace {

void BM_ReadDueDate(benchmark::State& state) {
  const char* const texts[] = {"06/15/2025", "2025-06-15 10:30", "06/15/2025 10:30:15 PM", "soon"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseDueDate(texts[i++ % 4]));
  }
}
BENCHMARK(BM_ReadDueDate);

// Everything one tick computes and formats, without a window.
void BM_TickArithmetic(benchmark::State& state) {
  const Separators separators;
  LocalDateTime now = MakeLocal(2025, 3, 1, 10, 30, 15);
  for (auto _ : state) {
    now += std::chrono::seconds{1};
    const Snapshot snapshot = TakeSnapshot(ParseDueDate("06/15/2025"), now);
    const TickTexts texts = FormatTickTexts(snapshot.tick, separators);
    benchmark::DoNotOptimize(texts);
    benchmark::DoNotOptimize(ProgressCaption(snapshot.progress.percentage, separators));
    benchmark::DoNotOptimize(MinimisedTitle(snapshot.tick));
  }
}
BENCHMARK(BM_TickArithmetic);

}  // namespace
}  // namespace tovalin
