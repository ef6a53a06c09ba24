/*
 * Draws the staff analytics in three sub-tabs: figures with warnings, the reporting tree, and the
 * staffing of the departments. The builder of a sub-tab opens its part of the shared
 * KurumPersonelAnalitikController and returns a LoadRegion over that part's state, which shows
 * loading, failure, an empty view or the widget made from the value. That widget is built from
 * texts and numbers taken out of the value, so it does not read the controller again. The retry of
 * a failure, the "Yenile" buttons and the page's refresh all end in the controller's retry().
 */
#include "app/modules/kres/views/ik/ik_analitik_tab.h"

#include "app/records/json_parse.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_alt_sekmeler.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>


namespace {

using Ctl = std::shared_ptr<KurumPersonelAnalitikController>;

// A small rounded badge in its colour on its 15 % tint: the text is an AppText child, so it
// reads as text; the tint is painted behind it.
class Rozet : public ThemedWidget {
public:
    Rozet(const QString &text, AppStil::ColorFn color, QWidget *parent) : ThemedWidget(parent), m_color(std::move(color))
    {
        setAccessibleName(text);
        // Fixed in both directions, so a layout gives the badge the size of its text and does not
        // stretch the tint across the card.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::xs(), AppGap::xxs(), AppGap::xs(), AppGap::xxs());
        // The text's colour function gets its own copy of the colour, so it does not reach back
        // into this object's member.
        auto c = m_color;
        h->addWidget(new AppText(text, [c](const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(c(t)); }, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Theme and colour are looked up at each painting and not stored, so a repaint after a
        // theme change already uses the new colours.
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        QColor bg = m_color(t);
        bg.setAlphaF(0.15);
        p.fillPath(path, bg);
    }

private:
    AppStil::ColorFn m_color;
};

// A circle with a person's initial (Ik::basHarf: "?" without a name).
class Avatar : public ThemedWidget {
public:
    Avatar(const QString &harf, QWidget *parent) : ThemedWidget(parent), m_harf(harf)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor bg = t.colors().primary.shade500;
        bg.setAlphaF(0.15);
        p.setBrush(bg);
        // The circle is drawn without an outline. The pen has to be set again before drawText(),
        // which draws with it; with NoPen the letter would not appear.
        p.setPen(Qt::NoPen);
        p.drawEllipse(rect());
        p.setPen(t.colors().primary.shade700);
        p.setFont(ComponentPaint::font(t.text().titleMedium.withWeight(700)));
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
};


// A colour for the i-th entry of a list, starting over after seven: 0 and 7 both give the primary
// colour, 6 falls to the neutral one in the default branch. Neighbours in a list therefore differ.
AppStil::ColorFn dongu(int i)
{
    switch (i % 7) {
    case 0: return AppStil::ton(&AppColors::primary);
    case 1: return AppStil::ton(&AppColors::info);
    case 2: return AppStil::ton(&AppColors::warning, &ColorScale::shade600);
    case 3: return AppStil::ton(&AppColors::success, &ColorScale::shade600);
    case 4: return AppStil::ton(&AppColors::danger);
    case 5: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().neutral.shade700; };
    }
}

// A figure as sent, "0" when none was.
QString sayiMetni(const std::optional<QString> &v) { return v.value_or(QStringLiteral("0")); }

QWidget *kpi(const IkAnalitik &a)
{
    QList<QWidget *> rows;
        // An average that was not sent shows as "-", since 0 would read as a real score; one that
        // was sent gets two decimals, so 4.256 becomes "4.26". The counts below show "0" instead
        // when they are missing.
        const QString perf = a.ortPerformansSayi() ? QString::number(*a.ortPerformansSayi(), 'f', 2) : QStringLiteral("-");
        const QString turnover = sayiMetni(a.turnover()) + QStringLiteral("%");
        // Each tile's function holds its finished text by value. The tiles can therefore ask for
        // it at any time without depending on the record `a`, which is only borrowed for this
        // call.
        QList<AppStatFigur> tiles{
            {QStringLiteral("Aktif Personel"), Lucide::users, AppStil::ton(&AppColors::primary), QStringLiteral("anAktif"), [v = sayiMetni(a.aktif())] { return v; }},
            {QStringLiteral("Pasif / Ayrılan"), Lucide::userRound, AppStil::ton(&AppColors::neutral), QStringLiteral("anPasif"), [v = sayiMetni(a.pasif())] { return v; }},
            {QStringLiteral("Turnover %"), Lucide::refreshCw, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("anTurnover"), [turnover] { return turnover; }},
            {QStringLiteral("Ort. Performans"), Lucide::star, AppStil::ton(&AppColors::info), QStringLiteral("anPerformans"), [perf] { return perf; }},
            {QStringLiteral("Aktif Onboarding"), Lucide::flag, [](const AppThemeContext &t) { return t.colors().primary.shade700; }, QStringLiteral("anOnboarding"), [v = sayiMetni(a.aktifOnboarding())] { return v; }},
            {QStringLiteral("Sertifika Dolacak"), Lucide::graduationCap, AppStil::ton(&AppColors::danger), QStringLiteral("anSertifika"), [v = sayiMetni(a.sertifikaDolacak())] { return v; }},
            {QStringLiteral("Sözleşme Yaklaşan"), Lucide::fileText, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("anSozlesme"), [v = sayiMetni(a.sozlesmeYaklasan())] { return v; }},
            {QStringLiteral("Bekleyen Talep"), Lucide::inbox, AppStil::ton(&AppColors::info), QStringLiteral("anTalep"), [v = sayiMetni(a.bekleyenTalep())] { return v; }},
            {QStringLiteral("Devamsızlık (gün)"), Lucide::calendarX, AppStil::ton(&AppColors::danger), QStringLiteral("anDevamsizlik"), [v = sayiMetni(a.devamsizlikGun())] { return v; }}};
        rows << appStatIzgarasi(tiles);
        if (!a.departmanDagilim().isEmpty()) {
            // The shares are taken of active and inactive staff together, not of the active ones
            // alone.
            const qint64 toplam = a.aktifSayi() + a.pasifSayi();
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            int i = 0;
            for (const IkAnalitik::Departman &d : a.departmanDagilim()) {
                const qint64 n = d.kisi;
                // With 12 active and 4 inactive people the total is 16, so a department of 4 has a
                // share of 0.25 and reads "4 kişi (25%)". A total of 0 gives a share of 0 instead
                // of a division by zero.
                const double pay = toplam < 1 ? 0 : double(n) / double(toplam);
                const QString metin = QString::number(n) + QStringLiteral(" kişi (") + QString::number(std::lround(pay * 100)) + QStringLiteral("%)");
                // The bar gets the head count and the total as its maximum, not the rounded
                // percentage, so its length stays exact. The running index picks the colour.
                v->addWidget(new AppBarRow(PersonelLabel::dep(d.departman), double(n), toplam < 1 ? 0 : double(toplam), metin, dongu(i), w));
                ++i;
            }
            rows << new FinansSectionCard(QStringLiteral("Departman Dağılımı"), Lucide::chartPie, w);
        }
        if (!a.tahminler().isEmpty()) {
            rows << appMetin(QStringLiteral("Tahminsel Analiz & Uyarılar"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); });
            for (const IkAnalitik::Tahmin &tahmin : a.tahminler()) {
                // The exact key "uyari" gives the warning triangle; a note of another kind, known
                // or not, is shown as information.
                const bool uyari = tahmin.tip == QStringLiteral("uyari");
                auto *box = new QWidget;
                auto *h = new QHBoxLayout(box);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(new GlyphIcon(uyari ? Lucide::triangleAlert : Lucide::info, 16, uyari ? AppStil::ton(&AppColors::warning, &ColorScale::shade600) : AppStil::ton(&AppColors::info), box));
                auto *t = appIkincilMetin(tahmin.mesaj, box);
                // The messages are free text of unknown length, so they wrap inside the card
                // instead of widening the page.
                t->setWrap(true);
                h->addWidget(t, 1);
                rows << new KresCard(box, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()});
        }
    }
    return appSutun(rows);
}

// An empty view with a button to read again, for parts whose data may appear after someone edits
// the staff records. The button's closure shares ownership of the controller.
QWidget *yenileDurumu(char32_t icon, const QString &title, const QString &msg, Ctl c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(new KresEmptyState(icon, title, msg));
    auto *btn = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined, w);
    btn->setGlyph(Lucide::refreshCw);
    QObject::connect(btn, &QAbstractButton::clicked, w, [c] { c->retry(); });
    v->addWidget(btn, 0, Qt::AlignHCenter);
    return w;
}

// The card-list counterpart of dongu(), cycling through seven tones. The index goes straight into
// the array, so it must not be negative; kadroView passes the row's position, which starts at 0.
KartListe::Ton tonu(int i)
{
    static const KartListe::Ton::Ad adlar[] = {KartListe::Ton::birincil, KartListe::Ton::bilgi, KartListe::Ton::uyari, KartListe::Ton::basari,
                                                KartListe::Ton::tehlike, KartListe::Ton::ikincil, KartListe::Ton::soluk};
    return {adlar[i % 7]};
}

// A department's staffing: current, planned and open posts and how full it is, the open posts
// as a badge.
KartListe::Satir kadroSatiri(const KadroSatiri &k, int i)
{
    // A department with no planned posts counts as full, which also avoids dividing by zero.
    // Otherwise 10 people on 12 planned posts give 0.833, shown as 83%. The value is not capped:
    // 13 on 12 shows 108%.
    const double doluluk = k.planlanan < 1 ? 1.0 : double(k.mevcut) / double(k.planlanan);
    KartListe::Satir r;
    // A staffing record brings no id into the card, so the position is used, moved up by one to
    // keep it positive. It does not name anything in the backend.
    r.id = i + 1;
    r.baslik = PersonelLabel::dep(k.departman);
    r.ikon = Lucide::building2;
    r.ikonTonu = tonu(i);
    // The open posts are taken as the record states them and not worked out from the two other
    // numbers. The badge is left out at zero, while the line below still shows the figure.
    if (k.acik > 0) r.rozetler << KartListe::Rozet{QString::number(k.acik) + QStringLiteral(" açık pozisyon"), {KartListe::Ton::uyari}};
    r.altlar << QStringLiteral("Mevcut: ") + QString::number(k.mevcut) + QStringLiteral(" • Planlanan: ") + QString::number(k.planlanan)
                    + QStringLiteral(" • Açık: ") + QString::number(k.acik);
    r.altlar << QStringLiteral("Doluluk: ") + QString::number(std::lround(doluluk * 100)) + QStringLiteral("%");
    return r;
}

QWidget *sayfa(QWidget *content)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    body.column->addWidget(content);
    return appListeSonu(body);
}

} // namespace

// Builds a person's card and then, by calling itself one level deeper, the cards of those
// reporting to them. The recursion ends at a person whose astlar() is empty.
OrgNode::OrgNode(const OrgDugum &kayit, int depth, QWidget *parent) : QWidget(parent), m_depth(depth)
{
    setObjectName(QStringLiteral("orgNode"));
    const QString &ad = kayit.adSoyad();
    setAccessibleName(ad.isEmpty() ? QStringLiteral("-") : ad);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(AppGap::mdLg() * depth, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    const QList<OrgDugum> &astlar = kayit.astlar();
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // A root has nobody above it, so it gets no connecting line.
    if (depth > 0) {
        auto *line = new QWidget(this);
        line->setObjectName(QStringLiteral("orgBag"));
        line->setFixedSize(20, 1);
        line->setAutoFillBackground(true);
        line->setStyleSheet(QStringLiteral("background: palette(mid);"));
        row->addWidget(line, 0, Qt::AlignVCenter);
    }
    auto *box = new QWidget(this);
    auto *bh = new QHBoxLayout(box);
    bh->setContentsMargins(0, 0, 0, 0);
    // The avatar gets the name as it is, not the "-" used for the text, so a nameless person shows
    // the "?" of basHarf() and not a dash.
    bh->addWidget(new Avatar(Ik::basHarf(ad), box));
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(ad.isEmpty() ? QStringLiteral("-") : ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, box));
    const QString &poz = kayit.pozisyon();
    texts->addWidget(appIkincilMetin(poz.isEmpty() ? QStringLiteral("-") : poz, box));
    bh->addLayout(texts, 1);
    // Counts the direct reports alone. Someone with 3 reports who lead 5 people each shows "3
    // ast", and the others are counted on the cards of their own superiors.
    if (!astlar.isEmpty()) bh->addWidget(new Rozet(QString::number(astlar.size()) + QStringLiteral(" ast"), AppStil::ton(&AppColors::primary), box));
    auto *card = new KresCard(box, {AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()});
    row->addWidget(card, 1);
    v->addLayout(row);
    // The nodes go below the card in this node's own layout and are its children, so deleting a
    // root removes its whole branch.
    for (const OrgDugum &ast : astlar) v->addWidget(new OrgNode(ast, depth + 1, this));
}

IkAnalitikTab::IkAnalitikTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ikAnalitikTab"));
    // Taken from Di and used without a null test, so the controller must be registered before this
    // tab is built.
    auto c = Di::findShared<KurumPersonelAnalitikController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    const auto retry = [c] { c->retry(); };
    LoadViews kpiViews{.retry = retry, .errorTitle = QStringLiteral("Analiz verileri yüklenemedi")};
    kpiViews.empty = [] { return new KresEmptyState(Lucide::chartBar, QStringLiteral("Veri yok"), QString()); };
    // Each sub-tab reads its part when first shown.
    using B = KurumPersonelAnalitikController::Bolum;
    // The builder runs after the constructor has returned, so it holds the controller and the
    // views by value.
    const auto kpiView = [c, kpiViews] {
        // Opening the part is what asks for its data, and it has to happen for each sub-tab
        // separately; leaving it out would leave the region without a read of its own.
        c->bolumAc(B::ozet);
        // The region is made without a parent, and sayfa() adopts it when it adds it to the page's
        // column.
        return LoadRegion::of<IkAnalitik>(nullptr, c->analitik, [](const IkAnalitik &a) { return kpi(a); }, kpiViews);
    };
    LoadViews agacViews{.retry = retry, .errorTitle = QStringLiteral("Organizasyon ağacı yüklenemedi")};
    // An empty tree usually means no superior is recorded for the staff, so this view tells the
    // user which value to assign and offers to read again.
    agacViews.empty = [c] {
        return yenileDurumu(Lucide::users, QStringLiteral("Organizasyon ağacı için personel kayıtlarına"),
                            QStringLiteral("yönetici_personel_id değeri atayın."), c);
    };
    const auto agacView = [c, agacViews] {
        c->bolumAc(B::agac);
        return LoadRegion::of<QList<OrgDugum>>(nullptr, c->orgAgaci, [](const QList<OrgDugum> &kokler) -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            // There can be several people without a superior. Each becomes a root at depth 0, one
            // below the other in the same card.
            for (const OrgDugum &k : kokler) col->addWidget(new OrgNode(k, 0, w));
            return new FinansSectionCard(QStringLiteral("Organizasyon Hiyerarşisi"), Lucide::users, w);
        }, agacViews);
    };
    LoadViews kadroViews{.retry = retry, .errorTitle = QStringLiteral("Kadro verisi yüklenemedi")};
    kadroViews.empty = [c] { return yenileDurumu(Lucide::building2, QStringLiteral("Kadro verisi yok."), QString(), c); };
    const auto kadroView = [c, kadroViews] {
        c->bolumAc(B::kadro);
        return LoadRegion::of<QList<KadroSatiri>>(nullptr, c->kadro, [](const QList<KadroSatiri> &rows) -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xsSm());
            col->addWidget(appMetin(QStringLiteral("Departman Kadro Durumu"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
            // The factor is only mentioned to the reader here: planlanan is shown as it arrives,
            // and changing this text changes no figure.
            col->addWidget(appIkincilMetin(QStringLiteral("Planlama: Mevcut × 1.2 büyüme hedefi"), w));
            QList<KartListe::Satir> kartlar;
            // The position supplies both the row's id and its colour, so a department's colour
            // follows its place in the answer and not its name.
            for (int i = 0; i < rows.size(); ++i) kartlar << kadroSatiri(rows[i], i);
            auto *liste = new KartListesi({}, w);
            liste->setAccessibleName(QStringLiteral("Departman Kadro Durumu"));
            // The finished rows are moved into the list, and kartlar is not used after this.
            liste->goster(std::move(kartlar));
            col->addWidget(liste);
            return w;
        }, kadroViews);
    };
    // sayfa() wraps the region from outside, so the scrolling page stays in place while the region
    // inside it changes between loading, failure and content.
    v->addWidget(appTembelAltSekmeler({{QStringLiteral("KPI & Özet"), [kpiView] { return sayfa(kpiView()); }},
                                             {QStringLiteral("Org. Ağacı"), [agacView] { return sayfa(agacView()); }},
                                             {QStringLiteral("Kadro"), [kadroView] { return sayfa(kadroView()); }}}));
    IkParca::yenilemeBagla(this, retry);
}
