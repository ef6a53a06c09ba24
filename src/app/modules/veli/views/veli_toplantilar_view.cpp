/*
 * Builds the parent's page of meetings, where each card shows status, date, time, place and link,
 * and where the parent says whether they will come. The constructor hands the shared controller's
 * meeting list to a load region, which has icerik build the loaded content; icerik splits the list
 * into upcoming and past and has kart build each card. A card carries either live answer buttons
 * from yanitSatiri or a fixed badge, whose wording comes from rozetMetni and whose look rozet
 * picks from that wording. Answers go back through the controller's rsvpVer; the builder functions
 * keep nothing themselves beyond the values copied into their lambdas.
 */
#include "app/modules/veli/views/veli_toplantilar_view.h"

#include "app/core/format/app_format.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/records/json_parse.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/controllers/veli_toplanti_controller.h"
#include "app/modules/veli/services/veli_web_adresi.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using C = VeliToplantiController;

// Fixed shades, not taken from the theme context: the accent function of the answer buttons
// ignores the theme it is given and returns one of these.
const QColor kBasari = ColorScales::green().shade700;
const QColor kTehlike = ColorScales::red().shade700;
const QColor kBilgi = ColorScales::infoBlue().shade700;
const QColor kSoluk = ColorScales::slate().shade500;

// Works in three steps, each with its own toast on failure: find a link in the text, accept it as
// a web address, then ask the system to open it. The later steps rely on the earlier ones having
// returned on an empty optional.
void baglantiyiAc(const QString &link)
{
    const ErrorToastOptions secenek{.title = QStringLiteral("Toplantı")};
    const std::optional<QUrl> url = VeliToplantilarView::baglanti(link);
    if (!url) {
        AppToast::error(QStringLiteral("Toplantı bağlantısı bulunamadı"), secenek);
        return;
    }
    // A meeting link is a web page: any other scheme is refused before it reaches the system.
    const std::optional<QUrl> web = VeliWebAdresi::web(url->toString());
    if (!web) {
        AppToast::error(QStringLiteral("Geçersiz toplantı bağlantısı"), secenek);
        return;
    }
    if (!LinkOpener::open(*web).ok)
        AppToast::error(QStringLiteral("Bağlantı açılamadı"), secenek);
}

// One icon and text pair of the card's information row. The gap to the next pair is the right
// margin here, because kart sets that row's spacing to 0.
QWidget *bilgi(char32_t icon, const QString &text)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, AppGap::sm(), 0);
    l->setSpacing(AppGap::xxs());
    l->addWidget(new GlyphIcon(icon, 14, [](const AppThemeContext &t) { return t.colors().textTertiary; }, w));
    l->addWidget(appMetin(text, AppStil::aciklama(), true, w));
    return w;
}

// Chooses icon and colour by comparing the finished text with the exact strings of rozetMetni, so
// a wording changed there must be changed here too, or the badge falls back to the grey question
// mark. "Yanıt verilmedi" takes that fallback on purpose of the chain's last branch.
QWidget *rozet(const QString &metin)
{
    const bool katildi = metin == QStringLiteral("Katıldınız");
    const bool bildirdi = metin == QStringLiteral("Katılacağınızı bildirdiniz");
    const char32_t icon = katildi                                                 ? Lucide::circleCheck
                        : bildirdi                                                ? Lucide::check
                        : metin == QStringLiteral("Katılmadınız")                  ? Lucide::circleX
                        : metin == QStringLiteral("Katılmayacağınızı bildirdiniz") ? Lucide::x
                                                                                  : Lucide::circleHelp;
    auto *b = new AppStatusPill(metin, katildi ? kBasari : bildirdi ? kBilgi : kSoluk, icon);
    b->setAccessibleName(metin);
    return b;
}

// The answer row of a meeting that can still be answered. Id and current answer are copied out of
// the meeting, so the builder does not depend on the list item living on. The highlighted answer
// is therefore the one known when the card was built; a new answer shows once the card is built
// again from fresh data.
QWidget *yanitSatiri(const std::shared_ptr<C> &c, const Toplanti &t)
{
    const qint64 id = t.id();
    const QString benim = t.benimRsvp().value_or(QString());
    return new Reactive(nullptr, [c, id, benim](Reactive &r) {
        // While this meeting's answer is being saved, the spinner row replaces both buttons, so no
        // second answer can be clicked for it. The check is by id, so the other cards keep their
        // buttons.
        if (c->rsvp.busy(id)) {
            auto *w = new QWidget;
            w->setFixedHeight(36);
            auto *l = new QHBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(new ProgressSpinner(16, 2, w));
            l->addWidget(appMetin(QStringLiteral("Kaydediliyor…"), AppStil::aciklama(), true, w));
            l->addStretch(1);
            return r.set(w);
        }
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(AppGap::xs());
        // Capturing by reference is fine here because the helper is only called inside this
        // builder run. The click handler outlives the run and so copies what it needs.
        const auto buton = [&](const QString &etiket, char32_t icon, QColor renk, const QString &kod) {
            // Without an answer benim is empty and matches neither code, so both buttons stay
            // outlined. With "geliyor" only the first is filled.
            const bool secili = benim == kod;
            auto *b = new AppActionButton(etiket, secili ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined, w);
            b->setGlyph(icon);
            b->setAccentFn([renk](const AppThemeContext &) { return renk; });
            b->setExpanding(true);
            b->setAccessibleName(etiket);
            // The choice is otherwise visible only as a filled button, so the description states
            // it in words for assistive tools.
            b->setAccessibleDescription(secili ? QStringLiteral("seçili") : QString());
            // The coroutine lambda captures nothing and takes its values as parameters, since
            // parameters are copied into the coroutine frame while captures would vanish with the
            // temporary lambda at the first suspension. The shared pointer in the frame also keeps
            // the controller alive until rsvpVer finishes.
            QObject::connect(b, &QAbstractButton::clicked, b, [c, id, kod] { c->spawn([](std::shared_ptr<C> c, qint64 id, QString kod) -> QCoro::Task<> {
                                                                                 co_await c->rsvpVer(id, kod);
                                                                             }(c, id, kod)); });
            l->addWidget(b, 1);
        };
        buton(QStringLiteral("Katılıyorum"), Lucide::check, kBasari, QStringLiteral("geliyor"));
        buton(QStringLiteral("Katılmıyorum"), Lucide::x, kTehlike, QStringLiteral("gelmiyor"));
        r.set(w);
    });
}

// Builds one card from top to bottom: heading with status, information row, description, link
// button, then the answer part. Optional values that are missing or empty add no widget, so they
// leave no blank line. The flag gecmis comes from the split in icerik and only affects the answer
// part.
QWidget *kart(const std::shared_ptr<C> &c, const Toplanti &t, bool gecmis)
{
    auto *k = new AppOutlinedColumn(nullptr, AppGap::smMd());
    k->setObjectName(QStringLiteral("toplanti_") + QString::number(t.id()));
    auto *l = k->column();
    l->setSpacing(AppGap::xs());

    auto *bas = new QHBoxLayout;
    bas->setSpacing(AppGap::sm());
    auto *ikon = new GlyphIcon(t.isOnline() ? Lucide::video : Lucide::users, 22,
                               [](const AppThemeContext &th) { return th.colors().primary.shade600; }, k);
    ikon->setFixedSize(44, 44);
    ikon->setAccessibleName(t.isOnline() ? QStringLiteral("Çevrim içi toplantı") : QStringLiteral("Yüz yüze toplantı"));
    bas->addWidget(ikon, 0, Qt::AlignTop);
    auto *adlar = new QVBoxLayout;
    adlar->setSpacing(AppGap::hair());
    adlar->addWidget(appMetin(t.baslik(), AppStil::baslik(), false, k));
    if (const QString sinif = t.sinifAd().value_or(QString()); !sinif.isEmpty())
        adlar->addWidget(appMetin(sinif, AppStil::aciklama(), true, k));
    bas->addLayout(adlar, 1);
    const QString durum = t.durum();
    // Any code other than "iptal" and "tamamlandi" reads as planned; the colour below follows the
    // same order of tests, so text and colour must be changed together.
    const QString durumMetni = durum == QLatin1String("iptal")        ? QStringLiteral("İptal")
                               : durum == QLatin1String("tamamlandi") ? QStringLiteral("Tamamlandı")
                                                                      : QStringLiteral("Planlandı");
    auto *durumRozeti = new AppStatusPill(durumMetni, durum == QLatin1String("iptal")        ? kTehlike
                                                        : durum == QLatin1String("tamamlandi") ? kBilgi
                                                                                               : kBasari);
    durumRozeti->setAccessibleName(durumMetni);
    bas->addWidget(durumRozeti, 0, Qt::AlignTop);
    l->addLayout(bas);

    auto *bilgiler = new QHBoxLayout;
    bilgiler->setSpacing(0);
    // A date that cannot be parsed is left out, and the rest of the row still appears.
    if (const auto tarih = JsonParse::parseDateTime(QStringView(t.tarih())))
        bilgiler->addWidget(bilgi(Lucide::calendar, AppFormat::dateLong(tarih->date())));
    if (const auto baslangic = t.baslangic()) {
        // Cuts the seconds off: "14:30:00" becomes "14:30". A text of four characters or fewer,
        // such as "9:30", is kept whole.
        const QString saat = baslangic->size() > 4 ? baslangic->left(5) : *baslangic;
        bilgiler->addWidget(bilgi(Lucide::clock, saat));
    }
    if (const QString yer = t.lokasyon().value_or(QString()); !yer.isEmpty())
        bilgiler->addWidget(bilgi(Lucide::mapPin, yer));
    bilgiler->addStretch(1);
    l->addLayout(bilgiler);

    if (const QString aciklama = t.aciklama().value_or(QString()); !aciklama.isEmpty())
        l->addWidget(appMetin(aciklama, AppStil::govde(), true, k));

    // Both conditions are needed: a link stored on a face-to-face meeting is not offered. A link
    // of blanks alone passes this test, and the click then ends in the "not found" toast, because
    // baglanti trims it.
    if (const QString link = t.onlineLink().value_or(QString()); t.isOnline() && !link.isEmpty()) {
        auto *katil = new AppActionButton(QStringLiteral("Bağlantıya katıl"), AppActionButton::Variant::text, k);
        katil->setGlyph(Lucide::share2);
        katil->setAccessibleName(QStringLiteral("Bağlantıya katıl"));
        QObject::connect(katil, &QAbstractButton::clicked, katil, [link] { baglantiyiAc(link); });
        l->addWidget(katil, 0, Qt::AlignLeft);
    }

    // Buttons appear only for an upcoming meeting whose code is exactly "planlandi". A cancelled
    // meeting dated next week thus gets the badge, and so does a past one still marked planned.
    if (gecmis || durum != QLatin1String("planlandi")) {
        // An empty text means there is nothing to report, and no badge is added.
        if (const QString metin = VeliToplantilarView::rozetMetni(t.benimRsvp(), durum == QLatin1String("iptal")); !metin.isEmpty())
            l->addWidget(rozet(metin), 0, Qt::AlignLeft);
    } else {
        l->addWidget(yanitSatiri(c, t));
    }
    return k;
}

QWidget *bolumBasligi(const QString &metin)
{
    auto *t = appMetin(metin, [](const AppThemeContext &th) { return th.text().titleMedium.withWeight(800); });
    t->setAccessibleName(metin);
    return t;
}

// The split uses the clock at the moment of building, so a meeting moves from upcoming to past
// only when the content is built again. Each section, heading included, is left out when it has no
// meetings.
QWidget *icerik(const std::shared_ptr<C> &c, const QList<Toplanti> &liste)
{
    const VeliToplantiBolumleri b = VeliToplantiBolumleri::ayir(liste, QDateTime::currentDateTime());
    ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    if (!b.yaklasan.isEmpty()) {
        sc.column->addWidget(bolumBasligi(QStringLiteral("Yaklaşan (") + QString::number(b.yaklasan.size()) + QLatin1Char(')')));
        for (const Toplanti &t : b.yaklasan)
            sc.column->addWidget(kart(c, t, false));
    }
    if (!b.gecmis.isEmpty()) {
        // The extra gap separates the two sections, so it is skipped when the past section comes
        // first.
        if (!b.yaklasan.isEmpty())
            sc.column->addSpacing(AppGap::xs());
        sc.column->addWidget(bolumBasligi(QStringLiteral("Geçmiş (") + QString::number(b.gecmis.size()) + QLatin1Char(')')));
        for (const Toplanti &t : b.gecmis)
            sc.column->addWidget(kart(c, t, true));
    }
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

std::optional<QUrl> VeliToplantilarView::baglanti(const QString &link)
{
    QString l = link.trimmed();
    if (l.isEmpty())
        return std::nullopt;
    if (!l.contains(QLatin1String("://")))
        l.prepend(QStringLiteral("https://"));
    return QUrl(l);
}

// Turns the stored answer code into the badge text, with empty text for no answer or "belirsiz".
// The same code can read differently: "gelmiyor" gives "Katılmayacağınızı bildirdiniz" when the
// meeting was cancelled and "Katılmadınız" otherwise. Codes not listed here fall through to "Yanıt
// verilmedi".
QString VeliToplantilarView::rozetMetni(const std::optional<QString> &rsvp, bool iptal)
{
    if (!rsvp || *rsvp == QLatin1String("belirsiz"))
        return {};
    if (*rsvp == QLatin1String("katildi"))
        return QStringLiteral("Katıldınız");
    // A promise to come is not attendance: a cancelled or past meeting says what was answered.
    if (*rsvp == QLatin1String("geliyor"))
        return QStringLiteral("Katılacağınızı bildirdiniz");
    // A meeting called off was not missed by those who declined it.
    if (*rsvp == QLatin1String("gelmiyor") && iptal)
        return QStringLiteral("Katılmayacağınızı bildirdiniz");
    // Must come after the cancelled case above, which would otherwise never be reached.
    // "katilmadi" reads the same whether or not the meeting was cancelled.
    if (*rsvp == QLatin1String("gelmiyor") || *rsvp == QLatin1String("katilmadi"))
        return QStringLiteral("Katılmadınız");
    return QStringLiteral("Yanıt verilmedi");
}

VeliToplantilarView::VeliToplantilarView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliToplantilarView"));
    setTitle(QStringLiteral("Toplantılar"));
    setSubtitle(QStringLiteral("Toplantı duyuruları ve katılım yanıtınız"));
    // The lambdas below copy this shared pointer instead of capturing the view, so they hold the
    // controller themselves.
    std::shared_ptr<C> c = m_c;
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->addWidget(LoadRegion::of<QList<Toplanti>>(
                     govdeW, c->toplantilar, [c](const QList<Toplanti> &liste) { return icerik(c, liste); },
                     {.skeleton = [] {
                          auto *w = new QWidget;
                          auto *l = new QVBoxLayout(w);
                          for (int i = 0; i < 3; ++i)
                              l->addWidget(new CardSkeleton);
                          l->addStretch();
                          return w;
                      },
                      .retry = [c] { c->retry(); },
                      .emptyTitle = QStringLiteral("Henüz toplantı yok"),
                      .emptyMessage = QStringLiteral("Kreşiniz bir toplantı planladığında burada görünür ve katılım yanıtınızı verebilirsiniz."),
                      .errorTitle = QStringLiteral("Toplantılar yüklenemedi")}),
                 1);
    setBody(new AppResponsiveBody(govdeW, 900));
}

VeliToplantilarView::~VeliToplantilarView() = default;
