// SPDX-License-Identifier: MIT
// The panel's layout under fonts, style sheets, languages and directions: at
// the design font it is the layout table; under every other condition every
// text fits whole, nothing overlaps, the rows and their reading order are the
// table's (or its mirror), and the panel's size holds everything. A panel
// given a condition after it was built ends up as one built under it.
#include "layout_table.h"
#include "panel_fixture.h"
#include "result_texts.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QScreen>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <vector>

using namespace ballrun;
using namespace ballrun::testing;

namespace {

// Makes every caption 40 % longer, by repeating its own letters: what a
// language with long words does to the panel.
class PseudoTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "Runwatch") != 0)
            return {};
        const QString text = QString::fromUtf8(source);
        QString letters;
        for (QChar c : text) {
            if (c.isLetter())
                letters += c;
        }
        if (letters.isEmpty())
            return text;
        const auto extra = static_cast<qsizetype>(std::ceil(0.4 * static_cast<double>(text.size())));
        QString longer = text;
        for (qsizetype i = 0; i < extra; ++i)
            longer += letters[i % letters.size()];
        return longer;
    }
};

const char *const at_design_font = "design font";
const char *const dejavu_9 = "DejaVu Sans 9 pt";
const char *const dejavu_12 = "DejaVu Sans 12 pt";
const char *const serif = "DejaVu Serif 9 pt";
const char *const points_20 = "20 pt";
const char *const application_font_12 = "application font 12 pt";
const char *const style_sheet_14 = "style sheet font-size 14pt";
const char *const style_sheet_frames = "style sheet of group-box borders and paddings";
const char *const german = "German";
const char *const pseudo_translation = "captions 40 % longer";
const char *const right_to_left = "right to left";

// What a condition does to the application: undone when it goes.
class ApplicationCondition
{
public:
    explicit ApplicationCondition(const QString &condition) : original_font(QApplication::font())
    {
        if (condition == QLatin1String(german)) {
            auto loaded = std::make_unique<QTranslator>();
            QVERIFY(loaded->load(QLocale(QLocale::German), QStringLiteral("ballrun"), QStringLiteral("_"),
                                 QStringLiteral(":/ballrun/i18n")));
            translator = std::move(loaded);
        } else if (condition == QLatin1String(pseudo_translation)) {
            translator = std::make_unique<PseudoTranslator>();
        } else if (condition == QLatin1String(application_font_12)) {
            QFont font = original_font;
            font.setPointSize(12);
            QApplication::setFont(font);
        }
        if (translator)
            QCoreApplication::installTranslator(translator.get());
    }

    ~ApplicationCondition()
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        QApplication::setFont(original_font);
    }

private:
    std::unique_ptr<QTranslator> translator;
    QFont original_font;
};

// A host window holding one panel in a layout, as hosts do, under a
// condition: what it gives the host window and what it gives the panel.
class Host
{
public:
    explicit Host(const QString &condition) : condition(condition)
    {
        auto *row = new QHBoxLayout(&window);
        row->setSizeConstraint(QLayout::SetFixedSize);
    }

    void add_panel()
    {
        panel = new Runwatch;
        // Right to left is held against the design font's table.
        if (condition == QLatin1String(at_design_font) || condition == QLatin1String(right_to_left))
            panel->setFont(Runwatch::designFont());
        window.layout()->addWidget(panel);
    }

    void apply_to_host()
    {
        if (condition == QLatin1String(style_sheet_14))
            window.setStyleSheet(QStringLiteral("QWidget { font-size: 14pt; }"));
        else if (condition == QLatin1String(style_sheet_frames))
            window.setStyleSheet(QStringLiteral("QGroupBox { border: 2px solid gray; border-radius: 4px; "
                                                "margin-top: 3ex; padding: 10px 8px 6px 8px; }"
                                                "QGroupBox::title { subcontrol-origin: margin; padding: 0 4px; }"));
        else if (condition == QLatin1String(right_to_left))
            window.setLayoutDirection(Qt::RightToLeft);
    }

    void apply_to_panel()
    {
        if (condition == QLatin1String(dejavu_9))
            panel->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        else if (condition == QLatin1String(dejavu_12))
            panel->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        else if (condition == QLatin1String(serif))
            panel->setFont(QFont(QStringLiteral("DejaVu Serif"), 9));
        else if (condition == QLatin1String(points_20)) {
            QFont font = panel->font();
            font.setPointSize(20);
            panel->setFont(font);
        } else if (condition == QLatin1String(application_font_12))
            panel->setFont(QFont());
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    QWidget window;
    Runwatch *panel = nullptr;

private:
    QString condition;
};

// Notes that a widget got a paint event.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }

    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// Lets posted changes (a new language, the host's layout) take effect.
void settle()
{
    QTest::qWait(10);
}

void build_under(Host &host)
{
    host.apply_to_host();
    host.add_panel();
    host.apply_to_panel();
}

// One control of the table: its row, element and widget.
struct TableControl
{
    const layout::Row *row;
    int index;
    QWidget *widget;
    layout::Element element;

    bool is_value_label() const { return row->kind == layout::Kind::label && element.widest; }
};

std::vector<TableControl> table_controls(const Runwatch *panel)
{
    std::vector<TableControl> controls;
    for (const layout::Row &row : layout::rows) {
        for (int index = 0; index < row.count; ++index) {
            const QString name = row.count > 1 ? QStringLiteral("%1_%2").arg(QLatin1String(row.name)).arg(index)
                                               : QLatin1String(row.name);
            controls.push_back({&row, index, panel->findChild<QWidget *>(name), layout::element(row, index)});
        }
    }
    return controls;
}

QString parent_name(const TableControl &control)
{
    return QLatin1String(control.row->container ? control.row->container : "");
}

// The texts a label must show whole: its caption, or a value label's widest
// values (every drawn number for Number), with the locale's separator.
QStringList texts_to_fit(const TableControl &control)
{
    const auto *label = static_cast<const QLabel *>(control.widget);
    if (!control.is_value_label())
        return {label->text()};
    if (qstrcmp(control.row->name, "Number") == 0) {
        QStringList numbers;
        for (int number = 1; number <= 49; ++number)
            numbers << QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        return numbers;
    }
    return {QString::fromLatin1(control.element.widest).replace(QLatin1Char('.'), decimal_separator(QLocale()))};
}

// What a control paints, in its container's coordinates: a label's longest
// text on its whole line, an option's indicator and caption, a button's or a
// frame's box.
QRect painted_rect(const TableControl &control)
{
    const QWidget *widget = control.widget;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        int width = 0;
        for (const QString &text : texts_to_fit(control))
            width = std::max(width, painted_ink_end(label->font(), text));
        const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const QSize line(width, label->fontMetrics().height());
        return QStyle::alignedRect(Qt::LeftToRight, (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop, line,
                                   label->contentsRect())
            .translated(label->pos());
    }
    if (const auto *option = qobject_cast<const QRadioButton *>(widget)) {
        const QSize hint = option->sizeHint();
        const QRect local(0, (option->height() - hint.height()) / 2, hint.width(), hint.height());
        return QStyle::visualRect(option->layoutDirection(), option->rect(), local).translated(option->pos());
    }
    return widget->geometry();
}

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(widget->objectName(), text)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

} // namespace

class tst_Layout : public QObject
{
    Q_OBJECT

private slots:
    void designFontIsTheTable();
    void textsFit_data() { conditions(); }
    void textsFit();
    void nothingOverlaps_data() { conditions(); }
    void nothingOverlaps();
    void rowsAndReadingOrderKept_data() { conditions(); }
    void rowsAndReadingOrderKept();
    void sizeHintHoldsEveryControl_data() { conditions(); }
    void sizeHintHoldsEveryControl();
    void changedPanelEqualsBuiltPanel_data();
    void changedPanelEqualsBuiltPanel();
    void rightToLeftMirrorsEveryPlace();
    void givenRoomKeepsItsContentAtTheLeadingCorner_data();
    void givenRoomKeepsItsContentAtTheLeadingCorner();
    void fontsDeriveFromThePanelFont_data();
    void fontsDeriveFromThePanelFont();
    void drawByDrawPaintingEqualsFullPainting_data() { conditions(); }
    void drawByDrawPaintingEqualsFullPainting();

private:
    static void conditions();
};

void tst_Layout::conditions()
{
    QTest::addColumn<QString>("condition");
    for (const char *condition : {at_design_font, dejavu_9, dejavu_12, serif, points_20, application_font_12,
                                  style_sheet_14, style_sheet_frames, german, pseudo_translation, right_to_left})
        QTest::newRow(condition) << QString::fromLatin1(condition);
}

// Every control at its table place in pixels, 15 twips each. Value labels
// are wider where their widest value needs it, into the free space on their
// right: their place, height and the places of all others stay.
void tst_Layout::designFontIsTheTable()
{
    Host host{QLatin1String(at_design_font)};
    build_under(host);
    QVERIFY(host.show());
    QCOMPARE(host.panel->sizeHint(), QSize(395, 367));
    QCOMPARE(host.panel->minimumSizeHint(), QSize(395, 367));
    int widened = 0;
    for (const TableControl &control : table_controls(host.panel)) {
        const QRect table(control.element.left / 15, control.element.top / 15, control.element.width / 15,
                          control.row->height / 15);
        const QRect actual = control.widget->geometry();
        const QString name = control.widget->objectName();
        if (control.is_value_label() && actual.width() > table.width()) {
            ++widened;
            QCOMPARE(actual.adjusted(0, 0, table.width() - actual.width(), 0), table);
        } else {
            QVERIFY2(actual == table, qPrintable(describe(control.widget)));
        }
    }
    // The six drawn numbers, label_count, and the estimates of lengths 4 to 6.
    QCOMPARE(widened, 10);
}

// Captions by painted ink, and for value labels their widest values; buttons
// and options by their size hints, with either caption of the Start button;
// frames by their titles.
void tst_Layout::textsFit()
{
    QFETCH(QString, condition);
    ApplicationCondition application(condition);
    Host host(condition);
    build_under(host);
    QVERIFY(host.show());

    for (const Runwatch::Mode mode : {Runwatch::Continuous, Runwatch::Stepped}) {
        host.panel->setMode(mode);
        for (const TableControl &control : table_controls(host.panel)) {
            QWidget *widget = control.widget;
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                for (const QString &text : texts_to_fit(control))
                    QVERIFY2(fits_by_ink(label, text), qPrintable(describe(label) + QLatin1String(": ") + text));
            } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
                QVERIFY2(frame->minimumSizeHint().width() <= frame->width(), qPrintable(frame->title()));
            } else {
                auto *button = static_cast<QAbstractButton *>(widget);
                const QSize hint = button->sizeHint();
                QVERIFY2(hint.width() <= button->width() && hint.height() <= button->height(),
                         qPrintable(button->text()));
            }
        }
    }
}

// What two controls of one container paint never meets, nor leaves its
// container's inside.
void tst_Layout::nothingOverlaps()
{
    QFETCH(QString, condition);
    ApplicationCondition application(condition);
    Host host(condition);
    build_under(host);
    QVERIFY(host.show());

    const std::vector<TableControl> controls = table_controls(host.panel);
    for (std::size_t a = 0; a < controls.size(); ++a) {
        const QRect painted = painted_rect(controls[a]);
        const QWidget *container = controls[a].widget->parentWidget();
        const QRect inside = container == host.panel ? QRect(QPoint(), host.panel->sizeHint()) : container->contentsRect();
        QVERIFY2(inside.contains(painted), qPrintable(describe(controls[a].widget)));
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            if (controls[b].widget->parentWidget() != container)
                continue;
            QVERIFY2(!painted.intersects(painted_rect(controls[b])),
                     qPrintable(describe(controls[a].widget) + QLatin1String(" meets ") + describe(controls[b].widget)));
        }
    }
}

// Controls of one table row share their top and keep the row's order, left to
// right, or right to left when mirrored; a row below in the table is below.
void tst_Layout::rowsAndReadingOrderKept()
{
    QFETCH(QString, condition);
    ApplicationCondition application(condition);
    Host host(condition);
    build_under(host);
    QVERIFY(host.show());
    const bool mirrored = condition == QLatin1String(right_to_left);
    QCOMPARE(host.panel->isRightToLeft(), mirrored);

    const std::vector<TableControl> controls = table_controls(host.panel);
    for (const TableControl &a : controls) {
        for (const TableControl &b : controls) {
            if (parent_name(a) != parent_name(b) || a.widget == b.widget)
                continue;
            const QRect ra = a.widget->geometry();
            const QRect rb = b.widget->geometry();
            const QString pair = describe(a.widget) + QLatin1String(", ") + describe(b.widget);
            if (a.element.top == b.element.top) {
                QVERIFY2(ra.top() == rb.top(), qPrintable(pair));
                if (a.element.left < b.element.left)
                    QVERIFY2(mirrored ? ra.right() > rb.right() : ra.left() < rb.left(), qPrintable(pair));
            } else if (a.element.top < b.element.top) {
                QVERIFY2(ra.top() < rb.top(), qPrintable(pair));
            }
        }
    }
}

void tst_Layout::sizeHintHoldsEveryControl()
{
    QFETCH(QString, condition);
    ApplicationCondition application(condition);
    Host host(condition);
    build_under(host);
    QVERIFY(host.show());
    settle();

    QCOMPARE(host.panel->size(), host.panel->sizeHint());
    for (const TableControl &control : table_controls(host.panel)) {
        const QWidget *container = control.widget->parentWidget();
        const QRect inside = container == host.panel ? QRect(QPoint(), host.panel->sizeHint()) : container->rect();
        QVERIFY2(inside.contains(control.widget->geometry()), qPrintable(describe(control.widget)));
    }
}

void tst_Layout::changedPanelEqualsBuiltPanel_data()
{
    QTest::addColumn<QString>("condition");
    for (const char *condition :
         {dejavu_12, points_20, application_font_12, style_sheet_14, style_sheet_frames, german, right_to_left})
        QTest::newRow(condition) << QString::fromLatin1(condition);
}

// A panel shown at the design font and then given the condition ends up as a
// panel built and shown under it: places, fonts, alignments, texts (captions,
// tooltips, accessible names, the context menu) and size.
void tst_Layout::changedPanelEqualsBuiltPanel()
{
    QFETCH(QString, condition);
    Host changed(condition);
    changed.add_panel();
    QVERIFY(changed.show());

    ApplicationCondition application(condition);
    changed.apply_to_host();
    changed.apply_to_panel();
    settle();
    Host built(condition);
    build_under(built);
    QVERIFY(built.show());
    settle();

    QCOMPARE(changed.panel->sizeHint(), built.panel->sizeHint());
    // The host's layout heard of the new size.
    QCOMPARE(changed.panel->size(), changed.panel->sizeHint());
    auto copy_action_text = [](const Runwatch *panel) {
        return panel->findChild<QAction *>(QStringLiteral("action_copy_results"))->text();
    };
    QCOMPARE(copy_action_text(changed.panel), copy_action_text(built.panel));
    const std::vector<TableControl> built_controls = table_controls(built.panel);
    const std::vector<TableControl> changed_controls = table_controls(changed.panel);
    for (std::size_t i = 0; i < built_controls.size(); ++i) {
        const QWidget *expected = built_controls[i].widget;
        const QWidget *actual = changed_controls[i].widget;
        QVERIFY2(actual->geometry() == expected->geometry(), qPrintable(describe(actual) + QLatin1String(" vs ") + describe(expected)));
        QCOMPARE(actual->font(), expected->font());
        if (const auto *label = qobject_cast<const QLabel *>(actual)) {
            QCOMPARE(label->text(), static_cast<const QLabel *>(expected)->text());
            QCOMPARE(label->alignment(), static_cast<const QLabel *>(expected)->alignment());
        }
        if (const auto *button = qobject_cast<const QAbstractButton *>(actual))
            QCOMPARE(button->text(), static_cast<const QAbstractButton *>(expected)->text());
        if (const auto *frame = qobject_cast<const QGroupBox *>(actual))
            QCOMPARE(frame->title(), static_cast<const QGroupBox *>(expected)->title());
        QCOMPARE(actual->toolTip(), expected->toolTip());
        QCOMPARE(actual->accessibleName(), expected->accessibleName());
    }
}

// Every control's place right to left is its place left to right, mirrored
// inside its container; texts the table aligns left stand at the right.
void tst_Layout::rightToLeftMirrorsEveryPlace()
{
    Host left_to_right{QLatin1String(at_design_font)};
    build_under(left_to_right);
    Host mirrored{QLatin1String(right_to_left)};
    build_under(mirrored);
    QVERIFY(left_to_right.show());
    QVERIFY(mirrored.show());

    QCOMPARE(mirrored.panel->sizeHint(), left_to_right.panel->sizeHint());
    const std::vector<TableControl> expected = table_controls(left_to_right.panel);
    const std::vector<TableControl> actual = table_controls(mirrored.panel);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QWidget *container = expected[i].widget->parentWidget();
        const int width = container == left_to_right.panel ? left_to_right.panel->sizeHint().width() : container->width();
        const QRect ltr = expected[i].widget->geometry();
        QCOMPARE(actual[i].widget->geometry(), QRect(width - ltr.right() - 1, ltr.top(), ltr.width(), ltr.height()));
        if (const auto *label = qobject_cast<const QLabel *>(actual[i].widget)) {
            const Qt::Alignment visual = QStyle::visualAlignment(Qt::RightToLeft, label->alignment());
            const bool centred = expected[i].row->alignment & Qt::AlignHCenter;
            QCOMPARE(visual & (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight), centred ? Qt::AlignHCenter : Qt::AlignRight);
        }
    }
}

// The headings are the panel font in bold; "Numbers:" and the drawn numbers
// are 18 / 8.25 of its size in an Arial-metric family; the rest is the panel
// font, whatever the host sets.
void tst_Layout::fontsDeriveFromThePanelFont_data()
{
    QTest::addColumn<QString>("applicationStyleSheet");
    QTest::newRow("no style sheet") << QString();
    // Under a style sheet Qt fixes a child's font when it polishes it: the
    // panel is shown, so polished, before its font changes.
    QTest::newRow("application style sheet") << QStringLiteral("QGroupBox { border: 1px solid gray; }");
}

void tst_Layout::fontsDeriveFromThePanelFont()
{
    QFETCH(QString, applicationStyleSheet);
    qApp->setStyleSheet(applicationStyleSheet);
    const auto no_style_sheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    Runwatch panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QFont host_font(QStringLiteral("DejaVu Serif"), 11);
    panel.setFont(host_font);
    auto font_of = [&panel](const char *name) { return panel.findChild<QWidget *>(QLatin1String(name))->font(); };

    QCOMPARE(font_of("label_iterations"), host_font);
    QCOMPARE(font_of("button_Start"), host_font);
    QFont bold = host_font;
    bold.setBold(true);
    QCOMPARE(font_of("heading_occurrences"), bold);
    QCOMPARE(font_of("Number_2").pointSizeF(), 11 * 18 / 8.25);
    QCOMPARE(QFontInfo(font_of("label_Numbers")).family(), QStringLiteral("Liberation Sans"));

    panel.setFont(QFont());
    QCOMPARE(font_of("label_iterations"), QApplication::font());
    QCOMPARE(font_of("Number_2").pointSizeF(), QApplication::font().pointSizeF() * 18 / 8.25);
}

// Each draw repaints only what changed. After every draw the window's
// backing store, which holds those repaints, equals a painting of the whole
// window afresh: no label or frame left out or drawn stale.
void tst_Layout::drawByDrawPaintingEqualsFullPainting()
{
    QFETCH(QString, condition);
    ApplicationCondition application(condition);
    Host host(condition);
    build_under(host);
    QVERIFY(host.show());
    settle();
    auto *iterations = host.panel->findChild<QLabel *>(QStringLiteral("iterations"));
    PaintWatch painted(iterations);
    constexpr int draws = 30;
    for (int draw = 1; draw <= draws; ++draw) {
        painted.seen = false;
        host.panel->step();
        QVERIFY(QTest::qWaitFor([&painted] { return painted.seen; }));
        const QImage shown = host.window.screen()->grabWindow(host.window.winId()).toImage();
        const QImage full = host.window.grab().toImage();
        QVERIFY2(shown.convertToFormat(full.format()) == full, qPrintable(QStringLiteral("draw %1").arg(draw)));
    }
}

void tst_Layout::givenRoomKeepsItsContentAtTheLeadingCorner_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The panel takes the room a host's layout gives it (a dock, a splitter) and
// keeps its content where it was, measured from the leading edge.
void tst_Layout::givenRoomKeepsItsContentAtTheLeadingCorner()
{
    QFETCH(Qt::LayoutDirection, direction);
    QWidget window;
    window.setLayoutDirection(direction);
    auto *layout = new QHBoxLayout(&window);
    auto *panel = new Runwatch;
    panel->setFont(Runwatch::designFont());
    layout->addWidget(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(panel->sizePolicy(), QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum));
    QCOMPARE(panel->minimumSizeHint(), panel->sizeHint());
    QCOMPARE(panel->size(), panel->sizeHint());

    auto leading_places = [panel] {
        QList<QPoint> places;
        for (const QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect box = child->geometry();
            places << QPoint(panel->isRightToLeft() ? panel->width() - 1 - box.right() : box.left(), box.top());
        }
        return places;
    };
    const QList<QPoint> before = leading_places();
    const QSize laid_out = panel->size();
    window.resize(window.size() + QSize(200, 150));
    QTRY_COMPARE(panel->size(), laid_out + QSize(200, 150));
    QCOMPARE(leading_places(), before);
}

QTEST_MAIN(tst_Layout)
#include "tst_layout.moc"
