// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballrun_export.h>

#include <QWidget>

#include <memory>

class RunwatchPrivate;

/**
 * A panel that estimates by simulation how likely a draw of six distinct
 * numbers out of 1..49 is to contain a run of consecutive numbers of each
 * length from 1 to 6.
 *
 * The user steps one draw per click (Stepped) or runs draws continuously,
 * about twenty a second (Continuous), until Stop or until a draw of six
 * consecutive numbers turns up. The panel shows the current draw, the number
 * of draws, the longest run seen and when it first appeared, and for every run
 * length how many draws reached it and an estimate "1 in N".
 *
 * Every instance keeps its own tallies, from zero at construction; nothing is
 * saved. The panel has a fixed layout of 395 x 367 logical pixels. Its access
 * keys (Alt plus the underlined letter) act on the panel that holds the focus,
 * so several panels can share one window.
 *
 * Destroying the panel, or quitting the application, while a continuous run
 * or the Reset confirmation is in progress is safe: the run ends at once.
 */
class BALLRUN_EXPORT Runwatch : public QWidget
{
    Q_OBJECT

public:
    /// Creates the panel, idle and with zeroed tallies; it starts nothing.
    explicit Runwatch(QWidget *parent = nullptr);
    ~Runwatch() override;

    /// The panel's design size, 395 x 367.
    QSize sizeHint() const override;

private:
    friend class RunwatchPrivate;
    std::unique_ptr<RunwatchPrivate> const d;
};
