/*
 * Shows the driver's own data in one scrolling column and offers a form for a new vehicle record.
 * The page and its button handlers share one controller, found when the page is built: its lists
 * feed the load regions, and the regions' retries and the refresh button call back into it. The
 * form keeps its own state (the chosen kind and the text controllers) and hands it over as plain
 * values on save. The controller returns one error text per field, which decides what the form
 * shows and whether it closes.
 */
#include "app/modules/sofor/views/sofor_profil_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_profil_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/modules/sofor/views/sofor_kit.h"
#include "app/modules/sofor/views/sofor_oturum.h"
#include "app/core/ui/kit/app_stil.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using C = SoforProfilController;

AppStil::ColorFn ikincil() { return [](const AppThemeContext &t) { return t.colors().textSecondary; }; }
AppStil::ColorFn muted() { return [](const AppThemeContext &t) { return t.colors().textTertiary; }; }
AppStil::ColorFn birincil() { return [](const AppThemeContext &t) { return t.colors().primary.shade500; }; }

// A kind other than the two tested, "km_okuma" included, gets the "Km" label.
QString tipEtiketi(const QString &tip)
{
    if (tip == QLatin1String("yakit")) return QStringLiteral("Yakıt");
    if (tip == QLatin1String("ariza")) return QStringLiteral("Arıza");
    return QStringLiteral("Km");
}

// Falls back in the same way as tipEtiketi. A new kind needs a case in both functions and a chip
// in durumForm, or it shows up as a km reading.
char32_t tipIkonu(const QString &tip)
{
    if (tip == QLatin1String("yakit")) return Lucide::flag;
    if (tip == QLatin1String("ariza")) return Lucide::triangleAlert;
    return Lucide::mapPin;
}

QWidget *satir(char32_t glyph, const QString &text) { return SoforKit::ikonluSatir(glyph, text, 13, muted(), ikincil()); }

// Builds the card of one route. A line is added only when its data exists, so a route with nothing
// but a name gives a card of one line.
QWidget *guzergahKart(const ServisGuzergah &g)
{
    auto *kart = new SoforKit::Kart(14);
    kart->setObjectName(QStringLiteral("guzergahKart"));
    auto *l = new QVBoxLayout(kart);
    l->setContentsMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd());
    l->setSpacing(AppGap::xxsXs());
    auto *ust = new QHBoxLayout;
    auto *harita = new GlyphIcon(Lucide::map, 18, birincil());
    harita->setFixedSize(22, 22);
    ust->addWidget(harita);
    ust->addWidget(appMetin(g.ad(), AppStil::metin(14, 700)), 1);
    l->addLayout(ust);
    // The plate decides whether this line appears: a model without a plate is not shown.
    if (g.aracPlaka() && !g.aracPlaka()->isEmpty()) {
        QString t = *g.aracPlaka();
        if (g.aracMarkaModel()) t += QStringLiteral(" · ") + *g.aracMarkaModel();
        l->addWidget(satir(Lucide::bus, t));
    }
    // The child count is shown only together with the capacity, for example "16 kişilik · 12
    // öğrenci".
    if (g.aracKapasite())
        l->addWidget(satir(Lucide::users, QString::number(*g.aracKapasite()) + QStringLiteral(" kişilik · ") +
                                              QString::number(g.cocukSayisi()) + QStringLiteral(" öğrenci")));
    if (g.rehberAd() && !g.rehberAd()->isEmpty()) {
        QString t = QStringLiteral("Rehber: ") + *g.rehberAd();
        if (g.rehberTel()) t += QStringLiteral(" · ") + *g.rehberTel();
        l->addWidget(satir(Lucide::userRound, t));
    }
    // One known time is enough for the line; saat puts a dash in place of the other, so a
    // departure of 08:00 without an arrival reads "08:00 – —".
    if (g.kalkisSaati() || g.varisSaati())
        l->addWidget(satir(Lucide::clock, SoforProfilView::saat(g.kalkisSaati()) + QStringLiteral(" – ") +
                                              SoforProfilView::saat(g.varisSaati())));
    return kart;
}

QWidget *durumSatiri(const ServisAracDurum &k)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("durumSatiri"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::xxsXs(), 0, AppGap::xxsXs());
    auto *tip = new GlyphIcon(tipIkonu(k.tip()), 16, birincil());
    tip->setFixedSize(20, 20);
    h->addWidget(tip);
    h->addWidget(appMetin(SoforProfilView::durumMetni(k), AppStil::metin(13, 400, ikincil())), 1);
    // In a year-first text, characters 5 to 9 are the month and the day. The size check makes sure
    // that all ten characters of the date are there before the middle is cut out.
    if (k.createdAt() && k.createdAt()->size() > 9) h->addWidget(appMetin(k.createdAt()->mid(5, 5), AppStil::metin(11, 400, muted())));
    return w;
}

} // namespace

QString SoforProfilView::saat(const std::optional<QString> &text)
{
    if (!text) return QStringLiteral("—");
    // "08:30:00" becomes "08:30", while "8:30" has only four characters and comes back whole.
    return text->size() > 4 ? text->left(5) : *text;
}

QString SoforProfilView::durumMetni(const ServisAracDurum &k)
{
    QStringList degerler;
    // The fixed formats round for display only: 45.46 litres reads "45.5 L" and an amount of
    // 1520.4 reads "1520 ₺". A value that is absent is left out, whereas a stored zero is printed.
    if (k.km()) degerler << QString::number(*k.km(), 'f', 0) + QStringLiteral(" km");
    if (k.yakitLitre()) degerler << QString::number(*k.yakitLitre(), 'f', 1) + QStringLiteral(" L");
    if (k.yakitTutar()) degerler << QString::number(*k.yakitTutar(), 'f', 0) + QStringLiteral(" ₺");
    if (k.notAlani() && !k.notAlani()->isEmpty()) degerler << *k.notAlani();
    QString t = tipEtiketi(k.tip());
    // Without any value the label stands alone, with no separator after it.
    if (!degerler.isEmpty()) t += QStringLiteral(" · ") + degerler.join(QStringLiteral(" · "));
    return t;
}

// The controller is used straight away to build the regions, so it has to be registered before
// this page is made.
SoforProfilView::SoforProfilView(QWidget *parent) : QWidget(parent), m_c(Di::findShared<SoforProfilController>())
{
    setObjectName(QStringLiteral("soforProfilView"));
    // The handlers below capture this copy of the shared pointer, which keeps the controller alive
    // for as long as they exist and spares them from going through the page.
    auto c = m_c;
    PageRefresh::katil(this, m_c);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *l = new QVBoxLayout(inner);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg());
    l->setSpacing(AppGap::md());

    // The header card: who is signed in, and the logout.
    l->addWidget(new Reactive(nullptr, [](Reactive &r) {
        // The user is read inside the region, so the card is built again when the signed-in user
        // changes.
        QString ad;
        if (auto auth = Di::findShared<SoforAuthController>())
            if (const auto user = auth->user()) ad = user->fullName().trimmed();
        // This fallback also guarantees that the round initial below has a letter to show.
        if (ad.isEmpty()) ad = QStringLiteral("Şoför");
        auto *kart = new SoforKit::Kart(14);
        kart->setObjectName(QStringLiteral("baslikKart"));
        auto *h = new QHBoxLayout(kart);
        h->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
        h->setSpacing(AppGap::sm());
        auto *harf = appMetin(AppFormat::upper(ad.left(1)), AppStil::metin(22, 800, [](const AppThemeContext &t) { return t.colors().primary.shade700; }));
        harf->setFixedSize(52, 52);
        harf->setAlignment(Qt::AlignCenter);
        h->addWidget(harf);
        auto *v = new QVBoxLayout;
        v->addWidget(appMetin(ad, AppStil::metin(17, 800)));
        v->addWidget(appMetin(QStringLiteral("Servis Şoförü"), AppStil::metin(13, 400, ikincil())));
        h->addLayout(v, 1);
        // An icon-only button: the empty label also became its accessible name inside buton, so
        // the name and the tooltip are set here.
        auto *cikis = SoforKit::buton(QString(), Lucide::logOut, AppActionButton::Variant::text);
        cikis->setAccessibleName(QStringLiteral("Çıkış"));
        cikis->setToolTip(QStringLiteral("Çıkış"));
        cikis->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        QObject::connect(cikis, &QAbstractButton::clicked, cikis, [] { SoforOturum::cikis(); });
        h->addWidget(cikis);
        r.set(kart);
    }));

    auto *mesaj = SoforKit::buton(QStringLiteral("Mesajlaş"), Lucide::messageCircle);
    mesaj->setExpanding(true);
    mesaj->setHeight(48);
    // The navigation controller is looked up at the press; if none is registered, the press does
    // nothing.
    connect(mesaj, &QAbstractButton::clicked, this, [] {
        if (auto nav = Di::findShared<SoforNavController>()) nav->goMesajlar();
    });
    l->addWidget(mesaj);

    auto *servisBaslik = new QHBoxLayout;
    servisBaslik->addWidget(appMetin(QStringLiteral("Servis Bilgileri"), AppStil::metin(16, 800)), 1);
    auto *yenile = SoforKit::buton(QStringLiteral("Yenile"), Lucide::refreshCw, AppActionButton::Variant::text);
    // Runs the same retry as the error state of the route list below.
    connect(yenile, &QAbstractButton::clicked, this, [c] { c->retry(); });
    servisBaslik->addWidget(yenile);
    l->addLayout(servisBaslik);
    // The region follows guzergahlar and shows one card per route, the empty text, or the error
    // title with a retry.
    l->addWidget(LoadRegion::of<QList<ServisGuzergah>>(
        nullptr, c->guzergahlar,
        [](const QList<ServisGuzergah> &list) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xsSm());
            for (const ServisGuzergah &g : list) v->addWidget(guzergahKart(g));
            return w;
        },
        {.empty = [] { return appMetin(QStringLiteral("Atanmış güzergah yok"), AppStil::metin(13, 400, ikincil())); },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Güzergahlar yüklenemedi")}));

    auto *aracBaslik = new QHBoxLayout;
    aracBaslik->addWidget(appMetin(QStringLiteral("Araç Durumu"), AppStil::metin(16, 800)), 1);
    auto *ekle = SoforKit::buton(QStringLiteral("Kayıt Ekle"), Lucide::plus, AppActionButton::Variant::text);
    // A record needs a vehicle, so the button stays disabled while araclar is empty and is enabled
    // once a vehicle appears. The effect is tied to the button and ends with it.
    effect(ekle, [c, ekle] { ekle->setEnabled(!c->araclar().isEmpty()); });
    connect(ekle, &QAbstractButton::clicked, this, [this] { durumForm(); });
    aracBaslik->addWidget(ekle);
    l->addLayout(aracBaslik);
    l->addWidget(LoadRegion::of<QList<ServisAracDurum>>(
        nullptr, c->aracDurumlari,
        [](const QList<ServisAracDurum> &list) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(0);
            // Shows at most the first ten records, in the order the controller gives them: a list
            // of 25 shows entries 0 to 9.
            for (int i = 0; i < list.size() && i < 10; ++i) v->addWidget(durumSatiri(list[i]));
            return w;
        },
        {.empty = [] { return appMetin(QStringLiteral("Henüz km/yakıt kaydı yok"), AppStil::metin(13, 400, ikincil())); },
         .retry = [c] { spawnDetached(c->aracDurumYukle(), QStringLiteral("sofor.profil")); },
         .errorTitle = QStringLiteral("Araç kayıtları yüklenemedi")}));
    // Takes the spare height, so short content stays at the top instead of spreading out.
    l->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

void SoforProfilView::durumForm()
{
    auto c = m_c;
    AdaptiveModal::open(this, QStringLiteral("Araç Durum Kaydı"), [c](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("durumForm"));
        auto *l = new QVBoxLayout(body);
        // The chosen kind is shared by the chips, the effect on the fields and the save handler. A
        // shared pointer lets it live until the last of them is gone.
        auto tip = std::make_shared<Rx<QString>>(QStringLiteral("km_okuma"));
        // The text controllers are children of the form body: they live as long as the form does,
        // and the save handler reads them from there.
        auto *km = new TextEditingController(QString(), body);
        auto *litre = new TextEditingController(QString(), body);
        auto *tutar = new TextEditingController(QString(), body);
        auto *notAlani = new TextEditingController(QString(), body);

        // The vehicles are read once, when the form opens. The picker appears only from two
        // vehicles up; otherwise aracSecim stays null and the save leaves aracId at its default.
        const QList<C::Arac> araclar = c->araclar();
        QComboBox *aracSecim = nullptr;
        if (araclar.size() > 1) {
            aracSecim = new QComboBox;
            aracSecim->setAccessibleName(QStringLiteral("Araç"));
            // The id travels as item data and is read back through currentData on save, so labels
            // need not be unique.
            for (const C::Arac &a : araclar) aracSecim->addItem(a.etiket, a.id);
            l->addWidget(aracSecim);
        }
        // Reading tip here rebuilds the row of chips after each choice, which moves the selected
        // look to the new chip.
        l->addWidget(new Reactive(nullptr, [tip](Reactive &r) {
            const QString secili = (*tip)();
            auto *w = new QWidget;
            auto *h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(AppGap::xs());
            for (const auto &[kod, etiket] : QList<QPair<QString, QString>>{{QStringLiteral("km_okuma"), QStringLiteral("Km")},
                                                                           {QStringLiteral("yakit"), QStringLiteral("Yakıt")},
                                                                           {QStringLiteral("ariza"), QStringLiteral("Arıza")}}) {
                // The chip's handler takes its own copy of the code, because the list of the loop
                // is gone by the time the chip is pressed.
                auto *chip = new AppFilterChip(etiket, secili == kod, [tip, kod = kod] { *tip = kod; });
                chip->setAccessibleName(etiket);
                h->addWidget(chip);
            }
            h->addStretch();
            r.set(w);
        }));
        auto alan = [](TextEditingController *t, const QString &label) {
            auto *f = new AppFormTextField(t, label, QString());
            f->setAccessibleName(label);
            return f;
        };
        auto *kmAlani = alan(km, QStringLiteral("Km (odometre)"));
        auto *litreAlani = alan(litre, QStringLiteral("Yakıt (litre)"));
        auto *tutarAlani = alan(tutar, QStringLiteral("Tutar (₺)"));
        auto *notAlan = alan(notAlani, QStringLiteral("Not (opsiyonel)"));
        // Makes a hidden error line for one field. The save handler fills it and shows it only
        // when there is a text for it.
        auto hataMetni = [](const QString &text) {
            auto *t = appMetin(text, AppStil::metin(12, 400, [](const AppThemeContext &th) { return th.colors().danger.shade600; }), true);
            t->setObjectName(QStringLiteral("alanHatasi"));
            t->setVisible(false);
            return t;
        };
        auto *aracHata = hataMetni(QString());
        auto *kmHata = hataMetni(QString());
        auto *litreHata = hataMetni(QString());
        auto *tutarHata = hataMetni(QString());
        l->addWidget(aracHata);
        l->addWidget(kmAlani);
        l->addWidget(kmHata);
        l->addWidget(litreAlani);
        l->addWidget(litreHata);
        l->addWidget(tutarAlani);
        l->addWidget(tutarHata);
        l->addWidget(notAlan);
        // Only the fuel kind shows the litre and amount fields. Their error lines are hidden along
        // with them, or an old error would stay on screen without its field. What was typed is
        // kept, so going back to fuel brings it up again.
        effect(body, [tip, body, litreAlani, tutarAlani, litreHata, tutarHata] {
            const bool yakit = (*tip)() == QLatin1String("yakit");
            litreAlani->setVisible(yakit);
            tutarAlani->setVisible(yakit);
            if (!yakit) {
                litreHata->setVisible(false);
                tutarHata->setVisible(false);
            }
            // The sheet takes the height of the fields now shown.
            QTimer::singleShot(0, body, [body] { AdaptiveModal::remeasure(body); });
        });
        auto *kaydet = SoforKit::buton(QStringLiteral("Kaydet"), Lucide::check);
        kaydet->setExpanding(true);
        kaydet->setHeight(46);
        // Ties the button's busy look to the controller's save operation.
        bindBusy(kaydet, c->kaydetme);
        // The sheet can be closed while the save is still running, so it is held by a guarded
        // pointer.
        QPointer<QWidget> modalPtr(modal);
        QObject::connect(kaydet, &QAbstractButton::clicked, body,
                         [c, tip, km, litre, tutar, notAlani, aracSecim, modalPtr, aracHata, kmHata, litreHata, tutarHata] {
            C::DurumFormu f;
            // A click needs the value of this moment only, so peek reads it without subscribing.
            f.tip = tip->peek();
            if (aracSecim) f.aracId = aracSecim->currentData().toLongLong();
            f.km = km->text();
            f.litre = litre->text();
            f.tutar = tutar->text();
            f.notAlani = notAlani->text();
            // Everything the coroutine needs is passed as parameters, which are copied into its
            // frame. Captures would belong to the temporary lambda, which is destroyed while the
            // coroutine is still suspended.
            spawnDetached([](std::shared_ptr<C> c, C::DurumFormu f, QPointer<QWidget> modal,
                             QList<QPointer<AppText>> hataAlanlari) -> QCoro::Task<> {
                // This struct lives in the coroutine's frame, so the pointer handed to kaydet
                // stays valid across the wait.
                C::FormHatalari h;
                const bool ok = co_await c->kaydet(f, &h);
                // The order must match the list of labels passed in at the call: vehicle, km,
                // litre, amount. The loop pairs them by index.
                const QStringList metinler{h.arac, h.km, h.litre, h.tutar};
                // Each label is set on every attempt, so an error that has been corrected
                // disappears. If only h.km has a text, the km line shows and the other three are
                // hidden. Labels that went with the form are skipped.
                for (int i = 0; i < hataAlanlari.size(); ++i) {
                    if (!hataAlanlari[i]) continue;
                    hataAlanlari[i]->setText(metinler[i]);
                    hataAlanlari[i]->setAccessibleName(metinler[i]);
                    hataAlanlari[i]->setVisible(!metinler[i].isEmpty());
                }
                // A failed save keeps the form and what was typed.
                if (ok && modal) AdaptiveModal::close(modal);
            }(c, f, modalPtr, {aracHata, kmHata, litreHata, tutarHata}), QStringLiteral("sofor.profil"));
        });
        l->addWidget(kaydet);
        return body;
    });
}
