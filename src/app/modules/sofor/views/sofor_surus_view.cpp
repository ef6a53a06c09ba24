/*
 * Lets the driver run a trip: choose the route and direction, start, pause and end, follow the
 * position on a map and mark each child. The widgets keep almost no state of their own; they read
 * the shared controller inside reactive regions and effects, so a change there redraws just the
 * parts that read it. Presses go the other way, as detached tasks on the controller or through a
 * dialog that starts one. The page waits for the routes to load before it builds the layout, which
 * then rearranges the same widgets by width. The directions link is built here too, from a child's
 * stop.
 */
#include "app/modules/sofor/views/sofor_surus_view.h"

#include "app/core/format/app_format.h"
#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_marker.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/records/ortak/user_model.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/sofor/views/sofor_kit.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/storage/preferences.h"
#include "platform/system/link_opener.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = SoforSurusController;

// Uses the text as the accessible name as well, so a screen reader says what is shown.
AppText *metin(const QString &text, AppText::StyleFn style, QWidget *parent = nullptr)
{
    auto *t = new AppText(text, std::move(style), parent);
    t->setAccessibleName(text);
    return t;
}

using SoforKit::buton;
using SoforKit::Kart;

// The badge and the mark buttons both take their colour from here, which keeps one mark in one
// colour. An unknown code gets the muted text colour.
QColor durumRengi(const AppThemeContext &t, const QString &kod)
{
    if (kod == QLatin1String("alindi")) return t.colors().success.shade600;
    if (kod == QLatin1String("birakildi")) return t.colors().info.shade600;
    if (kod == QLatin1String("gelmedi")) return t.colors().warning.shade700;
    if (kod == QLatin1String("mazeret")) return t.colors().secondary.shade600;
    return t.colors().textTertiary;
}

// An unknown code is shown as it is rather than dropped, so a new mark remains visible on the
// card.
QString rozetMetni(const QString &kod)
{
    if (kod == QLatin1String("alindi")) return QStringLiteral("Bindi");
    if (kod == QLatin1String("birakildi")) return QStringLiteral("İndi");
    if (kod == QLatin1String("gelmedi")) return QStringLiteral("Gelmedi");
    if (kod == QLatin1String("mazeret")) return QStringLiteral("İzinli");
    return kod;
}

// Fifteen significant digits keep a coordinate exact enough for a link: 41.008238 stays whole,
// where the default of six would cut it to 41.0082. The decimal sign is a point in every locale,
// so a comma can separate two of these numbers.
QString sayiMetni(double v) { return QString::number(v, 'g', 15); }

// ---- map -----------------------------------------------------------------------------------------

class Harita : public QWidget {
public:
    // The controller is kept by reference inside the effect, so it has to outlive this widget.
    Harita(C &c, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("soforHarita"));
        m_map = new AppMapView(AppMapView::defaultCenter(), 11, this);
        // Both badges have to exist before the effect is set up: it deletes and replaces m_canli,
        // and place() moves the two of them.
        m_canli = new AppStatusBadge(QStringLiteral("CANLI"), ColorScales::red().shade500, this);
        m_hata = new AppStatusBadge(QStringLiteral("Konum gönderilemiyor"), ColorScales::amber().shade600, this);
        effect(this, [this, &c] {
            // All the values are read before the first branch, so a change to any of them runs
            // this again, whichever way the last run went.
            const auto enlem = c.lat();
            const auto boylam = c.lng();
            const QList<ServisGuzergahCocuk> cocuklar = c.cocukListesi();
            const bool sefer = c.seferAktif();
            const bool hata = c.konumHatasi();
            const int hiz = c.hizKmh();
            QList<MapMarkerSpec> markers;
            // A stop needs both coordinates to get a marker. The child's id makes the marker's key
            // unique: child 17 becomes "durak17".
            for (const ServisGuzergahCocuk &k : cocuklar)
                if (k.binmeLat() && k.binmeLng())
                    markers.append({QStringLiteral("durak") + QString::number(k.cocukId()),
                                    QGeoCoordinate(*k.binmeLat(), *k.binmeLng()), MapMarkerKind::stop});
            std::optional<QGeoCoordinate> kendi;
            if (enlem && boylam) kendi = QGeoCoordinate(*enlem, *boylam);
            m_map->setMarkers(markers);
            m_map->setUserLocation(kendi);
            m_map->setRoute({}, 0);
            // The centre is the driver's own position if known, else the first stop, else the
            // default; the zoom follows the same order with 15, 13 and 11.
            const QGeoCoordinate merkez = kendi ? *kendi : !markers.isEmpty() ? markers.first().position
                                                                              : AppMapView::defaultCenter();
            const double zoom = kendi ? 15 : !markers.isEmpty() ? 13 : 11;
            // With an own position the map follows it on every run. Without one it moves only when
            // the centre changes, so an update of the speed or a badge does not undo the driver's
            // panning. The stored centre starts out invalid and differs from a valid one, so the
            // first run moves the map.
            if (kendi || m_sonMerkez != merkez) m_map->controller()->move(merkez, zoom);
            m_sonMerkez = merkez;
            // The live badge is made anew on each run, because its text carries the speed. The new
            // one has no position yet, which is why place() has to come at the end.
            delete m_canli;
            // Below 1 km/h only "CANLI" is shown; a speed of 42 gives "CANLI · 42 km/s".
            const QString canli = hiz < 1 ? QStringLiteral("CANLI")
                                          : QStringLiteral("CANLI · ") + QString::number(hiz) + QStringLiteral(" km/s");
            m_canli = new AppStatusBadge(canli, ColorScales::red().shade500, this);
            m_canli->setObjectName(QStringLiteral("canliRozet"));
            m_canli->setVisible(sefer);
            m_hata->setObjectName(QStringLiteral("konumHataRozet"));
            // A position error matters only while a trip is running, so it stays hidden otherwise
            // even if the flag is set.
            m_hata->setVisible(sefer && hata);
            place();
        });
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    // The badges lie over the map, so no layout is used: the map fills the widget and each badge
    // is sized to its text, moved, and raised above the map. It runs after a resize and after the
    // badge is replaced.
    void place()
    {
        m_map->setGeometry(rect());
        m_canli->adjustSize();
        m_canli->move(12, 12);
        m_canli->raise();
        // The size must be adjusted first, since the position depends on the badge's width: on a
        // map 600 wide, a badge of 150 goes to x 386 and leaves 64 free at the right.
        m_hata->adjustSize();
        // Left of the map's own buttons, which take the right edge.
        m_hata->move(width() - m_hata->width() - 64, 12);
        m_hata->raise();
    }

    AppMapView *m_map;
    AppStatusBadge *m_canli;
    AppStatusBadge *m_hata;
    // The centre of the last run, compared in the effect to tell a new centre from a repeated one.
    QGeoCoordinate m_sonMerkez;
};

// ---- dialogs -------------------------------------------------------------------------------------

void acilDialog(QWidget *context, std::shared_ptr<C> c)
{
    // Choosing a kind is itself the confirmation: the press closes the sheet and sends at once. A
    // failure does not come back here but appears in the control panel, with its own retry.
    AdaptiveModal::open(context, QStringLiteral("🆘 Acil Durum Bildir"), [c](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        auto *aciklama = metin(QStringLiteral("Seçtiğiniz durum kuruma ve servisteki tüm velilere anında bildirilir."),
                               AppStil::metin(13, 400));
        aciklama->setWrap(true);
        l->addWidget(aciklama);
        // The first text is the button's label and the second the code given to the controller;
        // only the label is meant for the driver.
        const QList<QPair<QString, QString>> turler{{QStringLiteral("Kaza"), QStringLiteral("kaza")},
                                                    {QStringLiteral("Araç arızası"), QStringLiteral("ariza")},
                                                    {QStringLiteral("Sağlık acili"), QStringLiteral("saglik")},
                                                    {QStringLiteral("Diğer acil durum"), QStringLiteral("diger")}};
        for (const auto &[etiket, tip] : turler) {
            auto *b = buton(etiket, Lucide::triangleAlert, AppActionButton::Variant::outlined);
            b->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
            b->setExpanding(true);
            // The sheet is the context object of the connection, so the handler goes away with it.
            // The code is copied, because the list ends with this function.
            QObject::connect(b, &QAbstractButton::clicked, modal, [modal, c, tip = tip] {
                AdaptiveModal::close(modal);
                spawnDetached(c->acilBildir(tip), QStringLiteral("sofor.sefer"));
            });
            l->addWidget(b);
        }
        auto *vazgec = buton(QStringLiteral("Vazgeç"), Lucide::x, AppActionButton::Variant::text);
        QObject::connect(vazgec, &QAbstractButton::clicked, modal, [modal] { AdaptiveModal::close(modal); });
        l->addWidget(vazgec, 0, Qt::AlignRight);
        return body;
    });
}

// Asks for the optional details of a drop-off before the mark is made. The child is taken by
// value: the handlers run later, when the card and the list it came from may have been rebuilt.
void teslimDialog(QWidget *context, std::shared_ptr<C> c, ServisGuzergahCocuk cocuk)
{
    AdaptiveModal::open(context, cocuk.tamAd() + QStringLiteral(" · İndi"), [c, cocuk](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        auto *teslimAlan = new TextEditingController(QString(), body);
        auto *notAlani = new TextEditingController(QString(), body);
        auto *f1 = new AppFormTextField(teslimAlan, QStringLiteral("Teslim alan (opsiyonel)"), QStringLiteral("Anne / Baba / Yetkili"));
        f1->setAccessibleName(QStringLiteral("Teslim alan (opsiyonel)"));
        auto *f2 = new AppFormTextField(notAlani, QStringLiteral("Not (opsiyonel)"), QString());
        f2->setAccessibleName(QStringLiteral("Not (opsiyonel)"));
        l->addWidget(f1);
        l->addWidget(f2);
        // The photo's path is shared between the camera task and the save handler. It stays empty
        // until a picture is taken, and saving without one is allowed.
        auto foto = std::make_shared<std::optional<QString>>();
        auto *fotoButon = buton(QStringLiteral("Fotoğraf Ekle"), Lucide::camera, AppActionButton::Variant::outlined);
        // The camera can return after the sheet has been closed, so the button is guarded and
        // checked before it is touched.
        QPointer<AppActionButton> fb(fotoButon);
        QObject::connect(fotoButon, &QAbstractButton::clicked, body, [fb, foto] {
            // The coroutine gets its data as parameters, copied into its frame, since the captures
            // of this temporary lambda would be gone after the first wait.
            spawnDetached([](QPointer<AppActionButton> b, std::shared_ptr<std::optional<QString>> f) -> QCoro::Task<> {
                const ImagePickOptions secenek{.quality = 70};
                const auto yol = co_await ImagePicker::instance().pickImage(ImageSource::Camera, secenek);
                // A cancelled pick changes nothing, so a photo taken earlier in the same form is
                // kept.
                if (!yol || !b) co_return;
                *f = *yol;
                b->setLabel(QStringLiteral("Fotoğraf ✓"));
                b->setAccessibleName(QStringLiteral("Fotoğraf ✓"));
            }(fb, foto), QStringLiteral("sofor.sefer"));
        });
        l->addWidget(fotoButon);
        auto *satir = new QHBoxLayout;
        satir->addStretch();
        auto *vazgec = buton(QStringLiteral("Vazgeç"), Lucide::x, AppActionButton::Variant::text);
        auto *kaydet = buton(QStringLiteral("Kaydet"), Lucide::check);
        QObject::connect(vazgec, &QAbstractButton::clicked, modal, [modal] { AdaptiveModal::close(modal); });
        QObject::connect(kaydet, &QAbstractButton::clicked, modal, [modal, c, cocuk, teslimAlan, notAlani, foto] {
            // The texts are copied out before the sheet closes, because their controllers belong
            // to the form body and go away with it.
            const QString t = teslimAlan->text();
            const QString n = notAlani->text();
            AdaptiveModal::close(modal);
            spawnDetached(c->teslimEt(cocuk, t, n, *foto), QStringLiteral("sofor.sefer"));
        });
        satir->addWidget(vazgec);
        satir->addWidget(kaydet);
        l->addLayout(satir);
        return body;
    });
}

// The bulk action: the choice of mark is also the confirmation, since marks cannot be removed.
void topluDialog(QWidget *context, std::shared_ptr<C> c)
{
    // The count is taken when the sheet opens and serves the explanation only. The action receives
    // just the code, so this number sets no limit on which children are marked.
    const int bekleyen = c->bekleyenSayisi();
    AdaptiveModal::open(context, QStringLiteral("Bekleyenleri toplu işaretle"), [c, bekleyen](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        auto *aciklama = metin(QString::number(bekleyen) +
                                   QStringLiteral(" bekleyen öğrencinin tümü aynı şekilde işaretlenecek. "
                                                  "Verilen işaret geri alınamaz."),
                               AppStil::metin(13, 400));
        aciklama->setWrap(true);
        l->addWidget(aciklama);
        // Label and code of each choice. The excused mark "mazeret" is not offered here.
        const QList<QPair<QString, QString>> secenekler{{QStringLiteral("Bindi"), QStringLiteral("alindi")},
                                                        {QStringLiteral("İndi"), QStringLiteral("birakildi")},
                                                        {QStringLiteral("Gelmedi"), QStringLiteral("gelmedi")}};
        for (const auto &[etiket, kod] : secenekler) {
            auto *b = buton(QStringLiteral("Kalanları \"") + etiket + QStringLiteral("\" yap"), Lucide::clipboardCheck,
                            AppActionButton::Variant::outlined);
            b->setExpanding(true);
            QObject::connect(b, &QAbstractButton::clicked, modal, [modal, c, kod = kod] {
                AdaptiveModal::close(modal);
                spawnDetached(c->kalanlariIsaretle(kod), QStringLiteral("sofor.sefer"));
            });
            l->addWidget(b);
        }
        auto *vazgec = buton(QStringLiteral("Vazgeç"), Lucide::x, AppActionButton::Variant::text);
        QObject::connect(vazgec, &QAbstractButton::clicked, modal, [modal] { AdaptiveModal::close(modal); });
        l->addWidget(vazgec, 0, Qt::AlignRight);
        return body;
    });
}

// Asks first, since ending the trip stops the position sharing and closes its record.
void seferBitirSor(QWidget *context, std::shared_ptr<C> c)
{
    // The panel may disappear while the question is open, so the task holds it through a guarded
    // pointer.
    QPointer<QWidget> ctx(context);
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Seferi Bitir"),
                                                     QStringLiteral("Sefer bitirilsin mi? Konum paylaşımı durur ve sefer kaydı kapatılır."),
                                                     QStringLiteral("Seferi Bitir"), true);
        // Any answer but yes leaves the trip running.
        if (evet) co_await c->seferBitir();
    }(ctx, c), QStringLiteral("sofor.sefer"));
}

// ---- control panel -------------------------------------------------------------------------------

QWidget *kontrolPaneli(std::shared_ptr<C> c)
{
    // Each part of the panel is a reactive region of its own, so a change rebuilds only the parts
    // that read it. The card itself stays in place, which is why the dialogs opened from here use
    // it as their context.
    auto *kart = new Kart(14);
    kart->setObjectName(QStringLiteral("kontrolPaneli"));
    auto *l = new QVBoxLayout(kart);
    l->setContentsMargins(AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd());
    l->setSpacing(AppGap::sm());
    l->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        // Until the routes have a value the list counts as empty, and the region shows the text
        // instead of the picker.
        const QList<ServisGuzergah> list = c->guzergahlar.hasValue() ? c->guzergahlar.value() : QList<ServisGuzergah>{};
        const auto secili = c->seciliGuzergah();
        const bool sefer = c->seferAktif();
        // With no route or just one there is nothing to choose, so a plain text replaces the
        // picker, with the area after the name when there is one.
        if (list.size() < 2) {
            QString ad = QStringLiteral("Güzergah yok");
            if (secili) {
                ad = secili->ad();
                if (secili->bolge() && !secili->bolge()->isEmpty()) ad += QStringLiteral(" · ") + *secili->bolge();
            }
            return r.set(metin(ad, AppStil::metin(16, 700)));
        }
        auto *combo = new QComboBox;
        combo->setAccessibleName(QStringLiteral("Güzergah"));
        for (const ServisGuzergah &g : list) combo->addItem(g.ad(), g.id());
        // The selection is found by id, not by position. If the chosen route is no longer in the
        // list, findData gives -1 and the box shows no choice.
        if (secili) combo->setCurrentIndex(combo->findData(secili->id()));
        // The route cannot change during a trip; the direction chips below are locked for the same
        // reason.
        combo->setEnabled(!sefer);
        // The activated signal comes only from the user's choice, so setting the index in code
        // does not call the controller back and start a loop.
        QObject::connect(combo, &QComboBox::activated, combo, [c, combo](int i) {
            c->guzergahSecId(combo->itemData(i).toLongLong());
        });
        r.set(combo);
    }));
    l->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        // The direction and the trip state are both read here, so the chips are rebuilt with the
        // right one selected and locked when either changes.
        const QString yon = c->yon();
        const bool kilitli = c->seferAktif();
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto &[etiket, kod] : QList<QPair<QString, QString>>{{QStringLiteral("Sabah"), QStringLiteral("sabah")},
                                                                       {QStringLiteral("Akşam"), QStringLiteral("aksam")}}) {
            auto *chip = new AppFilterChip(etiket, yon == kod, [c, kod = kod] { c->yonDegistir(kod); });
            chip->setAccessibleName(etiket);
            chip->setEnabled(!kilitli);
            chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            h->addWidget(chip, 1);
        }
        r.set(w);
    }));
    l->addWidget(new Reactive(nullptr, [c, kart](Reactive &r) {
        // One region holds all the action buttons, because their look depends on the same trip
        // state. The buttons are replaced on each rebuild.
        const bool sefer = c->seferAktif();
        const bool molada = c->hareketDurumu() == QLatin1String("molada");
        const bool baslatiliyor = c->baslatma.busy();
        const bool bitiriliyor = c->bitirme.busy();
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xs());
        auto *sb = buton(sefer ? QStringLiteral("Seferi Bitir") : QStringLiteral("Seferi Başlat"),
                         sefer ? Lucide::square : Lucide::play);
        sb->setHeight(52);
        sb->setExpanding(true);
        // Starting and ending share this one button, so either operation makes it busy.
        sb->setBusy(baslatiliyor || bitiriliyor);
        sb->setAccentFn([sefer](const AppThemeContext &t) { return sefer ? t.colors().danger.shade500 : t.colors().primary.shade600; });
        // The handler uses the state the button was drawn with, so a press does what its label
        // says. The question is opened on the card, because this button may be replaced while it
        // is open.
        QObject::connect(sb, &QAbstractButton::clicked, sb, [c, sefer, kart] {
            if (sefer) seferBitirSor(kart, c);
            else spawnDetached(c->seferBaslat(), QStringLiteral("sofor.sefer"));
        });
        h->addWidget(sb, 1);
        // A break exists only within a trip, so this button is absent before the start and after
        // the end.
        if (sefer) {
            const QString ipucu = molada ? QStringLiteral("Sefere devam") : QStringLiteral("Mola ver");
            // The icon shows what the press will do, not the present state: play during a break,
            // the clock while driving.
            auto *mb = buton(QString(), molada ? Lucide::play : Lucide::clock);
            mb->setAccessibleName(ipucu);
            mb->setToolTip(ipucu);
            mb->setHeight(52);
            mb->setBusy(c->molaGecisi.busy());
            mb->setAccentFn([molada](const AppThemeContext &t) { return molada ? t.colors().success.shade600 : t.colors().warning.shade600; });
            QObject::connect(mb, &QAbstractButton::clicked, mb, [c] { spawnDetached(c->molaToggle(), QStringLiteral("sofor.sefer")); });
            h->addWidget(mb);
        }
        // The emergency button is there with or without a running trip.
        auto *ab = buton(QString(), Lucide::triangleAlert);
        ab->setAccessibleName(QStringLiteral("Acil / kaza bildir"));
        ab->setToolTip(QStringLiteral("Acil / kaza bildir"));
        ab->setHeight(52);
        ab->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        QObject::connect(ab, &QAbstractButton::clicked, ab, [c, kart] { acilDialog(kart, c); });
        h->addWidget(ab);
        r.set(w);
    }));
    l->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        // Setting null leaves the region empty, so the line takes part in the panel only while a
        // close is still waiting.
        if (!c->kapanisBekliyor()) return r.set(nullptr);
        auto *t = metin(QStringLiteral("Sefer kapanışı bekliyor"), AppStil::metin(13, 700, [](const AppThemeContext &t) { return t.colors().warning.shade700; }));
        t->setObjectName(QStringLiteral("kapanisBekliyor"));
        r.set(t);
    }));
    // A failed emergency stays until it is sent.
    l->addWidget(new Reactive(nullptr, [c](Reactive &r) {
        // The stored kind is both the sign that a report failed and what the retry sends again. An
        // empty kind means there is nothing to show.
        const QString tip = c->acilHataTipi();
        if (tip.isEmpty()) return r.set(nullptr);
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("acilHatasi"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *t = metin(c->acilHataMesaji(), AppStil::metin(13, 700, [](const AppThemeContext &t) { return t.colors().danger.shade600; }));
        t->setWrap(true);
        h->addWidget(t, 1);
        auto *tekrar = buton(QStringLiteral("Tekrar dene"), Lucide::refreshCw, AppActionButton::Variant::outlined);
        // The busy state is asked for this kind, so sending another kind does not make this button
        // spin.
        tekrar->setBusy(c->acilGonderimi.busy(tip));
        QObject::connect(tekrar, &QAbstractButton::clicked, tekrar, [c, tip] {
            spawnDetached(c->acilBildir(tip), QStringLiteral("sofor.sefer"));
        });
        h->addWidget(tekrar);
        r.set(w);
    }));
    return kart;
}

// ---- children ------------------------------------------------------------------------------------

QWidget *ogrenciKarti(std::shared_ptr<C> c, const ServisGuzergahCocuk &cocuk, QWidget *context)
{
    // The name, photo and contact parts are drawn once from the record. The mark's badge, the
    // choice buttons and the sending state look up the child's id in the controller, so they
    // follow changes without a new card.
    auto *kart = new Kart(14);
    kart->setObjectName(QStringLiteral("ogrenciKarti"));
    kart->setAccessibleName(cocuk.tamAd());
    auto *l = new QVBoxLayout(kart);
    l->setContentsMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm());
    l->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    const QString ad = cocuk.cocukAd().trimmed();
    // The photo is used only when it resolves to a non-empty address; otherwise the child's
    // initial takes the same 36 pixel place.
    if (const auto foto = UserModel::_absoluteFotoUrl(cocuk.fotoUrl()); foto && !foto->isEmpty()) {
        auto *resim = new NetworkImageView;
        resim->setFixedSize(36, 36);
        // A radius of 18 is half of the 36 pixel side, which makes the picture round.
        resim->setCornerRadius(18);
        resim->setPlaceholderColor([](const AppThemeContext &t) { return t.colors().primary.shade100; });
        resim->setUrl(QUrl(*foto));
        ust->addWidget(resim);
    } else {
        // A name that is blank after trimming shows a question mark, so the place is not left
        // empty.
        auto *avatar = metin(ad.isEmpty() ? QStringLiteral("?") : AppFormat::upper(ad.left(1)),
                             AppStil::metin(15, 800, [](const AppThemeContext &t) { return t.colors().primary.shade700; }));
        avatar->setFixedSize(36, 36);
        avatar->setAlignment(Qt::AlignCenter);
        ust->addWidget(avatar);
    }
    auto *isim = new QVBoxLayout;
    isim->addWidget(metin(cocuk.tamAd(), AppStil::metin(14, 700)));
    // The class and the boarding place are joined only when they have a text, so no lone separator
    // appears; with neither, the line is left out.
    QStringList alt;
    if (cocuk.sinifAd() && !cocuk.sinifAd()->isEmpty()) alt << *cocuk.sinifAd();
    if (cocuk.binmeNoktasi() && !cocuk.binmeNoktasi()->isEmpty()) alt << *cocuk.binmeNoktasi();
    if (!alt.isEmpty())
        isim->addWidget(metin(alt.join(QStringLiteral(" · ")), AppStil::metin(12, 400, [](const AppThemeContext &t) { return t.colors().textTertiary; })));
    ust->addLayout(isim, 1);
    // The live regions below capture this id instead of the record, since the id is all they need
    // to look up the mark.
    const qint64 id = cocuk.cocukId();
    ust->addWidget(new Reactive(nullptr, [c, id, context](Reactive &r) {
        const QString kod = c->isaretler().value(id);
        if (kod.isEmpty()) return r.set(nullptr);
        // The badge takes a finished colour, so the theme is resolved here from the page that was
        // passed in, as the badge itself has no parent yet.
        auto *b = new AppStatusBadge(rozetMetni(kod), durumRengi(AppThemeContext(context), kod));
        b->setObjectName(QStringLiteral("durumRozet"));
        r.set(b);
    }));
    // Directions need something to aim at: a coordinate or a named boarding place. Without either
    // the button is not made.
    if (cocuk.binmeLat() || (cocuk.binmeNoktasi() && !cocuk.binmeNoktasi()->isEmpty())) {
        auto *yol = buton(QString(), Lucide::mapPin, AppActionButton::Variant::text);
        yol->setAccessibleName(QStringLiteral("Yol tarifi"));
        yol->setToolTip(QStringLiteral("Yol tarifi"));
        QObject::connect(yol, &QAbstractButton::clicked, yol, [cocuk] {
            // The address is built at the press, so the map service set at that moment is used.
            // The empty case gives a warning; it is reached, for instance, with a latitude but no
            // longitude and no place name.
            const auto adres = SoforSurusView::yolTarifiAdresi(cocuk);
            if (!adres) {
                AppToast::warning(QStringLiteral("Bu öğrenci için binme noktası tanımlı değil"));
                return;
            }
            if (!LinkOpener::open(*adres).ok) AppToast::error(QStringLiteral("Harita uygulaması açılamadı"));
        });
        ust->addWidget(yol);
    }
    // Only a child with a parent's number gets the call button. The parent's name is added to the
    // tooltip when it is known.
    if (cocuk.veliTel() && !cocuk.veliTel()->isEmpty()) {
        const QString ipucu = cocuk.veliAd() && !cocuk.veliAd()->isEmpty()
                                  ? QStringLiteral("Veliyi ara: ") + *cocuk.veliAd()
                                  : QStringLiteral("Veliyi ara");
        auto *ara = buton(QString(), Lucide::phone, AppActionButton::Variant::text);
        ara->setAccessibleName(ipucu);
        ara->setToolTip(ipucu);
        const QString tel = *cocuk.veliTel();
        QObject::connect(ara, &QAbstractButton::clicked, ara, [tel] {
            if (!LinkOpener::open(QUrl(QStringLiteral("tel:") + tel)).ok) AppToast::error(QStringLiteral("Arama başlatılamadı"));
        });
        ust->addWidget(ara);
    }
    l->addLayout(ust);
    // A child on leave today gets the notice, with the reason if one was given, and the card ends
    // here: there are no choices to press and no sending state.
    if (cocuk.bugunIzinli()) {
        const QString metni = cocuk.izinSebep() && !cocuk.izinSebep()->isEmpty()
                                  ? QStringLiteral("Bugün izinli · ") + *cocuk.izinSebep()
                                  : QStringLiteral("Bugün servise binmeyecek (izinli)");
        l->addWidget(metin(metni, AppStil::metin(12, 700, [](const AppThemeContext &t) { return t.colors().warning.shade700; })));
        return kart;
    }
    // The three choices are made once and follow the child's mark in place: a mark (or a poll
    // that brings one) keeps the focus on the choice the driver pressed.
    {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        struct Secenek {
            QString etiket;
            QString kod;
            char32_t glyph;
        };
        for (const Secenek &s : {Secenek{QStringLiteral("Bindi"), QStringLiteral("alindi"), Lucide::check},
                                 Secenek{QStringLiteral("İndi"), QStringLiteral("birakildi"), Lucide::logOut},
                                 Secenek{QStringLiteral("Gelmedi"), QStringLiteral("gelmedi"), Lucide::ban}}) {
            auto *b = buton(s.etiket, s.glyph, AppActionButton::Variant::outlined);
            b->setCheckable(true);
            b->setExpanding(true);
            // This copy of the code is shared by the colour, the effect and the press below, which
            // run after the loop's element is gone.
            const QString k = s.kod;
            b->setAccentFn([k](const AppThemeContext &t) { return durumRengi(t, k); });
            effect(b, [b, c, id, k] {
                // Each button compares the child's mark with its own code. The three codes differ,
                // so at most one button is checked; with no mark, or with an excused one, none is.
                const bool secili = c->isaretler.value(id) == k;
                b->setChecked(secili);
                b->setVariant(secili ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined);
            });
            QObject::connect(b, &QAbstractButton::clicked, b, [b, c, cocuk, id, k, kart] {
                // The press toggled the box; it shows the mark, which the choice now changes.
                b->setChecked(c->isaretler.peek().value(id) == k);
                // A drop-off opens the form for its optional details first, and the mark is made
                // from there on save. The other two choices are sent without a further question.
                if (k == QLatin1String("birakildi")) teslimDialog(kart, c, cocuk);
                else spawnDetached([](std::shared_ptr<C> c, ServisGuzergahCocuk cocuk, QString k) -> QCoro::Task<> {
                    C::IsaretSecenek secenek;   // named: GCC 12 destroys a defaulted aggregate of a co_await twice
                    co_await c->cocukIsaretle(std::move(cocuk), std::move(k), std::move(secenek));
                }(c, cocuk, k), QStringLiteral("sofor.sefer"));
            });
            h->addWidget(b, 1);
        }
        l->addWidget(w);
    }
    // A mark not on the backend yet says so; a refused one offers its retry and its discard.
    l->addWidget(new Reactive(nullptr, [c, id](Reactive &r) {
        // An empty state means there is nothing to report, and the region stays empty. Waiting
        // shows a quiet line; any other state is treated as refused and shows the reason with the
        // two actions.
        const QString durum = c->gonderimDurumu.value(id);
        if (durum.isEmpty()) return r.set(nullptr);
        if (durum == C::gonderimBekliyor) {
            auto *t = metin(QStringLiteral("Gönderilmeyi bekliyor"), AppStil::metin(12, 400, [](const AppThemeContext &t) { return t.colors().textTertiary; }));
            t->setObjectName(QStringLiteral("gonderimDurumu"));
            return r.set(t);
        }
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("gonderimDurumu"));
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *t = metin(QStringLiteral("Gönderilemedi: ") + c->gonderimHatasi(id),
                        AppStil::metin(12, 700, [](const AppThemeContext &t) { return t.colors().danger.shade600; }));
        t->setWrap(true);
        h->addWidget(t, 1);
        auto *tekrar = buton(QStringLiteral("Tekrar dene"), Lucide::refreshCw, AppActionButton::Variant::text);
        // The retry and the discard beside it work by the child's id alone, so the controller has
        // to know the mark in question.
        QObject::connect(tekrar, &QAbstractButton::clicked, tekrar, [c, id] { c->isaretiTekrarDene(id); });
        h->addWidget(tekrar);
        auto *vazgec = buton(QStringLiteral("Vazgeç"), Lucide::x, AppActionButton::Variant::text);
        QObject::connect(vazgec, &QAbstractButton::clicked, vazgec, [c, id] { c->isaretiBirak(id); });
        h->addWidget(vazgec);
        r.set(w);
    }));
    return kart;
}

QWidget *ogrenciBolumu(std::shared_ptr<C> c, QWidget *context)
{
    // Puts a header with counts above the list of cards. Only the list scrolls, so the counts and
    // the bulk button stay in view.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ogrenciBolumu"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), 0);
    l->addWidget(new Reactive(nullptr, [c, context](Reactive &r) {
        const QList<ServisGuzergahCocuk> list = c->cocukListesi();
        auto *baslik = new QWidget;
        auto *h = new QHBoxLayout(baslik);
        h->setContentsMargins(0, 0, 0, 0);
        auto *sol = new QVBoxLayout;
        sol->addWidget(metin(QStringLiteral("Öğrenciler (") + QString::number(list.size()) + QStringLiteral(")"), AppStil::metin(15, 800)));
        auto *chips = new QHBoxLayout;
        // The badges need finished colours, so the theme is read through the page, which is
        // already in the window's widget tree.
        const AppThemeContext t(context);
        // The counts come from today's log: none until it is read.
        const bool sayilar = c->bugunIsaretleri.hasValue();
        auto chip = [&](int n, const QString &suffix, const QColor &color) {
            auto *b = new AppStatusBadge(QString::number(n) + suffix, color);
            b->setAccessibleName(QString::number(n) + suffix);
            chips->addWidget(b);
        };
        if (sayilar) {
            chip(c->bindiSayisi(), QStringLiteral(" bindi"), t.colors().success.shade600);
            chip(c->indiSayisi(), QStringLiteral(" indi"), t.colors().info.shade600);
            // No-shows and children on leave are listed only when there are any, while the other
            // three counts appear even at zero: "5 bindi", "0 indi", "7 bekliyor".
            if (const int n = c->gelmediSayisi(); n > 0) chip(n, QStringLiteral(" gelmedi"), t.colors().warning.shade700);
            if (const int n = c->izinliSayisi(); n > 0) chip(n, QStringLiteral(" izinli"), t.colors().warning.shade600);
            chip(c->bekleyenSayisi(), QStringLiteral(" bekliyor"), t.colors().textTertiary);
        }
        chips->addStretch();
        sol->addLayout(chips);
        h->addLayout(sol, 1);
        // Without children there is nobody to mark, so the bulk button is left out.
        if (!list.isEmpty()) {
            auto *toplu = buton(QString(), Lucide::clipboardCheck, AppActionButton::Variant::text);
            toplu->setAccessibleName(QStringLiteral("Bekleyenleri toplu işaretle"));
            toplu->setToolTip(QStringLiteral("Bekleyenleri toplu işaretle"));
            toplu->setBusy(c->topluIsaretleme.busy());
            QObject::connect(toplu, &QAbstractButton::clicked, toplu, [c, context] {
                // The count is read again at the press. With nobody waiting the driver gets a
                // message instead of a dialog about zero children.
                if (c->bekleyenSayisi() == 0) {
                    AppToast::warning(QStringLiteral("İşaretlenecek bekleyen öğrenci yok"));
                    return;
                }
                topluDialog(context, c);
            });
            h->addWidget(toplu, 0, Qt::AlignTop);
        }
        r.set(baslik);
    }));
    // Today's log shows only as its failure: the marks it holds are on the children's cards.
    auto hicbiri = [] { return new QWidget; };
    l->addWidget(LoadRegion::of<QMap<qint64, QString>>(
        nullptr, c->bugunIsaretleri, [](const QMap<qint64, QString> &) -> QWidget * { return new QWidget; },
        {.skeleton = hicbiri,
         .empty = hicbiri,
         .retry = [c] { spawnDetached(c->isaretleriYukle(), QStringLiteral("sofor.sefer")); },
         .errorTitle = QStringLiteral("Bugünkü yoklama kayıtları yüklenemedi")}));
    // The list region has a stretch of 1 and takes the height left by the header and the region
    // above it.
    l->addWidget(LoadRegion::of<QList<ServisGuzergahCocuk>>(
                     nullptr, c->cocuklar,
                     [c, context](const QList<ServisGuzergahCocuk> &list) -> QWidget * {
                         auto *scroll = new QScrollArea;
                         scroll->setWidgetResizable(true);
                         scroll->setFrameShape(QFrame::NoFrame);
                         auto *inner = new QWidget;
                         auto *v = new QVBoxLayout(inner);
                         v->setContentsMargins(0, 0, 0, AppGap::sm());
                         v->setSpacing(AppGap::xs());
                         for (const ServisGuzergahCocuk &k : list) v->addWidget(ogrenciKarti(c, k, context));
                         // Keeps a few cards at the top at their natural height instead of
                         // stretching them over the page.
                         v->addStretch();
                         scroll->setWidget(inner);
                         return scroll;
                     },
                     {.retry = [c] { spawnDetached(c->cocuklariYukle(), QStringLiteral("sofor.sefer")); },
                      .emptyTitle = QStringLiteral("Bu güzergaha atanmış öğrenci yok"),
                      .errorTitle = QStringLiteral("Öğrenciler yüklenemedi")}),
                 1);
    return w;
}

// Narrow: panel, map (200 high), list; wide: a left column of panel and map beside the list.
class Duzen : public QWidget {
public:
    // Every part is created once here; arrange() only turns the box and changes sizes. Crossing
    // the width limit therefore keeps the map's view and the scroll position, which a rebuild
    // would lose.
    Duzen(std::shared_ptr<C> c, QWidget *context)
    {
        setObjectName(QStringLiteral("soforSurusDuzen"));
        m_panel = kontrolPaneli(c);
        m_harita = new Harita(*c);
        m_liste = ogrenciBolumu(c, context);
        // Panel and map share one column, so in both arrangements they move as a unit and the list
        // is the other part.
        m_sol = new QWidget;
        auto *sol = new QVBoxLayout(m_sol);
        sol->setContentsMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm());
        sol->addWidget(m_panel);
        sol->addWidget(m_harita, 1);
        // A one pixel divider between the columns; arrange() hides it when the parts are stacked.
        m_cizgi = new QWidget;
        m_cizgi->setFixedWidth(1);
        m_cizgi->setAutoFillBackground(true);
        m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(0);
        m_box->addWidget(m_sol);
        m_box->addWidget(m_cizgi);
        m_box->addWidget(m_liste, 1);
        arrange();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        arrange();
    }

private:
    // Has to set every size limit that the other arrangement may have left, because the same
    // widgets pass between the two at each resize.
    void arrange()
    {
        // A width of 0 means the widget has no size yet and counts as wide. A width of 599 is
        // narrow, 600 is wide.
        const bool dar = width() > 0 && width() < 600;
        m_box->setDirection(dar ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_cizgi->setVisible(!dar);
        if (dar) {
            // The wide arrangement fixes the column's width, which sets both the minimum and the
            // maximum. Both are released here, or the column would keep its 320 or 380 pixels when
            // stacked.
            m_sol->setMinimumWidth(0);
            m_sol->setMaximumWidth(QWIDGETSIZE_MAX);
            m_harita->setFixedHeight(200);
            // Item 0 is the column of panel and map: it gets no share of the spare height, which
            // goes to the list.
            m_box->setStretch(0, 0);
        } else {
            // The column is narrower on compact widths, to leave more of the row to the children's
            // list.
            const int w = ResponsiveContext::isCompact(this) ? 320 : 380;
            m_sol->setFixedWidth(w);
            // These two limits replace the fixed height of 200 from the narrow arrangement, so the
            // map can grow again into the height below the panel.
            m_harita->setMinimumHeight(160);
            m_harita->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }

    QWidget *m_panel;
    QWidget *m_harita;
    QWidget *m_liste;
    QWidget *m_sol;
    QWidget *m_cizgi;
    QBoxLayout *m_box;
};

// The page shown in place of the trip layout. A given text replaces the standard one, and the
// button starts the controller's retry.
QWidget *bosSayfa(std::shared_ptr<C> c, const QString &hata)
{
    const QString metni = !hata.isEmpty() ? hata
                                          : QStringLiteral("Size atanmış aktif bir güzergah yok.\nKurumunuzla iletişime geçin.");
    return new EmptyState(Lucide::bus, metni, std::nullopt,
                          EmptyStateAction{QStringLiteral("Yenile"), Lucide::refreshCw,
                                           [c] { c->retry(); }});
}

} // namespace

QString SoforSurusView::haritaServisi()
{
    // The environment variable wins over the saved preference, and the preference over the
    // built-in default. Each is trimmed first, so a value of blanks counts as not set. Closing
    // slashes are removed at the end, because the callers append a path that starts with one. It
    // is read on each call, so a changed preference applies to the next link.
    QString host = qEnvironmentVariable("ZANDREL_HARITA_SERVISI").trimmed();
    if (host.isEmpty()) host = Preferences::getString(QStringLiteral("harita_servisi")).value_or(QString()).trimmed();
    if (host.isEmpty()) host = QStringLiteral("https://www.google.com");
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

std::optional<QUrl> SoforSurusView::yolTarifiAdresi(const ServisGuzergahCocuk &cocuk)
{
    // Exact coordinates come first and open directions to the point: 41.5 and 29.25 end the
    // address with "41.5,29.25". One coordinate alone is not enough and falls through to the place
    // name.
    if (cocuk.binmeLat() && cocuk.binmeLng())
        return QUrl(haritaServisi() + QStringLiteral("/maps/dir/?api=1&destination=") + sayiMetni(*cocuk.binmeLat()) +
                    QLatin1Char(',') + sayiMetni(*cocuk.binmeLng()));
    // The name becomes a search. It is percent-encoded, so a sign such as "&" stays part of the
    // name instead of starting a new parameter: "A & B" turns into "A%20%26%20B".
    if (cocuk.binmeNoktasi() && !cocuk.binmeNoktasi()->isEmpty())
        return QUrl(haritaServisi() + QStringLiteral("/maps/search/?api=1&query=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(*cocuk.binmeNoktasi())),
                    QUrl::StrictMode);
    // With neither a full pair of coordinates nor a name there is no address, and the caller has
    // to handle that.
    return std::nullopt;
}

// The controller is used at once to build the page, so it has to be registered before this
// constructor runs.
SoforSurusView::SoforSurusView(QWidget *parent) : QWidget(parent), m_c(Di::findShared<SoforSurusController>())
{
    setObjectName(QStringLiteral("soforSurusView"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto c = m_c;
    // The children's cards take the page as their context, for the theme and the bulk dialog, so
    // it is passed down through the layout.
    QWidget *self = this;
    PageRefresh::katil(this, m_c);
    // The trip layout is built only once the routes have loaded. Until then a spinner shows, with
    // no routes the empty page, and after a failure the error with its retry.
    l->addWidget(LoadRegion::of<QList<ServisGuzergah>>(
        nullptr, c->guzergahlar,
        [c, self](const QList<ServisGuzergah> &) -> QWidget * {
            // Centred, no wider than the content width of wide windows.
            auto *orta = new QWidget;
            auto *h = new QHBoxLayout(orta);
            h->setContentsMargins(0, 0, 0, 0);
            auto *duzen = new Duzen(c, self);
            duzen->setMaximumWidth(1200);
            // The side stretches of 1 against 1000 hardly count until the layout reaches its
            // maximum width. In a window of 1600 it stops at 1200 and each side takes 200.
            h->addStretch(1);
            h->addWidget(duzen, 1000);
            h->addStretch(1);
            return orta;
        },
        {.skeleton = [] { return new ProgressSpinner(32, 3); },
         .empty = [c] { return bosSayfa(c, QString()); },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Güzergahlar yüklenemedi")}));
}

// ---- the today page of the shell -----------------------------------------------------------------

SoforBugunView::SoforBugunView(QWidget *parent) : QWidget(parent)
{
    // Puts a small bar with the title, the messages and the notifications above the trip page.
    setObjectName(QStringLiteral("soforBugunView"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_miniBar = new QWidget;
    m_miniBar->setObjectName(QStringLiteral("soforMiniBar"));
    auto *h = new QHBoxLayout(m_miniBar);
    h->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    h->addWidget(metin(QStringLiteral("Servis Sürüşü"), AppStil::metin(18, 800)), 1);
    // The navigation controller is looked up at each press, here and for the bell, so this page
    // can be built without one; a press then does nothing.
    h->addWidget(new MesajRozetIkonu([] { if (auto nav = Di::findShared<SoforNavController>()) nav->goMesajlar(); }, 22));
    h->addWidget(new BildirimBell([] { if (auto nav = Di::findShared<SoforNavController>()) nav->goBildirimler(); }));
    l->addWidget(m_miniBar);
    l->addWidget(new SoforSurusView, 1);
    // The bar starts hidden, and the first resize decides whether it is needed, since the width is
    // not final here.
    m_miniBar->setVisible(false);
}

void SoforBugunView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The bar appears only at mobile width and is checked at each resize, so it comes and goes as
    // the window changes.
    m_miniBar->setVisible(ResponsiveContext::isMobile(this));
}
