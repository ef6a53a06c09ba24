/*
 * Lists the class's activities as cards, shows the parents' decisions on one of them in a modal
 * and creates new ones through a form. The page reads the list from a shared controller, and the
 * cards' delete and decision buttons call back into it. The form keeps its typed texts in fixed
 * fields and its picked values in members; each pick redraws only the part that displays them.
 * Saving checks the input, locks the buttons while the request runs and closes the modal on
 * success.
 */
#include "app/modules/ogretmen/views/ogretmen_aktivite_view.h"

#include "app/core/format/app_input.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = OgretmenAktiviteController;

// The language is fixed to Turkish, so month names do not follow the system's settings.
QString trTarih(const QDate &d, const QString &bicim)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, bicim);
}

// Two decimals with a point and no grouping, whatever the locale: 12.5 gives "12.50 ₺".
QString ucretMetni(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral(" ₺");
}

// Names, places and descriptions are typed by users. As plain text, a "<b>" in them appears as
// written instead of being read as markup, which a label would otherwise do on its own.
QLabel *duz(const QString &s, QWidget *parent = nullptr)
{
    auto *l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Content of the decisions modal: the activity's facts first, then a region that follows the
// loading of the answers. The activity is taken by value because the card it came from can be
// rebuilt while the modal is open.
QWidget *detay(std::shared_ptr<C> c, AktiviteModel a)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    QString tarih = trTarih(a.tarih().date(), QStringLiteral("d MMM yyyy"));
    if (const auto s = a.saatKisa())
        tarih += QStringLiteral(" · ") + *s;
    l->addWidget(duz(tarih, w));
    if (const QString k = a.konum().value_or(QString()); !k.isEmpty())
        l->addWidget(duz(k, w));
    // A missing price and a price of zero both leave the line out.
    if (a.ucret() && *a.ucret() > 0)
        l->addWidget(duz(ucretMetni(*a.ucret()), w));
    if (a.sonOnayTarihi())
        l->addWidget(duz(QStringLiteral("Son onay tarihi: ") + trTarih(a.sonOnayTarihi()->date(), QStringLiteral("d MMM yyyy")), w));
    if (const QString d = a.aciklama().value_or(QString()); !d.isEmpty())
        l->addWidget(duz(d, w));
    l->addWidget(new AppText(QStringLiteral("Veli kararları"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, w));
    // The parents' answers of this activity: progress, the failure with a retry, the counts.
    const qint64 id = a.id();
    C *cp = c.get();
    // The modal has to adapt when the region's content changes height. The builders return a
    // widget that has no parent yet, so the measuring waits for the next turn of the event loop,
    // and does nothing if the widget is gone by then.
    const auto olcu = [](QWidget *icerik) {
        QPointer<QWidget> p(icerik);
        QTimer::singleShot(0, icerik, [p] { if (p) AdaptiveModal::remeasure(p); });
    };
    // The region shows the spinner, the counts or the error text, depending on the state of
    // `istatistik` in the controller.
    l->addWidget(LoadRegion::of<ogretmen::AktiviteIstatistik>(
        w, c->istatistik,
        [olcu](const ogretmen::AktiviteIstatistik &ist) -> QWidget * {
            auto *kutu = new QWidget;
            auto *bl = new QVBoxLayout(kutu);
            bl->setContentsMargins(0, 0, 0, 0);
            auto *kutular = new QHBoxLayout;
            for (const auto &[etiket, deger] : {std::pair{QStringLiteral("Onay"), ist.onay}, std::pair{QStringLiteral("Red"), ist.red},
                                               std::pair{QStringLiteral("Bekleyen"), ist.bekleme}, std::pair{QStringLiteral("Hedef"), ist.hedef}}) {
                auto *k = duz(etiket + QStringLiteral("\n") + QString::number(deger), kutu);
                k->setAlignment(Qt::AlignCenter);
                // The visible text breaks the line between label and number; the accessible name
                // joins them with a space instead.
                k->setAccessibleName(etiket + QStringLiteral(" ") + QString::number(deger));
                kutular->addWidget(k);
            }
            bl->addLayout(kutular);
            auto *bar = new QProgressBar(kutu);
            // The rate is a fraction of one. A thousand steps show it more finely than whole
            // percents: 0.6667 sets the bar to 667, while the text below rounds to "%67".
            bar->setRange(0, 1000);
            bar->setValue(int(std::lround(ist.onayOrani() * 1000)));
            bar->setTextVisible(false);
            bar->setFixedHeight(6);
            bl->addWidget(bar);
            auto *oran = duz(QStringLiteral("%") + QString::number(std::lround(ist.onayOrani() * 100)) + QStringLiteral(" onay"), kutu);
            oran->setObjectName(QStringLiteral("onayOrani"));
            bl->addWidget(oran);
            olcu(kutu);
            return kutu;
        },
        {.skeleton = [] {
             auto *kutu = new QWidget;
             auto *bl = new QVBoxLayout(kutu);
             bl->addWidget(new ProgressSpinner(24, 2.5, kutu), 0, Qt::AlignHCenter);
             return kutu;
         },
         .error = [cp, id, olcu](const QString &mesaj) -> QWidget * {
             auto *kutu = new QWidget;
             auto *bl = new QVBoxLayout(kutu);
             bl->setContentsMargins(0, 0, 0, 0);
             bl->addWidget(duz(mesaj, kutu));
             auto *tekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, kutu);
             // The retry asks for the same activity again, and the region then follows the new
             // state.
             QObject::connect(tekrar, &QAbstractButton::clicked, kutu, [cp, id] { cp->spawn(cp->istatistikYukle(id)); });
             bl->addWidget(tekrar, 0, Qt::AlignLeft);
             olcu(kutu);
             return kutu;
         }}));
    // The controller has a single `istatistik` state, not one for each activity, so every opening
    // of the modal loads the answers of its own activity.
    c->spawn(c->istatistikYukle(id));
    return w;
}

// Builds one card. `page` is the context for the confirmation and the modal, since the card itself
// may be replaced while they are open.
QWidget *kart(std::shared_ptr<C> c, const AktiviteModel &a, QWidget *page)
{
    auto *k = new QFrame;
    k->setObjectName(QStringLiteral("aktiviteKart"));
    k->setFrameShape(QFrame::StyledPanel);
    k->setAccessibleName(a.ad());
    auto *l = new QVBoxLayout(k);
    auto *bas = new QHBoxLayout;
    bas->addWidget(new AppText(a.ad(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, k), 1);
    bas->addWidget(duz(trTarih(a.tarih().date(), QStringLiteral("dd MMM")), k));
    QPointer<QWidget> p(page);
    // The delete button exists only on activities of a class that the controller counts as the
    // teacher's own. The answer is taken while the card is built, so a change in the classes needs
    // new cards.
    if (c->sahibiMi(a.sinifId())) {
        auto *sil = new AppIconButton(Lucide::trash2, QStringLiteral("Sil"), 18, 32, k);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setColorFn([](const AppThemeContext &t, bool) { return t.colors().danger.shade500; });
        // Id and name are copied into the handler, so the question and the deletion do not depend
        // on the card.
        QObject::connect(sil, &QAbstractButton::clicked, sil, [c, p, id = a.id(), ad = a.ad()] {
            // Passed as parameters, the values live in the coroutine's frame. Captures would
            // vanish with the temporary lambda at the first wait.
            spawnDetached([](std::shared_ptr<C> c, QPointer<QWidget> p, qint64 id, QString ad) -> QCoro::Task<> {
                // The question says that the parents' decisions are deleted as well, permanently.
                const bool evet = co_await showConfirmDialog(p, QStringLiteral("Aktivite silinsin mi?"),
                                                             QStringLiteral("\"") + ad + QStringLiteral("\" ve veli kararları kalıcı olarak silinecek."),
                                                             QStringLiteral("Sil"), true);
                if (evet)
                    co_await c->sil(id);
            }(c, p, id, ad), QStringLiteral("aktivite"));
        });
        bas->addWidget(sil);
    }
    l->addLayout(bas);
    // Only the parts that exist are collected, so no separator is left hanging: with a time and a
    // price but no place the line reads "10:00 · 50.00 ₺". With none of them there is no line.
    QStringList bilgi;
    if (const auto s = a.saatKisa())
        bilgi << *s;
    if (const QString kn = a.konum().value_or(QString()); !kn.isEmpty())
        bilgi << kn;
    if (a.ucret() && *a.ucret() > 0)
        bilgi << ucretMetni(*a.ucret());
    if (!bilgi.isEmpty())
        l->addWidget(duz(bilgi.join(QStringLiteral(" · ")), k));
    if (const QString d = a.aciklama().value_or(QString()); !d.isEmpty())
        l->addWidget(duz(d, k));
    if (a.sonOnayTarihi())
        l->addWidget(duz(QStringLiteral("Son onay tarihi: ") + trTarih(a.sonOnayTarihi()->date(), QStringLiteral("dd MMM yyyy")), k));
    auto *kararlar = new AppActionButton(QStringLiteral("Veli kararları"), AppActionButton::Variant::text, k);
    // The whole activity is copied, so the modal shows the one that was clicked even if the list
    // has been reloaded since.
    QObject::connect(kararlar, &QAbstractButton::clicked, kararlar, [c, p, a] {
        AdaptiveModal::open(p, a.ad(), [c, a](QWidget *) { return detay(c, a); });
    });
    l->addWidget(kararlar, 0, Qt::AlignLeft);
    return k;
}

} // namespace

OgretmenAktiviteIzinleriView::OgretmenAktiviteIzinleriView(QWidget *parent) : AppPageScaffold(parent)
{
    // The controller is shared through the registry; the view's own reference keeps it alive for
    // the handlers below.
    m_c = Di::findShared<C>();
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    auto c = m_c;
    setTitle(QStringLiteral("Aktiviteler"));
    setSubtitle(QStringLiteral("Sınıfınız için planlanan veli onaylı aktiviteler"));
    auto *govde = new QWidget;
    auto *l = new QVBoxLayout(govde);
    l->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    auto *ekle = new AppActionButton(QStringLiteral("Aktivite"), AppActionButton::Variant::filled, govde);
    ekle->setGlyph(Lucide::plus);
    connect(ekle, &QAbstractButton::clicked, this, [this] { formAc(); });
    l->addWidget(ekle, 0, Qt::AlignRight);
    // The region around the list takes a builder, so the list is made when the region calls for
    // it. Inside, the loading state picks skeleton, empty notice, error with retry or cards.
    l->addWidget(ogretmenSinifBolgesi([c, this] { return LoadRegion::of<QList<AktiviteModel>>(
                     nullptr, c->aktiviteler,
                     [c, this](const QList<AktiviteModel> &liste) -> QWidget * {
                         auto *alan = new QScrollArea;
                         makePlainScrollArea(alan);
                         alan->setWidgetResizable(true);
                         // The delete buttons follow the class list.
                         alan->setWidget(new Reactive(nullptr, [c, this, liste](Reactive &r) {
                             // The result is not used. Reading the class list here makes this
                             // block depend on it, so the cards are built again and `kart` asks
                             // anew who may delete.
                             OgretmenSinifSecimController::shared().siniflarListesi();
                             auto *icerik = new QWidget;
                             auto *v = new QVBoxLayout(icerik);
                             v->setSpacing(AppGap::xsSm());
                             for (const AktiviteModel &a : liste)
                                 v->addWidget(kart(c, a, this));
                             // The stretch takes up the spare height, so a few cards stay at the
                             // top at their natural size.
                             v->addStretch();
                             r.set(icerik);
                         }));
                         return new ResponsiveBuilder([alan](QWidget *) -> QWidget * { return alan; },
                                                      [alan](QWidget *) -> QWidget * { return new MaxWidthBox(760, alan); },
                                                      [alan](QWidget *) -> QWidget * { return new MaxWidthBox(1000, alan); });
                     },
                     {.skeleton = [] {
                          auto *w = new QWidget;
                          auto *v = new QVBoxLayout(w);
                          // Four placeholder cards fill the page while the first list is loading.
                          for (int i = 0; i < 4; ++i)
                              v->addWidget(new CardSkeleton);
                          v->addStretch();
                          return w;
                      },
                      .empty = [] {
                          return new EmptyState(Lucide::flag, QStringLiteral("Henüz aktivite yok"),
                                                QStringLiteral("Sağ alttaki \"Aktivite\" butonuyla sınıfınız için veli onaylı aktivite oluşturabilirsiniz."));
                      },
                      .retry = [c] { c->retry(); },
                      .errorTitle = QStringLiteral("Liste yüklenemedi")}); }),
                 1);
    setBody(govde);
}

// Opens the form only if there is a class it could be saved for. The form gets the shared
// controller and not the view, so its save does not depend on this page.
void OgretmenAktiviteIzinleriView::formAc()
{
    if (!OgretmenSinifSecici::formIcinSinifVar(QStringLiteral("Henüz bir sınıfa atanmadınız.")))
        return;
    auto c = m_c;
    AdaptiveModal::open(this, QStringLiteral("Yeni Aktivite"), [c](QWidget *) { return new OgretmenAktiviteFormu(c); });
}

// ---- Form --------------------------------------------------------------------------------------

OgretmenAktiviteFormu::OgretmenAktiviteFormu(std::shared_ptr<C> c, QWidget *parent) : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("aktiviteFormu"));
    // The form starts with the class chosen on the page, or else with the first of the list. If
    // neither exists `m_sinif` stays empty, and the check in `kaydet` receives it that way.
    auto &secim = OgretmenSinifSecimController::shared();
    if (const auto s = secim.secili.peek())
        m_sinif = int(*s);
    else if (!secim.siniflarListesi().isEmpty())
        m_sinif = int(secim.siniflarListesi().first().id);
    m_ad = new TextEditingController(QString(), this);
    m_aciklama = new TextEditingController(QString(), this);
    m_konum = new TextEditingController(QString(), this);
    m_ucret = new TextEditingController(QString(), this);
    auto *l = new QVBoxLayout(this);
    // Holds the parts that `yenidenCiz` throws away and builds again. The text fields are added
    // outside it, so a redraw does not touch what has been typed or the cursor.
    m_dinamik = new QWidget(this);
    l->addWidget(m_dinamik);
    l->addWidget(new AppFormTextField(m_ad, QStringLiteral("Aktivite adı *"), QStringLiteral("Örn. Orman Gezisi, Akvaryum Ziyareti"), this));
    l->addWidget(new AppFormTextField(m_aciklama, QStringLiteral("Açıklama (opsiyonel)"), QString(), this));
    l->addWidget(new AppFormTextField(m_konum, QStringLiteral("Konum (opsiyonel)"), QString(), this));
    l->addWidget(new AppFormTextField(m_ucret, QStringLiteral("Ücret (₺)"), QStringLiteral("opsiyonel"), this));
    l->addWidget(duz(QStringLiteral("Aktivite yayımlanınca sınıf velilerine onay bildirimi gider."), this));
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    m_iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
    connect(m_iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
    m_olustur = new AppActionButton(QStringLiteral("Oluştur"), AppActionButton::Variant::filled, this);
    connect(m_olustur, &QAbstractButton::clicked, this, [this] { kaydet(); });
    dugmeler->addWidget(m_iptal);
    dugmeler->addWidget(m_olustur);
    l->addLayout(dugmeler);
    // The container is empty until this first call, which fills it from the starting values.
    yenidenCiz();
}

// Each setter stores its value and then redraws, since the button labels and the marked chip are
// fixed when they are built. Setting the date leaves an already chosen deadline as it is, so both
// dates go into the check on save.
void OgretmenAktiviteFormu::setTarih(QDate d) { m_tarih = d; yenidenCiz(); }
// Kept to the minute, which is also how the button shows it; `kaydet` adds the seconds.
void OgretmenAktiviteFormu::setSaat(QTime t) { m_saat = t.toString(QStringLiteral("HH:mm")); yenidenCiz(); }
void OgretmenAktiviteFormu::setSonOnay(QDate d) { m_sonOnay = d; yenidenCiz(); }
void OgretmenAktiviteFormu::setSinif(int id) { m_sinif = id; yenidenCiz(); }

// Rebuilds the class choice and the date and time buttons from the members. The old content has to
// be removed first.
void OgretmenAktiviteFormu::yenidenCiz()
{
    // A widget can have only one layout, and a new one would be refused while the old is in place.
    // Deleting the layout does not delete the widgets in it; the loop below does that.
    delete m_dinamik->layout();
    // Direct children are enough, as the others go with their parents. Deletion is deferred
    // because a redraw can be started by a click on one of these chips, whose handler is still
    // running.
    for (QWidget *w : m_dinamik->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->deleteLater();
    auto *l = new QVBoxLayout(m_dinamik);
    l->setContentsMargins(0, 0, 0, 0);
    const auto siniflar = OgretmenSinifSecimController::shared().siniflarListesi();
    // Several classes give a row of chips, exactly one gives a fixed line with its name, and none
    // gives nothing.
    if (siniflar.size() > 1) {
        l->addWidget(new AppText(QStringLiteral("Hedef sınıf"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800); }, m_dinamik));
        auto *satir = new QWidget(m_dinamik);
        auto *satirAkis = new AppWrapLayout(satir);
        for (const auto &s : siniflar) {
            const int id = int(s.id);
            // A chip is marked by comparing its id with the chosen class. A click goes through
            // `setSinif`, and the redraw moves the mark.
            satirAkis->addWidget(new AppFilterChip(s.ad.isEmpty() ? QStringLiteral("—") : s.ad, m_sinif == id, [this, id] { setSinif(id); }));
        }
        l->addWidget(satir);
    } else if (siniflar.size() == 1 && !siniflar.first().ad.isEmpty()) {
        l->addWidget(duz(QStringLiteral("Hedef sınıf: ") + siniflar.first().ad, m_dinamik));
    }
    auto *zaman = new QHBoxLayout;
    QPointer<OgretmenAktiviteFormu> self(this);
    auto *tarih = new AppActionButton(QStringLiteral("Tarih *: ") + trTarih(m_tarih, QStringLiteral("d MMM yyyy")), AppActionButton::Variant::outlined, m_dinamik);
    tarih->setAccessibleName(QStringLiteral("Tarih *"));
    connect(tarih, &QAbstractButton::clicked, this, [self] {
        // The guarded form is a parameter, so it stays valid in the coroutine after the click
        // handler has returned.
        spawnDetached([](QPointer<OgretmenAktiviteFormu> f) -> QCoro::Task<> {
            const QDate bugun = QDate::currentDate();
            // The range runs from the start of 2020 to 730 days from today, so past activities can
            // be entered too. A cancelled picker or a closed form changes nothing.
            const auto d = co_await appTarihSor(f, f->m_tarih, QDate(2020, 1, 1), bugun.addDays(730));
            if (d && f)
                f->setTarih(*d);
        }(self), QStringLiteral("aktivite"));
    });
    auto *saat = new AppActionButton(QStringLiteral("Saat: ") + m_saat.value_or(QStringLiteral("— seç —")), AppActionButton::Variant::outlined, m_dinamik);
    saat->setAccessibleName(QStringLiteral("Saat"));
    connect(saat, &QAbstractButton::clicked, this, [self] {
        spawnDetached([](QPointer<OgretmenAktiviteFormu> f) -> QCoro::Task<> {
            const auto t = co_await appSaatSor(f, QTime(10, 0));
            if (t && f)
                f->setSaat(*t);
        }(self), QStringLiteral("aktivite"));
    });
    zaman->addWidget(tarih);
    zaman->addWidget(saat);
    l->addLayout(zaman);
    auto *son = new AppActionButton(QStringLiteral("Son onay tarihi: ") + (m_sonOnay ? trTarih(*m_sonOnay, QStringLiteral("d MMM yyyy")) : QStringLiteral("—")),
                                    AppActionButton::Variant::outlined, m_dinamik);
    son->setAccessibleName(QStringLiteral("Son onay tarihi"));
    connect(son, &QAbstractButton::clicked, this, [self] {
        spawnDetached([](QPointer<OgretmenAktiviteFormu> f) -> QCoro::Task<> {
            const QDate bugun = QDate::currentDate();
            // The deadline may lie up to 30 days back. On 1 June, an activity on 20 June allows 2
            // May to 20 June. For one on 1 March the outer maximum lifts the end to 2 May, so that
            // the range never ends before it begins.
            const QDate ilk = bugun.addDays(-30);
            // Never later than the activity itself.
            const QDate son = std::max(ilk, std::min(bugun.addDays(730), f->m_tarih));
            // Without a deadline the picker opens at the activity's own date.
            const auto d = co_await appTarihSor(f, f->m_sonOnay.value_or(f->m_tarih), ilk, son);
            if (d && f)
                f->setSonOnay(*d);
        }(self), QStringLiteral("aktivite"));
    });
    l->addWidget(son);
    // The new content can have another height, so the modal is measured again.
    AdaptiveModal::remeasure(this);
}

// Checks, collects and sends the form. The text fields are read only now; the picked values have
// been kept current by the setters.
void OgretmenAktiviteFormu::kaydet()
{
    // A save already running makes further calls return at once, so one activity is not created
    // twice.
    if (m_gonderiliyor)
        return;
    // The first thing wrong comes back as a text and ends the save. The class is dereferenced
    // below without another test, so `formHatasi` has to go on refusing a missing one.
    if (const auto hata = C::formHatasi(m_ad->text(), m_sinif, m_ucret->text(), m_tarih, m_sonOnay)) {
        AppToast::warning(*hata, {.title = QStringLiteral("Eksik bilgi")});
        return;
    }
    C::Yeni y;
    // An optional text that is empty or only spaces is sent as absent and not as an empty string.
    const auto dolu = [](const QString &s) -> std::optional<QString> {
        const QString t = s.trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    y.aciklama = dolu(m_aciklama->text());
    y.ad = m_ad->text().trimmed();
    y.konum = dolu(m_konum->text());
    // The seconds are added here: "10:30" is sent as "10:30:00".
    y.saat = m_saat ? std::optional<QString>(*m_saat + QStringLiteral(":00")) : std::nullopt;
    y.sinifId = *m_sinif;
    y.sonOnay = m_sonOnay;
    y.tarih = m_tarih;
    // "1.500" is one thousand five hundred lira, "12,5" twelve and a half.
    if (!m_ucret->text().trimmed().isEmpty())
        y.ucret = AppInput::money(m_ucret->text().trimmed()).value;
    // The lock is set before the coroutine starts. A save that finished without waiting would
    // otherwise release the form first and have it locked again afterwards.
    m_gonderiliyor = true;
    m_olustur->setBusy(true);
    m_olustur->setLabel(QStringLiteral("Gönderiliyor…"));
    m_iptal->setEnabled(false);
    QPointer<OgretmenAktiviteFormu> self(this);
    // The controller is shared with the coroutine, so the request goes on even if the form is
    // closed.
    spawnDetached([](QPointer<OgretmenAktiviteFormu> self, std::shared_ptr<C> c, C::Yeni y) -> QCoro::Task<> {
        const bool ok = co_await c->kaydet(std::move(y));
        // With the form gone there are no buttons left to restore, and none of the lines below may
        // run.
        if (!self)
            co_return;
        // Released after success and failure alike. After a failure the form stays open with its
        // input, ready for another try.
        self->m_gonderiliyor = false;
        self->m_olustur->setBusy(false);
        self->m_olustur->setLabel(QStringLiteral("Oluştur"));
        self->m_iptal->setEnabled(true);
        if (ok)
            AdaptiveModal::close(self);
    }(self, m_c, std::move(y)), QStringLiteral("aktivite"));
}
