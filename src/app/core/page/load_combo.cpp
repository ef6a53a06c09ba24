/*
 * Draws a load state as a combo box with a spinner beside it and an error row below. The
 * constructor builds the parts once; render then refills them from plain values on each run of the
 * effect set up by LoadCombo::of. A user's choice travels back as an index into the loaded list,
 * so the optional leading row is added and subtracted only here.
 */
#include "app/core/page/load_combo.h"

#include "app/core/theme/app_theme.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/component_kit.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

LoadCombo::LoadCombo(QWidget *parent, LoadComboOptions options) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("loadCombo"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_combo = new QComboBox(this);
    m_combo->setAccessibleName(m_options.name);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(m_combo, 1);
    m_spinner = new ProgressSpinner(18, 2, this);
    m_spinner->setAccessibleName(QStringLiteral("Yükleniyor"));
    m_spinner->hide();
    row->addWidget(m_spinner);
    col->addLayout(row);

    m_errorRow = new QWidget(this);
    m_errorRow->setObjectName(QStringLiteral("loadComboError"));
    auto *errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(8);
    m_error = new AppText(QString(), [](const AppThemeContext &ctx) {
        return ctx.text().bodySmall.withWeight(600).withColor(ctx.theme().colorScheme.error);
    }, m_errorRow);
    m_error->setWrap(true);
    errorLine->addWidget(m_error, 1);
    m_retry = new AppButton(QStringLiteral("Tekrar dene"), AppButton::Variant::text, m_errorRow);
    m_retry->setAccessibleName(QStringLiteral("Tekrar dene"));
    errorLine->addWidget(m_retry);
    m_errorRow->hide();
    col->addWidget(m_errorRow);

    connect(m_retry, &QAbstractButton::clicked, this, [this] {
        if (m_options.retry)
            m_options.retry();
    });
    // The combo emits activated for user choices only, so the selection render makes is never
    // reported. With a leading choice, row 0 becomes -1 and row 3 becomes 2.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        emit activated(m_options.leading.isEmpty() ? index : index - 1);
    });
}

QString LoadCombo::errorText() const
{
    // Visibility is asked relative to this widget, so the text is found even while the window
    // itself is not shown.
    return m_errorRow->isVisibleTo(this) ? m_error->text() : QString();
}

void LoadCombo::render(bool active, LoadPhase phase, const QString &message, const QStringList &items, int current,
                       bool loaded)
{
    // A leading choice makes a loaded but empty list worth offering; without one at least one item
    // is needed.
    const bool leading = !m_options.leading.isEmpty();
    // A value that arrived stays on offer while a reload runs, as a region keeps its content.
    const bool offered = active && (leading ? loaded : !items.isEmpty() && phase != LoadPhase::empty);
    const bool failed = active && phase == LoadPhase::error;
    // A reload over choices still on offer shows no spinner.
    const bool loading = active && phase == LoadPhase::loading && !offered;
    {
        // Clearing and refilling move the current index; blocked signals keep listeners on the
        // combo from taking that for a change.
        const QSignalBlocker block(m_combo);
        m_combo->clear();
        if (offered && leading) {
            m_combo->addItem(m_options.leading);
            m_combo->addItems(items);
            // Shifted by the leading row: with 5 items, current 2 selects row 3, while -1 or 5
            // falls back to row 0.
            m_combo->setCurrentIndex(current >= 0 && current < items.size() ? current + 1 : 0);
        } else if (offered) {
            m_combo->addItems(items);
            // An index outside the list leaves the combo with nothing selected instead of on the
            // first item.
            m_combo->setCurrentIndex(current >= 0 && current < items.size() ? current : -1);
        } else if (active && phase == LoadPhase::empty) {
            m_combo->addItem(m_options.emptyText);
            m_combo->setCurrentIndex(0);
        }
    }
    m_combo->setEnabled(offered);
    setShown(m_spinner, loading);
    m_error->setText(failed ? message : QString());
    setShown(m_errorRow, failed);

    // Error is tested first, so it wins even if choices are on offer. An inactive picker matches
    // none of the three and reports loading.
    if (failed)
        m_shown = LoadPhase::error;
    else if (offered)
        m_shown = LoadPhase::data;
    else if (active && phase == LoadPhase::empty)
        m_shown = LoadPhase::empty;
    else
        m_shown = LoadPhase::loading;
    // Indexed by the phase's numeric value, so the order here must match the enumerators of
    // LoadPhase.
    static const char *const names[] = {"loadSkeleton", "loadError", "loadEmpty", "loadContent"};
    setProperty("loadPhase", QString::fromLatin1(names[int(m_shown)]));
}
