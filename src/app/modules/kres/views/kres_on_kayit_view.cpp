/*
 * Builds a page that lists nursery applications with counts, search and status filter, plus the
 * sheets that add, approve, reject or re-status one. The page, its rows and its sheets share one
 * controller: rows are drawn from its filtered list, and a click looks the record up there again
 * before choosing a sheet. The sheets hand their input to the controller in detached coroutines
 * and check that their widgets still exist after each wait. The view also installs a hook on the
 * controller that shows a parent's temporary password, and removes it when it is destroyed.
 */
#include "app/modules/kres/views/kres_on_kayit_view.h"

#include "app/core/page/controller_scope.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_on_kayit_controller.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Log tag handed to the detached coroutines and to the add form's save helper.
const QString kLog = QStringLiteral("kres.on_kayit");

// True while an application still waits for a decision. The card's buttons and the click handler
// both use this test, so the sheet that opens agrees with the button labels as long as the status
// has not changed.
bool karardaMi(const QString &durum) { return durum == QLatin1String("beklemede") || durum == QLatin1String("inceleniyor"); }

// Colour tone for a status code. "beklemede" has no line of its own and falls through to the
// warning tone, as does any code not named here.
KartListe::Ton durumTonu(const QString &code)
{
    using KartListe::Ton;
    if (code == QLatin1String("inceleniyor")) return {Ton::bilgi};
    if (code == QLatin1String("onaylandi")) return {Ton::basari};
    if (code == QLatin1String("reddedildi")) return {Ton::tehlike};
    if (code == QLatin1String("iptal")) return {Ton::soluk};
    return {Ton::uyari};
}

// An application: the child, the status, the parent and telephone, the birth date and class
// asked for; "Onayla" and "Reddet" while it waits for a decision, else "Durum Değiştir".
KartListe::Satir basvuruSatiri(const KresOnKayit &b)
{
    const QString durum = b.durum();
    KartListe::Satir k;
    k.id = b.id();
    k.baslik = KresOnKayitView::adSoyad(b.cocukAd(), b.cocukSoyad());
    k.ikon = Lucide::baby;
    k.ikonTonu = durumTonu(durum);
    k.rozetler << KartListe::Rozet{KresOnKayitController::durumAdi(durum), k.ikonTonu};
    // One half of the parent's name is enough for the line: the missing half becomes an empty
    // string and adSoyad trims the space left over, so a lone surname "Kaya" shows as "Kaya".
    if (b.veliAd() || b.veliSoyad())
        k.altlar << KresOnKayitView::adSoyad(b.veliAd().value_or(QString()), b.veliSoyad().value_or(QString()));
    if (b.veliTelefon()) k.altlar << *b.veliTelefon();
    if (b.dogumTarihi() || b.istenenSinif()) {
        QString line = b.dogumTarihi().value_or(QString()) + QLatin1Char(' ');
        if (b.istenenSinif()) line += QStringLiteral("• ") + *b.istenenSinif();
        k.altlar << line;
    }
    KartListe::Ek e;
    e.cerceve = false;
    // The order of the buttons is a contract with basvuruEylemleri, which sees only an index: 0
    // approves, the other one rejects.
    if (karardaMi(durum))
        e.dugmeler = {{QStringLiteral("Onayla"), {KartListe::Ton::basari}, true}, {QStringLiteral("Reddet"), {KartListe::Ton::tehlike}}};
    else
        e.dugmeler = {{QStringLiteral("Durum Değiştir"), {KartListe::Ton::soluk}}};
    // The menu repeats the button texts in the same order, because one handler serves both buttons
    // and menu.
    for (const KartListe::Dugme &d : e.dugmeler) k.menuAdlari << d.metin;
    k.ek = e;
    return k;
}

// Connects a card's buttons and menu to the sheets. The closures share ownership of the controller
// but hold the parent widget weakly, so a click that arrives after the widget is gone does
// nothing.
KartListesi::Eylemler basvuruEylemleri(std::shared_ptr<KresOnKayitController> c, QPointer<QWidget> ctx)
{
    // The row's status as the list holds it now.
    const auto durumu = [c](const KartListe::Satir &k) -> std::optional<QString> {
        // Both the id and the displayed name must match. A record that was deleted, renamed or
        // filtered out since the card was drawn yields no status, and the click is then ignored.
        for (const KresOnKayit &b : c->basvurularFiltrelenmis())
            if (b.id() == k.id && KresOnKayitView::adSoyad(b.cocukAd(), b.cocukSoyad()) == k.baslik) return b.durum();
        return std::nullopt;
    };
    const auto calistir = [c, ctx, durumu](const KartListe::Satir &k, int i) {
        const std::optional<QString> durum = durumu(k);
        if (!durum || !ctx) return;
        // The fresh status decides, not the label clicked. If the application was settled after
        // the card was drawn, a click on "Onayla" opens the status sheet instead of approving it a
        // second time.
        if (!karardaMi(*durum)) return KresOnKayitView::durumSheet(ctx, c, k.id, *durum);
        if (i == 0) KresOnKayitView::sinifSecSheet(ctx, c, k.id);
        else KresOnKayitView::redSheet(ctx, c, k.id);
    };
    KartListesi::Eylemler e;
    e.dugme = calistir;
    e.menu = KartListe::dugmeMenusu(calistir);
    return e;
}

// Passed to the list as a factory, so the placeholder is built when the list asks for it.
QWidget *bosDurum()
{
    auto *e = new KresEmptyState(Lucide::clipboardList, QStringLiteral("Başvuru yok"),
                                 QStringLiteral("Online formdan veya FAB ile manuel başvuru ekleyebilirsiniz."));
    e->setObjectName(QStringLiteral("basvuruBos"));
    return e;
}

// Assembles the page from top to bottom: counts, search, status chips, list. The counts, search
// and chips capture a plain pointer and so rely on the controller outliving them, while the row,
// delete and action callbacks hold a shared one.
QWidget *govde(std::shared_ptr<KresOnKayitController> shared)
{
    KresOnKayitController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The figures are passed as functions rather than numbers so that they can be read again
    // later; the last function reports whether the list has loaded a value.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Bekleyen"), Lucide::clock, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, QStringLiteral("onKayitBekleyen"),
          appSayi([c] { return c->sayiByDurum(QStringLiteral("beklemede")); })},
         {QStringLiteral("Onaylandı"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade500; }, QStringLiteral("onKayitOnaylandi"),
          appSayi([c] { return c->sayiByDurum(QStringLiteral("onaylandi")); })},
         {QStringLiteral("Reddedildi"), Lucide::circleX, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, QStringLiteral("onKayitReddedildi"),
          appSayi([c] { return c->sayiByDurum(QStringLiteral("reddedildi")); })}},
        [c] { return c->liste.hasValue(); }, content));
    col->addWidget(new AppAramaCubugu(QStringLiteral("Çocuk, veli adı veya telefon…"), c->arama.peek(),
                               [c](const QString &t) { c->setArama(t); }, content));
    // The chips are rebuilt inside a Reactive that reads the chosen status, so picking one through
    // setDurum moves the highlight without rebuilding the page.
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        r.set(appFiltreCipleri(KresOnKayitController::durumlar(), c->durum(), [c](const QString &k) { c->setDurum(k); }));
    })));
    // Loading and error states come from the raw list, but the rows come from the filtered one, so
    // search and status chips narrow what is shown without a new request from here.
    col->addWidget(KayitKit::silinirListe<KresOnKayit>(content, c->liste, QStringLiteral("Başvurular yüklenemedi"), [c] { c->retry(); }, &bosDurum,
                                         [shared] { return shared->basvurularFiltrelenmis(); }, &basvuruSatiri, QStringLiteral("başvuru"),
                                         [shared](qint64 id) { return shared->sil(id); }, basvuruEylemleri(shared, QPointer<QWidget>(content)),
                                         QStringLiteral("Başvurular")));
    return appListeSonu(body);
}

// The sheet's closing after a status change or rejection, whatever the result.
void durumGonder(QWidget *body, std::shared_ptr<KresOnKayitController> c, qint64 id, QString code,
                 std::optional<QString> notlar, AppActionButton *button)
{
    // Blocks a second click while the request runs. The button is not enabled again, because the
    // sheet closes on success and on failure alike.
    button->setEnabled(false);
    // The lambda captures nothing and takes its data as parameters on purpose: parameters are
    // copied into the coroutine's frame, whereas captures would die with the temporary lambda at
    // the first suspension.
    spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresOnKayitController> c, qint64 id, QString code,
                     std::optional<QString> notlar) -> QCoro::Task<> {
        co_await c->durumGuncelle(id, code, notlar);
        // The user may have dismissed the sheet during the wait; the guard is then null and there
        // is nothing left to close.
        if (guard) AdaptiveModal::close(guard);
    }(QPointer<QWidget>(body), std::move(c), id, std::move(code), std::move(notlar)), kLog);
}

} // namespace

// Joins the two name parts and trims the outer spaces, so either may be empty. "Ali" with an empty
// surname gives "Ali", and two empty parts give "-".
QString KresOnKayitView::adSoyad(const QString &ad, const QString &soyad)
{
    const QString s = QString(ad + QLatin1Char(' ') + soyad).trimmed();
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// Splits a typed full name at runs of white space: the first word is the given name and the rest
// is the surname, so "Ayşe  Nur Kaya" becomes "Ayşe" and "Nur Kaya". A missing surname becomes
// "-", and blank input gives an empty given name with "-".
QPair<QString, QString> KresOnKayitView::adAyir(const QString &name)
{
    const QStringList parts = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {QString(), QStringLiteral("-")};
    if (parts.size() == 1) return {parts.first(), QStringLiteral("-")};
    return {parts.first(), parts.mid(1).join(QLatin1Char(' '))};
}

// Fetches the registered controller and delegates, since the base class already needs it to build
// the body.
KresOnKayitView::KresOnKayitView(QWidget *parent) : KresOnKayitView(Di::findShared<KresOnKayitController>(), parent) {}

// Base classes are initialised before members, so govde(c) copies the pointer before m_c takes it
// by move. The add button gets an empty handler here; its action is supplied in the body together
// with the page shortcuts.
KresOnKayitView::KresOnKayitView(std::shared_ptr<KresOnKayitController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Ön Kayıt Başvuruları"),
                        .subtitle = QStringLiteral("Bekleyen başvurular"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Manuel Başvuru"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresOnKayitView"));
    auto ctl = m_c;
    QPointer<KresOnKayitView> self(this);
    // The hook answers whether the password was really put on screen. The weak pointer makes it
    // answer false once the view is gone, instead of touching a dead widget.
    m_c->veliSifresiGoster = [self](const QString &sifre) { return self && veliSifreDialog(self, sifre); };
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

KresOnKayitView::~KresOnKayitView()
{
    // The controller is shared and may live longer than the view, so the hook is taken back here.
    if (m_c) m_c->veliSifresiGoster = {};
}

// Shows the temporary password with a copy button. The result tells whether the dialog opened, not
// how it was closed; a null context gives false.
bool KresOnKayitView::veliSifreDialog(QWidget *context, const QString &sifre)
{
    if (!context) return false;
    const OpenModal open = AdaptiveModal::open(context, QStringLiteral("Veli giriş bilgisi"), [sifre](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("veliSifreDialog"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        v->addWidget(appMetin(QStringLiteral("Veliye e-posta ve SMS ile de gönderildi. Geçici şifre:"), [](const AppThemeContext &t) { return t.text().bodyMedium.withSize(13); }, false, body));
        auto *box = new QLabel(sifre, body);
        // By default a QLabel guesses the format, and a password containing characters such as "<"
        // could be read as markup and shown wrongly.
        box->setTextFormat(Qt::PlainText);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setAccessibleName(QStringLiteral("Geçici şifre"));
        box->setObjectName(QStringLiteral("geciciSifre"));
        const AppThemeContext t(body);
        box->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-size: 20pt; font-weight: bold;"
                                          " letter-spacing: 2px; padding: 12px; border-radius: 10px; }")
                               .arg(t.colors().neutral.shade100.name(), t.colors().neutral.shade900.name()));
        v->addWidget(box);
        v->addWidget(appIkincilMetin(QStringLiteral("Veli ilk girişte şifresini değiştirmeli."), body));
        // The usual roles are swapped: the primary button closes the dialog and the secondary one
        // copies. Copying leaves the dialog open, so the password can still be read.
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kapat"), QStringLiteral("Kopyala"));
        b.kaydet->setGlyph(std::nullopt);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [sifre] {
            QGuiApplication::clipboard()->setText(sifre);
            AppToast::success(QStringLiteral("Şifre panoya kopyalandı"));
        });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        v->addLayout(b.row);
        return body;
    });
    return open.result != nullptr;
}

// Opens the form for an application entered by hand. Failed checks show a toast and leave the
// sheet open with the input intact.
void KresOnKayitView::ekleSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c)
{
    AdaptiveModal::open(context, QStringLiteral("Manuel Başvuru"), [c](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("onKayitFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *cocuk = new TextEditingController(QString(), body);
        auto *veli = new TextEditingController(QString(), body);
        auto *tel = new TextEditingController(QString(), body);
        auto *email = new TextEditingController(QString(), body);
        auto *notlar = new TextEditingController(QString(), body);
        const QDate bugun = QDate::currentDate();
        // Starts at 1095 days, or 3 × 365, before today; with a leap day in between this is a day
        // off the third birthday, so 10 March 2024 gives 11 March 2021. Date and age group sit in
        // shared pointers because the field callbacks write them and the save handler reads them
        // after this builder has returned.
        auto dogum = std::make_shared<QDate>(bugun.addDays(-1095));
        auto yas = std::make_shared<QString>(QStringLiteral("oyun"));
        v->addWidget(appMetinAlani(cocuk, QStringLiteral("Çocuk Adı Soyadı"), body));
        // A birth date cannot lie in the future: the picker ends today.
        v->addWidget(new AppDateField(QStringLiteral("Doğum Tarihi"), *dogum, QDate(2020, 1, 1), bugun,
                                    [dogum](QDate d) { *dogum = d; }, body));
        QList<AppSecenek> gruplar;
        // The code is what gets stored and sent; the name is only the label.
        for (const auto &g : SinifModel::yasGruplari()) gruplar.append({g.kod, g.ad});
        v->addWidget(appSecimAlani(QStringLiteral("Yaş Grubu"), gruplar, *yas, [yas](const QString &k) { *yas = k; }, body));
        v->addWidget(appMetinAlani(veli, QStringLiteral("Veli Adı Soyadı"), body));
        v->addWidget(appMetinAlani(tel, QStringLiteral("Telefon"), body, Qt::ImhDialableCharactersOnly));
        v->addWidget(appMetinAlani(email, QStringLiteral("E-posta (opsiyonel)"), body, Qt::ImhEmailCharactersOnly));
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Notlar (opsiyonel)"), 3, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Captures by value: the text controllers are children of the sheet body, which is also
        // the connection's context, so the handler cannot run after they are destroyed.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString cocukT = cocuk->text().trimmed(), veliT = veli->text().trimmed(), telT = tel->text().trimmed();
            // Checked on the trimmed text, so spaces alone do not count. It must precede the name
            // split, which would turn an empty name into a "-" placeholder.
            if (cocukT.isEmpty() || veliT.isEmpty() || telT.isEmpty()) {
                AppToast::error(QStringLiteral("Çocuk adı, veli adı ve telefon zorunlu."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            // Tests against the date at the moment of saving, independently of the limit the
            // picker was given when the sheet opened.
            if (*dogum > QDate::currentDate()) {
                AppToast::error(QStringLiteral("Doğum tarihi ileri bir tarih olamaz."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            const auto [cAd, cSoyad] = adAyir(cocukT);
            const auto [vAd, vSoyad] = adAyir(veliT);
            // Optional fields left blank are passed on as empty strings here, unlike the rejection
            // reason, which becomes an absent value.
            KresOnKayitController::Yeni yeni{.cocukAd = cAd,
                                             .cocukSoyad = cSoyad,
                                             .veliAd = vAd,
                                             .veliSoyad = vSoyad,
                                             .veliTelefon = telT,
                                             .veliEmail = email->text().trimmed(),
                                             .dogumTarihi = *dogum,
                                             .istenenSinif = *yas,
                                             .notMetni = notlar->text().trimmed()};
            appFormuKaydet(body, b, c->ekle(std::move(yeni)), kLog);
        });
        return body;
    });
}

// Lets an already decided application move to another status. The current one is preselected, so
// pressing "Güncelle" without a choice sends the same code again.
void KresOnKayitView::durumSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id, QString durum)
{
    AdaptiveModal::open(context, QStringLiteral("Durum Değiştir"), [c, id, durum](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("durumSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        auto secili = std::make_shared<Rx<QString>>(durum);
        // Skips the first entry of the list whose full form feeds the page's filter chips; the
        // sheet offers only the remaining ones.
        QList<AppSecenek> secenekler = KresOnKayitController::durumlar().mid(1);
        // Reads the selection through the call operator so that the chips are redrawn when it
        // changes, whereas the save handler only peeks at the value once.
        v->addWidget(new Reactive(body, [secili, secenekler](Reactive &r) {
            r.set(appFiltreCipleri(secenekler, (*secili)(), [secili](const QString &k) { *secili = k; }));
        }));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Güncelle"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body,
                         [body, c, id, secili, b] { durumGonder(body, c, id, secili->peek(), std::nullopt, b.kaydet); });
        return body;
    });
}

// Rejects with an optional reason. It goes through durumGonder like any status change, with the
// code fixed to "reddedildi".
void KresOnKayitView::redSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id)
{
    AdaptiveModal::open(context, QStringLiteral("Başvuruyu Reddet"), [c, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("redSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        auto *sebep = new TextEditingController(QString(), body);
        v->addWidget(appCokSatirliAlan(sebep, QStringLiteral("Red sebebi (opsiyonel)"), 4, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Reddet"));
        b.kaydet->setGlyph(Lucide::x);
        b.kaydet->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, c, id, sebep, b] {
            const QString s = sebep->text().trimmed();
            // A blank reason is sent as no value rather than as an empty string.
            durumGonder(body, c, id, QStringLiteral("reddedildi"), s.isEmpty() ? std::nullopt : std::optional<QString>(s),
                        b.kaydet);
        });
        return body;
    });
}

// Approves an application, with or without a class. The class list is fetched before the sheet
// opens, so there may be a pause between the click and the sheet.
void KresOnKayitView::sinifSecSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id)
{
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresOnKayitController> c, qint64 id) -> QCoro::Task<> {
        if (!ctx) co_return;
        // The classes the sheet offers: the registered list, else one kept while the page (the
        // window, outside one) lives; a card is rebuilt with the list.
        QWidget *owner = ctx->window();
        // Climbs from the clicked widget to the page. Using the card itself as owner would tie the
        // class controller to a widget that disappears when the list is rebuilt.
        for (QWidget *w = ctx; w; w = w->parentWidget())
            if (qobject_cast<KresOnKayitView *>(w)) { owner = w; break; }
        auto siniflar = ControllerScope::findOrMake<KresSinifController>(owner);
        // Loads only when nothing is held yet. If the list is still empty afterwards the sheet
        // opens all the same, since approval without a class remains possible.
        if (siniflar->siniflar().isEmpty()) co_await siniflar->load();
        // Both checks are repeated because the page may have closed, or the controller shut down,
        // while the classes were loading.
        if (!ctx || c->isClosed()) co_return;
        AdaptiveModal::open(ctx, QStringLiteral("Sınıf Seç ve Onayla"), [c, id, siniflar](QWidget *) {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("sinifSecSheet"));
            auto *v = new QVBoxLayout(body);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xsSm());
            // One flag for the whole sheet: while an approval is under way it locks the class rows
            // and both bottom buttons.
            auto gonderiliyor = std::make_shared<Rx<bool>>(false);
            const auto onayla = [body, c, id, gonderiliyor](std::optional<qint64> sinifId) {
                // Drops a click that arrives while an approval is still running, so the same
                // application is not approved twice from this sheet.
                if (gonderiliyor->peek()) return;
                *gonderiliyor = true;
                spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresOnKayitController> c, qint64 id,
                                 std::optional<qint64> sinifId, std::shared_ptr<Rx<bool>> gonderiliyor) -> QCoro::Task<> {
                    const bool ok = co_await c->onayla(id, sinifId);
                    // When the sheet is gone, nothing is left to update. Otherwise the flag is
                    // cleared first, and the sheet closes only on success; after a failure it
                    // stays open for another try.
                    if (!guard) co_return;
                    *gonderiliyor = false;
                    if (ok) AdaptiveModal::close(guard);
                }(QPointer<QWidget>(body), c, id, sinifId, gonderiliyor), kLog);
            };
            // Redraws the rows when the class list or the sending flag changes, so a refreshed
            // list shows new occupancy figures in the open sheet.
            v->addWidget(new Reactive(body, [siniflar, gonderiliyor, onayla](Reactive &r) {
                const QList<SinifModel> list = siniflar->siniflar();
                if (siniflar->yukleniyor() && list.isEmpty()) return r.set(appIlerleme());
                if (list.isEmpty())
                    return r.set(appIkincilMetin(QStringLiteral("Henüz sınıf yok. \"Sınıfsız Onayla\" ile devam edebilirsiniz.")));
                const bool busy = (*gonderiliyor)();
                auto *w = new QWidget;
                auto *col = new QVBoxLayout(w);
                col->setContentsMargins(0, 0, 0, 0);
                col->setSpacing(AppGap::xxsXs());
                for (const SinifModel &s : list) {
                    // A missing or zero capacity means no limit: such a class is never full and
                    // its line shows only the head count.
                    const qint64 kap = s.kapasite().value_or(0);
                    // With capacity 20, 20 children or more make the class full and the line reads
                    // "20 / 20 çocuk  •  DOLU"; 19 children leave it open.
                    const bool dolu = kap >= 1 && s.cocukSayisi() >= kap;
                    QString line = QString::number(s.cocukSayisi());
                    if (kap >= 1) line += QStringLiteral(" / ") + QString::number(kap);
                    line += QStringLiteral(" çocuk");
                    if (dolu) line += QStringLiteral("  •  DOLU");
                    const double oran = s.dolulukOrani();
                    auto *row = new AppActionButton(s.ad() + QStringLiteral(" — ") + line, AppActionButton::Variant::outlined, w);
                    row->setExpanding(true);
                    row->setAccessibleName(s.ad());
                    row->setAccessibleDescription(line);
                    row->setObjectName(QStringLiteral("sinifSecSatiri"));
                    row->setGlyph(dolu ? Lucide::ban : Lucide::arrowRight);
                    // Full is tested first, so red wins over the ratio. Below that, a ratio of 0.8
                    // or more gives the warning colour and anything lower the success colour.
                    row->setAccentFn([dolu, oran](const AppThemeContext &t) {
                        if (dolu) return t.colors().danger.shade500;
                        if (oran >= 0.8) return t.colors().warning.shade500;
                        return t.colors().success.shade500;
                    });
                    // A full class stays visible but cannot be picked, and a running approval
                    // disables the others too.
                    row->setEnabled(!dolu && !busy);
                    // The id is copied out because the click handler runs long after the loop
                    // variable and the local list are gone.
                    const qint64 sid = s.id();
                    QObject::connect(row, &QAbstractButton::clicked, row, [onayla, sid] { onayla(sid); });
                    col->addWidget(row);
                }
                r.set(w);
            }));
            const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Sınıfsız Onayla"));
            v->addLayout(b.row);
            // These buttons stand outside the Reactive and are not rebuilt with the rows, so they
            // need their own effect to follow the flag. Cancel is locked as well while the
            // approval runs.
            effect(b.kaydet, [b, gonderiliyor] {
                const bool busy = (*gonderiliyor)();
                b.kaydet->setEnabled(!busy);
                b.iptal->setEnabled(!busy);
            });
            QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            // No class id is passed, which makes this button usable when the list is empty or
            // every class is full.
            QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [onayla] { onayla(std::nullopt); });
            return body;
        });
    }(QPointer<QWidget>(context), std::move(c), id), kLog);
}
