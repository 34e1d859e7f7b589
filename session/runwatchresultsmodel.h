// SPDX-License-Identifier: MIT
#pragma once

#include <ballrun/ballruncore_export.h>
#include <ballrun/runwatchsession.h>

#include <QAbstractTableModel>

#include <memory>

class RunwatchResultsModelPrivate;

/**
 * The results of a RunwatchSession as a table: one row for each run length
 * from 1 to 6, the columns Length, Occurrences, Estimate, ExactOdds, Lower
 * and Upper (the range of N that the tallies support at 95 %).
 *
 * \headerfile runwatchresultsmodel.h <ballrun/runwatchresultsmodel.h>
 * \since 1.3
 *
 * Qt::DisplayRole gives each cell's text as a Runwatch panel writes it
 * (Latin digits, the locale's decimal separator, "0" for an estimate while
 * its count is 0; exact odds and ranges rounded to the nearest hundredth, "0"
 * before the first draw); ValueRole
 * gives its number. For QML views, roleNames() also names each row's values:
 * \c length, \c occurrences, \c estimate, \c exactOdds, \c lower and
 * \c upper, so a ListView
 * delegate reads \c model.estimate whatever its column. The horizontal header
 * gives translated column titles.
 *
 * The model follows its session: dataChanged() for the cells that changed,
 * once per RunwatchSession::resultsChanged(), and a model reset when the
 * tallies are reset or restored, or another session is set. Without a
 * session every count is 0.
 */
class BALLRUNCORE_EXPORT RunwatchResultsModel : public QAbstractTableModel
{
    Q_OBJECT
    /// The session whose results the model shows; none by default. The model does not own it. \since 1.3
    Q_PROPERTY(RunwatchSession *session READ session WRITE setSession NOTIFY sessionChanged)

public:
    /// The columns. \since 1.3
    enum Column {
        Length,      ///< The run length, 1..6.
        Occurrences, ///< How many draws had a run of at least that length.
        Estimate,    ///< The estimate "1 in N", as RunwatchSession::estimate() gives it.
        ExactOdds,   ///< The exact N of "1 in N" under the panel's draw rule, RunwatchSession::exactOdds().
        Lower,       ///< The lower end of the range of N that the tallies support at 95 %, RunwatchSession::oddsRange().
        Upper,       ///< Its upper end; infinite (shown as "\u221e") while the count is 0.
        ColumnCount  ///< The number of columns.
    };
    Q_ENUM(Column)
    /// The roles beyond Qt's own. \since 1.3
    enum Role {
        ValueRole = Qt::UserRole,         ///< The cell's value as a number (int or double).
        LengthRole,                       ///< The row's length, named \c length.
        OccurrencesRole,                  ///< The row's count, named \c occurrences.
        EstimateRole,                     ///< The row's estimate as a number, named \c estimate.
        ExactOddsRole,                    ///< The row's exact odds as a number, named \c exactOdds.
        LowerRole,                        ///< The lower end of the row's range as a number, named \c lower.
        UpperRole                         ///< The upper end of the row's range as a number, named \c upper.
    };
    Q_ENUM(Role)

    /// A model with no session. \since 1.3
    explicit RunwatchResultsModel(QObject *parent = nullptr);
    /// A model of session's results. \since 1.3
    explicit RunwatchResultsModel(RunwatchSession *session, QObject *parent = nullptr);
    /// Destroys the model; the session stays. \since 1.3
    ~RunwatchResultsModel() override;

    /// The session shown, or nullptr. \since 1.3
    RunwatchSession *session() const;
    /// Shows session's results instead (a model reset); nullptr shows none. A session destroyed while shown is let go of. \since 1.3
    void setSession(RunwatchSession *session);

    /// Six rows, one per run length; none under a valid parent. \since 1.3
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    /// ColumnCount columns; none under a valid parent. \since 1.3
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    /// A cell's text (Qt::DisplayRole), its number (ValueRole), or the row's values by their roles. \since 1.3
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// The columns' translated titles, and the run lengths 1..6 as row headers. \since 1.3
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Qt's role names and \c value, \c length, \c occurrences, \c estimate, \c exactOdds, \c lower and \c upper. \since 1.3
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    /// session() changed. \since 1.3
    void sessionChanged(RunwatchSession *session);

private:
    friend class RunwatchResultsModelPrivate;
    std::unique_ptr<RunwatchResultsModelPrivate> const d;
};
