// SPDX-License-Identifier: MIT
#include "probability_text.h"

#include <cassert>

namespace ballrun {

QString decimal_separator(const QLocale &locale)
{
    // Locales whose zero digit is the Latin "0" keep their own separator; the rest get "." to go
    // with Latin digits.
    return locale.zeroDigit() == QLatin1String("0") ? locale.decimalPoint() : QStringLiteral(".");
}

std::int64_t estimate_hundredths(std::int64_t draws, std::int64_t count)
{
    assert(draws >= 0 && count >= 1);
    // Integer division truncates, which for non-negative draws and a positive count rounds down:
    // 23 draws over 20 gives 2300 / 20 = 115.
    return draws * 100 / count;
}

QString probability_text(std::int64_t draws, std::int64_t count, const QLocale &locale)
{
    const std::int64_t hundredths = estimate_hundredths(draws, count);
    QString text = QString::number(hundredths / 100);
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction == 0)
        return text;
    text += decimal_separator(locale);
    // A trailing zero is dropped (150 hundredths gives "1.5"), and a single digit keeps its
    // leading zero (105 gives "1.05").
    if (fraction % 10 == 0)
        text += QString::number(fraction / 10);
    else
        text += QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace ballrun
