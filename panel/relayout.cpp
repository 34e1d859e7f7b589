// SPDX-License-Identifier: MIT
// When the panel lays itself out again and translates itself again: on a
// change of its font, style, direction or language, never on a draw.
#include "runwatch_p.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace ballrun;

namespace {

// Lays the panel out again when what its layout depends on changes: its
// font, its style, its direction, the language (translating it first), and
// right to left its width. Also
// once when it is shown after being polished: a style sheet's fonts and
// borders reach the controls only when they are polished for showing.
class ChangeWatcher : public QObject
{
public:
    ChangeWatcher(RunwatchPrivate *d, QObject *parent) : QObject(parent), d(d) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            d->relayout();
            break;
        case QEvent::LanguageChange:
            d->retranslate();
            d->relayout();
            break;
        case QEvent::Polish:
            polished_since_shown = true;
            break;
        case QEvent::Resize:
            // Right to left, the content keeps to the right edge.
            if (static_cast<QWidget *>(watched)->isRightToLeft())
                d->relayout();
            break;
        case QEvent::Show:
            if (polished_since_shown) {
                polished_since_shown = false;
                d->relayout();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    RunwatchPrivate *const d;
    bool polished_since_shown = false;
};

} // namespace

void RunwatchPrivate::relayout_on_changes()
{
    q->installEventFilter(new ChangeWatcher(this, q));
}

void RunwatchPrivate::relayout()
{
    panel_layout.derive_fonts(q->font());
    if (panel_layout.apply())
        q->updateGeometry();
}

// Captions, the context menu, accessible names and descriptions, tooltips.
// Value labels show values, which need no translation.
void RunwatchPrivate::retranslate()
{
    panel_layout.for_each_control([this](const layout::Row &row, int index, QWidget *control) {
        const QString caption = caption_of(row, index);
        switch (row.kind) {
        case layout::Kind::label:
            if (!row.widest)
                static_cast<QLabel *>(control)->setText(caption);
            break;
        case layout::Kind::frame:
            static_cast<QGroupBox *>(control)->setTitle(caption);
            break;
        case layout::Kind::option_button:
        case layout::Kind::command_button:
            if (control == button_Start)
                set_caption(button_Start, mode() == Runwatch::Continuous ? Runwatch::tr("&Start") : Runwatch::tr("&Step"));
            else
                set_caption(static_cast<QAbstractButton *>(control), caption);
            break;
        }
    });
    if (auto *copy = q->findChild<QAction *>(QStringLiteral("action_copy_results")))
        copy->setText(Runwatch::tr("Copy Results"));
    name_value_labels_for_accessibility();
    // The estimates' tooltips are made when asked for, in the language of
    // the moment; only the kept lines of exact odds are in the old one.
    exact_odds_lines_by_length[1].clear();
    if (!draw_description.isEmpty() && !is_running())
        draw_description = draw_as_spoken();
}
