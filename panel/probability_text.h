// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

namespace ballrun {

// "1 in q" for draws d and a count c of at least 1: q = d / c rounded down to
// hundredths, in plain digits with no grouping, no trailing zeros, no decimal
// separator for whole values, and the locale's separator otherwise.
// Worked out exactly in integers: binary floating point would show values
// that are whole hundredths 0.01 low (23 / 20 is 1.15, not 1.14).
QString probability_text(std::int64_t draws, std::int64_t count, const QLocale &locale);

} // namespace ballrun
