// SPDX-License-Identifier: MIT
#include "runwatchresultsmodel.h"

#include "result_texts.h"
#include "runwatchsession.h"

#include <QLocale>
#include <QPointer>

using namespace ballrun;

// The session and the numbers the model last reported, from which it tells
// which cells a resultsChanged changed.
class RunwatchResultsModelPrivate
{
public:
    QPointer<RunwatchSession> session;
    QList<QMetaObject::Connection> connections;
    int reported_draws = 0;
    QList<int> reported_counts = QList<int>(numbers_per_draw, 0);

    int draws() const { return session ? session->drawCount() : 0; }
    QList<int> counts() const { return session ? session->runCounts() : QList<int>(numbers_per_draw, 0); }
    void remember_reported()
    {
        reported_draws = draws();
        reported_counts = counts();
    }
};

RunwatchResultsModel::RunwatchResultsModel(QObject *parent)
    : QAbstractTableModel(parent), d(std::make_unique<RunwatchResultsModelPrivate>())
{
}

RunwatchResultsModel::RunwatchResultsModel(RunwatchSession *session, QObject *parent) : RunwatchResultsModel(parent)
{
    setSession(session);
}

RunwatchResultsModel::~RunwatchResultsModel() = default;

RunwatchSession *RunwatchResultsModel::session() const
{
    return d->session;
}

void RunwatchResultsModel::setSession(RunwatchSession *session)
{
    if (session == d->session)
        return;
    beginResetModel();
    for (const QMetaObject::Connection &connection : std::as_const(d->connections))
        disconnect(connection);
    d->connections.clear();
    d->session = session;
    if (session) {
        d->connections << connect(session, &RunwatchSession::resultsReset, this, [this] {
            beginResetModel();
            endResetModel();
            d->remember_reported();
        });
        d->connections << connect(session, &RunwatchSession::resultsChanged, this, [this] {
            // Draws add to the counts: the rows whose count changed change in
            // Occurrences, and every row with a count changes its estimate
            // when the draws do.
            const QList<int> counts = d->counts();
            const bool draws_changed = d->draws() != d->reported_draws;
            int first = -1;
            int last = -1;
            for (int row = 0; row < numbers_per_draw; ++row) {
                const bool changed = counts[row] != d->reported_counts[row] || (draws_changed && counts[row] > 0);
                if (changed) {
                    first = first < 0 ? row : first;
                    last = row;
                }
            }
            d->remember_reported();
            if (first >= 0)
                Q_EMIT dataChanged(index(first, Occurrences), index(last, Estimate));
        });
        d->connections << connect(session, &QObject::destroyed, this, [this] { setSession(nullptr); });
    }
    d->remember_reported();
    endResetModel();
    Q_EMIT sessionChanged(session);
}

int RunwatchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : numbers_per_draw;
}

int RunwatchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

QVariant value_of(RunwatchResultsModel::Column column, int length, int draws, int count)
{
    switch (column) {
    case RunwatchResultsModel::Length:
        return length;
    case RunwatchResultsModel::Occurrences:
        return count;
    case RunwatchResultsModel::Estimate:
        return estimate_value(draws, count);
    case RunwatchResultsModel::ExactOdds:
        return exact_odds_value(length, OddsRule::panel_draw);
    case RunwatchResultsModel::ColumnCount:
        break;
    }
    return {};
}

QString display_text(RunwatchResultsModel::Column column, int length, int draws, int count)
{
    const QLocale locale;
    switch (column) {
    case RunwatchResultsModel::Length:
        return QString::number(length);
    case RunwatchResultsModel::Occurrences:
        return QString::number(count);
    case RunwatchResultsModel::Estimate:
        return estimate_text(draws, count, locale);
    case RunwatchResultsModel::ExactOdds:
        return exact_odds_text(length, OddsRule::panel_draw, locale);
    case RunwatchResultsModel::ColumnCount:
        break;
    }
    return {};
}

} // namespace

QVariant RunwatchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int length = index.row() + 1;
    const int draws = d->draws();
    const int count = d->counts().at(index.row());
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return display_text(column, length, draws, count);
    case ValueRole:
        return value_of(column, length, draws, count);
    case LengthRole:
    case OccurrencesRole:
    case EstimateRole:
    case ExactOddsRole:
        return value_of(Column(role - LengthRole), length, draws, count);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignTrailing | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant RunwatchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section >= 0 && section < numbers_per_draw ? QVariant(section + 1) : QVariant();
    switch (section) {
    case Length:
        return tr("Sequence length");
    case Occurrences:
        return tr("No. of occurrences");
    case Estimate:
        return tr("Estimate, 1 in N");
    case ExactOdds:
        return tr("Exact odds, 1 in N");
    default:
        return {};
    }
}

QHash<int, QByteArray> RunwatchResultsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(ValueRole, "value");
    names.insert(LengthRole, "length");
    names.insert(OccurrencesRole, "occurrences");
    names.insert(EstimateRole, "estimate");
    names.insert(ExactOddsRole, "exactOdds");
    return names;
}
