// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace ballrun {

// The decimal separator that goes with Latin digits in the locale: its own,
// or "." where the locale writes its own digits (Arabic, Persian, Bengali,
// ...), as those locales do when they write Latin digits. The panel writes
// Latin digits in every locale, so that drawn numbers, counts and estimates
// read alike.
QString decimal_separator(const QLocale &locale);

// q = d / c for draws d and a count c of at least 1, rounded down to
// hundredths, as a whole number of hundredths. Worked out exactly in
// integers: binary floating point would give values that are whole
// hundredths 0.01 low (23 / 20 is 1.15, not 1.14).
std::int64_t estimate_hundredths(std::int64_t draws, std::int64_t count);

// "1 in q" for draws d and a count c of at least 1: q = d / c rounded down to
// hundredths, in plain digits with no grouping, no trailing zeros, no decimal
// separator for whole values, and decimal_separator(locale) otherwise.
QString probability_text(std::int64_t draws, std::int64_t count, const QLocale &locale);

} // namespace ballrun
