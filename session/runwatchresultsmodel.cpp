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
    explicit RunwatchResultsModelPrivate(RunwatchResultsModel *model) : q(model) {}

    // Reads through the QPointer, so a session that has been destroyed reads as no session: 0
    // draws.
    int draws() const { return session ? session->drawCount() : 0; }
    // Without a session, the counts are numbers_per_draw zeros, one per row, so data() and
    // report_changes() can index every row.
    QList<int> counts() const { return session ? session->runCounts() : QList<int>(numbers_per_draw, 0); }
    // This snapshot is what report_changes() compares against, so it must show exactly what views
    // were last told.
    void remember_reported()
    {
        reported_draws = draws();
        reported_counts = counts();
    }

    // Shows new_session's results from now on, or none. Also called when the
    // session shown is destroyed, which has already left the QPointer.
    void attach(RunwatchSession *new_session)
    {
        // Swapping the session and taking the snapshot both happen inside the reset, so views read
        // nothing until the new session and its numbers are in place.
        q->beginResetModel();
        // Only connections made here are dropped, so the old session's signals stop reaching this
        // model while other connections to q stay.
        for (const QMetaObject::Connection &connection : std::as_const(connections))
            QObject::disconnect(connection);
        connections.clear();
        session = new_session;
        if (new_session) {
            // q is the context object, so these connections end with the model. The lambdas use
            // the private object, which lives exactly as long as q.
            connections << QObject::connect(new_session, &RunwatchSession::resultsReset, q, [this] { reset(); });
            connections << QObject::connect(new_session, &RunwatchSession::resultsChanged, q,
                                            [this] { report_changes(); });
            // By the time destroyed arrives the QPointer is already null, so attach(nullptr)
            // resets the model to zero counts and emits sessionChanged(nullptr).
            connections << QObject::connect(new_session, &QObject::destroyed, q, [this] { attach(nullptr); });
        }
        remember_reported();
        q->endResetModel();
        // This is emitted after endResetModel(), so a slot that reads the model sees the new
        // session's numbers.
        Q_EMIT q->sessionChanged(new_session);
    }

    // The snapshot is refreshed here, so the resultsChanged() that follows a session reset
    // compares equal, leaves first at -1 and emits no dataChanged().
    void reset()
    {
        q->beginResetModel();
        remember_reported();
        q->endResetModel();
    }

    // Draws add to the counts. A new count changes its row's Occurrences;
    // new draws change every row's estimate and range (a range moves with
    // the draws even while its count stays 0), never the exact odds.
    void report_changes()
    {
        // Example: draws go from 10 to 11, so every row is marked and first is 0, last is
        // numbers_per_draw - 1. With draws unchanged and only row 2's count different, first and
        // last are both 2.
        const QList<int> counts_now = counts();
        const bool draws_changed = draws() != reported_draws;
        // -1 in both means no row changed.
        int first = -1;
        int last = -1;
        for (int row = 0; row < numbers_per_draw; ++row) {
            if (draws_changed || counts_now[row] != reported_counts[row]) {
                first = first < 0 ? row : first;
                last = row;
            }
        }
        // The snapshot is taken before the signal, so the next call compares against what this
        // call reports.
        remember_reported();
        // One rectangle covers columns Occurrences through Upper, which by the enum order includes
        // Estimate, ExactOdds and Lower. It also covers rows between first and last that did not
        // change. Length is never reported because it never changes.
        if (first >= 0)
            Q_EMIT q->dataChanged(q->index(first, RunwatchResultsModel::Occurrences),
                                  q->index(last, RunwatchResultsModel::Upper));
    }

    RunwatchResultsModel *const q;
    // The pointer turns null when the session is destroyed.
    QPointer<RunwatchSession> session;
    // These are the three connections made in attach(), kept so that they can be dropped on the
    // next attach().
    QList<QMetaObject::Connection> connections;
    // These start equal to what draws() and counts() give without a session.
    int reported_draws = 0;
    QList<int> reported_counts = QList<int>(numbers_per_draw, 0);
};

// The model starts with no session, so it shows zero counts until setSession().
RunwatchResultsModel::RunwatchResultsModel(QObject *parent)
    : QAbstractTableModel(parent), d(std::make_unique<RunwatchResultsModelPrivate>(this))
{
}

// A null session equals d->session, so nothing happens. Any other session is attached during
// construction, before a caller could connect to sessionChanged.
RunwatchResultsModel::RunwatchResultsModel(RunwatchSession *session, QObject *parent) : RunwatchResultsModel(parent)
{
    setSession(session);
}

// Defaulted here, where RunwatchResultsModelPrivate is complete, as std::unique_ptr needs.
RunwatchResultsModel::~RunwatchResultsModel() = default;

RunwatchSession *RunwatchResultsModel::session() const
{
    return d->session;
}

void RunwatchResultsModel::setSession(RunwatchSession *session)
{
    // Setting the session already shown does nothing: no reset and no sessionChanged().
    if (session != d->session)
        d->attach(session);
}

int RunwatchResultsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : numbers_per_draw;
}

int RunwatchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// The range of N that count hits in draws support at 95 %; none before the
// first draw.
QPair<double, double> range_of(int draws, int count)
{
    // Checking draws first avoids oddsRange()'s warning for zero draws.
    return draws > 0 ? RunwatchSession::oddsRange(count, draws) : QPair<double, double>(0, 0);
}

// ColumnCount, and any value that is not a column, gives an invalid QVariant.
QVariant value_of(RunwatchResultsModel::Column column, int length, int draws, int count)
{
    switch (column) {
    case RunwatchResultsModel::Lower:
        return range_of(draws, count).first;
    case RunwatchResultsModel::Upper:
        return range_of(draws, count).second;
    case RunwatchResultsModel::Length:
        return length;
    case RunwatchResultsModel::Occurrences:
        return count;
    case RunwatchResultsModel::Estimate:
        return estimate_value(draws, count);
    case RunwatchResultsModel::ExactOdds:
        // This depends on the length alone, so it stays the same as draws come in.
        return exact_odds_value(length, OddsRule::panel_draw);
    case RunwatchResultsModel::ColumnCount:
        break;
    }
    return {};
}

QString display_text(RunwatchResultsModel::Column column, int length, int draws, int count)
{
    // A default QLocale follows the application's default locale at the moment of the call.
    const QLocale locale;
    switch (column) {
    case RunwatchResultsModel::Lower:
        // Before the first draw the text is "0", without formatting the (0, 0) pair.
        return draws > 0 ? odds_bound_text(range_of(draws, count).first, locale) : QStringLiteral("0");
    case RunwatchResultsModel::Upper:
        return draws > 0 ? odds_bound_text(range_of(draws, count).second, locale) : QStringLiteral("0");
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
    // Indexes from another model, out of range or with a valid parent give an invalid QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Row 0 holds length 1.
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
    case LowerRole:
    case UpperRole:
        // This relies on LengthRole..UpperRole running in Column order. Example: LowerRole -
        // LengthRole = 4 = Lower. These roles ignore the index's column, so a delegate reads any
        // value of the row from any cell.
        return value_of(Column(role - LengthRole), length, draws, count);
    case Qt::TextAlignmentRole:
        // Every cell is aligned to the trailing edge.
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
    case Lower:
        return tr("95 % range, from");
    case Upper:
        return tr("95 % range, to");
    default:
        return {};
    }
}

QHash<int, QByteArray> RunwatchResultsModel::roleNames() const
{
    // Starting from the base names keeps display and Qt's other roles available to QML.
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(ValueRole, "value");
    names.insert(LengthRole, "length");
    names.insert(OccurrencesRole, "occurrences");
    names.insert(EstimateRole, "estimate");
    names.insert(ExactOddsRole, "exactOdds");
    names.insert(LowerRole, "lower");
    names.insert(UpperRole, "upper");
    return names;
}
