/*
 * Builds three publishing pages of the nursery, for announcements, bulletins and polls, over one
 * shared controller. Each page is a list made by `liste`: a row function turns a record into
 * painted text, and an action set says what a press on the row, its menu or its button does.
 * Presses carry only the row's data, so the actions look the record up by id before opening a
 * form. Forms keep their state in shared pointers owned by their handlers, check the input on save
 * and close only when the save succeeded. Deletes are confirmed first, from the list or from a
 * form.
 */
#include "app/modules/kres/views/yonetim/kres_duyuru_bulten_anket_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/kres/controllers/kres_duyuru_bulten_anket_controller.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ortak/widgets/anket_katilim_dialog.h"
#include "platform/pickers/file_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/safe_file_name.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using Ctl = std::shared_ptr<KresDuyuruBultenAnketController>;

namespace {

const QString kLog = QStringLiteral("kres.yayin");
using SinifSecimi = std::shared_ptr<std::optional<qint64>>;

// Formats a time in Turkish whatever the system's language, and in the device's own time zone. The
// day can shift with it: 21:30 UTC on 3 March is "4 Mar 00:30" at UTC+3 with the format "d MMM
// HH:mm". An invalid time gives an empty string.
QString trTarih(const QDateTime &t, const QString &format)
{
    return t.isValid() ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(t.toLocalTime(), format) : QString();
}

AppText *kalin(const QString &text, QWidget *parent)
{
    return appMetin(text, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, parent);
}

// "<Başlık> sil?" with the record's title; true only on "Sil".
QCoro::Task<bool> silOnayi(QWidget *context, QString baslik, QString kayitBasligi)
{
    co_return co_await showConfirmDialog(context, std::move(baslik),
                                         QStringLiteral("\"") + kayitBasligi + QStringLiteral("\" silinecek. Onaylıyor musunuz?"),
                                         QStringLiteral("Sil"), true);
}

// The row's record as the list holds it now.
template<class T>
std::optional<T> kaydi(const LoadState<QList<T>> &state, qint64 id)
{
    // Returns a copy, so a form opened with it is not affected when the list reloads. It is empty
    // when the list is not loaded or the record is gone, and the callers then do nothing.
    if (state.hasValue())
        for (const T &t : state.value())
            if (t.id() == id) return t;
    return std::nullopt;
}

// A row's delete: "<soru>" over the record's title, then `sil`; the rest of its actions are `e`'s.
KartListesi::Eylemler silinir(QWidget *ctx, QString soru, std::function<QCoro::Task<bool>(qint64)> sil, KartListesi::Eylemler e = {})
{
    // The question is the same for the whole list, while the title comes from the row pressed. `e`
    // is moved through, so actions already set by the caller stay beside the delete.
    return KayitKit::silinirEylemler(
        ctx, [soru](QWidget *c, const KartListe::Satir &k) { return silOnayi(c, soru, k.baslik); }, std::move(sil), std::move(e));
}

KartListe::Rozet okuyanRozeti(qint64 n) { return {QString::number(n) + QStringLiteral(" okudu"), {KartListe::Ton::bilgi}}; }

// The class picker: "— Tüm Sınıflar —" (the whole nursery), then the nursery's classes.
QWidget *sinifSecici(Ctl c, SinifSecimi secim, QWidget *parent)
{
    // `secim` is shared with the form that made it: the picker writes it and the form reads it on
    // save. It holds an id and not a position, so a reload that reorders the classes does not
    // change the choice.
    auto *combo = LoadCombo::of<SinifSecenegi>(
        parent, c->siniflar, [](const SinifSecenegi &s) { return s.ad; },
        [secim](const QList<SinifSecenegi> &list) {
            // Both sides are optional ids, so an empty choice matches the entry that has no id,
            // which is how "the whole nursery" is found without a special case.
            for (int i = 0; i < list.size(); ++i)
                if (list.at(i).id == *secim) return i;
            return -1;   // a stored class no longer listed stays chosen until another is picked
        },
        {.name = QStringLiteral("Sınıf (boş = tüm kreş)"), .retry = [c] { c->siniflariYenile(); }});
    QObject::connect(combo, &LoadCombo::activated, combo, [c, secim](int i) {
        // The list may have changed or failed since the picker was filled, so the index is checked
        // against what the controller holds now. The load check comes first because value() is
        // only meaningful after it.
        if (!c->siniflar.hasValue() || i < 0 || i >= c->siniflar.value().size()) return;
        *secim = c->siniflar.value().at(i).id;
    });
    return appSecimAlani(QStringLiteral("Sınıf (boş = tüm kreş)"), combo, parent);
}

// Runs a form's save: the buttons wait while it runs, the form closes when it succeeded.
void formuGonder(QWidget *body, const AppSheetButonlari &b, QCoro::Task<bool> kaydet, QString etiket)
{
    // The save is already running when it arrives here, since a QCoro::Task starts when it is
    // called. The buttons are therefore set waiting before anything else, so a second press cannot
    // send the form twice.
    appKaydediliyor(b, true, etiket);
    spawnDetached([](QPointer<QWidget> guard, AppSheetButonlari b, QCoro::Task<bool> kaydet, QString etiket) -> QCoro::Task<> {
        const bool ok = co_await std::move(kaydet);
        // If the form was closed meanwhile, its buttons are gone with it and must not be touched.
        // The save itself has run to its end either way.
        if (!guard) co_return;
        // The buttons come back before the result is looked at, so after a failed save the form
        // stays open with the user's input and can be sent again.
        appKaydediliyor(b, false, etiket);
        if (ok) AdaptiveModal::close(guard);
    }(QPointer<QWidget>(body), b, std::move(kaydet), std::move(etiket)), kLog);
}

// The common frame of the three forms. It gives back two things: the body as the result and its
// layout through `v`, which the caller passes as null. The name is read as Latin-1, so it should
// stay plain ASCII.
QWidget *formGovdesi(const char *name, QVBoxLayout *&v)
{
    auto *body = new QWidget;
    body->setObjectName(QString::fromLatin1(name));
    v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    return body;
}

// bultenFormu finds this button again by the object name "formSil", so the name has to change in
// both places or the delete there loses its handler.
AppActionButton *kirmiziSil(QWidget *parent)
{
    auto *b = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::outlined, parent);
    b->setAccessibleName(QStringLiteral("Sil"));
    b->setObjectName(QStringLiteral("formSil"));
    return b;
}

// Closes the form, then asks and deletes.
void formdanSil(QWidget *body, QString onayBasligi, QString kayitBasligi, std::function<QCoro::Task<bool>()> silme)
{
    // The window is taken while the body still exists. The question must hang on something other
    // than the form, which is closed on the next line.
    QPointer<QWidget> ctx(body->window());
    AdaptiveModal::close(body);
    spawnDetached([](QPointer<QWidget> ctx, QString onay, QString kayit, std::function<QCoro::Task<bool>()> silme) -> QCoro::Task<> {
        if (!ctx) co_return;
        const bool evet = co_await silOnayi(ctx, onay, kayit);
        if (!evet) co_return;
        // The delete comes as a function and not as a task, because a task would start deleting
        // the moment it was created. It is called only here, after the yes.
        co_await silme();
    }(ctx, std::move(onayBasligi), std::move(kayitBasligi), std::move(silme)), kLog);
}

// --- announcements ---------------------------------------------------------------------------

void duyuruFormu(QWidget *context, Ctl c)
{
    // Opens the form for a new announcement. There is no edit variant: it takes no record, and its
    // fields start empty.
    AdaptiveModal::open(
        context, QStringLiteral("Yeni Duyuru"),
        [c](QWidget *) {
            QVBoxLayout *v = nullptr;
            QWidget *body = formGovdesi("duyuruFormu", v);
            // The text controllers are children of the body, so they live exactly as long as the
            // form, and the handlers below can hold them as plain pointers.
            auto *baslik = new TextEditingController(QString(), body);
            auto *icerik = new TextEditingController(QString(), body);
            // Starts with no class, which stands for the whole nursery, so an announcement sent
            // without touching the picker goes to everyone.
            auto sinif = std::make_shared<std::optional<qint64>>();
            v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık *"), body));
            v->addWidget(appCokSatirliAlan(icerik, QStringLiteral("İçerik *"), 5, body));
            v->addWidget(sinifSecici(c, sinif, body));
            const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Yayınla"), QStringLiteral("Vazgeç"));
            v->addLayout(b.row);
            QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            // Copies the pointers and the shared choice into the handler, so what is sent is read
            // at the press. The body is the connection's context, so the handler goes away with
            // the form.
            QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
                const QString t = baslik->text().trimmed();
                const QString i = icerik->text().trimmed();
                // Checked after trimming, so a field holding only spaces counts as empty. The
                // message leaves the form open with its input as it was.
                if (t.isEmpty() || i.isEmpty()) {
                    AppToast::error(QStringLiteral("Başlık ve içerik zorunludur"));
                    return;
                }
                formuGonder(body, b, c->duyuruKaydet(t, i, *sinif), QStringLiteral("Yayınla"));
            });
            return body;
        },
        finansDialogWidth(context, 460));
}

// An announcement: the title, how many read it, the class, the time and who wrote it, the text.
KartListe::Satir duyuruSatiri(const Duyuru &d)
{
    // The row is plain data for the painted list and holds no widget. The id is what the delete
    // action later works with.
    KartListe::Satir k;
    k.id = d.id();
    k.baslik = d.baslik();
    k.ikon = KresIcons::duyurular;
    k.ikonTonu = {KartListe::Ton::birincil};
    if (d.okuyanSayisi() > 0) k.rozetler << okuyanRozeti(d.okuyanSayisi());
    // The class comes only when there is one, and the join adds the dot only between parts. With a
    // class the line reads "Papatyalar • 4 Mar 09:30", without one just "4 Mar 09:30".
    QStringList alt;
    if (d.sinifAd() && !d.sinifAd()->isEmpty()) alt << *d.sinifAd();
    alt << trTarih(d.createdAt(), QStringLiteral("d MMM HH:mm"));
    QString satir = alt.join(QStringLiteral(" • "));
    // The writer's name is trimmed first, so a name of only spaces adds no dangling dash.
    if (const QString yazan = d.yazanFullName().trimmed(); !yazan.isEmpty()) satir += QStringLiteral("  — ") + yazan;
    k.altlar << satir;
    if (!d.icerik().isEmpty()) {
        KartListe::Ek e;
        e.satirlar << KayitKit::kisaMetin(d.icerik());
        e.cerceve = false;
        k.ek = e;
    }
    k.menu = true;
    // The names here mirror the entries that duyuruEylemleri builds, which is the delete alone.
    // Whoever adds an action there has to add its name here.
    k.menuAdlari << QStringLiteral("Sil");
    return k;
}

// --- bulletins -------------------------------------------------------------------------------

void bultenFormu(QWidget *context, Ctl c, std::optional<Bulten> mevcut)
{
    // One form for both cases: without `mevcut` it creates a bulletin, with it the fields are
    // filled and a delete button appears. `mevcut` is copied into the builder, so the form works
    // on the record as it was when opened.
    AdaptiveModal::open(
        context, mevcut ? QStringLiteral("Bülteni Düzenle") : QStringLiteral("Yeni Bülten"),
        [c, mevcut](QWidget *) {
            QVBoxLayout *v = nullptr;
            QWidget *body = formGovdesi("bultenFormu", v);
            auto *baslik = new TextEditingController(mevcut ? mevcut->baslik() : QString(), body);
            auto *aciklama = new TextEditingController(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), body);
            auto sinif = std::make_shared<std::optional<qint64>>(mevcut ? mevcut->sinifId() : std::nullopt);
            // The file's address as the form holds it, empty when there is none. It is shared
            // because the upload coroutine writes it and the save handler reads it later.
            auto pdf = std::make_shared<QString>(mevcut ? mevcut->pdfUrl().value_or(QString()) : QString());
            v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık *"), body));
            v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama"), 3, body));
            v->addWidget(sinifSecici(c, sinif, body));

            auto *pdfSatir = new QHBoxLayout;
            pdfSatir->addWidget(new GlyphIcon(Lucide::fileText, 18, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, body));
            auto *pdfAdi = appMetin(KresYayin::pdfAdi(*pdf), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, body);
            pdfAdi->setObjectName(QStringLiteral("pdfAdi"));
            pdfSatir->addWidget(pdfAdi, 1);
            auto *yukle = new AppActionButton(pdf->isEmpty() ? QStringLiteral("Yükle") : QStringLiteral("Değiştir"),
                                              AppActionButton::Variant::outlined, body);
            yukle->setObjectName(QStringLiteral("pdfYukle"));
            yukle->setAccessibleName(yukle->label());
            // The busy state belongs to the controller and not to this form, so the button waits
            // for an upload that runs there, whichever form began it.
            bindBusy(yukle, c->pdfYukleme);
            pdfSatir->addWidget(yukle);
            v->addLayout(pdfSatir);

            auto *butonlar = new QHBoxLayout;
            if (mevcut) butonlar->addWidget(kirmiziSil(body));
            const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
            butonlar->addLayout(b.row, 1);
            v->addLayout(butonlar);
            // The address the form holds during an upload is the old file's: saving waits.
            QPointer<AppActionButton> kaydet(b.kaydet);
            // The listener guards the button with a QPointer, as the subscription and the button
            // do not end at the same instant when the form is torn down.
            auto abonelik = std::make_shared<Subscription>(c->pdfYukleme.listen([kaydet](bool busy) {
                if (kaydet) kaydet->setEnabled(!busy);
            }));
            // The empty handler does nothing when called; it exists to hold the subscription. The
            // connection, and the subscription with it, is released when the body is destroyed.
            QObject::connect(body, &QObject::destroyed, body, [abonelik] {});

            QPointer<QWidget> guard(body);
            // The label and the button are plain pointers, but both are children of the body. They
            // may be used only while `guard` is still set, which is checked after each wait below.
            QObject::connect(yukle, &QAbstractButton::clicked, body, [c, pdf, guard, pdfAdi, yukle] {
                spawnDetached([](Ctl c, std::shared_ptr<QString> pdf, QPointer<QWidget> guard, AppText *ad,
                                 AppActionButton *btn) -> QCoro::Task<> {
                    // Built before the co_await: GCC cannot keep a braced list alive across it.
                    QList<FileFilter> filtreler;
                    filtreler.append(FileFilter{QStringLiteral("PDF"), QStringList{QStringLiteral("pdf")}});
                    const std::optional<QString> yol = co_await FilePicker::instance().pickFile(QStringLiteral("PDF seç"), filtreler);
                    // No path means nothing was picked, and the form stays as it is. A form closed
                    // during the picking ends here too, before an upload is started for it.
                    if (!yol || !guard) co_return;
                    const std::optional<QString> url = co_await c->pdfYukle(*yol);
                    // Without an address from the upload the old file stays in the form. A new
                    // address changes only the form's copy; it reaches the record when the form is
                    // saved.
                    if (!guard || !url) co_return;
                    *pdf = *url;
                    ad->setText(KresYayin::pdfAdi(*pdf));
                    btn->setLabel(QStringLiteral("Değiştir"));
                    btn->setAccessibleName(QStringLiteral("Değiştir"));
                }(c, pdf, guard, pdfAdi, yukle), kLog);
            });
            // The button was added only when `mevcut` has a value, so finding it also proves that
            // the record may be read here. Id and title are copied, because the form is closed
            // before the delete runs.
            if (auto *sil = body->findChild<AppActionButton *>(QStringLiteral("formSil"))) {
                const qint64 id = mevcut->id();
                const QString ad = mevcut->baslik();
                QObject::connect(sil, &QAbstractButton::clicked, body, [body, c, id, ad] {
                    formdanSil(body, QStringLiteral("Bülteni sil?"), ad, [c, id] { return c->bultenSil(id); });
                });
            }
            QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
                const QString t = baslik->text().trimmed();
                if (t.isEmpty()) {
                    AppToast::error(QStringLiteral("Başlık zorunludur"));
                    return;
                }
                // The disabled button is the first barrier against saving during an upload; this
                // is the second, for a button that was enabled again by something else. The press
                // is dropped without a message.
                if (c->pdfYukleme.peekBusy()) return;
                const QString a = aciklama->text().trimmed();
                // A missing id marks a new bulletin. A blank description and a missing file are
                // sent as no value and not as empty text, so the two cannot be confused further
                // on.
                KresDuyuruBultenAnketController::BultenFormu f{
                    .id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt,
                    .baslik = t,
                    .aciklama = a.isEmpty() ? std::nullopt : std::optional<QString>(a),
                    .pdfUrl = pdf->isEmpty() ? std::nullopt : std::optional<QString>(*pdf),
                    .sinifId = *sinif,
                };
                formuGonder(body, b, c->bultenKaydet(std::move(f)), QStringLiteral("Kaydet"));
            });
            return body;
        },
        finansDialogWidth(context, 460));
}

// A bulletin: the title (with "PDF" when it has one), how many read it, the class and the date,
// the description; Enter edits it.
KartListe::Satir bultenSatiri(const Bulten &bt)
{
    // Differs from an announcement's row in what a press does and in the date, which is given with
    // its year and without the hour.
    KartListe::Satir k;
    k.id = bt.id();
    k.baslik = bt.baslik();
    k.ikon = KresIcons::bultenler;
    k.ikonTonu = {KartListe::Ton::birincil};
    // The address may be missing or present but empty; both mean there is no file, so both leave
    // the badge out.
    if (bt.pdfUrl() && !bt.pdfUrl()->isEmpty()) k.rozetler << KartListe::Rozet{QStringLiteral("PDF"), {KartListe::Ton::tehlike}};
    if (bt.okuyanSayisi() > 0) k.rozetler << okuyanRozeti(bt.okuyanSayisi());
    QStringList alt;
    if (bt.sinifAd() && !bt.sinifAd()->isEmpty()) alt << *bt.sinifAd();
    alt << trTarih(bt.createdAt(), QStringLiteral("d MMM yyyy"));
    k.altlar << alt.join(QStringLiteral(" • "));
    if (bt.aciklama() && !bt.aciklama()->isEmpty()) {
        KartListe::Ek e;
        e.satirlar << KayitKit::kisaMetin(*bt.aciklama());
        e.cerceve = false;
        k.ek = e;
    }
    k.eylemAdi = QStringLiteral("Düzenle");
    k.menu = true;
    // Same order as in the menu: bultenEylemleri supplies the edit, and silinir adds the delete.
    k.menuAdlari << QStringLiteral("Düzenle") << QStringLiteral("Sil");
    return k;
}

// --- polls -----------------------------------------------------------------------------------

void anketFormu(QWidget *context, Ctl c, std::optional<Anket> mevcut)
{
    // The largest of the forms: it creates a poll or edits `mevcut`, with a list of options that
    // grows and shrinks while it is open. Options, class and deadline sit in shared pointers that
    // the handlers change; the switches keep their own state until the save reads them.
    AdaptiveModal::open(
        context, mevcut ? QStringLiteral("Anketi Düzenle") : QStringLiteral("Yeni Anket"),
        [c, mevcut](QWidget *) {
            QVBoxLayout *v = nullptr;
            QWidget *body = formGovdesi("anketFormu", v);
            auto *baslik = new TextEditingController(mevcut ? mevcut->baslik() : QString(), body);
            auto *aciklama = new TextEditingController(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), body);
            auto sinif = std::make_shared<std::optional<qint64>>(mevcut ? mevcut->sinifId() : std::nullopt);
            // Only the day of the deadline is kept, since the form offers a calendar and no clock.
            // An empty value means the poll has no deadline.
            auto sonTarih = std::make_shared<std::optional<QDate>>(
                mevcut && mevcut->sonOyTarihi() ? std::optional<QDate>(mevcut->sonOyTarihi()->date()) : std::nullopt);
            auto secenekler = std::make_shared<QList<QPointer<TextEditingController>>>();
            // Existing options come first, then blank fields fill up to two, the fewest a poll can
            // have. A new poll opens with two blanks, and a poll with three options gets none
            // added.
            if (mevcut)
                for (const AnketSecenek &s : mevcut->secenekler()) secenekler->append(new TextEditingController(s.metin(), body));
            while (secenekler->size() < 2) secenekler->append(new TextEditingController(QString(), body));

            v->addWidget(appMetinAlani(baslik, QStringLiteral("Soru / Başlık *"), body));
            v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama"), 2, body));
            v->addWidget(kalin(QStringLiteral("Seçenekler"), body));
            // The option rows have a box of their own, so redrawing them leaves the rest of the
            // form, its focus and its input alone.
            auto *secenekKutusu = new QWidget(body);
            auto *secenekCol = new QVBoxLayout(secenekKutusu);
            secenekCol->setContentsMargins(0, 0, 0, 0);
            secenekCol->setSpacing(AppGap::xs());
            v->addWidget(secenekKutusu);
            // The redraw function is also called from the remove buttons it creates. It refers to
            // itself through a weak pointer, as a strong one would keep it alive forever.
            auto ciz = std::make_shared<std::function<void()>>();
            *ciz = [secenekler, secenekKutusu, secenekCol, ciz_w = std::weak_ptr<std::function<void()>>(ciz)] {
                while (QLayoutItem *it = secenekCol->takeAt(0)) {
                    if (QWidget *w = it->widget()) {
                        // Taking an item from the layout does not remove its widget. The row is
                        // hidden at once, so that old and new rows are not seen together, and
                        // deleted later, because the click being handled may come from a button
                        // inside it.
                        w->hide();
                        w->deleteLater();
                    }
                    delete it;
                }
                // The rows are rebuilt, but the text controllers belong to the body and stay, so
                // what was typed is still there after a redraw.
                for (int i = 0; i < secenekler->size(); ++i) {
                    auto *satir = new QWidget(secenekKutusu);
                    auto *h = new QHBoxLayout(satir);
                    h->setContentsMargins(0, 0, 0, 0);
                    h->addWidget(appMetinAlani(secenekler->at(i), QStringLiteral("Seçenek ") + QString::number(i + 1), satir), 1);
                    // With two options left there is no remove button, so the list cannot fall
                    // below two from here.
                    if (secenekler->size() > 2) {
                        auto *kaldir = new AppIconButton(Lucide::x, QStringLiteral("Seçeneği kaldır"), 16, 32, satir);
                        kaldir->setAccessibleName(QStringLiteral("Seçenek ") + QString::number(i + 1) + QStringLiteral(" kaldır"));
                        // The index is fixed in the handler, which works because a removal redraws
                        // the rows with new indices. Removing the second of A, B, C leaves A and C
                        // as options 1 and 2, both without a remove button.
                        QObject::connect(kaldir, &QAbstractButton::clicked, secenekKutusu, [secenekler, i, ciz_w] {
                            if (i >= secenekler->size()) return;
                            if (auto *alan = secenekler->takeAt(i).data()) alan->deleteLater();
                            if (auto f = ciz_w.lock()) (*f)();
                        });
                        h->addWidget(kaldir);
                    }
                    secenekCol->addWidget(satir);
                }
                // The number of rows sets the form's height, so the dialog has to measure itself
                // again after a redraw.
                AdaptiveModal::remeasure(secenekKutusu);
            };
            (*ciz)();
            // This connection holds a strong reference to the redraw function, so the weak one in
            // the remove buttons can be locked for as long as the box exists.
            QObject::connect(secenekKutusu, &QObject::destroyed, secenekKutusu, [ciz] {});
            auto *ekle = new AppActionButton(QStringLiteral("Seçenek ekle"), AppActionButton::Variant::text, body);
            ekle->setAccessibleName(QStringLiteral("Seçenek ekle"));
            // The new field is appended blank and the rows are redrawn; when a third option is
            // added this also brings the remove buttons back. A field left blank does no harm, as
            // the save skips it.
            QObject::connect(ekle, &QAbstractButton::clicked, body, [secenekler, body, ciz] {
                secenekler->append(new TextEditingController(QString(), body));
                (*ciz)();
            });
            v->addWidget(ekle, 0, Qt::AlignLeft);
            v->addWidget(sinifSecici(c, sinif, body));

            // Builds one labelled switch row and returns the switch, which the save handler asks
            // for its state. The label is also given to the switch itself, since the visible text
            // beside it is a separate widget.
            const auto anahtar = [body, v](const QString &ad, const QString &alt, bool acik) {
                auto *satir = new QHBoxLayout;
                auto *metin = new QVBoxLayout;
                metin->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, body));
                auto *a = appIkincilMetin(alt, body);
                a->setWrap(true);
                metin->addWidget(a);
                satir->addLayout(metin, 1);
                auto *s = new AppSwitch(ad, body);
                s->setChecked(acik);
                satir->addWidget(s);
                v->addLayout(satir);
                return s;
            };
            auto *coklu = anahtar(QStringLiteral("Çoklu seçim"), QStringLiteral("Birden fazla cevap işaretlenebilir"),
                                  mevcut && mevcut->cokluSecim());
            auto *yorum = anahtar(QStringLiteral("Serbest yorum"), QStringLiteral("Veliler oy verirken görüş yazabilir (yalnız kuruma görünür)"),
                                  mevcut && mevcut->serbestYorumAktif());
            // A new poll starts active, while the two switches above start off. An existing poll
            // shows its own values in the three of them.
            auto *aktif = anahtar(QStringLiteral("Aktif"), QStringLiteral("Veliler oylayabilir"), !mevcut || mevcut->aktif());

            auto *tarihSatir = new QHBoxLayout;
            auto *tarihBtn = new AppActionButton(QString(), AppActionButton::Variant::outlined, body);
            tarihBtn->setObjectName(QStringLiteral("sonOyTarihi"));
            auto *temizle = new AppIconButton(Lucide::x, QStringLiteral("Tarihi kaldır"), 16, 32, body);
            temizle->setAccessibleName(QStringLiteral("Tarihi kaldır"));
            // Puts the deadline on the button and shows the clear button only when there is one.
            // It holds just pointers, so the copies in the two handlers below work on the same
            // widgets and the same date.
            const auto tarihGoster = [tarihBtn, temizle, sonTarih] {
                const QString t = *sonTarih ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(**sonTarih, QStringLiteral("d MMMM yyyy"))
                                            : QStringLiteral("— seçilmedi —");
                tarihBtn->setLabel(QStringLiteral("Son Oy Tarihi (opsiyonel): ") + t);
                tarihBtn->setAccessibleName(QStringLiteral("Son Oy Tarihi (opsiyonel)"));
                temizle->setVisible(sonTarih->has_value());
            };
            tarihGoster();
            tarihSatir->addWidget(tarihBtn, 1);
            tarihSatir->addWidget(temizle);
            v->addLayout(tarihSatir);
            QObject::connect(temizle, &QAbstractButton::clicked, body, [sonTarih, tarihGoster] {
                sonTarih->reset();
                tarihGoster();
            });
            QObject::connect(tarihBtn, &QAbstractButton::clicked, body, [body, sonTarih, tarihGoster] {
                // The calendar covers today up to a year ahead. Without a deadline it opens a week
                // from now: on 10 March it opens on 17 March. The stored date is not changed by
                // opening it, only by picking a day.
                const QDate bugun = QDate::currentDate();
                const QDate enGec = bugun.addDays(365);
                QDate ilk = sonTarih->value_or(bugun.addDays(7));
                ilk = std::clamp(ilk, bugun, enGec);   // a past deadline opens on today
                appTarihSec(body, ilk, bugun, enGec, [sonTarih, tarihGoster](QDate d) {
                    *sonTarih = d;
                    tarihGoster();
                }, QStringLiteral("Son Oy Tarihi"));
            });

            auto *butonlar = new QHBoxLayout;
            AppActionButton *silBtn = mevcut ? kirmiziSil(body) : nullptr;
            if (silBtn) butonlar->addWidget(silBtn);
            const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
            butonlar->addLayout(b.row, 1);
            v->addLayout(butonlar);
            if (silBtn) {
                QPointer<AppActionButton> sg(silBtn);
                // The delete button is off while a poll is being saved, so a delete cannot
                // overtake the save. The connection below holds the subscription and lets it go
                // together with the button.
                auto abonelik = std::make_shared<Subscription>(c->anketKaydetme.listen([sg](bool busy) { if (sg) sg->setEnabled(!busy); }));
                QObject::connect(silBtn, &QObject::destroyed, body, [abonelik] {});
                const qint64 id = mevcut->id();
                const QString ad = mevcut->baslik();
                QObject::connect(silBtn, &QAbstractButton::clicked, body, [body, c, id, ad] {
                    formdanSil(body, QStringLiteral("Anketi sil?"), ad, [c, id] { return c->anketSil(id); });
                });
            }
            QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
                const QString t = baslik->text().trimmed();
                if (t.isEmpty()) {
                    AppToast::error(QStringLiteral("Başlık zorunludur"));
                    return;
                }
                QStringList metinler;
                // Blank fields are skipped, not reported: "Evet", "  " and "Hayır" give two
                // options and pass, while "Evet" with a blank one stops at the check below. The
                // pointers are tested because a removed field may already be deleted.
                for (const auto &alan : std::as_const(*secenekler))
                    if (alan && !alan->text().trimmed().isEmpty()) metinler << alan->text().trimmed();
                if (metinler.size() < 2) {
                    AppToast::error(QStringLiteral("En az 2 seçenek girmelisiniz"));
                    return;
                }
                const QString a = aciklama->text().trimmed();
                // The options go out as trimmed text in the order on screen. As in the bulletin
                // form, a missing id marks a new record and a blank description is sent as no
                // value.
                KresDuyuruBultenAnketController::AnketFormu f{
                    .id = mevcut ? std::optional<qint64>(mevcut->id()) : std::nullopt,
                    .baslik = t,
                    .aciklama = a.isEmpty() ? std::nullopt : std::optional<QString>(a),
                    .aktif = aktif->isChecked(),
                    .cokluSecim = coklu->isChecked(),
                    .serbestYorum = yorum->isChecked(),
                    .secenekler = metinler,
                    .sinifId = *sinif,
                    .sonOyTarihi = *sonTarih,
                };
                formuGonder(body, b, c->anketKaydet(std::move(f)), QStringLiteral("Kaydet"));
            });
            return body;
        },
        finansDialogWidth(context, 480));
}

// A poll: the title ("PASİF" when closed), the description, each option's votes, the latest
// comments, the last vote, the turnout and the total, and "Katılımı gör"; Enter edits it.
KartListe::Satir anketSatiri(const Anket &a)
{
    KartListe::Satir k;
    k.id = a.id();
    k.baslik = a.baslik();
    k.ikon = KresIcons::anketler;
    k.ikonTonu = {KartListe::Ton::birincil};
    if (!a.aktif()) k.rozetler << KartListe::Rozet{QStringLiteral("PASİF"), {KartListe::Ton::uyari}};
    const qint64 toplam = a.toplamOy();
    QStringList alt;
    if (a.sonOyTarihi()) alt << QStringLiteral("Son: ") + trTarih(*a.sonOyTarihi(), QStringLiteral("d MMM yyyy"));
    // Without a target count there is no turnout to speak of, and the test also keeps the division
    // below away from zero.
    if (a.hedefSayisi() > 0) {
        // 18 voters out of 24 give 75, shown as "Katılım: 18/24 (%75)". The clamp holds the
        // percentage at 100 when more have voted than are targeted now, while the two counts are
        // shown as they are.
        const double oran = std::clamp(double(a.oyVerenSayisi()) / double(a.hedefSayisi()) * 100.0, 0.0, 100.0);
        alt << QStringLiteral("Katılım: ") + QString::number(a.oyVerenSayisi()) + QLatin1Char('/') + QString::number(a.hedefSayisi())
                   + QStringLiteral(" (%") + QString::number(std::llround(oran)) + QStringLiteral(")");
    }
    alt << QStringLiteral("Toplam ") + QString::number(toplam) + QStringLiteral(" oy");
    k.altlar << alt.join(QStringLiteral(" • "));
    KartListe::Ek e;
    e.cerceve = false;
    if (a.aciklama() && !a.aciklama()->isEmpty()) e.satirlar << KayitKit::kisaMetin(*a.aciklama());
    for (const AnketSecenek &s : a.secenekler()) {
        QString satir = s.metin() + QStringLiteral(": ") + QString::number(s.oySayisi()) + QStringLiteral(" oy");
        // The share is taken of the total number of votes, the figure on the line above, so 7 of
        // 12 votes read "7 oy (%58)". With no votes yet, the percentage is left out instead of
        // dividing by zero.
        if (toplam >= 1) satir += QStringLiteral(" (%") + QString::number(std::llround(100.0 * double(s.oySayisi()) / double(toplam))) + QLatin1Char(')');
        e.satirlar << satir;
    }
    if (!a.yorumlar().isEmpty()) {
        // The heading counts the whole list, while at most five comments follow, taken from its
        // front. With 8 comments it says 8 and shows 5.
        e.satirlar << QStringLiteral("💬 Yorumlar (") + QString::number(a.yorumlar().size()) + QStringLiteral(")");
        // The type is named because 5 is an int and size() is a qsizetype, and std::min needs both
        // to be the same.
        for (int i = 0; i < std::min<qsizetype>(5, a.yorumlar().size()); ++i) e.satirlar << QStringLiteral("• ") + KayitKit::kisaMetin(a.yorumlar().at(i).yorum());
    }
    // The row has this single button, which is why the button action in anketEylemleri can ignore
    // the index it is given.
    e.dugmeler << KartListe::Dugme{QStringLiteral("Katılımı gör"), {KartListe::Ton::birincil}};
    k.ek = e;
    k.eylemAdi = QStringLiteral("Düzenle");
    k.menu = true;
    k.menuAdlari << QStringLiteral("Düzenle") << QStringLiteral("Katılımı gör") << QStringLiteral("Sil");
    return k;
}

// The body shared by the three pages: a banner for what else failed to load, then the painted list
// of `state`. `state` must be one of the controller's own lists, because the handlers keep its
// address and rely on `c` to keep it alive.
template<class T>
QWidget *liste(Ctl c, LoadState<QList<T>> &state, const QString &hata, const QString &bosBaslik, const QString &bosMetin, char32_t icon,
               std::function<KartListe::Satir(const T &)> satir, std::function<KartListesi::Eylemler(QWidget *)> eylemler,
               const QString &ad)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    // The controller's other lists and the class list load with this one; the page draws none
    // of them, so their failure shows above the list.
    QList<LoadNotice::Read> digerleri;
    // The lists have different element types, so their addresses are compared untyped to find out
    // which of them this page already shows. Its own failure is then reported in the list and not
    // a second time in the banner.
    const void *bu = &state;
    if (bu != &c->duyurular) digerleri.append(LoadNotice::Read(c->duyurular, QStringLiteral("Duyurular yüklenemedi")));
    if (bu != &c->bultenler) digerleri.append(LoadNotice::Read(c->bultenler, QStringLiteral("Bültenler yüklenemedi")));
    if (bu != &c->anketler) digerleri.append(LoadNotice::Read(c->anketler, QStringLiteral("Anketler yüklenemedi")));
    // The classes are reloaded on their own; the reads above have no retry and fall back on the
    // one given to the banner.
    digerleri.append(LoadNotice::Read(c->siniflar, QStringLiteral("Sınıflar yüklenemedi"), [c] { c->siniflariYenile(); }));
    body.column->addWidget(LoadNotice::banner(body.content, std::move(digerleri), [c] { c->retry(); }));
    LoadState<QList<T>> *st = &state;
    body.column->addWidget(KartListe::boyaliListe<T>(
        body.content, state, hata, [c] { c->retry(); },
        [icon, bosBaslik, bosMetin] { return new AppEmptyState(icon, bosBaslik, bosMetin); },
        [c, st] { return st->hasValue() ? st->value() : QList<T>{}; }, std::move(satir), eylemler(body.content), ad));
    return appListeSonu(body);
}

KartListesi::Eylemler duyuruEylemleri(Ctl c, QWidget *ctx)
{
    // Only the delete is offered here, as there is no form to edit an announcement.
    return silinir(ctx, QStringLiteral("Duyuruyu sil?"), [c](qint64 id) { return c->duyuruSil(id); });
}

KartListesi::Eylemler bultenEylemleri(Ctl c, QWidget *context)
{
    // The handlers outlive this call and may run after the page has gone, so they hold the widget
    // weakly and test it before opening a form.
    QPointer<QWidget> ctx(context);
    KartListesi::Eylemler e;
    e.birincil = [c, ctx](const KartListe::Satir &k) {
        // The record is looked up at the press, so the form opens with the data of the latest
        // load. If the bulletin has been removed since the row was drawn, nothing opens.
        if (const auto bt = kaydi(c->bultenler, k.id); bt && ctx) bultenFormu(ctx, c, *bt);
    };
    // The menu entry runs a copy of the row's main action, so the press on the row and "Düzenle"
    // cannot drift apart.
    e.menu = [ac = e.birincil](const KartListe::Satir &k) { return QList<KartListe::Girdi>{{QStringLiteral("Düzenle"), [ac, k] { ac(k); }}}; };
    return silinir(context, QStringLiteral("Bülteni sil?"), [c](qint64 id) { return c->bultenSil(id); }, std::move(e));
}

KartListesi::Eylemler anketEylemleri(Ctl c, QWidget *context)
{
    QPointer<QWidget> ctx(context);
    KartListesi::Eylemler e;
    e.birincil = [c, ctx](const KartListe::Satir &k) {
        if (const auto a = kaydi(c->anketler, k.id); a && ctx) anketFormu(ctx, c, *a);
    };
    // One function for the row's button and its menu entry. It needs only the id and title of the
    // row, so unlike the edit it does not look the record up.
    const auto katilim = [ctx](const KartListe::Satir &k) {
        if (ctx) spawnDetached(showAnketKatilimDialog(ctx, int(k.id), k.baslik), kLog);
    };
    e.dugme = [katilim](const KartListe::Satir &k, int) { katilim(k); };
    // The order follows the names set in anketSatiri, edit before turnout; the delete is added by
    // silinir.
    e.menu = [ac = e.birincil, katilim](const KartListe::Satir &k) {
        return QList<KartListe::Girdi>{{QStringLiteral("Düzenle"), [ac, k] { ac(k); }}, {QStringLiteral("Katılımı gör"), [katilim, k] { katilim(k); }}};
    };
    return silinir(context, QStringLiteral("Anketi sil?"), [c](qint64 id) { return c->anketSil(id); }, std::move(e));
}

} // namespace

// Gives the name shown for a file: the part after the last slash without ".pdf", so
// "dosya/2/mart.pdf" reads "mart". The match is case-sensitive, so "MART.PDF" keeps its ending. An
// empty address gives the text for no file.
QString KresYayin::pdfAdi(const QString &url)
{
    if (url.isEmpty()) return QStringLiteral("PDF seçilmedi");
    QString ad = withoutDirectionMarks(url.section(QLatin1Char('/'), -1));
    return ad.remove(QStringLiteral(".pdf"));
}

// The parts are built before m_c exists, so the controller is looked up again for each use. The
// page relies on these lookups giving the same object, since the list's state and its actions must
// belong together.
KresDuyurularView::KresDuyurularView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Duyurular"),
                        .subtitle = QStringLiteral("Veli ve öğretmenlere duyuru yayını"),
                        .body = liste<Duyuru>(Di::findShared<KresDuyuruBultenAnketController>(), Di::findShared<KresDuyuruBultenAnketController>()->duyurular,
                                              QStringLiteral("Duyurular yüklenemedi"), QStringLiteral("Henüz duyuru yok"),
                                              QStringLiteral("Veliler ve öğretmenlerle paylaşmak için duyuru ekleyin."), KresIcons::duyurular,
                                              &duyuruSatiri, [c = Di::findShared<KresDuyuruBultenAnketController>()](QWidget *ctx) {
                                                  return duyuruEylemleri(c, ctx);
                                              }, QStringLiteral("Duyurular")),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Duyuru Ekle"), {})},
                       parent),
      m_c(Di::findShared<KresDuyuruBultenAnketController>())
{
    setObjectName(QStringLiteral("kresDuyurularView"));
    auto c = m_c;
    // The floating button was created above with an empty handler, because `this` was not ready
    // then. Here it gets its action, opening the form, along with the one that reloads the lists.
    appSayfaKisayollari(this, fab(), [this, c] { duyuruFormu(this, c); }, [c] { c->retry(); });
}

// Built like the announcements page and over the same controller, which is why its banner can
// report the other lists. Only the list, the row function and the actions differ.
KresBultenlerView::KresBultenlerView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Bültenler"),
                        .subtitle = QStringLiteral("Aylık bülten (PDF) paylaşımı"),
                        .body = liste<Bulten>(Di::findShared<KresDuyuruBultenAnketController>(), Di::findShared<KresDuyuruBultenAnketController>()->bultenler,
                                              QStringLiteral("Bültenler yüklenemedi"), QStringLiteral("Henüz bülten yok"),
                                              QStringLiteral("Aylık bülten PDF'lerini yükleyip velilerle paylaşın."), KresIcons::bultenler,
                                              &bultenSatiri, [c = Di::findShared<KresDuyuruBultenAnketController>()](QWidget *ctx) {
                                                  return bultenEylemleri(c, ctx);
                                              }, QStringLiteral("Bültenler")),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Bülten Ekle"), {})},
                       parent),
      m_c(Di::findShared<KresDuyuruBultenAnketController>())
{
    setObjectName(QStringLiteral("kresBultenlerView"));
    auto c = m_c;
    // The empty record opens the form for a new bulletin; editing comes from the list's actions
    // instead.
    appSayfaKisayollari(this, fab(), [this, c] { bultenFormu(this, c, std::nullopt); }, [c] { c->retry(); });
}

// The third page on the same pattern. Its rows are the tallest, as a poll's options and latest
// comments are drawn in the row itself.
KresAnketlerView::KresAnketlerView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Anketler"),
                        .subtitle = QStringLiteral("Veli görüşü toplama ve katılım"),
                        .body = liste<Anket>(Di::findShared<KresDuyuruBultenAnketController>(), Di::findShared<KresDuyuruBultenAnketController>()->anketler,
                                             QStringLiteral("Anketler yüklenemedi"), QStringLiteral("Henüz anket yok"),
                                             QStringLiteral("Veli görüşlerini toplamak için anket oluşturun."), KresIcons::anketler,
                                             &anketSatiri, [c = Di::findShared<KresDuyuruBultenAnketController>()](QWidget *ctx) {
                                                 return anketEylemleri(c, ctx);
                                             }, QStringLiteral("Anketler")),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Anket Ekle"), {})},
                       parent),
      m_c(Di::findShared<KresDuyuruBultenAnketController>())
{
    setObjectName(QStringLiteral("kresAnketlerView"));
    auto c = m_c;
    // `c` is a copy of the shared pointer, so the handlers do not reach for the page to find the
    // controller; `this` is needed only as the place to open the form.
    appSayfaKisayollari(this, fab(), [this, c] { anketFormu(this, c, std::nullopt); }, [c] { c->retry(); });
}
