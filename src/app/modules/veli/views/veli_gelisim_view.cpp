/*
 * Shows a child's development reports as cards, with guidance notes above them and a filter by
 * period. The load region follows the reports alone, while icerik and rehberlikBolumu are Reactive
 * blocks of their own, so a filter choice or late notes redraw just their part. Each card reads
 * one report and leaves out what is blank; its buttons start downloads and approvals on the shared
 * controller and are disabled while that report's id is busy. Opening a PDF is separate from the
 * controller: pdfAc checks the address and passes it to the system's link opener.
 */
#include "app/modules/veli/views/veli_gelisim_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tekrar_satiri.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/controllers/veli_gelisim_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using C = VeliGelisimController;

class PuanCubugu : public QWidget {
public:
    explicit PuanCubugu(double oran, QWidget *parent = nullptr) : QWidget(parent), m_oran(std::clamp(oran, 0.0, 1.0))
    {
        setFixedHeight(8);
        setMinimumWidth(60);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().surfaceMuted);
        // The track goes first and the fill over it. A radius of 4 is half the fixed height of 8,
        // which rounds the ends fully.
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setBrush(t.colors().primary.shade500);
        p.drawRoundedRect(QRectF(0, 0, width() * m_oran, height()), 4, 4);
    }

private:
    double m_oran;
};

// Builds one row for each score present, or returns null when the report has none, so the caller
// has to test the result before adding it.
QWidget *puanlar(const GelisimRapor &r)
{
    const QList<std::pair<QString, std::optional<qint64>>> alanlar = {
        {QStringLiteral("Dil"), r.dil()},       {QStringLiteral("Sosyal"), r.sosyal()},   {QStringLiteral("Motor"), r.motor()},
        {QStringLiteral("Bilişsel"), r.bilissel()}, {QStringLiteral("Öz Bakım"), r.ozbakim()},
    };
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    bool var = false;
    for (const auto &[ad, puan] : alanlar) {
        // Tests whether a score exists, not its value: a score of 0 still gets a row, with an
        // empty bar and "0/5".
        if (!puan)
            continue;
        var = true;
        auto *h = new QHBoxLayout;
        auto *etiket = appMetin(ad, AppStil::baslik());
        // The label and the number have fixed widths, so the bars start and end at the same place
        // in each row.
        etiket->setFixedWidth(76);
        h->addWidget(etiket);
        h->addWidget(new PuanCubugu(double(*puan) / 5.0), 1);
        auto *sayi = appMetin(QString::number(*puan) + QStringLiteral("/5"), AppStil::aciklama(), true);
        sayi->setFixedWidth(30);
        h->addWidget(sayi);
        v->addLayout(h);
    }
    // The widget has no parent yet, so it must be deleted here; nothing else would free it.
    if (!var) {
        delete w;
        return nullptr;
    }
    w->setObjectName(QStringLiteral("beceriPuanlari"));
    return w;
}

// A titled block for one text of the report. The caller trims the text and skips blank ones, since
// the block is built even for an empty string.
QWidget *bolum(const QString &baslikMetni, const QString &metinMetni)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
    kart->column()->addWidget(appMetin(AppFormat::upper(baslikMetni), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withLetterSpacing(0.4).withColor(t.colors().textSecondary);
    }));
    kart->column()->addWidget(appMetin(metinMetni, AppStil::govde(), true));
    return kart;
}

// Builds the card of one report. The button callbacks copy the report or its id, because the
// reference belongs to a list that ends with the rebuild, and they borrow the controller, which
// has to outlive the card.
QWidget *raporKarti(C &c, const GelisimRapor &r)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("raporKarti"));
    kart->setAccessibleName(r.baslik());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(new AppTintIcon(Lucide::fileText, AppThemeContext(nullptr).colors().primary.shade500, 42, 18), 0, Qt::AlignTop);
    auto *bv = new QVBoxLayout;
    bv->setSpacing(AppGap::hair());
    bv->addWidget(appMetin(r.baslik(), AppStil::baslik()));
    bv->addWidget(appMetin(appGunAyYil(r.tarih().date()), AppStil::aciklama(), true));
    ust->addLayout(bv, 1);
    // A missing period and one of spaces alone are treated the same: no badge.
    const QString donem = r.donem().value_or(QString()).trimmed();
    if (!donem.isEmpty())
        ust->addWidget(new AppStatusBadge(donem, AppThemeContext(nullptr).colors().primary.shade500), 0, Qt::AlignTop);
    kart->column()->addLayout(ust);
    if (QWidget *p = puanlar(r))
        kart->column()->addWidget(p);
    if (r.genelYorum() && !r.genelYorum()->trimmed().isEmpty())
        kart->column()->addWidget(bolum(QStringLiteral("Genel Yorum"), r.genelYorum()->trimmed()));
    if (r.oneriler() && !r.oneriler()->trimmed().isEmpty())
        kart->column()->addWidget(bolum(QStringLiteral("Öneriler"), r.oneriler()->trimmed()));
    // The same blank test that pdfAc makes, so the buttons appear only where there is an address
    // to work with.
    if (r.pdfUrl() && !r.pdfUrl()->trimmed().isEmpty()) {
        auto *h = new QHBoxLayout;
        auto *gor = new AppActionButton(QStringLiteral("PDF Görüntüle"), AppActionButton::Variant::outlined);
        gor->setGlyph(Lucide::eye, 16);
        gor->setAccessibleName(QStringLiteral("PDF Görüntüle"));
        gor->setExpanding(true);
        QObject::connect(gor, &QAbstractButton::clicked, gor, [r] { VeliGelisimRaporuView::pdfAc(r); });
        auto *indir = new AppActionButton(QStringLiteral("İndir"), AppActionButton::Variant::outlined);
        indir->setGlyph(Lucide::download, 16);
        indir->setAccessibleName(QStringLiteral("İndir"));
        QObject::connect(indir, &QAbstractButton::clicked, indir, [&c, r] { c.spawn(c.pdfIndir(r)); });
        const qint64 id = r.id();
        // Busy is asked by report id, so a running download disables this card's button and leaves
        // the other cards usable.
        effect(indir, [indir, &c, id] { indir->setEnabled(!c.indirmeler.busy(id)); });
        h->addWidget(gor, 1);
        h->addWidget(indir);
        kart->column()->addLayout(h);
    }
    if (!r.paylasanFullName().trimmed().isEmpty())
        kart->column()->addWidget(appMetin(QStringLiteral("Paylaşan: ") + r.paylasanFullName().trimmed(), AppStil::aciklama(), true));
    if (r.veliOnayladi()) {
        QString s = QStringLiteral("Raporu okuduğunuzu onayladınız");
        // Cuts the fraction of a second: a time ending in "10:20:30.123" is shown as "10:20:30". A
        // text without a dot is kept whole.
        const QString zaman = r.veliOnayTarihi()->section(QLatin1Char('.'), 0, 0);
        if (!zaman.isEmpty())
            s += QStringLiteral(" · ") + zaman;
        auto *onay = appMetin(s, [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(t.colors().success.shade600); }, true);
        onay->setObjectName(QStringLiteral("onayBilgisi"));
        kart->column()->addWidget(onay);
    } else {
        auto *onayla = new AppActionButton(QStringLiteral("Okudum, onaylıyorum"), AppActionButton::Variant::filled);
        onayla->setGlyph(Lucide::check, 16);
        onayla->setAccessibleName(QStringLiteral("Okudum, onaylıyorum: ") + r.baslik());
        onayla->setExpanding(true);
        const qint64 id = r.id();
        // Disabled while this approval is running, so a second click cannot send it again.
        effect(onayla, [onayla, &c, id] { onayla->setEnabled(!c.onaylar.busy(id)); });
        QObject::connect(onayla, &QAbstractButton::clicked, onayla, [&c, id] {
            // The coroutine lambda captures nothing and takes its values as parameters. Parameters
            // are kept in the coroutine's frame, whereas captures would live in the temporary
            // lambda, which is gone once the call returns and before the coroutine resumes. The
            // wrapper also gives spawn a task without a result.
            c.spawn([](C &c, qint64 id) -> QCoro::Task<> { co_await c.onayla(id); }(c, id));
        });
        kart->column()->addWidget(onayla);
    }
    return kart;
}

// A block of its own, so that loading or failing notes change this section and leave the reports
// in place. While the notes load, or when there are none, it is an empty widget.
QWidget *rehberlikBolumu(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        const LoadPhase faz = c.rehberlik.phase();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("rehberlikBolumu"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // The error row appears only when there are no notes to show; notes already loaded stay
        // visible even if a later load fails.
        if (faz == LoadPhase::error && !c.rehberlik.hasValue()) {
            v->addLayout(appTekrarSatiri(appMetin(c.rehberlik.error(), AppStil::aciklama(), true), QStringLiteral("Rehberlik notlarını tekrar yükle"),
                                      [&c] { c.retry(); }));
        } else if (c.rehberlik.hasValue() && !c.rehberlik.value().isEmpty()) {
            v->addWidget(appMetin(QStringLiteral("Rehberlik / Danışmanlık"), AppStil::baslik()));
            for (const RehberlikKaydi &k : c.rehberlik.value()) {
                auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
                kart->setObjectName(QStringLiteral("rehberlikNotu"));
                auto *h = new QHBoxLayout;
                // A blank title is replaced by a general one, so the card does not start with an
                // empty line.
                h->addWidget(appMetin(k.baslik().trimmed().isEmpty() ? QStringLiteral("Rehberlik notu") : k.baslik(), AppStil::baslik()), 1);
                // Keeps what stands before the first space, so a date followed by a time shows the
                // date alone.
                h->addWidget(appMetin(k.tarih().section(QLatin1Char(' '), 0, 0), AppStil::aciklama(), true));
                kart->column()->addLayout(h);
                if (k.icerik() && !k.icerik()->trimmed().isEmpty())
                    kart->column()->addWidget(appMetin(*k.icerik(), AppStil::govde(), true));
                // Trimming after joining covers a missing half: a surname alone loses the leading
                // space, and with both missing only the space is left, which trims to empty and
                // drops the line.
                const QString paylasan = QString(k.paylasanAd().value_or(QString()) + QLatin1Char(' ') + k.paylasanSoyad().value_or(QString())).trimmed();
                if (!paylasan.isEmpty())
                    kart->column()->addWidget(appMetin(QStringLiteral("Paylaşan: ") + paylasan, AppStil::aciklama(), true));
                v->addWidget(kart);
            }
        }
        r.set(w);
    });
}

// Builds the scrolling content for both a filled and an empty report list.
QWidget *icerik(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        // These are read before the branches, so the block depends on the periods, the choice and
        // the filtered list whichever branch it takes.
        const QStringList donemler = c.donemler();
        const std::optional<QString> secili = c.secilenDonem();
        const QList<GelisimRapor> filtreli = c.filtreliRaporlar();
        ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
        sc.column->addWidget(rehberlikBolumu(c));
        // No reports at all, which differs from a period without reports further down: here the
        // chips are left out too, as there is nothing to filter.
        if (c.raporlar.hasValue() && c.raporlar.value().isEmpty()) {
            sc.column->addWidget(new EmptyState(Lucide::fileText, QStringLiteral("Henüz gelişim raporu yok"),
                                                QStringLiteral("Öğretmen rapor paylaştığında burada görünecek.")));
        } else {
            if (!donemler.isEmpty()) {
                auto *h = new QHBoxLayout;
                h->setSpacing(AppGap::xxsXs());
                // An empty optional stands for all periods. It equals no period text, so "Tümü"
                // and a period chip are never selected together.
                auto *tum = new AppFilterChip(QStringLiteral("Tümü"), !secili, [&c] { c.secilenDonem = std::nullopt; });
                tum->setAccessibleName(QStringLiteral("Tümü"));
                h->addWidget(tum);
                for (const QString &d : donemler) {
                    auto *chip = new AppFilterChip(d, secili == d, [&c, d] { c.secilenDonem = d; });
                    chip->setAccessibleName(d);
                    h->addWidget(chip);
                }
                h->addStretch(1);
                sc.column->addLayout(h);
            }
            // There are reports, but the chosen period has none; the chips stay above, so another
            // period can be picked.
            if (filtreli.isEmpty())
                sc.column->addWidget(new EmptyState(Lucide::filter, QStringLiteral("Bu dönemde rapor yok"), QStringLiteral("Farklı bir dönem seçin.")));
            for (const GelisimRapor &rp : filtreli)
                sc.column->addWidget(raporKarti(c, rp));
        }
        sc.column->addStretch(1);
        sc.scroll->setWidget(sc.content);
        r.set(sc.scroll);
    });
}

} // namespace

// Opens the report's PDF outside the app. A blank address returns silently, while a refused
// address or a failed opening shows an error toast.
void VeliGelisimRaporuView::pdfAc(const GelisimRapor &r)
{
    const QString ham = r.pdfUrl().value_or(QString()).trimmed();
    if (ham.isEmpty())
        return;
    // A report's document is a web address (or a path on the backend); an address of any other
    // scheme is refused, never turned into one on the backend's host.
    const QString hamSema = QUrl(ham).scheme().toLower();
    const bool yabanciSema = !hamSema.isEmpty() && hamSema != QLatin1String("http") && hamSema != QLatin1String("https");
    // Strict mode makes a malformed address invalid, where the default mode would try to correct
    // it.
    const QUrl url(ModelOkuma::absoluteFotoUrl(ham), QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    if (yabanciSema || !url.isValid() || url.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https"))) {
        AppToast::error(QStringLiteral("PDF adresi geçersiz"), {.title = QStringLiteral("Hata")});
        return;
    }
    if (!LinkOpener::open(url).ok)
        AppToast::error(QStringLiteral("PDF açılamadı"), {.title = QStringLiteral("Hata")});
}

VeliGelisimRaporuView::VeliGelisimRaporuView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliGelisimRaporuView"));
    setTitle(QStringLiteral("Gelişim Raporu"));
    setSubtitle(QStringLiteral("Çocuğunuzun dil, sosyal, motor ve bilişsel gelişimi"));
    // The callbacks below borrow this raw pointer, while m_c holds the view's share of the
    // controller.
    C *c = m_c.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    // The reports' own load decides between skeleton, error and content; the content follows
    // the filter and the notes as they change.
    v->addWidget(new VeliAktifCocukSeridi);
    // The empty case builds the same content as the filled one. With the region's standard empty
    // message instead, guidance notes would be hidden from a child who has no reports yet.
    auto *bolge = LoadRegion::of<QList<GelisimRapor>>(
        g, c->raporlar, [c](const QList<GelisimRapor> &) { return icerik(*c); },
        {.empty = [c] { return icerik(*c); },
         .retry = [c] {
             // Retry renews the child list as well as the reports.
             VeliAktifCocuk::listeyiTekrarDene();
             c->spawn(c->yukle(true));
         },
         .errorTitle = QStringLiteral("Gelişim raporları yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(g, 1000));
}

VeliGelisimRaporuView::~VeliGelisimRaporuView() = default;
