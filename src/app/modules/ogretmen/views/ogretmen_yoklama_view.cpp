/*
 * Builds the attendance page: class chooser, date strip, 30-day figure, leave notices, progress
 * line and the children's rows in one scroll area, with the save button handed over separately.
 * The state lives in a controller: the sections re-read it through effects and Reactive regions,
 * and clicks only call its methods. The constructors run as a chain, because the body needs the
 * controller and the base class needs the finished body. Callbacks in the body hold the controller
 * by reference, while the view holds a shared pointer to it. Saving starts in kaydetTiklandi,
 * which checks the state, runs the controller's save and reports the outcome as a toast.
 */
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/widgets/ogretmen_yoklama_listesi.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using C = OgretmenYoklamaController;

// Makes a themed label whose accessible name is its text. The name is set once, so a later change
// of the text would have to set it again.
AppText *metin(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, QWidget *parent)
{
    auto *t = new AppText(text, [style](const AppThemeContext &c) { return style(c); }, parent);
    t->setAccessibleName(text);
    return t;
}

// A rounded box in a colour family (a warning, a danger note, a card).
class Kutu : public QWidget {
public:
    using Fill = std::function<QColor(const AppThemeContext &)>;
    // border may be an empty function, which means no outline. fill has to be callable, because
    // painting calls it without a check.
    Kutu(Fill fill, Fill border, QWidget *parent = nullptr) : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Inset by half a pixel because a 1 px pen is centred on its path: in a box 100 px wide
        // the outline runs from 0.5 to 99.5 and covers whole pixels. On the bare edge, half the
        // line would be clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);
        p.fillPath(path, m_fill(t));
        if (m_border) {
            p.setPen(QPen(m_border(t), 1));
            p.drawPath(path);
        }
    }

private:
    Fill m_fill;
    Fill m_border;
};

// "Son 30 günlük katılım" on the role's gradient, with one chip per status.
class IstatistikSeridi : public QWidget {
public:
    // Keeps a reference to the controller, which therefore has to outlive the strip.
    explicit IstatistikSeridi(C &c, QWidget *parent) : QWidget(parent), m_c(c)
    {
        setObjectName(QStringLiteral("yoklamaIstatistik"));
        setMinimumHeight(72);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Turns the controller's figure into plain members for paintEvent. Without a value the
        // strip hides itself and the old members stay unused.
        effect(this, [this] {
            const std::optional<YoklamaIstatistik> ist = m_c.istatistik.valueOr();
            setVisible(ist.has_value());
            if (ist) {
                // One decimal with the sign in front, as Turkish writes it: 92.46 becomes "%92.5".
                m_yuzde = QStringLiteral("%") + QString::number(ist->katilimYuzdesi(), 'f', 1);
                m_sayilar.clear();
                // Counts are stored in the order of yoklamaDurumlari, and both the tooltip and
                // paintEvent pair them with a status by index. A status missing from the map
                // counts as 0, so the positions never shift.
                for (YoklamaDurum d : yoklamaDurumlari) m_sayilar.append(ist->durumlar().value(d, 0));
                setAccessibleName(QStringLiteral("Son 30 günlük katılım ") + m_yuzde);
                QStringList tips;
                for (std::size_t i = 0; i < yoklamaDurumlari.size(); ++i)
                    tips << etiket(yoklamaDurumlari[i]) + QStringLiteral(": ") + QString::number(m_sayilar.value(int(i)));
                setToolTip(tips.join(QLatin1Char('\n')));
            }
            // The members are painted by hand, so a change of value needs an explicit repaint.
            update();
        });
    }
    QString yuzde() const { return m_yuzde; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // The limit is 180 + 5 * 64 + 8 = 508 px: at 507 the strip is 108 px high to fit a second
        // line, at 508 it is 72. paintEvent repeats this test and the two must agree, or the chips
        // land outside the strip. The height depends on the width alone, so the resize caused here
        // settles at once.
        setFixedHeight(width() < 180 + 5 * 64 + 8 ? 108 : 72);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // The gradient goes down first, since everything after it is drawn on top.
        appGradyanZemin(p, r, t.radius().md, t);
        p.setPen(withAlpha(Qt::white, 0.85));
        p.setFont(t.text().labelSmall.withWeight(600).font());
        p.drawText(QRectF(16, 8, 220, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Son 30 günlük katılım"));
        p.setPen(Qt::white);
        p.setFont(t.text().headlineSmall.withWeight(800).font());
        p.drawText(QRectF(16, 26, 160, 38), Qt::AlignLeft | Qt::AlignVCenter, m_yuzde);
        // Beside the figure when there is room, else on a line of their own below it.
        const bool below = r.width() < 180 + 5 * 64 + 8;
        // Five slots of 64 px are reserved at the right edge. At a width of 600, x is 600 - 320 -
        // 8 = 272 and the fifth chip ends at 272 + 256 + 58 = 586.
        const double x = below ? 12.0 : r.width() - 5 * 64 - 8;
        // On the second line the centre is 82, so a chip of 28 px spans 68 to 96 and stays inside
        // the 108 px height.
        const double cy = below ? 64 + 18 : r.center().y();
        for (int i = 0; i < m_sayilar.size(); ++i) {
            // A chip is 58 px wide in a slot of 64, which leaves a gap of 6 px to its neighbour.
            const QRectF chip(x + i * 64, cy - 14, 58, 28);
            QPainterPath cp;
            cp.addRoundedRect(chip, 14, 14);
            p.fillPath(cp, withAlpha(Qt::white, 0.18));
            AppIcons::paint(p, QRectF(chip.left() + 8, chip.center().y() - 7, 14, 14), OgretmenYoklamaListesi::durumIkon(yoklamaDurumlari[std::size_t(i)]), Qt::white, 14);
            p.setFont(t.text().labelMedium.withWeight(800).font());
            // The number starts 26 px in: 8 px of padding, the 14 px icon and 4 px of space.
            p.drawText(chip.adjusted(26, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_sayilar[i]));
        }
    }

private:
    C &m_c;
    QString m_yuzde;
    QList<qint64> m_sayilar;
};

// One leave notice as a row: who, why and, while it is unread, a button to mark it read. The
// notice is used only during the build, and the controller is kept by reference in the handlers.
QWidget *izinSatiri(C &c, const VeliIzinBildirim &b, QWidget *parent)
{
    auto *row = new Kutu([](const AppThemeContext &t) { return t.colors().surface; }, {}, parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(AppGap::xsSm(), AppGap::xxsXs(), AppGap::xsSm(), AppGap::xxsXs());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    // A notice without a name still has to be told apart, so child 42 is shown as "Çocuk #42".
    const QString ad = b.cocukFullName().isEmpty() ? QStringLiteral("Çocuk #") + QString::number(b.cocukId()) : b.cocukFullName();
    texts->addWidget(metin(ad, [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(t.colors().textPrimary); }, row));
    // The stored code is mapped to a display word. A code not listed here falls through to the
    // general "İzin", so the row never lacks a reason.
    const QString sebep = b.sebep() == QLatin1String("hastalik") ? QStringLiteral("Hastalık")
                        : b.sebep() == QLatin1String("tatil")    ? QStringLiteral("Tatil")
                        : b.sebep() == QLatin1String("diger")    ? QStringLiteral("Diğer")
                                                                 : QStringLiteral("İzin");
    const QString not_ = b.aciklama().value_or(QString());
    // The parent's note is appended only when there is one: "Hastalık • Ateş", or just "Hastalık",
    // with no loose bullet.
    texts->addWidget(metin(not_.isEmpty() ? sebep : sebep + QStringLiteral(" • ") + not_,
                           [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textSecondary); }, row));
    h->addLayout(texts, 1);
    if (b.okunmadi()) {
        // The label is the button's own: one control, one name, one click target.
        auto *btn = new AppActionButton(QStringLiteral("Okundu"), AppActionButton::Variant::text, row);
        btn->setGlyph(Lucide::check, 16);
        btn->setHeight(32);
        btn->setAccessibleName(QStringLiteral("Okundu"));
        // Copied out because b refers to an element of a list that may be gone by the time the
        // button is clicked.
        const qint64 id = b.id();
        QObject::connect(btn, &QAbstractButton::clicked, row, [&c, id] { c.spawn(c.izinOkunduYap(id)); });
        // Each button watches the set of ids being marked and reacts to its own. While its id is
        // in the set it is busy and disabled, so the same notice cannot be sent twice by a second
        // click.
        effect(btn, [&c, btn, id] {
            const bool isaretleniyor = c.isaretlenenler().contains(id);
            btn->setBusy(isaretleniyor);
            btn->setEnabled(!isaretleniyor);
        });
        h->addWidget(btn);
    } else {
        h->addWidget(metin(QStringLiteral("Okundu"), [](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(t.colors().success.shade600); }, row));
    }
    return row;
}

} // namespace

// ---- the page ----------------------------------------------------------------------------------

namespace {
std::shared_ptr<C> yoklamaController()
{
    return Di::findShared<C>();
}

// Returns the scroll area first and the save button second; the constructor reads the pair in that
// order as body and fab. The save button's click is not connected here, since its handler belongs
// to the view.
QPair<QWidget *, QWidget *> yoklamaBody(C &c)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("yoklamaGovde"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::sm());
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new OgretmenSinifSecici(inner));

    auto *serit = new AppDateStrip(
        [&c] { c.tarihiDegistir(c.tarih.peek().addDays(-1)); },
        [&c] { c.tarihiDegistir(c.tarih.peek().addDays(1)); },
        [&c](QDate d) { c.tarihiDegistir(d); }, {.pickName = QStringLiteral("Tarih seç"), .daysBack = 365},
        inner);
    // The strip takes its date from the controller, so a change made elsewhere shows here as well.
    effect(serit, [&c, serit] { serit->setDate(c.tarih()); });
    v->addWidget(serit);

    auto *kopya = new QHBoxLayout;
    kopya->addStretch(1);
    auto *dun = new AppActionButton(QStringLiteral("Dün ile aynı yap"), AppActionButton::Variant::text, inner);
    dun->setGlyph(Lucide::copy, 16);
    dun->setHeight(32);
    dun->setAccessibleName(QStringLiteral("Dün ile aynı yap"));
    QObject::connect(dun, &QAbstractButton::clicked, inner, [&c] { c.spawn(c.dunYoklamasiniKopyala()); });
    // While the day loads its answer would replace the copied marks: the copy waits for it.
    effect(dun, [&c, dun] {
        dun->setBusy(c.kopyalama.busy());
        dun->setEnabled(!c.yukleniyor() && !c.kopyalama.busy());
    });
    kopya->addWidget(dun);
    v->addLayout(kopya);

    // A failed figure says so with its retry; nothing stands in for it while it loads.
    v->addWidget(LoadRegion::of<YoklamaIstatistik>(
        inner, c.istatistik,
        [&c](const YoklamaIstatistik &) {
            // Made inside a holder: the strip shows or hides itself, never as a window of its own.
            auto *kutu = new QWidget;
            auto *l = new QVBoxLayout(kutu);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new IstatistikSeridi(c, kutu));
            return kutu;
        },
        {.skeleton = [] { return new QWidget; },
         .retry = [&c] { c.retry(); },
         .errorTitle = QStringLiteral("İstatistik yüklenemedi")}));

    // Leave notices.
    v->addWidget(new Reactive(inner, [&c](Reactive &r) {
        // Nothing is shown while the day loads; otherwise the previous day's notices would stand
        // under the new date.
        if (c.yukleniyor()) return r.set(nullptr);
        // value() is read only after hasValue(), so a load that has not delivered counts as an
        // empty list here, and the error is told apart on the next line.
        const QList<VeliIzinBildirim> izinler = c.izinler.hasValue() ? c.izinler.value() : QList<VeliIzinBildirim>();
        const bool hata = c.izinler.phase() == LoadPhase::error;
        // Notices win over the error: if a reload fails but a value is still held, the list stays
        // and the error box is not shown.
        if (!izinler.isEmpty()) {
            auto *box = new Kutu([](const AppThemeContext &t) { return withAlpha(t.colors().warning.shade500, 0.10); },
                                 [](const AppThemeContext &t) { return withAlpha(t.colors().warning.shade500, 0.40); });
            box->setObjectName(QStringLiteral("veliIzinUyari"));
            auto *bv = new QVBoxLayout(box);
            bv->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
            bv->addWidget(metin(QStringLiteral("Veli izin bildirimi (") + QString::number(izinler.size()) + QLatin1Char(')'),
                                [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800).withColor(t.colors().warning.shade800); }, box));
            auto *line = metin(QStringLiteral("Aşağıdaki çocuklar bu gün için veli tarafından izinli bildirilmiş."),
                               [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }, box);
            // The sentence is longer than a narrow page, so it has to wrap instead of widening the
            // box.
            line->setWrap(true);
            bv->addWidget(line);
            // Reactive reads made while the rows are built are not counted as this region's own.
            // Otherwise marking one notice could rebuild the whole box, not just update its
            // button.
            untracked([&] {
                for (const VeliIzinBildirim &b : izinler) bv->addWidget(izinSatiri(c, b, box));
            });
            return r.set(box);
        }
        if (hata) {
            auto *box = new Kutu([](const AppThemeContext &t) { return withAlpha(t.colors().danger.shade500, 0.10); },
                                 [](const AppThemeContext &t) { return withAlpha(t.colors().danger.shade500, 0.40); });
            box->setObjectName(QStringLiteral("veliIzinHata"));
            auto *h = new QHBoxLayout(box);
            h->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
            h->addWidget(metin(QStringLiteral("Veli izin bildirimleri yüklenemedi."),
                               [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(600).withColor(t.colors().danger.shade700); }, box), 1);
            auto *retry = new AppIconButton(Lucide::refreshCw, QStringLiteral("Tekrar dene"), 16, 32, box);
            retry->setAccessibleName(QStringLiteral("Tekrar dene"));
            QObject::connect(retry, &QAbstractButton::clicked, box, [&c] { c.spawn(c.yukle()); });
            h->addWidget(retry);
            return r.set(box);
        }
        r.set(nullptr);
    }));

    // Progress.
    v->addWidget(new Reactive(inner, [&c](Reactive &r) {
        const int n = int(c.cocukListesi().size());
        // No progress is shown for an empty class, during a load or after a failed one: "0 / 12"
        // would then describe marks that are simply not there yet.
        if (n == 0 || c.yukleniyor() || !c.yuklemeHata().isEmpty()) return r.set(nullptr);
        // Reading secimler() subscribes this region, so marking a child renews the count.
        const int k = int(c.secimler().size());
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("yoklamaIlerleme"));
        auto *h = new AppWrapLayout(row, AppGap::xs(), AppGap::xxs());
        h->setContentsMargins(AppGap::xxs(), 0, AppGap::xxs(), 0);
        // With 12 children, 11 marks stay grey and 12 turn green. The test is >= so that a count
        // above the number of children also reads as complete.
        const bool tamam = k >= n;
        auto *text = metin(QStringLiteral("İşaretlenen: ") + QString::number(k) + QStringLiteral(" / ") + QString::number(n),
                           [tamam](const AppThemeContext &t) {
                               return t.text().labelMedium.withWeight(700).withColor(tamam ? t.colors().success.shade600 : t.colors().textTertiary);
                           }, row);
        text->setObjectName(QStringLiteral("ilerlemeMetni"));
        h->addWidget(text);
        auto *all = new AppActionButton(QStringLiteral("Tümünü Geldi işaretle"), AppActionButton::Variant::text, row);
        all->setGlyph(Lucide::circleCheck, 16);
        all->setHeight(32);
        all->setAccessibleName(QStringLiteral("Tümünü Geldi işaretle"));
        QObject::connect(all, &QAbstractButton::clicked, row, [&c] { c.tumuGeldi(); });
        h->addWidget(all);
        r.set(row);
    }));

    auto *fab = new AppFab(Lucide::check, QStringLiteral("Kaydet"), {});
    // The list's delayed step below may run after the button is gone, so it gets a guarded pointer
    // and not a bare one.
    QPointer<QWidget> fabPtr(fab);

    // Children.
    const auto skeleton = [] {
        auto *w = new QWidget;
        w->setAccessibleName(QStringLiteral("Yükleniyor"));
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 6; ++i)
            col->addWidget(new CardSkeleton(w));
        // Reserves 6 * 96 = 576 px, one share for each of the six placeholder cards, whatever
        // height the cards ask for.
        w->setMinimumHeight(6 * 96);
        return w;
    };
    // Chooses between two sources: without a class it reports the state of the shared class
    // choice, and with one it loads the children and then their records.
    auto *liste = new Reactive(inner, [&c, skeleton, fabPtr](Reactive &r) {
        auto &secim = OgretmenSinifSecimController::shared();
        // An unset id and an id of 0 both mean that no class is chosen.
        const bool sinif = c.sinifId().value_or(0) > 0;
        if (!sinif) {
            // Tested before the other two cases, so that "no class chosen" is not claimed while
            // the teacher's classes are still on their way.
            if (!secim.yuklendi()) return r.set(skeleton());
            if (!secim.hata().isEmpty())
                return r.set(new ErrorState(Lucide::circleAlert, QStringLiteral("Sınıflar yüklenemedi"), secim.hata(),
                                            {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [] {
                                                 auto &s = OgretmenSinifSecimController::shared();
                                                 // This retry reloads the shared class choice and not
                                                 // the attendance, so it is run detached and not
                                                 // through this page's controller.
                                                 spawnDetached(s.yukle(), QStringLiteral("ogretmen.yoklama"));
                                             }}));
            return r.set(new EmptyState(Lucide::users, QStringLiteral("Sınıf seçilmedi"),
                                        QStringLiteral("Yoklama almak için size atanmış bir sınıf gerekir.")));
        }
        // The children, then the day's records: a failure of either is shown with a retry,
        // never as a list that looks unmarked.
        r.set(LoadRegion::of<QList<CocukModel>>(
            nullptr, c.cocuklar,
            [&c, skeleton, fabPtr](const QList<CocukModel> &cocuklar) -> QWidget * {
                // The records' region is created inside the children's builder, so it exists only
                // once the children are known. Its own builder may run again later, so it captures
                // the children by value: the outer argument is a reference that may no longer be
                // valid then.
                return LoadRegion::of<QMap<qint64, YoklamaKaydi>>(
                    nullptr, c.kayitlar,
                    [&c, cocuklar, fabPtr](const QMap<qint64, YoklamaKaydi> &) -> QWidget * {
                        auto *box = new QWidget;
                        box->setObjectName(QStringLiteral("yoklamaListe"));
                        auto *bv = new QVBoxLayout(box);
                        bv->setContentsMargins(0, 0, 0, 0);
                        bv->setSpacing(0);
                        // Painted rows: a class of any size costs the rows on screen.
                        untracked([&] { bv->addWidget(new OgretmenYoklamaListesi(c, cocuklar, box)); });
                        bv->addSpacing(AppGap::xxl() * 2 + AppGap::xxs());   // the floating save button does not cover the last row
                        bv->addStretch(1);
                        // Rows are made after the page's save button: put it after them in the
                        // Tab order, so the keyboard reaches the children first.
                        QTimer::singleShot(0, box, [box, fabPtr] {
                            if (!fabPtr) return;
                            QWidget *son = nullptr;
                            // The focus chain is a ring, so the walk ends when it is back at box.
                            // son ends up as the last descendant that accepts Tab: in a chain of
                            // box, list, save button, it is the list. The zero timer matters,
                            // because box has no place in the page while the builder runs, and
                            // setTabOrder needs both widgets in the same window.
                            for (QWidget *w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
                                if (box->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) son = w;
                            }
                            // Without a focusable descendant there is nothing to follow, and the
                            // order stays as it is.
                            if (son) QWidget::setTabOrder(son, fabPtr);
                        });
                        return box;
                    },
                    {.skeleton = skeleton,
                     .retry = [&c] { c.retry(); },
                     .errorTitle = QStringLiteral("Yoklama yüklenemedi")});
            },
            {.skeleton = skeleton,
             .retry = [&c] { c.retry(); },
             .emptyTitle = QStringLiteral("Sınıfta çocuk yok"),
             .emptyMessage = QStringLiteral("Bu sınıfa henüz çocuk atanmamış."),
             .errorTitle = QStringLiteral("Yoklama yüklenemedi")}));
    });
    v->addWidget(liste, 1);
    v->addStretch(0);
    scroll->setWidget(inner);

    // The text differs in width between the two states, so the button's size is worked out again
    // after each change; otherwise the longer one could be cut off.
    effect(fab, [&c, fab] {
        fab->setText(c.kaydetme.busy() ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet"));
        fab->updateGeometry();
        fab->adjustSize();
    });
    // Set once, outside the effect: assistive tools keep finding the button under one name while
    // its visible text changes.
    fab->setAccessibleName(QStringLiteral("Kaydet"));
    return {scroll, fab};
}
} // namespace

OgretmenYoklamaView::OgretmenYoklamaView(int sinifId, QWidget *parent)
    : OgretmenYoklamaView(yoklamaController(), sinifId, parent)
{
}

// The body is built from *c before the view exists, so c must not be null. It is copied and not
// moved, because the same argument list also reads *c and the order of evaluation is not fixed.
OgretmenYoklamaView::OgretmenYoklamaView(std::shared_ptr<C> c, int sinifId, QWidget *parent)
    : OgretmenYoklamaView(c, yoklamaBody(*c), sinifId, parent)
{
}

// The constructor that does the work; the other two only prepare its arguments. A sinifId of 0 or
// less means that no particular class was asked for.
OgretmenYoklamaView::OgretmenYoklamaView(std::shared_ptr<C> c, QPair<QWidget *, QWidget *> parts, int sinifId,
                                         QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Yoklama"),
                     .subtitle = QStringLiteral("Sınıfınızdaki çocukların durumunu işaretleyin"),
                     .body = parts.first,
                     .fab = parts.second},
                    parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("ogretmenYoklamaView"));
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    // The click is connected here because the handler needs the finished view. If the page holds
    // no button as its fab, nothing is connected.
    if (auto *fab = qobject_cast<QAbstractButton *>(this->fab()))
        connect(fab, &QAbstractButton::clicked, this, [this] { kaydetTiklandi(); });
    // Nothing is scheduled when the controller already has the requested class, which spares it a
    // needless switch.
    if (sinifId > 0 && m_c->sinifId.peek() != std::optional<qint64>(sinifId)) {
        QPointer<OgretmenYoklamaView> self(this);
        // Put off to the next turn of the event loop, after construction is over. The timer is
        // bound to this view and self is checked as well, so a page closed at once leaves the
        // class choice alone.
        QTimer::singleShot(0, this, [self, sinifId] {
            if (!self) return;
            // Through the shared choice, so that the class list arriving later keeps it; a
            // class that is not the teacher's is not applied.
            if (!OgretmenSinifSecimController::shared().sec(sinifId)) return;
            // Compared again because sec() may already have brought the controller to this class;
            // a second sinifSec would then be redundant.
            if (self->m_c->sinifId.peek() != std::optional<qint64>(sinifId)) self->m_c->sinifSec(sinifId);
        });
    }
}

OgretmenYoklamaView::~OgretmenYoklamaView() = default;

// Handles the save button: turns away presses that cannot be served, then saves and reports the
// result.
void OgretmenYoklamaView::kaydetTiklandi()
{
    C &c = *m_c;
    // A press during a save would start a second one, and during a load the marks of the day are
    // not settled yet. Both are dropped without a message.
    if (c.kaydetme.peekBusy() || c.yukleniyor()) return;
    // With no child marked there is nothing to send, so the teacher gets a hint and no save is
    // started.
    if (c.secimler.peek().isEmpty()) {
        AppToast::warning(QStringLiteral("Lütfen en az bir çocuk için durum seçin"), {.title = QStringLiteral("Seçim yok")});
        return;
    }
    // The coroutine owns a shared pointer to the controller and does not touch the view, so the
    // page may be closed while the save is under way.
    spawnDetached([](std::shared_ptr<C> c) -> QCoro::Task<> {
        const bool ok = co_await c->kaydet();
        // The controller may have been closed during the wait; the result is then dropped, so no
        // toast appears over another page.
        if (c->isClosed()) co_return;
        if (ok) {
            // A partly stored attendance also comes back as ok. The text in kismiUyari tells it
            // apart and turns the success toast into a warning.
            if (!c->kismiUyari.peek().isEmpty())
                AppToast::warning(c->kismiUyari.peek(), {.title = QStringLiteral("Kısmen kaydedildi")});
            else
                AppToast::success(QStringLiteral("Yoklama güncellendi"), {.title = QStringLiteral("Kaydedildi")});
        } else {
            // The controller's own message is preferred, and the general sentence stands in when
            // it left none, so a failure never shows an empty toast.
            const QString m = c->kayitHata.peek();
            AppToast::error(m.isEmpty() ? QStringLiteral("Yoklama kaydedilirken bir hata oluştu. Lütfen tekrar deneyin.") : m,
                            {.title = QStringLiteral("Kaydedilemedi")});
        }
    }(m_c), QStringLiteral("ogretmen.yoklama"));
}
