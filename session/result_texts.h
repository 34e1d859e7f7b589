// SPDX-License-Identifier: MIT
#pragma once

#include "tally_state.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <cstdint>

// Every number and text of a result, made from the session's numbers in this
// one place: the panel's labels, tooltips, accessible names and copied text,
// and the results model, all write results through these functions.
namespace ballrun {

// The decimal separator that goes with Latin digits in the locale: its own,
// or "." where the locale writes its own digits (Arabic, Persian, Bengali,
// ...), as those locales do when they write Latin digits. Results are written
// in Latin digits in every locale, so that drawn numbers, counts and
// estimates read alike.
QString decimal_separator(const QLocale &locale);

// q = d / c for draws d and a count c of at least 1, rounded down to
// hundredths, as a whole number of hundredths. Worked out exactly in
// integers: binary floating point would give values that are whole
// hundredths 0.01 low (23 / 20 is 1.15, not 1.14).
std::int64_t estimate_hundredths(std::int64_t draws, std::int64_t count);

// A whole number of hundredths in plain digits with no grouping, no trailing
// zeros, no decimal separator for whole values, and decimal_separator(locale)
// otherwise.
QString hundredths_text(std::int64_t hundredths, const QLocale &locale);

// "1 in q" for draws d and a count c of at least 1: q = d / c rounded down to
// hundredths, written as hundredths_text writes it.
QString probability_text(std::int64_t draws, std::int64_t count, const QLocale &locale);

// The estimate's text as the panel shows it: probability_text, or "0" while
// the count is 0 (counts only grow between resets, so that is the text it
// has had since the last reset).
QString estimate_text(std::int64_t draws, std::int64_t count, const QLocale &locale);

// The estimate as a number: d / c rounded down to hundredths, 0 while the
// count is 0.
double estimate_value(std::int64_t draws, std::int64_t count);

enum class OddsRule { panel_draw, fair_draw };

// The exact N of "1 in N" for a run of at least length (1..6) under the rule,
// unrounded; 0 for a length outside 1..6.
double exact_odds_value(int length, OddsRule rule);

// The exact N as every shown exact value is written: rounded to the nearest
// hundredth, written as hundredths_text writes it.
QString exact_odds_text(int length, OddsRule rule, const QLocale &locale);

// An end of the range of N that the tallies support, as every shown range is
// written: rounded to the nearest hundredth, written as hundredths_text
// writes it; "\u221e" for an open end.
QString odds_bound_text(double value, const QLocale &locale);

// A drawn number as the panel shows it: two digits, "00" before the first draw.
QString drawn_number_text(int number);

// A caption as it reads, for assistive technologies and plain texts: "&"
// marks the access key and goes, "&&" stands for "&". Both faces' captions
// follow this rule.
QString caption_without_access_key_marker(const QString &caption);

// The numbers of the current draw, 0 for each before the first draw.
QList<int> drawn_numbers(const TallyState &tallies);

} // namespace ballrun
