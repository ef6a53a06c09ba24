/*
 * Builds the teacher's page for announcements, bulletins or polls, together with the forms that
 * create them, edit a poll or cast a vote. The page constructor starts the load for its kind, and
 * govde pairs that kind with one list in the shared controller and one card builder; bolge turns
 * the pair into a region with loading, empty and error states. Card buttons and forms call back
 * into the same controller, whose busy flags disable the form buttons while a request runs. Work
 * that waits is written as coroutines that hold the controller by shared pointer and the widget by
 * QPointer, so a form may be closed before the answer arrives. A form closes itself after a
 * successful result and otherwise stays open with its input.
 */
#include "app/modules/ogretmen/views/ogretmen_duyurular_bulten_view.h"

#include "app/core/network/download_service.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/ortak/widgets/anket_katilim_dialog.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/pickers/file_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"
#include "platform/system/safe_file_name.h"

#include <QCheckBox>
#include <QTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = OgretmenDuyuruController;
using Tur = OgretmenIcerikSayfasi::Tur;

// Fixes the locale to Turkish so that month names do not follow the system language: January is
// written "Oca" everywhere a card shows a date.
QLocale tr() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

// Wrapping is on by default for titles and body text; badges, dates and percentages pass false to
// stay on one line.
AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent, bool wrap = true)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(wrap);
    return t;
}

// These three are handed over uncalled as StyleFn values, so the label works its style out from
// the theme context it is given instead of keeping fixed colours.
TextStyle kalin(const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }
TextStyle duz(const AppThemeContext &t) { return t.text().bodyMedium; }
TextStyle soluk(const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); }

// Callers add this badge for counts above zero, so "0 okudu" does not appear on a card.
QWidget *okuyanRozeti(qint64 sayi, QWidget *parent)
{
    return yazi(QString::number(sayi) + QStringLiteral(" okudu"),
                [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().primary.shade600).withWeight(700); },
                parent, false);
}

// The trash button; the delete runs only after "Sil" in the confirmation.
QWidget *silAksiyonu(QWidget *parent, const QString &kelime, const QString &baslik, std::function<QCoro::Task<>()> sil)
{
    auto *b = new AppIconButton(Lucide::trash2, QStringLiteral("Sil"), 18, 32, parent);
    b->setAccessibleName(QStringLiteral("Sil"));
    b->setColorFn([](const AppThemeContext &t, bool) { return t.colors().danger.shade500; });
    // The guarded pointer becomes null if the card content is destroyed, so the dialog is not
    // handed a dangling parent.
    QPointer<QWidget> p(parent);
    QObject::connect(b, &QAbstractButton::clicked, b, [p, kelime, baslik, sil] {
        // The coroutine takes its state as parameters because those are copied into its frame.
        // Captures would live in the temporary lambda, which is gone once the call returns, while
        // the coroutine is still waiting for the dialog. The copied sil also carries the
        // controller's shared pointer, so the delete can run even if the card has gone by then.
        // The other coroutine lambdas here follow the same pattern.
        spawnDetached([](QPointer<QWidget> p, QString kelime, QString baslik, std::function<QCoro::Task<>()> sil) -> QCoro::Task<> {
            const bool evet = co_await showConfirmDialog(p, kelime + QStringLiteral(" silinsin mi?"),
                                                         QStringLiteral("\"") + baslik + QStringLiteral("\" kalıcı olarak silinecek."),
                                                         QStringLiteral("Sil"), true);
            if (evet) co_await sil();
        }(p, kelime, baslik, sil), QStringLiteral("icerik.sil"));
    });
    return b;
}

// Full width on narrow windows, centred and at most w1 / w2 wide on wider ones.
QWidget *capped(QWidget *child, double w1, double w2)
{
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}

// The margins are zero because each card builder wraps this content in an AppCard that brings its
// own padding.
QVBoxLayout *kartDuzeni(QWidget *w)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xxsXs());
    return l;
}

// The returned card has no parent yet; it gets one when liste adds it to its layout. Values needed
// by the delete button are copied into its lambda, since d is only a reference to an entry of the
// loaded list.
QWidget *duyuruKarti(std::shared_ptr<C> c, const Duyuru &d)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    auto *bas = new QHBoxLayout;
    bas->addWidget(new GlyphIcon(Lucide::bell, 18, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, w));
    bas->addWidget(yazi(d.baslik(), kalin, w), 1);
    // The trash button depends on the class of the announcement: sahibiMi decides whether this
    // teacher may delete it. Without that the card is read-only.
    if (c->sahibiMi(d.sinifId()))
        bas->addWidget(silAksiyonu(w, QStringLiteral("Duyuru"), d.baslik(), [c, id = d.id()] { return c->duyuruSil(id); }));
    l->addLayout(bas);
    l->addWidget(yazi(d.icerik(), duz, w));
    auto *alt = new QHBoxLayout;
    alt->addWidget(yazi(tr().toString(d.createdAt(), QStringLiteral("dd MMM yyyy, HH:mm")), soluk, w, false));
    alt->addStretch();
    if (d.okuyanSayisi() > 0) alt->addWidget(okuyanRozeti(d.okuyanSayisi(), w));
    l->addLayout(alt);
    auto *k = new AppCard(w, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setObjectName(QStringLiteral("duyuruKart"));
    k->setAccessibleName(d.baslik());
    return k;
}

// Works like the announcement card, with a description that may be missing and two buttons that
// depend on a PDF address.
QWidget *bultenKarti(std::shared_ptr<C> c, const Bulten &b)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    auto *bas = new QHBoxLayout;
    bas->addWidget(yazi(b.baslik(), kalin, w), 1);
    if (c->sahibiMi(b.sinifId()))
        bas->addWidget(silAksiyonu(w, QStringLiteral("Bülten"), b.baslik(), [c, id = b.id()] { return c->bultenSil(id); }));
    l->addLayout(bas);
    // A missing and an empty description are treated alike. The value_or test comes first, so the
    // dereference is reached only when there is a value.
    if (!b.aciklama().value_or(QString()).isEmpty()) l->addWidget(yazi(*b.aciklama(), duz, w));
    auto *alt = new QHBoxLayout;
    alt->addWidget(yazi(tr().toString(b.createdAt().date(), QStringLiteral("dd MMM yyyy")), soluk, w, false));
    if (b.okuyanSayisi() > 0) alt->addWidget(okuyanRozeti(b.okuyanSayisi(), w));
    alt->addStretch();
    // A bulletin without an address gets neither the download nor the open button.
    const QString adres = b.pdfUrl().value_or(QString());
    if (!adres.isEmpty()) {
        auto *indir = new AppIconButton(Lucide::download, QStringLiteral("İndir"), 18, 32, w);
        indir->setAccessibleName(QStringLiteral("İndir"));
        // The file name comes from the title: reduced to a safe base name. The saved file is only
        // kept; "PDF Aç" is the way to open the bulletin.
        QObject::connect(indir, &QAbstractButton::clicked, indir, [adres, ad = safeFileName(b.baslik() + QStringLiteral(".pdf"))] {
            spawnDetached(DownloadService::indirAcmadan(ad, QStringLiteral("pdf"), adres), QStringLiteral("bulten.indir"));
        });
        alt->addWidget(indir);
        auto *ac = new AppActionButton(QStringLiteral("PDF Aç"), AppActionButton::Variant::text, w);
        ac->setAccessibleName(QStringLiteral("PDF Aç"));
        // Only an address the guarded opener allows reaches the system.
        QObject::connect(ac, &QAbstractButton::clicked, ac, [adres] {
            const QUrl u(adres);
            if (u.isValid() && LinkOpener::isAllowed(u)) LinkOpener::open(u);
        });
        alt->addWidget(ac);
    }
    l->addLayout(alt);
    auto *k = new AppCard(w, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setObjectName(QStringLiteral("bultenKart"));
    k->setAccessibleName(b.baslik());
    return k;
}

// Declared ahead because the poll card opens both forms, while their definitions need helpers that
// come further down.
void anketFormuAc(QWidget *context, std::shared_ptr<C> c, std::optional<Anket> anket);
void oyFormuAc(QWidget *context, std::shared_ptr<C> c, const Anket &a);

// sayfa is the page, used as the parent for the modals opened from the card. An owner gets
// editing, deleting and the participation list; anyone who may still vote gets the vote button, so
// an owner can see both sets.
QWidget *anketKarti(std::shared_ptr<C> c, const Anket &a, QWidget *sayfa)
{
    auto *w = new QWidget;
    auto *l = kartDuzeni(w);
    const bool sahip = c->sahibiMi(a.sinifId());
    // Guarded because the click handlers run later than this function, when the page might already
    // be closing.
    QPointer<QWidget> p(sayfa);
    auto *bas = new QHBoxLayout;
    bas->addWidget(yazi(a.baslik(), kalin, w), 1);
    if (sahip) {
        auto *duzenle = new AppIconButton(Lucide::pencil, QStringLiteral("Düzenle"), 18, 32, w);
        duzenle->setAccessibleName(QStringLiteral("Düzenle"));
        // The whole poll is copied into the handler, so the form starts from the values this card
        // shows even if the list is loaded again.
        QObject::connect(duzenle, &QAbstractButton::clicked, duzenle, [p, c, a] { anketFormuAc(p, c, a); });
        bas->addWidget(duzenle);
        bas->addWidget(silAksiyonu(w, QStringLiteral("Anket"), a.baslik(), [c, id = a.id()] { return c->anketSil(id); }));
    }
    l->addLayout(bas);
    if (!a.aciklama().value_or(QString()).isEmpty()) l->addWidget(yazi(*a.aciklama(), duz, w));
    // The percentages are shares of all votes cast, not of the people who voted. With multiple
    // choice one person can add several votes to this total.
    const qint64 toplam = a.toplamOy();
    for (const AnketSecenek &s : a.secenekler()) {
        // Each share is rounded by itself, so a column need not add up to 100: with 3 and 5 of 8
        // votes, 37.5 becomes 38 and 62.5 becomes 63, which makes 101. With no votes the share is
        // set to 0, which avoids dividing by zero.
        const int pay = toplam > 0 ? int(std::lround(100.0 * double(s.oySayisi()) / double(toplam))) : 0;
        auto *satir = new QHBoxLayout;
        // The tick marks the options the current user voted for.
        if (a.kullaniciOylari().contains(s.id()))
            satir->addWidget(new GlyphIcon(Lucide::check, 16, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, w));
        satir->addWidget(yazi(s.metin(), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, w), 1);
        satir->addWidget(yazi(QString::number(pay) + QLatin1Char('%'), soluk, w, false));
        l->addLayout(satir);
        // The bar gets the same rounded number as the label, so the two cannot disagree.
        auto *bar = new QProgressBar(w);
        bar->setRange(0, 100);
        bar->setValue(pay);
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        l->addWidget(bar);
    }
    // With 12 votes, 9 voters out of 20 and a rate of 45.4 this gives "12 oy   Katılım: 9/20
    // (%45)". The rate is printed as it comes, without multiplying by 100, and a missing rate
    // counts as 0. When the target count is 0 the participation part is left out.
    QString ozet = QString::number(toplam) + QStringLiteral(" oy");
    if (a.hedefSayisi() > 0)
        ozet += QStringLiteral("   Katılım: ") + QString::number(a.oyVerenSayisi()) + QLatin1Char('/') + QString::number(a.hedefSayisi()) +
                QStringLiteral(" (%") + QString::number(std::lround(a.katilimOrani().value_or(0))) + QLatin1Char(')');
    l->addWidget(yazi(ozet, soluk, w));
    // Once the user has a vote on record the button disappears, so a vote cannot be changed from
    // this card.
    const bool oyVer = C::acik(a) && a.kullaniciOylari().isEmpty();
    // The row is created only when it will hold at least one button; otherwise it would leave an
    // empty gap in the card.
    if (oyVer || sahip) {
        auto *dugmeler = new QHBoxLayout;
        if (oyVer) {
            auto *b = new AppActionButton(QStringLiteral("Oy ver"), AppActionButton::Variant::filled, w);
            b->setAccessibleName(QStringLiteral("Oy ver"));
            QObject::connect(b, &QAbstractButton::clicked, b, [p, c, a] { oyFormuAc(p, c, a); });
            dugmeler->addWidget(b);
        }
        if (sahip) {
            auto *b = new AppActionButton(QStringLiteral("Katılımı gör"), AppActionButton::Variant::outlined, w);
            b->setAccessibleName(QStringLiteral("Katılımı gör"));
            // Only the id and title are copied here, since the participation dialog needs nothing
            // else from the poll.
            QObject::connect(b, &QAbstractButton::clicked, b, [p, id = a.id(), baslik = a.baslik()] {
                spawnDetached(showAnketKatilimDialog(p, int(id), baslik), QStringLiteral("anket.katilim"));
            });
            dugmeler->addWidget(b);
        }
        dugmeler->addStretch();
        l->addLayout(dugmeler);
    }
    if (!a.yorumlar().isEmpty()) {
        l->addWidget(yazi(QStringLiteral("Veli görüşleri (") + QString::number(a.yorumlar().size()) + QLatin1Char(')'),
                          [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800); }, w));
        // Long polls stay readable because only the first eight comments are listed. With 11
        // comments the card shows eight lines and then "+3 yorum daha".
        for (int i = 0; i < a.yorumlar().size() && i < 8; ++i)
            l->addWidget(yazi(QStringLiteral("• ") + a.yorumlar().at(i).yorum(), duz, w));
        if (a.yorumlar().size() > 8)
            l->addWidget(yazi(QStringLiteral("+") + QString::number(a.yorumlar().size() - 8) + QStringLiteral(" yorum daha"), soluk, w));
    }
    auto *k = new AppCard(w, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setObjectName(QStringLiteral("anketKart"));
    k->setAccessibleName(a.baslik());
    return k;
}

// Shared by the three kinds: the caller supplies the card builder, and the order of the cards is
// the order of the loaded list.
template<class T>
QWidget *liste(const QList<T> &kayitlar, std::function<QWidget *(const T &)> kart)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xxl() * 2);
    l->setSpacing(AppGap::sm());
    for (const T &x : kayitlar) l->addWidget(kart(x));
    // The stretch takes the spare height, so a short list keeps its cards at their natural size at
    // the top.
    l->addStretch();
    return capped(verticalScrollOf(icerik), 760, 1000);
}

// Passed to LoadRegion as the placeholder; four skeleton cards stand in for the list until the
// data is there.
QWidget *kartIskeleti()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    for (int i = 0; i < 4; ++i) l->addWidget(new CardSkeleton);
    l->addStretch();
    return w;
}

// The cards offer deletes by the teacher's classes: the list shows once those are known.
template<class T>
QWidget *bolge(std::shared_ptr<C> c, Tur t, LoadState<QList<T>> &state, std::function<QWidget *(const T &)> kart, QString bosBaslik,
               QString bosMesaj)
{
    // Two stages are nested: the outer one waits for the classes, and the inner one follows the
    // load state of the list. state is captured by reference because it is a member of the
    // controller, and the shared pointer c in the same lambda keeps that controller alive. Passing
    // a state that does not belong to c would break this.
    return ogretmenSinifBolgesi([c, tur = t, &state, kart, bosBaslik, bosMesaj] {
        return LoadRegion::of<QList<T>>(nullptr, state, [kart](const QList<T> &k) { return liste<T>(k, kart); },
                                        {.skeleton = &kartIskeleti,
                                         .retry = [c, tur] { c->spawn(c->yukle(tur)); },
                                         .emptyTitle = bosBaslik,
                                         .emptyMessage = bosMesaj,
                                         .errorTitle = QStringLiteral("Yüklenemedi")});
    });
}

// ---- Forms ---------------------------------------------------------------------------------

std::optional<qint64> ilkSinif()
{
    // The order of preference is the class chosen in the shared selection, then the first class in
    // the list, then nothing. Forms are still built with an empty result, and their submit step
    // refuses to send until a class is set.
    auto &s = OgretmenSinifSecimController::shared();
    if (s.secili.peek()) return s.secili.peek();
    const auto liste = s.siniflarListesi();
    if (!liste.isEmpty()) return liste.first().id;
    return std::nullopt;
}

// The target class: one line when locked or with a single class, else a chip per class.
QWidget *sinifSecici(std::optional<qint64> secili, std::function<void(qint64)> degisti, bool kilitli)
{
    // degisti is called only from the chips. In the one-line case the value the caller started
    // with stays in force, so callers must set it themselves before building the picker.
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const auto siniflar = OgretmenSinifSecimController::shared().siniflarListesi();
    // A locked picker looks up the name of the given class, while an unlocked one takes the single
    // class there is. If the name is not found, or there are no classes, the widget stays empty.
    if (kilitli || siniflar.size() < 2) {
        QString ad;
        for (const auto &s : siniflar)
            if (kilitli ? s.id == secili.value_or(-1) : true) { ad = s.ad; break; }
        if (!ad.isEmpty()) l->addWidget(yazi(QStringLiteral("Hedef sınıf: ") + ad, duz, w));
        return w;
    }
    l->addWidget(new AppSectionLabel(QStringLiteral("Hedef sınıf")));
    // The chips sit in their own box, so a redraw replaces them without touching the section label
    // above.
    auto *kutu = new QWidget(w);
    auto *kl = new QVBoxLayout(kutu);
    kl->setContentsMargins(0, 0, 0, 0);
    l->addWidget(kutu);
    // Drawn again for every choice, so the chosen chip is the marked one.
    auto ciz = std::make_shared<std::function<void(std::optional<qint64>)>>();
    *ciz = [kutu, kl, siniflar, degisti, weak = std::weak_ptr(ciz)](std::optional<qint64> secim) {
        // takeAt hands over the layout item, which must then be deleted by hand. The widget it
        // refers to is a separate object and goes through deleteLater. The function refers to
        // itself by a weak pointer, because a shared one would form a cycle and keep it in memory
        // for good.
        while (QLayoutItem *it = kl->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        auto *satir = new QWidget(kutu);
        auto *satirAkis = new AppWrapLayout(satir);
        // An empty secim equals no id, so no chip is marked until a class is chosen.
        for (const auto &s : siniflar) {
            const qint64 id = s.id;
            satirAkis->addWidget(new AppFilterChip(s.ad.isEmpty() ? QStringLiteral("—") : s.ad, secim == id, [id, degisti, weak, kutu] {
                // The form hears of the choice first, then the chips are redrawn. The redraw is
                // put off to the next turn of the event loop because it removes the very chip
                // whose click is being handled. With kutu as its context, the timer call is
                // dropped if the picker is destroyed in between.
                degisti(id);
                if (auto f = weak.lock()) QTimer::singleShot(0, kutu, [f, id] { (*f)(id); });
            }));
        }
        kl->addWidget(satir);
    };
    (*ciz)(secili);
    // The drawing function lives as long as the picker.
    QObject::connect(w, &QObject::destroyed, [ciz] {});
    return w;
}

// "İptal" and the submit button; the submit button waits while `busy` says so.
QHBoxLayout *kaydetSatiri(QWidget *form, const QString &etiket, std::function<void()> gonder, std::function<bool()> busy,
                          AppActionButton **submitOut = nullptr)
{
    auto *l = new QHBoxLayout;
    l->addStretch();
    auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, form);
    // form serves as the context object, so the handler is disconnected together with the form.
    QObject::connect(iptal, &QAbstractButton::clicked, form, [form] { AdaptiveModal::close(form); });
    auto *gonderB = new AppActionButton(etiket, AppActionButton::Variant::filled, form);
    gonderB->setAccessibleName(etiket);
    gonderB->setGlyph(Lucide::check);
    QObject::connect(gonderB, &QAbstractButton::clicked, form, [gonder] { gonder(); });
    // Both buttons follow busy(): during a request the form can be neither submitted again nor
    // cancelled with these buttons, and they come back when the request ends, whether it succeeded
    // or not.
    effect(gonderB, [gonderB, iptal, busy] {
        const bool b = busy();
        gonderB->setEnabled(!b);
        iptal->setEnabled(!b);
    });
    l->addWidget(iptal);
    l->addWidget(gonderB);
    if (submitOut) *submitOut = gonderB;
    return l;
}

// Returns void so that a submit handler can warn and stop in one statement, "return eksik(...)".
// The form stays open with its input.
void eksik(const QString &mesaj) { AppToast::warning(mesaj, {.title = QStringLiteral("Eksik bilgi")}); }

// Optional texts pass through here before sending: "  " becomes no value and " abc " becomes
// "abc".
std::optional<QString> bosDegil(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QWidget *duyuruFormu(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    // The chosen class sits in shared storage because the picker writes it and the submit handler
    // reads it, both long after this function has returned.
    auto sinif = std::make_shared<std::optional<qint64>>(ilkSinif());
    l->addWidget(sinifSecici(*sinif, [sinif](qint64 id) { *sinif = id; }, false));
    auto *baslik = new TextEditingController(QString(), w);
    l->addWidget(new AppFormTextField(baslik, QStringLiteral("Başlık *"), QStringLiteral("Örn. Yarın önlük getiriniz"), w));
    QPlainTextEdit *icerik = appCokSatirGirdisi(w, l, QStringLiteral("İçerik *"), QStringLiteral("Duyuru metni"), QString(), 4);
    QPointer<QWidget> self(w);
    l->addLayout(kaydetSatiri(w, QStringLiteral("Yayımla"), [c, sinif, baslik, icerik, self] {
        // Both texts are trimmed before the check, so a title made of spaces counts as missing and
        // surrounding spaces are not sent.
        const QString b = baslik->text().trimmed(), i = icerik->toPlainText().trimmed();
        if (b.isEmpty() || i.isEmpty()) return eksik(QStringLiteral("Başlık ve içerik zorunlu"));
        if (!*sinif) return eksik(QStringLiteral("Sınıf seçin"));
        // The double dereference of sinif relies on the check just above. The texts are passed by
        // value, so later typing does not alter what is being sent.
        c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> self, QString b, QString i, qint64 s) -> QCoro::Task<> {
            const auto sonuc = co_await c->duyuruKaydet(b, i, s);
            // A failed save leaves the form open with the text. self is null when the form was
            // dismissed while the request ran, and then there is nothing to close.
            if (sonuc && self) AdaptiveModal::close(self);
        }(c, self, b, i, **sinif));
    }, [c] { return c->kaydetme.busy(); }));
    return w;
}

// One form for both new and existing polls: a value in m_anket means editing. The inputs hold the
// draft, and nothing reaches the controller before kaydet. The option rows and the deadline row
// change while the form is open, so each has its own area that is emptied and drawn again.
class AnketFormu : public QWidget {
public:
    AnketFormu(std::shared_ptr<C> c, std::optional<Anket> anket) : m_c(std::move(c)), m_anket(std::move(anket))
    {
        auto *l = new QVBoxLayout(this);
        // The class of an existing poll wins over the current selection, and editing locks the
        // picker so the poll cannot be moved to another class here.
        m_sinif = m_anket && m_anket->sinifId() ? m_anket->sinifId() : ilkSinif();
        l->addWidget(sinifSecici(m_sinif, [this](qint64 id) { m_sinif = id; }, duzenleme()));
        m_baslik = new TextEditingController(m_anket ? m_anket->baslik() : QString(), this);
        l->addWidget(new AppFormTextField(m_baslik, QStringLiteral("Soru / Başlık *"), QStringLiteral("Örn. Pikniğe hangi gün gidelim?"), this));
        m_aciklama = appCokSatirGirdisi(this, l, QStringLiteral("Açıklama (opsiyonel)"), QString(),
                                                  m_anket ? m_anket->aciklama().value_or(QString()) : QString(), 2);
        l->addWidget(new AppSectionLabel(QStringLiteral("Seçenekler")));
        // An existing poll gets one field per option. The list is then filled up with empty fields
        // to two, the least number kaydet accepts, so a new poll opens with two blank rows.
        if (m_anket)
            for (const AnketSecenek &s : m_anket->secenekler()) m_secenekler << new TextEditingController(s.metin(), this);
        while (m_secenekler.size() < 2) m_secenekler << new TextEditingController(QString(), this);
        m_secenekAlani = new QWidget(this);
        l->addWidget(m_secenekAlani);
        auto *ekle = new AppActionButton(QStringLiteral("Seçenek ekle"), AppActionButton::Variant::text, this);
        ekle->setGlyph(Lucide::plus);
        // The new controller is added to the list before the redraw, since the rows are built from
        // that list.
        connect(ekle, &QAbstractButton::clicked, this, [this] {
            m_secenekler << new TextEditingController(QString(), this);
            secenekleriCiz();
        });
        l->addWidget(ekle, 0, Qt::AlignLeft);
        m_coklu = new QCheckBox(QStringLiteral("Birden fazla seçilebilsin"), this);
        m_coklu->setChecked(m_anket && m_anket->cokluSecim());
        m_yorum = new QCheckBox(QStringLiteral("Serbest yorum alınsın"), this);
        m_yorum->setToolTip(QStringLiteral("Veli oy verirken yazılı görüş bırakabilir"));
        m_yorum->setChecked(m_anket && m_anket->serbestYorumAktif());
        l->addWidget(m_coklu);
        l->addWidget(m_yorum);
        // The form works with whole days, so only the date part of the stored deadline is kept.
        if (m_anket && m_anket->sonOyTarihi()) m_sonTarih = m_anket->sonOyTarihi()->date();
        m_tarihAlani = new QWidget(this);
        l->addWidget(m_tarihAlani);
        if (duzenleme())
            l->addWidget(yazi(QStringLiteral("Seçenekleri değiştirirseniz mevcut oylar sıfırlanır."),
                              [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade700); }, this));
        l->addLayout(kaydetSatiri(this, duzenleme() ? QStringLiteral("Kaydet") : QStringLiteral("Anketi başlat"), [this] { kaydet(); },
                                  [c = m_c] { return c->kaydetme.busy(); }));
        // Drawn last, once the areas, the option list and the deadline they read have been set.
        secenekleriCiz();
        tarihCiz();
    }

private:
    bool duzenleme() const { return m_anket.has_value(); }

    // Rebuilds the rows from m_secenekler. The typed texts live in the controllers, which belong
    // to the form and not to the rows, so they survive each redraw.
    void secenekleriCiz()
    {
        // A QWidget accepts only one layout, so the old one has to go before a new one can be
        // installed. Deleting a layout does not delete its widgets; the next line takes care of
        // those.
        delete m_secenekAlani->layout();
        // Only direct children are collected, as deeper ones go with their parents. deleteLater is
        // needed because the redraw may have been started by a click on one of these buttons.
        for (QWidget *x : m_secenekAlani->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) x->deleteLater();
        auto *l = new QVBoxLayout(m_secenekAlani);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < m_secenekler.size(); ++i) {
            auto *satir = new QHBoxLayout;
            satir->addWidget(new AppFormTextField(m_secenekler[i], QStringLiteral("Seçenek ") + QString::number(i + 1), QString(), m_secenekAlani), 1);
            // With two options left the remove buttons are not drawn, which keeps the poll at its
            // minimum.
            if (m_secenekler.size() > 2) {
                auto *sil = new AppIconButton(Lucide::x, QStringLiteral("Seçeneği sil"), 16, 28, m_secenekAlani);
                sil->setAccessibleName(QStringLiteral("Seçeneği sil"));
                // The captured index fits the list because each addition or removal draws the rows
                // again with new indexes. Code that changes m_secenekler must therefore call
                // secenekleriCiz as well.
                connect(sil, &QAbstractButton::clicked, this, [this, i] {
                    if (m_secenekler.size() <= 2) return;
                    // The controller leaves the list at once but is deleted later, because the
                    // text field that shows it still exists at this point.
                    m_secenekler.takeAt(i)->deleteLater();
                    secenekleriCiz();
                });
                satir->addWidget(sil);
            }
            l->addLayout(satir);
        }
    }

    // Shows one of two rows depending on m_sonTarih: a button to pick a date, or the date with a
    // button to clear it. It empties its area in the same way as secenekleriCiz.
    void tarihCiz()
    {
        delete m_tarihAlani->layout();
        for (QWidget *x : m_tarihAlani->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) x->deleteLater();
        auto *l = new QHBoxLayout(m_tarihAlani);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new GlyphIcon(Lucide::calendar, 16, [](const AppThemeContext &t) { return t.colors().neutral.shade500; }, m_tarihAlani));
        if (!m_sonTarih) {
            l->addWidget(yazi(QStringLiteral("Son oy tarihi (opsiyonel)"), soluk, m_tarihAlani, false), 1);
            auto *sec = new AppActionButton(QStringLiteral("Tarih seç"), AppActionButton::Variant::text, m_tarihAlani);
            sec->setAccessibleName(QStringLiteral("Tarih seç"));
            connect(sec, &QAbstractButton::clicked, this, [this] {
                QPointer<AnketFormu> self(this);
                spawnDetached([](QPointer<AnketFormu> self) -> QCoro::Task<> {
                    // The suggested deadline is a week ahead, but not later than 1 January of next
                    // year. On 28 December a week ahead would be 4 January, so 1 January is
                    // suggested instead.
                    const QDate bugun = QDate::currentDate();
                    const QDate son(bugun.year() + 1, 1, 1);
                    const auto d = co_await appTarihSor(self, std::min(bugun.addDays(7), son), bugun, son);
                    // The form may have been closed while the picker was open, so self is tested
                    // after the wait. A cancelled picker gives no date and leaves the deadline as
                    // it was.
                    if (self && d) { self->m_sonTarih = *d; self->tarihCiz(); }
                }(self), QStringLiteral("anket.tarih"));
            });
            l->addWidget(sec);
        } else {
            l->addWidget(yazi(QStringLiteral("Son oy: ") + m_sonTarih->toString(QStringLiteral("dd.MM.yyyy")), duz, m_tarihAlani, false), 1);
            auto *temizle = new AppActionButton(QStringLiteral("Temizle"), AppActionButton::Variant::text, m_tarihAlani);
            temizle->setAccessibleName(QStringLiteral("Temizle"));
            connect(temizle, &QAbstractButton::clicked, this, [this] { m_sonTarih.reset(); tarihCiz(); });
            l->addWidget(temizle);
        }
    }

    void kaydet()
    {
        // Blank options are dropped before they are counted: fields with "A", nothing and "B" send
        // two options, while "A" and two blanks are refused.
        QStringList secenekler;
        for (auto *s : m_secenekler)
            if (const QString t = s->text().trimmed(); !t.isEmpty()) secenekler << t;
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return eksik(QStringLiteral("Soru/başlık zorunlu"));
        if (secenekler.size() < 2) return eksik(QStringLiteral("En az 2 seçenek girin"));
        if (!m_sinif) return eksik(QStringLiteral("Sınıf seçin"));
        // An empty id asks for a new poll, a filled one updates that poll. A blank description
        // starts as no value and is turned into an empty string below only if the poll had a
        // description before; otherwise it stays unset.
        AnketApiService::KaydetArgs args{
            .id = duzenleme() ? std::optional<int>(int(m_anket->id())) : std::nullopt,
            .baslik = baslik,
            .aciklama = bosDegil(m_aciklama->toPlainText()),
            .sonOyTarihi = m_sonTarih,
            .cokluSecim = m_coklu->isChecked(),
            .serbestYorumAktif = m_yorum->isChecked(),
            // An edit keeps the poll open or closed as it was.
            .aktif = duzenleme() ? m_anket->aktif() : true,
            .sinifId = int(*m_sinif),
            .secenekler = secenekler,
        };
        // A description the teacher cleared is sent as cleared.
        if (duzenleme() && !args.aciklama && !m_anket->aciklama().value_or(QString()).isEmpty())
            args.aciklama = QString();
        // So is a deadline the teacher removed.
        args.sonOyTarihiTemizle = duzenleme() && !m_sonTarih && m_anket->sonOyTarihi().has_value();
        // Taken before the coroutine starts, since this must not be used once the form may have
        // been closed.
        QPointer<AnketFormu> self(this);
        m_c->spawn([](std::shared_ptr<C> c, QPointer<AnketFormu> self, AnketApiService::KaydetArgs args) -> QCoro::Task<> {
            const auto sonuc = co_await c->anketKaydet(std::move(args));
            if (sonuc && self) AdaptiveModal::close(self);
        }(m_c, self, std::move(args)));
    }

    std::shared_ptr<C> m_c;
    std::optional<Anket> m_anket;
    // Empty when the teacher has no class; kaydet checks this before it dereferences the value.
    std::optional<qint64> m_sinif;
    TextEditingController *m_baslik;
    QPlainTextEdit *m_aciklama;
    // The controllers are children of the form. Their order here is the order of the rows and of
    // the options sent.
    QList<TextEditingController *> m_secenekler;
    QWidget *m_secenekAlani;
    QWidget *m_tarihAlani;
    QCheckBox *m_coklu;
    QCheckBox *m_yorum;
    // No value means the poll has no deadline. The row drawn by tarihCiz has to be refreshed after
    // each change.
    std::optional<QDate> m_sonTarih;
};

// No poll means a new one. The builder lambda holds its own copies, so it does not depend on the
// card that opened the form.
void anketFormuAc(QWidget *context, std::shared_ptr<C> c, std::optional<Anket> anket)
{
    const QString baslik = anket ? QStringLiteral("Anketi Düzenle") : QStringLiteral("Yeni Anket");
    AdaptiveModal::open(context, baslik, [c, anket](QWidget *) { return new AnketFormu(c, anket); });
}

// Builds the ballot from the poll's settings: check boxes or radio buttons, and a comment field if
// the poll takes comments. The marked ids are gathered in secim as the user clicks, so submitting
// does not have to read the buttons.
QWidget *oyFormu(std::shared_ptr<C> c, const Anket &a)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(yazi(a.baslik(), kalin, w));
    if (a.cokluSecim()) l->addWidget(yazi(QStringLiteral("Birden fazla seçenek işaretleyebilirsiniz."), soluk, w));
    auto secim = std::make_shared<QList<qint64>>(a.kullaniciOylari());
    for (const AnketSecenek &s : a.secenekler()) {
        // Button texts in Qt treat "&" as the mark of a shortcut key, so an option such as "Süt &
        // bal" goes through the literal form. The accessible name takes the plain text.
        const QString secenek = AppMnemonic::literal(s.metin());
        // Radio buttons with the same parent exclude each other in Qt, so no button group is
        // needed as long as all of them are children of w.
        QAbstractButton *b = a.cokluSecim() ? static_cast<QAbstractButton *>(new QCheckBox(secenek, w))
                                            : static_cast<QAbstractButton *>(new QRadioButton(secenek, w));
        b->setAccessibleName(s.metin());
        // Set before the handler is connected, so the starting state does not run through it;
        // secim already holds these ids.
        b->setChecked(secim->contains(s.id()));
        const qint64 id = s.id();
        const bool coklu = a.cokluSecim();
        // Changing a radio button sends two signals, off for the old and on for the new. Off is
        // ignored and on replaces the list, so moving from option 4 to 7 ends with {7} in
        // whichever order they arrive. With check boxes each one adds or removes its own id, and
        // the contains test prevents duplicates.
        QObject::connect(b, &QAbstractButton::toggled, w, [secim, id, coklu](bool on) {
            if (!coklu) {
                if (on) *secim = {id};
                return;
            }
            if (on && !secim->contains(id)) secim->append(id);
            if (!on) secim->removeAll(id);
        });
        l->addWidget(b);
    }
    // Stays null when the poll takes no free comments; the submit handler tests it before reading
    // the text.
    QPlainTextEdit *yorum = nullptr;
    if (a.serbestYorumAktif())
        yorum = appCokSatirGirdisi(w, l, QStringLiteral("Görüşünüz (opsiyonel)"), QString(), QString(), 2);
    QPointer<QWidget> self(w);
    l->addLayout(kaydetSatiri(w, QStringLiteral("Oy ver"), [c, secim, yorum, self, id = a.id()] {
        // An empty ballot is refused, while the comment is optional and a blank one is sent as no
        // value.
        if (secim->isEmpty()) return eksik(QStringLiteral("En az bir seçenek işaretleyin"));
        const std::optional<QString> metin = yorum ? bosDegil(yorum->toPlainText()) : std::nullopt;
        c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> self, qint64 id, QList<qint64> s, std::optional<QString> m) -> QCoro::Task<> {
            const auto sonuc = co_await c->oyVer(id, s, m);
            if (sonuc && self) AdaptiveModal::close(self);
        }(c, self, id, *secim, metin));
    }, [c] { return c->oylama.busy(); }));
    // The buttons of this form follow the controller's voting flag, not the saving flag used by
    // the other forms.
    return w;
}

void oyFormuAc(QWidget *context, std::shared_ptr<C> c, const Anket &a)
{
    AdaptiveModal::open(context, QStringLiteral("Oy ver"), [c, a](QWidget *) { return oyFormu(c, a); });
}

// kelime is the singular noun, used on the add button and after "Yeni " in the form title.
struct TurBilgisi {
    QString baslik, altBaslik, kelime;
};

// The switch has no default branch, so compilers can warn when a new kind is added without its
// texts. The empty result after it covers values outside the enumeration.
TurBilgisi bilgi(Tur t)
{
    switch (t) {
    case Tur::duyuru: return {QStringLiteral("Duyurular"), QStringLiteral("Kreş ve sınıf duyuruları"), QStringLiteral("Duyuru")};
    case Tur::bulten: return {QStringLiteral("Bültenler"), QStringLiteral("Aylık bültenler (PDF)"), QStringLiteral("Bülten")};
    case Tur::anket: return {QStringLiteral("Anketler"), QStringLiteral("Sınıf anketleri ve katılım"), QStringLiteral("Anket")};
    }
    return {};
}

// The controller list and the card type must match here, as bolge is instantiated for that type.
// Only the poll cards receive the page, because they open modals of their own.
QWidget *govde(Tur t, std::shared_ptr<C> c, QWidget *sayfa)
{
    switch (t) {
    case Tur::duyuru:
        return bolge<Duyuru>(c, t, c->duyurular, [c](const Duyuru &d) { return duyuruKarti(c, d); }, QStringLiteral("Henüz duyuru yok"),
                             QStringLiteral("Kreş yöneticisi duyuru paylaştığında burada listelenecek."));
    case Tur::bulten:
        return bolge<Bulten>(c, t, c->bultenler, [c](const Bulten &b) { return bultenKarti(c, b); }, QStringLiteral("Henüz bülten yok"),
                             QStringLiteral("Kreş yöneticisi bülten yayınladığında burada görüntüleyebilirsiniz."));
    case Tur::anket:
        return bolge<Anket>(c, t, c->anketler, [c, sayfa](const Anket &a) { return anketKarti(c, a, sayfa); }, QStringLiteral("Henüz anket yok"),
                            QStringLiteral("Aktif anket başlatıldığında burada görünecek."));
    }
    return new QWidget;
}

} // namespace

// ---- The bulletin form -------------------------------------------------------------------------

OgretmenBultenFormu::OgretmenBultenFormu(std::shared_ptr<OgretmenDuyuruController> c, QWidget *parent)
    : QWidget(parent), m_c(std::move(c)), m_sinif(ilkSinif())
{
    setObjectName(QStringLiteral("ogretmenBultenFormu"));
    auto *l = new QVBoxLayout(this);
    // The class stays selectable because this form only creates bulletins; the picker callback
    // keeps m_sinif up to date for kaydet.
    l->addWidget(sinifSecici(m_sinif, [this](qint64 id) { m_sinif = id; }, false));
    m_baslik = new TextEditingController(QString(), this);
    l->addWidget(new AppFormTextField(m_baslik, QStringLiteral("Başlık *"), QStringLiteral("Örn. Mayıs Ayı Bülteni"), this));
    m_aciklama = appCokSatirGirdisi(this, l, QStringLiteral("Açıklama (opsiyonel)"), QString(), QString(), 2);
    // Created without a label: yaz gives it one at the end of the constructor and after each
    // change of the upload state.
    m_pdf = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_pdf->setObjectName(QStringLiteral("pdfSec"));
    // The picker does not block the event loop: uploads and answers keep arriving meanwhile.
    connect(m_pdf, &QAbstractButton::clicked, this, [this] {
        QList<FileFilter> filtreler;
        filtreler.append(FileFilter{QStringLiteral("PDF"), QStringList{QStringLiteral("pdf")}});
        m_c->spawn([](QPointer<OgretmenBultenFormu> self, QString baslik, QList<FileFilter> filtreler) -> QCoro::Task<> {
            const std::optional<QString> yol = co_await FilePicker::instance().pickFile(baslik, filtreler);
            // Cancelling the picker changes nothing, so a PDF uploaded earlier stays chosen.
            if (self && yol && !yol->isEmpty()) self->pdfYukle(*yol);
        }(QPointer<OgretmenBultenFormu>(this), QStringLiteral("PDF dosyası seç"), filtreler));
    });
    l->addWidget(m_pdf);
    // A bulletin waits for the PDF being uploaded: the earlier one is never sent in its place.
    l->addLayout(kaydetSatiri(this, QStringLiteral("Yayımla"), [this] { kaydet(); },
                              [c = m_c] { return c->kaydetme.busy() || c->pdfYukleme.busy(); }));
    yaz();
}

// Derives the look of the PDF button from the upload state. A running upload comes before a
// finished one, so while a file is being replaced the button shows progress although m_pdfUrl
// still holds the earlier address.
void OgretmenBultenFormu::yaz()
{
    m_pdf->setEnabled(!m_yukleniyor);
    if (m_yukleniyor) {
        // m_ilerleme is a fraction from 0 to 1, so 0.426 is shown as %43.
        m_pdf->setLabel(QStringLiteral("Yükleniyor… %") + QString::number(std::lround(m_ilerleme * 100)));
        m_pdf->setGlyph(std::nullopt);
    } else if (m_pdfUrl) {
        m_pdf->setLabel(m_dosyaAdi);
        m_pdf->setGlyph(Lucide::check);
    } else {
        m_pdf->setLabel(QStringLiteral("PDF dosyası seç *"));
        m_pdf->setGlyph(Lucide::fileText);
    }
    // The accessible name follows the label, so progress and the file name are available to screen
    // readers too.
    m_pdf->setAccessibleName(m_pdf->label());
}

// Uploads the file as soon as it is picked; kaydet later sends only the resulting address.
// m_yukleniyor must be set before yaz, which disables the button for the duration.
void OgretmenBultenFormu::pdfYukle(const QString &path)
{
    // One upload at a time per form. Without this a second one could finish first and leave the
    // address and the shown name to the slower one.
    if (m_yukleniyor) return;
    m_yukleniyor = true;
    m_ilerleme = 0;
    yaz();
    QPointer<OgretmenBultenFormu> self(this);
    const QString ad = withoutDirectionMarks(QFileInfo(path).fileName());
    m_c->spawn([](std::shared_ptr<C> c, QPointer<OgretmenBultenFormu> self, QString path, QString ad) -> QCoro::Task<> {
        // Progress may still be reported after the form has been closed, so the callback tests
        // self as well.
        const auto ilerleme = [self](double p) {
            if (self) { self->m_ilerleme = p; self->yaz(); }
        };
        const auto url = co_await c->bultenPdfYukle(path, ilerleme);
        // The upload is run through the controller and does not need the form. If the form has
        // gone, the result is dropped.
        if (!self) co_return;
        self->m_yukleniyor = false;
        // Address and name change together and only on success. After a failed replacement the
        // button goes back to the earlier file, which is still the one that would be published.
        if (url) { self->m_pdfUrl = url; self->m_dosyaAdi = ad; }
        self->yaz();
    }(m_c, self, path, ad));
}

void OgretmenBultenFormu::kaydet()
{
    // Checks this form's own upload and the controller's flag, which is shared, so an upload
    // started from a form that has since been closed also holds back publishing.
    if (m_yukleniyor || m_c->pdfYukleme.peekBusy()) return;
    const QString baslik = m_baslik->text().trimmed();
    if (baslik.isEmpty()) return eksik(QStringLiteral("Başlık zorunlu"));
    // m_pdfUrl is set only after a finished upload, so picking a file is not enough to pass. This
    // check and the next also protect the two dereferences in the call below.
    if (!m_pdfUrl) return eksik(QStringLiteral("PDF dosyası seçin"));
    if (!m_sinif) return eksik(QStringLiteral("Sınıf seçin"));
    QPointer<OgretmenBultenFormu> self(this);
    m_c->spawn([](std::shared_ptr<C> c, QPointer<OgretmenBultenFormu> self, QString b, std::optional<QString> a, QString u, qint64 s)
                   -> QCoro::Task<> {
        // The address travels by value, so the bulletin is saved with the PDF that was chosen when
        // the button was pressed.
        const auto sonuc = co_await c->bultenKaydet(b, a, u, s);
        if (sonuc && self) AdaptiveModal::close(self);
    }(m_c, self, baslik, bosDegil(m_aciklama->toPlainText()), *m_pdfUrl, *m_sinif));
}

// ---- The page ----------------------------------------------------------------------------------

OgretmenIcerikSayfasi::OgretmenIcerikSayfasi(Tur tur, QWidget *parent)
    : AppDetailPage({.title = bilgi(tur).baslik,
                     .subtitle = bilgi(tur).altBaslik,
                     .makeBody = [tur](QWidget *page) { return govde(tur, Di::findShared<C>(), page); },
                     .fab = new AppFab(Lucide::plus, bilgi(tur).kelime, [this] { formAc(); }),
                     .responsive = false},
                    parent),
      m_tur(tur), m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("ogretmenIcerikSayfasi"));
    // m_c is initialised only after the base class constructor has finished. The first load
    // therefore starts here, and makeBody above looks the controller up itself instead of using
    // the member.
    m_c->spawn(m_c->yukle(tur));
    // The refresh handler captures the controller and the kind, not the page, and repeats the same
    // load as on opening.
    PageRefresh::katil(this, [c = m_c, tur] { c->spawn(c->yukle(tur)); });
    // The list region waits for the teacher's classes and new forms start from the chosen one, so
    // the page takes part in the shared class selection.
    OgretmenSinifSecimController::sayfayaKatil(this);
}

OgretmenIcerikSayfasi::~OgretmenIcerikSayfasi() = default;

// Runs when the add button is pressed. A teacher without a class gets the message and no form,
// because each of the three forms needs a target class.
void OgretmenIcerikSayfasi::formAc()
{
    if (!OgretmenSinifSecici::formIcinSinifVar(QStringLiteral("Henüz bir sınıfa atanmadınız.")))
        return;
    // Copied so that the modal builders hold the controller themselves and do not capture the
    // page.
    auto c = m_c;
    const QString baslik = QStringLiteral("Yeni ") + bilgi(m_tur).kelime;
    switch (m_tur) {
    case Tur::duyuru: AdaptiveModal::open(this, baslik, [c](QWidget *) { return duyuruFormu(c); }); break;
    case Tur::bulten: AdaptiveModal::open(this, baslik, [c](QWidget *) { return new OgretmenBultenFormu(c); }); break;
    // anketFormuAc works out its own title from the missing poll, so baslik is not passed on here.
    case Tur::anket: anketFormuAc(this, c, std::nullopt); break;
    }
}
