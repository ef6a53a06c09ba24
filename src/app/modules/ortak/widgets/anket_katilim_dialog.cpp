/*
 * Shows who has and who has not voted in a poll, as a dialog with two tabs.
 * `showAnketKatilimDialog` creates the dialog and waits on the host; the constructor makes the
 * controller and a LoadRegion that follows its `katilim`. When data arrives the region calls
 * `icerik`, which builds the summary line, the tab bar and a stack with one page per tab. A chosen
 * tab is reported to `sekmeSec`, which moves the bar and the stack together. The remaining methods
 * read back what is shown and give empty answers until the first data has come.
 */
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ortak/widgets/anket_katilim_dialog.h"

#include "app/core/page/controller_scope.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/hover_button.h"
#include "app/records/ortak/model_hatasi.h"
#include "platform/log/dev_log.h"
#include "platform/overlay/dialog_host.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

// The two tabs: a row of labels over an indicator line.
class KatilimSekmeleri : public QWidget {
public:
    // The bar does not change its own selection: a click or key calls `onSelect`, and the owner
    // answers with `setCurrent`. Qt::TabFocus means a click does not take the focus, so clicking
    // does not bring up the focus frame.
    explicit KatilimSekmeleri(std::function<void(int)> onSelect, QWidget *parent = nullptr)
        : QWidget(parent), m_onSelect(std::move(onSelect))
    {
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Sekmeler"));
    }
    void setLabels(const QStringList &labels)
    {
        m_labels = labels;
        update();
    }
    QStringList labels() const { return m_labels; }
    void setCurrent(int i)
    {
        m_current = i;
        update();
    }
    int current() const { return m_current; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(0, height() - 1, width(), 1), c.border);
        // The lower limit of 1 avoids a division by zero while no labels are set. Otherwise the
        // tabs share the width equally: 360 px with two labels gives 180 each.
        const double w = width() / double(std::max<qsizetype>(1, m_labels.size()));
        const TextStyle st = t.text().labelLarge.withWeight(700);
        p.setFont(st.font());
        for (int i = 0; i < m_labels.size(); ++i) {
            const QRectF r(i * w, 0, w, height() - 3);
            p.setPen(i == m_current ? c.primary.shade600 : c.textTertiary);
            p.drawText(r, Qt::AlignCenter, m_labels[i]);
            // The indicator fills the bottom 3 px that the label's box leaves free. It is painted
            // after the border line, so it covers the border under the current tab.
            if (i == m_current) p.fillRect(QRectF(i * w, height() - 3, w, 3), c.primary.shade500);
        }
        if (hasFocus()) {
            p.setPen(QPen(withAlpha(c.primary.shade500, 0.5), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(m_current * w + 2, 2, w - 4, height() - 6));
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (m_labels.isEmpty()) return;
        // The pressed widget also gets a release that happens outside it, so the position can lie
        // beyond either edge. With 360 px and two tabs, x = 200 gives 200 / 180, so 1; x = 400
        // gives 2, which is clamped to 1 because no such tab exists.
        const int i = std::clamp(int(e->position().x() / (width() / double(m_labels.size()))), 0, int(m_labels.size()) - 1);
        if (m_onSelect) m_onSelect(i);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The arrows stop at the first and last tab and do not wrap. At an end the key falls
        // through to QWidget, which ignores it and so lets a parent handle it.
        if (e->key() == Qt::Key_Left && m_current > 0) return m_onSelect(m_current - 1);
        if (e->key() == Qt::Key_Right && m_current < m_labels.size() - 1) return m_onSelect(m_current + 1);
        QWidget::keyPressEvent(e);
    }

private:
    std::function<void(int)> m_onSelect;
    QStringList m_labels;
    // Index into `m_labels`, and at the same time the index of the page in the dialog's stack. New
    // labels do not reset it.
    int m_current = 0;
};

namespace {

// One person's row: a mark and the name.
class KisiSatiri : public QWidget {
public:
    KisiSatiri(const QString &ad, bool katildi, QWidget *parent = nullptr) : QWidget(parent), m_ad(ad), m_katildi(katildi)
    {
        // `isimler()` finds the rows by this object name and reads the person from the accessible
        // name, so both must stay as they are. The accessible name is also the full one, while the
        // painted name may be cut.
        setObjectName(QStringLiteral("katilimSatiri"));
        setAccessibleName(ad);
        setFixedHeight(44);
    }
    QString ad() const { return m_ad; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppIcons::paint(p, QRectF(12, 0, 20, height()), m_katildi ? Lucide::circleCheck : Lucide::circleDashed,
                        m_katildi ? c.success.shade500 : c.textTertiary, 20);
        const TextStyle st = t.text().bodyMedium.withColor(c.textPrimary);
        p.setFont(st.font());
        p.setPen(st.color);
        // The text starts at 44: a 12 px margin, the 20 px mark and a 12 px gap. Taking 56 from
        // the width leaves 12 px free at the right, so a row of 360 gives the name 304 px before
        // it ends in "…".
        p.drawText(QRectF(44, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(st.font()).elidedText(m_ad, Qt::ElideRight, width() - 56));
        p.fillRect(QRectF(0, height() - 1, width(), 1), c.border);
    }

private:
    QString m_ad;
    bool m_katildi;
};

// A tab page: the rows, or the centred text of an empty list.
QWidget *sayfa(const QList<AnketKatilimci> &kisiler, bool katildi, const QString &bos)
{
    // An empty list gets a page without a scroll area, its text held in the middle by equal
    // stretches above and below. The label's object name is what `bosMetin()` looks for. Either
    // page is returned without a parent and gets one when it is added to the stack.
    if (kisiler.isEmpty()) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        auto *t = new AppText(bos, [](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(c.colors().textTertiary);
        }, w);
        t->setObjectName(QStringLiteral("katilimBos"));
        t->setAlignment(Qt::AlignHCenter);
        t->setWrap(true);
        t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        l->addStretch(1);
        l->addWidget(t);
        l->addStretch(1);
        return w;
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    makePlainScrollArea(scroll);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *l = new QVBoxLayout(list);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (const AnketKatilimci &k : kisiler) l->addWidget(new KisiSatiri(k.tamAd(), katildi, list));
    // Keeps a short list at the top; without it the layout would spread the fixed-height rows over
    // the whole page.
    l->addStretch(1);
    scroll->setWidget(list);
    // QScrollArea::setWidget turns `autoFillBackground` on for the widget it receives, whatever
    // was set before. This second call is the one that runs with the list in place.
    makePlainScrollArea(scroll);
    return scroll;
}

} // namespace

QCoro::Task<> showAnketKatilimDialog(QWidget *context, int anketId, QString baslik)
{
    // This is a coroutine, so `baslik` is taken by value: it is copied into the coroutine's frame,
    // where a reference could outlive the caller's string. `options` lives in the same frame and
    // stays valid throughout the wait.
    auto *dialog = new AnketKatilimDialog(anketId, baslik);
    DialogOptions options;
    options.context = context;
    options.name = QStringLiteral("anket-katilim");
    options.accessibleName = baslik;
    options.barrierDismissible = true;
    options.margins = QMargins(0, 0, 0, 0);
    co_await DialogHost::show(dialog, options);
}

QSize AnketKatilimDialog::dialogSize(int windowWidth)
{
    // From 480 px on the width is fixed at 420; below that it is 92 percent of the window, so a
    // window of 400 gives 368. The height is 520 in both cases.
    const int w = windowWidth >= 480 ? 420 : int(std::lround(windowWidth * 0.92));
    return QSize(w, 520);
}

AnketKatilimDialog::AnketKatilimDialog(int anketId, const QString &baslik, QWidget *parent)
    : ThemedWidget(parent), m_controller(ControllerScope::make<AnketKatilimController>(this, anketId)), m_baslik(baslik)
{
    setObjectName(QStringLiteral("anketKatilimDialog"));
    // The corners outside the rounded box must stay see-through; `paintEvent` draws the surface
    // itself.
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(baslik);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppGap::mdLg(), AppGap::md(), AppGap::sm(), AppGap::sm());
    col->setSpacing(0);
    auto *head = new QHBoxLayout;
    auto *title = new AppText(baslik, [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(800).withColor(t.colors().textPrimary);
    }, this);
    title->setObjectName(QStringLiteral("katilimBaslik"));
    title->setWrap(true);
    title->setMaxLines(2);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    head->addWidget(title, 1, Qt::AlignVCenter);
    auto *kapat = new AppIconButton(Lucide::x, QStringLiteral("Kapat"), 20, 36, this);
    kapat->setCornerRadius(18);
    connect(kapat, &QAbstractButton::clicked, this, [this] { DialogHost::close(this); });
    m_kapat = kapat;
    head->addWidget(kapat, 0, Qt::AlignTop);
    col->addLayout(head);
    col->addSpacing(AppGap::xxsXs());

    // The callbacks use the plain pointer, which `m_controller` keeps valid while the dialog
    // lives. Only the retry action is passed on; the loading and error views are the region's own,
    // which is why `tekrarButonu()` searches the region for an ErrorState.
    AnketKatilimController *c = m_controller.get();
    LoadViews views;
    views.retry = [c] { c->retry(); };
    m_region = LoadRegion::of<AnketKatilim>(this, c->katilim, [this](const AnketKatilim &k) { return icerik(k); },
                                            std::move(views));
    col->addWidget(m_region, 1);
}

AnketKatilimDialog::~AnketKatilimDialog()
{
    // A load still under way is dropped when it answers.
    m_controller->close();
}

bool AnketKatilimDialog::yukleniyor() const
{
    // The controller's state and the view on screen need not change at the same moment. Asking
    // both keeps the answer true until the region has also left its loading view.
    return m_controller->katilim.peekPhase() == LoadPhase::loading || m_region->shownPhase() == LoadPhase::loading;
}

std::optional<QString> AnketKatilimDialog::hata() const
{
    if (m_controller->katilim.peekPhase() != LoadPhase::error)
        return std::nullopt;
    // `untracked` reads the message without making a surrounding effect depend on it.
    return untracked([this] { return m_controller->katilim.error(); });
}

AppActionButton *AnketKatilimDialog::tekrarButonu() const
{
    // The search also finds an error view that is hidden, hence the second check. `isVisibleTo`
    // asks whether it would show if the region did, so the answer is right even while the dialog
    // itself is not on screen.
    auto *hataSayfasi = m_region->findChild<ErrorState *>();
    return hataSayfasi && hataSayfasi->isVisibleTo(m_region) ? hataSayfasi->button() : nullptr;
}

QWidget *AnketKatilimDialog::icerik(const AnketKatilim &k)
{
    // Each call builds a fresh view and points `m_ozet`, `m_sekmeler` and `m_sayfalar` at its
    // parts. The new bar and the new stack both begin at index 0, so a reload goes back to the
    // first tab.
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *ozetRow = new QHBoxLayout;
    ozetRow->setSpacing(AppGap::xxsXs());
    ozetRow->addWidget(new GlyphIcon(Lucide::users, 14, [](const AppThemeContext &t) { return t.colors().info.shade600; }, w));
    m_ozet = new AppText(ozetMetni(k), [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(700).withColor(t.colors().info.shade700);
    }, w);
    m_ozet->setObjectName(QStringLiteral("katilimOzet"));
    ozetRow->addWidget(m_ozet, 1);
    col->addLayout(ozetRow);
    col->addSpacing(AppGap::xs());
    m_sekmeler = new KatilimSekmeleri([this](int i) { sekmeSec(i); }, w);
    m_sekmeler->setLabels({QStringLiteral("Katılan (%1)").arg(k.katilanlar().size()),
                           QStringLiteral("Katılmayan (%1)").arg(k.katilmayanlar().size())});
    col->addWidget(m_sekmeler);
    m_sayfalar = new QStackedWidget(w);
    // The pages must be added in the order of the labels above, voters first, because one index
    // selects both the tab and its page.
    m_sayfalar->addWidget(sayfa(k.katilanlar(), true, QStringLiteral("Henüz kimse oy vermedi.")));
    m_sayfalar->addWidget(sayfa(k.katilmayanlar(), false, QStringLiteral("Hedef kitledeki herkes oy verdi 🎉")));
    col->addWidget(m_sayfalar, 1);
    return w;
}

QSize AnketKatilimDialog::sizeHint() const
{
    // Without a parent `window()` would return the dialog itself, and the hint would depend on the
    // dialog's own width. In that case a width of 800 is assumed, which gives 420 by 520.
    const QWidget *win = parentWidget() ? window() : nullptr;
    int w = win ? win->width() : 0;
    if (w <= 0 && parentWidget() == nullptr) w = 800;
    return dialogSize(w);
}

QString AnketKatilimDialog::ozetMetni(const AnketKatilim &k)
{
    const auto a = k.katilanlar().size();
    const auto b = k.katilmayanlar().size();
    QString s = QStringLiteral("Katılım: %1/%2").arg(a).arg(a + b);
    // The total is the sum of both lists: 12 voters and 8 others with a rate of 60.4 give
    // "Katılım: 12/20 (%60)". The percent part is appended after the `arg` calls, so its "%" is
    // not part of their pattern, and it is left out when there is no rate.
    if (const auto oran = k.oran()) s += QStringLiteral(" (%") + QString::number(std::lround(*oran)) + QLatin1Char(')');
    return s;
}

QString AnketKatilimDialog::ozet() const
{
    const auto k = katilim();
    // The text is made again from the data, not read from the label, and is given only while the
    // region really shows the data view.
    return k && m_region->shownPhase() == LoadPhase::data ? ozetMetni(*k) : QString();
}

QStringList AnketKatilimDialog::sekmeler() const { return m_sekmeler ? m_sekmeler->labels() : QStringList(); }

int AnketKatilimDialog::seciliSekme() const { return m_sekmeler ? m_sekmeler->current() : 0; }

void AnketKatilimDialog::sekmeSec(int index)
{
    // No tab bar exists before the first data. The stack is created together with the bar in
    // `icerik`, so this one check covers both.
    if (!m_sekmeler)
        return;
    m_sekmeler->setCurrent(index);
    m_sayfalar->setCurrentIndex(index);
}

QStringList AnketKatilimDialog::isimler(int sekme) const
{
    QStringList out;
    // An index without a page gives a null widget and so an empty list. The row class has no
    // Q_OBJECT and cannot be searched for by type, so all child widgets are fetched and picked by
    // object name; they come in the order they were added.
    if (QWidget *page = m_sayfalar ? m_sayfalar->widget(sekme) : nullptr)
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->objectName() == QLatin1String("katilimSatiri")) out << w->accessibleName();
    return out;
}

QString AnketKatilimDialog::bosMetin(int sekme) const
{
    // Gives an empty string both when there is no such page and when the page lists people, since
    // then it has no such label.
    if (QWidget *page = m_sayfalar ? m_sayfalar->widget(sekme) : nullptr)
        if (auto *t = page->findChild<AppText *>(QStringLiteral("katilimBos"))) return t->text();
    return {};
}

void AnketKatilimDialog::yukle()
{
    // Loading again takes the same path as the region's retry action.
    m_controller->retry();
}

void AnketKatilimDialog::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(QRectF(rect()), t.radius().md, t.radius().md);
}
