/*
 * Builds the parents page and the two sheets reached from it: the add and edit form, and the form
 * that links a child to a parent. The page, its row actions and both sheets work on one shared
 * controller: widgets show its state, and user actions go back to it as calls or coroutines. A row
 * carries just an id, so its actions look the parent up again in the controller's list when they
 * run. The coroutines are detached from the widgets that start them. They therefore hold widgets
 * through QPointer and test them after waiting, before touching any interface.
 */
#include "app/modules/kres/views/kres_veliler_view.h"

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
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_veli_controller.h"
#include "app/modules/kres/services/baslangic_sifresi.h"
#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.veliler");

// The trim removes the joining space when one half is empty, so "Ayşe" with no surname gives
// "Ayşe". The QString(...) wrap gives trimmed() a real string even where + yields a QStringBuilder
// expression.
QString tamAd(const VeliModel &v) { return QString(v.ad() + QLatin1Char(' ') + v.soyad()).trimmed(); }

// Asks for confirmation, then removes the link through the controller. The message and both ids
// are taken from the references before the coroutine starts, because the caller's models need not
// live until the user answers.
void baglantiKaldir(QWidget *ctx, std::shared_ptr<KresVeliController> c, const VeliModel &veli, const VeliCocuk &cocuk)
{
    const QString msg = cocuk.adSoyad() + QStringLiteral(" ile ") + tamAd(veli) + QStringLiteral(" bağlantısı kaldırılacak.");
    // The lambda captures nothing and gets its data as parameters, which are copied into the
    // coroutine frame. Captures would sit in the temporary closure, which is destroyed at the end
    // of this statement while the dialog can still be open.
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresVeliController> c, QString msg, qint64 veliId,
                     qint64 cocukId) -> QCoro::Task<> {
        if (!ctx) co_return;
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Bağlantı kaldırılsın mı?"), msg,
                                                     QStringLiteral("Kaldır"), true);
        // The controller may have been closed while the question was on screen, so it is tested
        // after the wait. The widget is not needed any more at this point.
        if (evet && !c->isClosed()) co_await c->cocukKaldir(veliId, cocukId);
    }(QPointer<QWidget>(ctx), c, msg, veli.id(), cocuk.cocukId()), kLog);
}

// The label of a linked child, for example "Ali Kaya • anne", or just "Ali Kaya" when no relation
// is stored. The row button and the menu entry both use it, so the two read alike.
QString cocukMetni(const VeliCocuk &k)
{
    QString text = k.adSoyad();
    if (k.iliski() && !k.iliski()->isEmpty()) text += QStringLiteral(" • ") + *k.iliski();   // the relation as stored
    return text;
}

// A parent: the name (with "Pasif"), the telephone and e-mail, and a button per linked child
// that asks to unlink it.
KartListe::Satir veliSatiri(const VeliModel &v)
{
    KartListe::Satir k;
    // The id is the row's only tie to its record: veliEylemleri finds the parent again by it.
    k.id = v.id();
    k.baslik = tamAd(v);
    k.ikon = Lucide::user;
    k.ikonTonu = {KartListe::Ton::birincil};
    if (!v.aktif()) k.rozetler << KartListe::Rozet{QStringLiteral("Pasif"), {KartListe::Ton::soluk}};
    if (v.telefon() && !v.telefon()->isEmpty()) k.altlar << QStringLiteral("📞 ") + *v.telefon();
    if (v.email() && !v.email()->isEmpty()) k.altlar << QStringLiteral("✉️ ") + *v.email();
    // These names repeat the texts and the order of the entries that veliEylemleri builds: edit,
    // link, then one unlink entry per child. A change in one place has to be made in the other
    // too.
    k.menuAdlari << QStringLiteral("Düzenle") << QStringLiteral("Çocuk Bağla");
    if (!v.cocuklar().isEmpty()) {
        KartListe::Ek e;
        for (const VeliCocuk &c : v.cocuklar()) {
            const QString metin = cocukMetni(c);
            // The buttons follow the order of cocuklar(), so a button's position is also the
            // child's index. The button callback in veliEylemleri depends on that.
            e.dugmeler << KartListe::Dugme{metin, {KartListe::Ton::birincil}};
            k.menuAdlari << QStringLiteral("Bağlantıyı Kaldır: ") + metin;
        }
        e.cerceve = false;
        k.ek = e;
    }
    return k;
}

// Gives the list its button and menu callbacks. They keep the controller and a guarded widget but
// no parent record, so an action works with the controller's present data and not with what the
// row was built from.
KartListesi::Eylemler veliEylemleri(std::shared_ptr<KresVeliController> c, QPointer<QWidget> ctx)
{
    // Finds the row's parent by id in the current list. The result is empty when the parent is no
    // longer there, and both callbacks then do nothing.
    const auto kaydi = [c](const KartListe::Satir &k) -> std::optional<VeliModel> {
        for (const VeliModel &v : c->veliler())
            if (v.id() == k.id) return v;
        return std::nullopt;
    };
    KartListesi::Eylemler e;
    e.dugme = [c, ctx, kaydi](const KartListe::Satir &k, int i) {
        const std::optional<VeliModel> v = kaydi(k);
        // The index comes from the row as it was built, while the children come from the list as
        // it is now. After a reload they can differ: with two children left, index 2 is ignored
        // instead of reading past the end.
        if (v && ctx && i >= 0 && i < v->cocuklar().size()) baglantiKaldir(ctx, c, *v, v->cocuklar().at(i));
    };
    e.menu = [c, ctx, kaydi](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        const std::optional<VeliModel> v = kaydi(k);
        if (!v) return out;
        // The entries run later than this code, so each holds its own copy of the record and tests
        // the widget again at the moment it is chosen.
        out << KartListe::Girdi{QStringLiteral("Düzenle"), [ctx, c, v] { if (ctx) KresVelilerView::ekleSheet(ctx, c, *v); }}
            << KartListe::Girdi{QStringLiteral("Çocuk Bağla"), [ctx, c, v] { if (ctx) KresVelilerView::cocukBagla(ctx, c, *v); }};
        // The child is captured by value because the loop variable and the looked-up record are
        // gone by the time the entry is chosen.
        for (const VeliCocuk &cocuk : v->cocuklar())
            out << KartListe::Girdi{QStringLiteral("Bağlantıyı Kaldır: ") + cocukMetni(cocuk),
                                    [ctx, c, v, cocuk] { if (ctx) baglantiKaldir(ctx, c, *v, cocuk); }};
        return out;
    };
    return e;
}

QWidget *bosDurum()
{
    auto *e = new KresEmptyState(Lucide::users, QStringLiteral("Henüz veli yok"),
                                 QStringLiteral("FAB ile veli ekleyin veya ön kayıttan onaylayın."));
    e->setObjectName(QStringLiteral("veliBos"));
    return e;
}

// Stacks the page body from top to bottom: figures, search field, status chips, list. It takes the
// controller as an argument because it runs while the base class is being constructed, before m_c
// exists.
QWidget *govde(std::shared_ptr<KresVeliController> shared)
{
    // The raw pointer owns nothing. The small lambdas that capture it rely on the shared ownership
    // held by the view, while the list callbacks below that need ownership take the shared
    // pointer.
    KresVeliController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The figures are passed as functions and not as numbers, so they are read from the controller
    // when the cards need them. The last function reports whether the list has a value yet.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Aktif"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade500; }, QStringLiteral("veliAktif"), appSayi([c] { return c->aktifSayisi(); })},
         {QStringLiteral("Çocuksuz"), Lucide::baby, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, QStringLiteral("veliCocuksuz"), appSayi([c] { return c->cocuksuzSayisi(); })},
         {QStringLiteral("Toplam"), Lucide::users, [](const AppThemeContext &t) { return t.colors().info.shade500; }, QStringLiteral("veliToplam"), appSayi([c] { return qint64(c->veliler().size()); })}},
        [c] { return c->liste.hasValue(); }, content));
    // peek() supplies just the starting text of the field. From then on the text flows the other
    // way, from the field into the controller through setArama.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Ad, soyad, telefon, e-posta…"), c->arama.peek(),
                               [c](const QString &t) { c->setArama(t); }, content));
    // The chosen status lives in the controller, not in the chips: they are built from durum(),
    // and a tap goes back through setDurum.
    col->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        r.set(appFiltreCipleri(KresVeliController::durumlar(), c->durum(), [c](const QString &k) { c->setDurum(k); }));
    })));
    // The list takes its load state from c->liste but its rows from veliler(). Each parent is
    // turned into a row by veliSatiri, and a delete reaches the controller with the row's id
    // alone.
    col->addWidget(KayitKit::silinirListe<VeliModel>(content, c->liste, QStringLiteral("Veliler yüklenemedi"), [c] { c->retry(); }, &bosDurum,
                                           [shared] { return shared->veliler(); }, &veliSatiri, QStringLiteral("veli"),
                                           [shared](qint64 id) { return shared->sil(id); },
                                           veliEylemleri(shared, QPointer<QWidget>(content)), QStringLiteral("Veliler"),
                                           KartListe::Yapim::boyanirken));
    return appListeSonu(body);
}

} // namespace

// Takes the controller registered in Di and hands it to the constructor below, which does the
// building.
KresVelilerView::KresVelilerView(QWidget *parent) : KresVelilerView(Di::findShared<KresVeliController>(), parent) {}

// The base class is initialised before m_c, so govde(c) copies the pointer while it is still
// filled, and the move into m_c comes afterwards. The add button is created with an empty action
// here and gets its behaviour in the constructor body.
KresVelilerView::KresVelilerView(std::shared_ptr<KresVeliController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Veliler"),
                        .subtitle = QStringLiteral("Veli kayıtları ve iletişim"),
                        .body = govde(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Veli Ekle"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresVelilerView"));
    auto ctl = m_c;
    // Passes the add button together with the two page actions: opening the empty form and
    // reloading the list. The lambdas hold their own shared pointer to the controller.
    appSayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}

// One form serves both cases: without a parent it creates one, with a parent it edits that one.
// The record is captured by value, since saving happens long after the caller's reference may have
// ended.
void KresVelilerView::ekleSheet(QWidget *context, std::shared_ptr<KresVeliController> c, const std::optional<VeliModel> &mevcut)
{
    const QString title = mevcut ? QStringLiteral("Veli Düzenle") : QStringLiteral("Veli Ekle");
    AdaptiveModal::open(context, title, [c, mevcut](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("veliFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        const auto ilk = [&](const std::optional<QString> &s) { return s.value_or(QString()); };
        // The text controllers are children of the form body and go with it. The save handler uses
        // them as plain pointers, which works because its connection has the same body as context
        // and ends with it.
        auto *ad = new TextEditingController(mevcut ? mevcut->ad() : QString(), body);
        auto *soyad = new TextEditingController(mevcut ? mevcut->soyad() : QString(), body);
        auto *tel = new TextEditingController(mevcut ? ilk(mevcut->telefon()) : QString(), body);
        auto *email = new TextEditingController(mevcut ? ilk(mevcut->email()) : QString(), body);
        // An edit starts with an empty password, because empty means "leave it unchanged" there. A
        // new parent starts with the initial password already filled in.
        auto *sifre = new TextEditingController(mevcut ? QString() : BaslangicSifresi::deger(), body);
        auto *meslek = new TextEditingController(mevcut ? ilk(mevcut->meslek()) : QString(), body);
        auto *tc = new TextEditingController(mevcut ? ilk(mevcut->tcNo()) : QString(), body);
        auto *adres = new TextEditingController(mevcut ? ilk(mevcut->adres()) : QString(), body);
        auto *notlar = new TextEditingController(mevcut ? ilk(mevcut->notlar()) : QString(), body);
        // The switch and the save handler share this flag. It is on the heap because both run
        // after the function that builds the form has returned. New parents start as active.
        auto aktif = std::make_shared<bool>(mevcut ? mevcut->aktif() : true);

        auto *names = new QHBoxLayout;
        names->setSpacing(AppGap::xs());
        names->addWidget(appMetinAlani(ad, QStringLiteral("Ad"), body), 1);
        names->addWidget(appMetinAlani(soyad, QStringLiteral("Soyad"), body), 1);
        v->addLayout(names);
        v->addWidget(appMetinAlani(tel, QStringLiteral("Telefon"), body, Qt::ImhDialableCharactersOnly));
        v->addWidget(appMetinAlani(email, QStringLiteral("E-posta"), body, Qt::ImhEmailCharactersOnly));
        v->addWidget(appSifreAlani(sifre, mevcut ? QStringLiteral("Yeni Şifre (boş = değişmez)") : QStringLiteral("Başlangıç Şifresi"),
                                body));
        auto *aciklama = appIkincilMetin(mevcut ? QStringLiteral("Şifreyi değiştirmek için yeni şifre girin; boş bırakırsanız mevcut şifre korunur.")
                                      : QStringLiteral("Veli bu e-posta ve şifre ile \"Veli\" rolünden giriş yapar."),
                               body);
        aciklama->setWrap(true);
        v->addWidget(aciklama);
        v->addWidget(appMetinAlani(meslek, QStringLiteral("Meslek (opsiyonel)"), body));
        v->addWidget(appMetinAlani(tc, QStringLiteral("TC Kimlik No (opsiyonel)"), body, Qt::ImhDigitsOnly));
        v->addWidget(appCokSatirliAlan(adres, QStringLiteral("Adres (opsiyonel)"), 2, body));
        v->addWidget(appCokSatirliAlan(notlar, QStringLiteral("Notlar (opsiyonel)"), 3, body));
        auto *aktifRow = new QHBoxLayout;
        // The switch first: it is what "Aktif" names for assistive technology.
        auto *sw = new AppSwitch(QStringLiteral("Aktif"), body);
        aktifRow->addWidget(appMetin(QStringLiteral("Aktif"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, body), 1);
        sw->setChecked(*aktif);
        QObject::connect(sw, &QAbstractButton::toggled, body, [aktif](bool on) { *aktif = on; });
        aktifRow->addWidget(sw);
        v->addLayout(aktifRow);
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // The checks run before anything is sent, and the first one that fails shows its warning
        // and leaves the form as it is.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const QString adT = ad->text().trimmed(), soyadT = soyad->text().trimmed();
            const QString emailT = email->text().trimmed(), sifreT = sifre->text().trimmed();
            const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
            if (adT.isEmpty() || soyadT.isEmpty()) return AppToast::warning(QStringLiteral("Ad ve soyad zorunludur."), eksik);
            // The e-mail is required only for a new parent, who signs in with it. An edit may
            // leave it empty.
            if (!mevcut && emailT.isEmpty()) return AppToast::warning(QStringLiteral("Giriş için e-posta zorunludur."), eksik);
            // The length is counted after trimming, so " abc " counts as 3 and is refused, while
            // "abcd" passes. An empty password skips this check and is dealt with in the next
            // step.
            if (!sifreT.isEmpty() && sifreT.size() < 4) return AppToast::warning(QStringLiteral("Şifre en az 4 karakter olmalı."), eksik);
            // The password that goes out. For a new parent an empty field falls back to the
            // initial password; for an edit it stays empty. The same value decides after the save
            // whether the sign-in details are shown.
            QString gonderilen;
            if (!mevcut) gonderilen = sifreT.isEmpty() ? BaslangicSifresi::deger() : sifreT;
            else gonderilen = sifreT;
            KresVeliController::Bilgi bilgi{.ad = adT,
                                            .soyad = soyadT,
                                            .telefon = tel->text().trimmed(),
                                            .email = emailT,
                                            .aktif = *aktif,
                                            .meslek = meslek->text().trimmed(),
                                            .tcNo = tc->text().trimmed(),
                                            .adres = adres->text().trimmed(),
                                            .notlar = notlar->text().trimmed(),
                                            .sifre = gonderilen};
            appKaydediliyor(b, true);
            QPointer<QWidget> guard(body);
            QPointer<QWidget> page(body->window());
            // The record is moved into the controller call, so the password, e-mail and telephone
            // needed afterwards travel as separate parameters.
            spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresVeliController> c, std::optional<VeliModel> mevcut,
                             KresVeliController::Bilgi bilgi, AppSheetButonlari b, QString gonderilen, QString email,
                             QString tel) -> QCoro::Task<> {
                std::optional<qint64> id;
                bool ok = false;
                // The two calls answer differently: guncelle gives a bool, ekle gives the new id
                // or nothing. Both are brought to the same pair, so the steps after the save need
                // no further case.
                if (mevcut) {
                    ok = co_await c->guncelle(mevcut->id(), std::move(bilgi));
                    id = mevcut->id();
                } else {
                    id = co_await c->ekle(std::move(bilgi));
                    ok = id.has_value();
                }
                // If the form was closed during the save there are no buttons to release, and the
                // sign-in details are not shown either.
                if (!guard) co_return;
                appKaydediliyor(b, false);
                // After a failed save the form stays open with its entries, so the user can try
                // again.
                if (!ok) co_return;
                QWidget *ctx = guard->window();
                AdaptiveModal::close(guard);
                // The sign-in details appear only when a password was sent. An edit with the
                // password left empty just closes the form.
                if (id && !gonderilen.isEmpty())
                    spawnDetached(kresGirisBilgilendirDialog(ctx, email, QStringLiteral("Veli"), gonderilen, tel, int(*id)),
                                  QStringLiteral("kres.veliler"));
            }(guard, c, mevcut, std::move(bilgi), b, gonderilen, emailT, tel->text().trimmed()), kLog);
            Q_UNUSED(page)
        });
        return body;
    });
}

// Loads the children first and opens the form afterwards, so the picker has its list from the
// start. The parent is passed into the coroutine by value and outlives the caller's reference.
void KresVelilerView::cocukBagla(QWidget *context, std::shared_ptr<KresVeliController> c, const VeliModel &veli)
{
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresVeliController> c, VeliModel veli) -> QCoro::Task<> {
        co_await c->cocuklariYukle();
        if (!ctx || c->isClosed()) co_return;
        const QString title = tamAd(veli) + QStringLiteral(" — Çocuk Bağla");
        AdaptiveModal::open(ctx, title, [c, veli](QWidget *) {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("cocukBaglaFormu"));
            auto *v = new QVBoxLayout(body);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xsSm());
            // The chosen child is reactive because the chips and the save button both follow it,
            // and it starts empty. The relation is read only when saving, so a plain string that
            // starts at "anne" is enough.
            auto secili = std::make_shared<Rx<std::optional<qint64>>>();
            auto iliski = std::make_shared<QString>(QStringLiteral("anne"));
            v->addWidget(new Reactive(body, [c, secili](Reactive &r) {
                const QList<CocukModel> list = c->cocuklar.hasValue() ? c->cocuklar.value() : QList<CocukModel>();
                if (list.isEmpty()) return r.set(appIkincilMetin(QStringLiteral("Sistemde çocuk yok.")));
                ScrollColumn sc = makeScrollColumn(AppGap::xxs());
                // Reading the choice here ties the chip list to it: a tap writes the id, and the
                // chips are rebuilt with the new one marked.
                const std::optional<qint64> chosen = (*secili)();
                for (const CocukModel &k : list) {
                    // Two lines: the name, then the class or "-" when the child has none. The
                    // accessible name below leaves out the second line.
                    const QString label = k.fullName() + QLatin1Char('\n') + k.sinifAd().value_or(QStringLiteral("-"));
                    const qint64 id = k.id();
                    auto *chip = new AppFilterChip(label, chosen == id, [secili, id] { *secili = id; }, sc.content);
                    chip->setAccessibleName(k.fullName());
                    chip->setObjectName(QStringLiteral("baglaCocuk"));
                    sc.column->addWidget(chip);
                }
                sc.column->addStretch();
                sc.scroll->setWidget(sc.content);
                // With a fixed height a long list scrolls inside the form and does not push the
                // relation field and the buttons down.
                sc.scroll->setFixedHeight(240);
                r.set(sc.scroll);
            }));
            v->addWidget(appSecimAlani(QStringLiteral("Yakınlık"), KresVeliController::iliskiler(), *iliski,
                                    [iliski](const QString &k) { *iliski = k; }, body));
            const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Bağla"));
            v->addLayout(b.row);
            // Saving is possible only with a child chosen and no other operation running in the
            // controller. The effect reads both, so the button follows either change.
            effect(b.kaydet, [b, secili, c] { b.kaydet->setEnabled((*secili)().has_value() && !c->islem.busy()); });
            QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            const qint64 veliId = veli.id();
            QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, c, secili, iliski, veliId] {
                const std::optional<qint64> cocuk = secili->peek();
                if (!cocuk) return;
                spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<KresVeliController> c, qint64 veliId, qint64 cocukId,
                                 QString iliski) -> QCoro::Task<> {
                    const bool ok = co_await c->cocukBagla(veliId, cocukId, iliski);
                    // Only a successful link closes the form. After a failure it stays open with
                    // the chosen child and relation.
                    if (ok && guard) AdaptiveModal::close(guard);
                }(QPointer<QWidget>(body), c, veliId, *cocuk, *iliski), kLog);
            });
            return body;
        });
    }(QPointer<QWidget>(context), std::move(c), veli), kLog);
}
