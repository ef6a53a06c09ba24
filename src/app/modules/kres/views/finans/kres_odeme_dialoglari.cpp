/*
 * Builds the sheets of the payments page: taking a payment, adding or editing one, creating a
 * plan, the reminder and online-payment settings, and rejecting a transfer receipt, plus the card
 * part and the enlarged view of that receipt. What the user types or picks lives in text
 * controllers and shared pointers that the button handlers capture. A save validates the fields,
 * reads them into an argument for the controller and hands the resulting task to calistir, which
 * closes the sheet only on success. Code that resumes after an await goes through a QPointer to
 * the body, because the sheet may have been closed in the meantime.
 */
#include "app/modules/kres/views/finans/kres_odeme_dialoglari.h"

#include "app/core/format/app_input.h"
#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/pdf/kres_makbuz_service.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/image_lightbox.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/records/ortak/model_okuma.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <QVBoxLayout>

using Satir = KresOdemeTakipController::Satir;

namespace KresOdemeDialog {

namespace {

const QString kLog = QStringLiteral("kres.odemeler");
// Used for both a blank and a zero amount, so the two cases read the same under the field.
const QString kSifirdanBuyuk = QStringLiteral("Tutar 0'dan büyük olmalı.");

// "1500,00": what a money field starts from, in the form AppInput reads back.
QString tutarMetni(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A money field: read the Turkish way, refused under the field when unreadable, empty when
// `zorunlu`, or not above 0 when `pozitif`.
AppFormTextField *paraAlani(TextEditingController *t, const QString &label, QWidget *parent, bool zorunlu, bool pozitif)
{
    // The cast is unchecked: it holds only as long as appMetinAlani really builds an
    // AppFormTextField. The other field helpers below rely on the same thing.
    auto *f = static_cast<AppFormTextField *>(appMetinAlani(t, label, parent, Qt::ImhFormattedNumbersOnly));
    f->setValidator([zorunlu, pozitif](const QString &text) -> std::optional<QString> {
        // Blank is settled before parsing, so that an optional field may stay empty instead of
        // being reported as unreadable.
        if (text.trimmed().isEmpty()) {
            if (zorunlu) return pozitif ? kSifirdanBuyuk : AppInput::kRequired;
            return std::nullopt;
        }
        const InputRead<double> r = AppInput::money(text);
        if (!r.ok()) return r.error;
        // With `pozitif`, a "0" parses well and is refused here. Without it 0 passes, which the
        // "Ödenen" field of the payment form needs, since it starts at "0".
        if (pozitif && *r.value <= 0) return kSifirdanBuyuk;
        return std::nullopt;
    });
    return f;
}

// Falls back to 0 when the text gives no amount, so callers must validate first. After that the
// fallback can matter only for an optional field left blank.
double paraDegeri(const TextEditingController *t) { return AppInput::money(t->text()).value.value_or(0.0); }

// A text field that refuses blank or whitespace-only input. It does not change the text, so the
// save handlers trim it themselves when they read it.
AppFormTextField *zorunluAlan(TextEditingController *t, const QString &label, QWidget *parent, const QString &hint = {})
{
    auto *f = static_cast<AppFormTextField *>(appMetinAlani(t, label, parent, Qt::ImhNone, hint));
    f->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return AppInput::kRequired;
        return std::nullopt;
    });
    return f;
}

// A whole number between `min` and `max`, or the message under the field.
AppFormTextField *sayiAlani(TextEditingController *t, const QString &label, QWidget *parent, int min, int max)
{
    auto *f = static_cast<AppFormTextField *>(appMetinAlani(t, label, parent, Qt::ImhDigitsOnly));
    // The bounds are captured by value because the validator runs long after this call has
    // returned.
    f->setValidator([min, max](const QString &text) -> std::optional<QString> {
        bool ok = false;
        // An empty field fails here, so the field is in effect required. Digits beyond the range
        // of int fail as well: "3000000000" gets the whole-number message, not the range one.
        const int n = text.trimmed().toInt(&ok);
        if (!ok) return QStringLiteral("Tam sayı girin");
        if (n < min || n > max)
            return QStringLiteral("%1 ile %2 arasında bir sayı girin").arg(min).arg(max);
        return std::nullopt;
    });
    return f;
}

// A switch with its label and the line under it.
AppSwitch *anahtar(QVBoxLayout *v, QWidget *parent, const QString &label, const QString &alt, bool on)
{
    // The layouts start without an owner: `row` adopts `texts`, and `v` adopts `row` at the end.
    // The widgets get their parent directly.
    auto *row = new QHBoxLayout;
    row->setSpacing(AppGap::sm());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(appMetin(label, [](const AppThemeContext &c) { return c.text().bodyMedium.withWeight(600); }, false, parent));
    auto *altYazi = appIkincilMetin(alt, parent);
    altYazi->setWrap(true);
    texts->addWidget(altYazi);
    row->addLayout(texts, 1);
    auto *sw = new AppSwitch(label, parent);
    sw->setChecked(on);
    row->addWidget(sw, 0, Qt::AlignVCenter);
    v->addLayout(row);
    return sw;
}

// The root of a sheet, or of a part that is swapped inside one. Without a parent it belongs to
// nobody until the caller passes it on, as the sheet builders do by returning it.
QWidget *govde(QWidget *parent = nullptr)
{
    auto *body = new QWidget(parent);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    return body;
}

// Valid only for a widget made by govde: the cast to QVBoxLayout is unchecked, so giving such a
// body another kind of layout would break it.
QVBoxLayout *kolon(QWidget *body) { return static_cast<QVBoxLayout *>(body->layout()); }

// Runs `gorev` with the sheet's buttons busy; a success closes the sheet and then runs `sonra`.
void calistir(QWidget *body, const AppSheetButonlari &b, const QString &label, QCoro::Task<bool> gorev,
              std::function<void()> sonra = {})
{
    // Busy goes on here and off again after the await with the same label, whether the task
    // succeeded or failed.
    appKaydediliyor(b, true, label);
    // The lambda captures nothing and takes everything as parameters on purpose. Parameters are
    // kept in the coroutine frame, while the captures of a temporary lambda would be gone once the
    // coroutine resumes after its first suspension.
    spawnDetached([](QPointer<QWidget> guard, AppSheetButonlari b, QString label, QCoro::Task<bool> gorev,
                     std::function<void()> sonra) -> QCoro::Task<> {
        const bool ok = co_await std::move(gorev);
        // If the sheet was closed while the task ran, its buttons are gone too, so nothing is
        // touched and `sonra` is skipped. The task itself has still run to its end.
        if (!guard) co_return;
        appKaydediliyor(b, false, label);
        // A failure leaves the sheet open with the input as typed and the buttons released, ready
        // for another try.
        if (!ok) co_return;
        // Closing comes before `sonra`, so a toast or dialog it opens does not land on a sheet
        // about to vanish. `sonra` lives in the coroutine frame and does not depend on the body.
        AdaptiveModal::close(guard);
        if (sonra) sonra();
    }(QPointer<QWidget>(body), b, label, std::move(gorev), std::move(sonra)), kLog);
}

// "Sil" in the danger colour: once the deletion is confirmed the sheet closes and the payment goes.
AppActionButton *silDugmesi(QWidget *body, Ctl c, qint64 id)
{
    auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, body);
    sil->setAccessibleName(QStringLiteral("Sil"));
    sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
    // `body` is also the context of the connection, so the handler is dropped with the sheet and
    // its raw pointer is not used after that.
    QObject::connect(sil, &QAbstractButton::clicked, body, [body, c, id] {
        spawnDetached([](QPointer<QWidget> guard, Ctl c, qint64 id) -> QCoro::Task<> {
            if (!guard) co_return;
            const bool evet = co_await appSilOnay(guard, QStringLiteral("ödeme"));
            // The sheet can disappear while the question is open. In that case nothing is deleted,
            // even if the answer was yes.
            if (!evet || !guard) co_return;
            // Unlike calistir, this does not wait for the result: the sheet closes first and the
            // deletion continues without it, with `c` and `id` held in the coroutine frame. A
            // failed deletion therefore does not bring the sheet back.
            AdaptiveModal::close(guard);
            co_await c->odemeSil(id);
        }(QPointer<QWidget>(body), c, id), kLog);
    });
    return sil;
}

} // namespace

// ---- take a payment ------------------------------------------------------------------------

void odemeSheet(QWidget *context, Ctl c, qint64 id)
{
    // A snapshot used only for the starting amount. The edit and save handlers look the row up
    // again by id, since it may change or vanish while the sheet is open.
    const std::optional<Satir> row = c->satirBul(id);
    AdaptiveModal::open(context, QStringLiteral("Ödeme Al"), [c, id, row](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("odemeAlSheet"));
        QVBoxLayout *v = kolon(body);
        // What remains of the row, not its whole amount, after earlier partial payments.
        const double kalan = row ? row->kalan().value_or(0.0) : 0.0;
        // With 1000 still owed the field opens on "1000,00". A missing row or an unknown remainder
        // gives "0,00", which the field refuses, so an amount has to be typed.
        auto *tc = new TextEditingController(tutarMetni(kalan), body);
        auto *tutar = paraAlani(tc, QStringLiteral("Ödenen Tutar (₺)"), body, true, true);
        v->addWidget(tutar);
        // Shared, because the picker's callback writes it and the save handler reads it after this
        // builder has returned. "nakit" stands if the picker is never touched.
        auto yontem = std::make_shared<QString>(QStringLiteral("nakit"));
        v->addWidget(appSecimAlani(QStringLiteral("Ödeme Yöntemi"), KresOdemeTakipController::yontemler(), *yontem,
                                   [yontem](const QString &k) { *yontem = k; }, body));
        auto *hatirlat = new AppActionButton(QStringLiteral("Veliye Hatırlatma Gönder"), AppActionButton::Variant::outlined, body);
        hatirlat->setAccessibleName(hatirlat->label());
        hatirlat->setExpanding(true);
        v->addWidget(hatirlat);
        auto *islemler = new QHBoxLayout;
        auto *duzenle = new AppActionButton(QStringLiteral("Düzenle"), AppActionButton::Variant::text, body);
        duzenle->setAccessibleName(QStringLiteral("Düzenle"));
        AppActionButton *sil = silDugmesi(body, c, id);
        islemler->addWidget(duzenle, 1);
        islemler->addWidget(sil, 1);
        v->addLayout(islemler);
        const QString kaydetLabel = QStringLiteral("Ödendi Olarak İşaretle");
        const AppSheetButonlari b = appSheetButonlari(body, kaydetLabel);
        v->addLayout(b.row);
        // calistir handles only the buttons in `b`. These three lie outside that row, so they are
        // tied to the controller's odemeAlma on their own.
        for (AppActionButton *btn : {hatirlat, duzenle, sil}) bindBusy(btn, c->odemeAlma);

        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(hatirlat, &QAbstractButton::clicked, body, [body, c, id] {
            spawnDetached([](QPointer<QWidget> guard, Ctl c, qint64 id) -> QCoro::Task<> {
                // The result is not looked at: the sheet closes whatever comes back, provided it
                // is still there.
                co_await c->hatirlat(id);
                if (guard) AdaptiveModal::close(guard);
            }(QPointer<QWidget>(body), c, id), kLog);
        });
        QObject::connect(duzenle, &QAbstractButton::clicked, body, [body, c, id] {
            const std::optional<Satir> r = c->satirBul(id);
            // The window is read while the body still exists. The form that follows needs a
            // context, and the body can no longer serve as one once its sheet is closed.
            QWidget *ctx = body->window();
            AdaptiveModal::close(body);
            // The check is essential: odemeFormSheet takes an empty optional as a request for a
            // new payment, so a row that has vanished must not be passed on.
            if (r) odemeFormSheet(ctx, c, r);
        });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Has to come before the amount is read, because paraDegeri turns unreadable text into
            // 0 without a word.
            if (!tutar->validate()) return;
            const double alinan = paraDegeri(tc);
            // The receipt is made from the row as it was before the payment.
            const std::optional<Satir> once = c->satirBul(id);
            // Copied at the click, so that a later change in the picker, for instance while the
            // question below is being answered, does not alter the payment being saved.
            const QString secilen = *yontem;
            std::function<void()> makbuz;
            if (once) {
                // Built now and captured by value, so printing it later needs neither the row nor
                // the sheet. If the row is no longer found there is no receipt, but the payment is
                // still sent.
                const TahsilatMakbuzu m = c->makbuzFor(*once, alinan, secilen);
                makbuz = [m] {
                    // After the sheet has gone: the save dialog opens over the page.
                    QTimer::singleShot(0, [m] { spawnDetached(KresMakbuzService::tahsilatMakbuzu(m).then([](bool) {}), kLog); });
                };
            }
            // Taken from the row as it stands at the click, not from `kalan`, which dates from the
            // opening of the sheet.
            const std::optional<double> guncelKalan = once ? once->kalan() : std::nullopt;
            // The 0.005 is half a kuruş and absorbs rounding in the doubles. With 1000,00 owed,
            // 1000,00 is saved at once, while 1000,01 exceeds 1000,005 and is asked about. If the
            // remainder is unknown there is nothing to compare with, so the question is skipped.
            if (!guncelKalan || alinan <= *guncelKalan + 0.005) {
                calistir(body, b, kaydetLabel, c->odemeKaydet(id, secilen, alinan), makbuz);
                return;
            }
            // More than the row still owes (a slip of a thousands point): asked first.
            spawnDetached([](QPointer<QWidget> guard, AppSheetButonlari b, QString label, Ctl c, qint64 id, QString secilen,
                             double alinan, double kalan, std::function<void()> makbuz) -> QCoro::Task<> {
                const QString mesaj = QStringLiteral("Girilen tutar (") + KresMakbuzService::para(alinan)
                                    + QStringLiteral(") bu ödemenin kalan tutarından (") + KresMakbuzService::para(kalan)
                                    + QStringLiteral(") fazla. Yine de kaydedilsin mi?");
                const bool evet = co_await showConfirmDialog(guard, QStringLiteral("Tutar kalandan fazla"), mesaj, QStringLiteral("Kaydet"));
                // After a no, the sheet stays open with the amount still in it to be corrected.
                // odemeKaydet has not been called yet, so there is nothing to undo.
                if (!evet || !guard) co_return;
                calistir(guard, b, label, c->odemeKaydet(id, secilen, alinan), std::move(makbuz));
            }(QPointer<QWidget>(body), b, kaydetLabel, c, id, secilen, alinan, *guncelKalan, makbuz), kLog);
        });
        return body;
    });
}

// ---- the payment form ----------------------------------------------------------------------

void odemeFormSheet(QWidget *context, Ctl c, std::optional<Satir> mevcut)
{
    // Asked for before the sheet is built, so that the child picker has a load to show.
    c->cocuklariIste();
    // The presence of a row is the only switch between adding and editing. It decides the title,
    // the child picker or fixed name, the scholarship switch, the delete button and whether an id
    // is sent.
    const bool yeni = !mevcut;
    const QString baslik = yeni ? QStringLiteral("Yeni Ödeme") : QStringLiteral("Ödemeyi Düzenle");
    const int genislik = finansDialogWidth(context, 480);
    AdaptiveModal::open(context, baslik, [c, mevcut, yeni](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("odemeFormu"));
        QVBoxLayout *v = kolon(body);
        const QDate bugun = QDate::currentDate();
        // A proposal from the calendar year alone: on a day in 2026 it reads "2026-2027". It is
        // only a starting text, and it also fills in for an edited row that has no period.
        const QString yeniDonem = QString::number(bugun.year()) + QLatin1Char('-') + QString::number(bugun.year() + 1);
        const Satir row = mevcut.value_or(Satir());
        auto *donem = new TextEditingController(row.donem.isEmpty() ? yeniDonem : row.donem, body);
        auto *tur = new TextEditingController(row.tur.value_or(QStringLiteral("Aidat")), body);
        // Goes by the stored text first: without one the field starts as `bos`, and a text whose
        // amount is 1500 is rewritten as "1500,00".
        const auto tutarBas = [](const std::optional<double> &deger, const std::optional<QString> &yazi, const QString &bos) {
            if (!yazi) return bos;
            // An unreadable stored amount is shown as it stands, so the field refuses it.
            return deger ? tutarMetni(*deger) : *yazi;
        };
        // Starts blank for a new payment, so that the required check makes the user enter an
        // amount.
        auto *tutar = new TextEditingController(yeni ? QString() : tutarBas(row.tutar, row.tutarYazisi, QString()), body);
        auto *odenen = new TextEditingController(yeni ? QStringLiteral("0") : tutarBas(row.odenen, row.odenenYazisi, QStringLiteral("0")), body);
        auto *aciklama = new TextEditingController(row.aciklama, body);
        // A row without a due date is offered today's. The picker shows that date, and it is the
        // one sent if the user leaves it alone.
        auto vade = std::make_shared<QDate>(row.vadeTarihi.value_or(bugun));
        // The inner optional keeps "no payment date" apart from a real one. It stays empty until
        // the row or the picker supplies a date, and is passed to the controller in that form.
        auto odemeTarihi = std::make_shared<std::optional<QDate>>(row.odemeTarihi);
        auto cocuk = std::make_shared<std::optional<qint64>>();
        // For a new payment, or a row whose cocukId is not above 0, the child stays unset, and the
        // save handler refuses to go on while it is.
        if (!yeni && row.cocukId > 0) *cocuk = row.cocukId;

        if (yeni) {
            auto *secici = LoadCombo::of<CocukModel>(
                nullptr, c->cocuklar, [](const CocukModel &k) { return k.fullName(); },
                [cocuk](const QList<CocukModel> &list) {
                    // Finds the chosen child again by id whenever the list is filled, so a reload
                    // that changes the order keeps the choice. With no child chosen the loop does
                    // not start, and -1 selects nothing.
                    for (int i = 0; *cocuk && i < list.size(); ++i)
                        if (list.at(i).id() == **cocuk) return i;
                    return -1;
                },
                {.name = QStringLiteral("Çocuk *"), .retry = [c] { c->cocuklariYenile(); }});
            QObject::connect(secici, &LoadCombo::activated, body, [c, cocuk](int index) {
                // The index is resolved against the controller's list as it is now, or an empty
                // one if nothing is loaded. The bounds check then drops -1 and positions the list
                // no longer has, leaving the earlier choice in place.
                const QList<CocukModel> list = c->cocuklar.valueOr().value_or(QList<CocukModel>());
                if (index >= 0 && index < list.size()) *cocuk = list.at(index).id();
            });
            v->addWidget(appSecimAlani(QStringLiteral("Çocuk *"), secici, body));
        } else {
            const QString &ad = row.cocukAdi;
            // The child of an existing payment cannot be changed here, so it is plain text. The
            // name stored with the row wins, and the controller is asked by id only if that name
            // is empty.
            auto *kutu = appMetin(QStringLiteral("Çocuk: ") + (ad.isEmpty() ? c->cocukAdi(*cocuk) : ad), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, body);
            kutu->setObjectName(QStringLiteral("odemeFormuCocuk"));
            v->addWidget(kutu);
        }
        auto *r1 = new QHBoxLayout;
        r1->setSpacing(AppGap::xs());
        auto *donemAlani = zorunluAlan(donem, QStringLiteral("Dönem *"), body, QStringLiteral("örn. 2025-2026"));
        r1->addWidget(donemAlani, 1);
        r1->addWidget(appMetinAlani(tur, QStringLiteral("Tür"), body, Qt::ImhNone, QStringLiteral("Aidat / Yemek / Servis")), 1);
        v->addLayout(r1);
        auto *r2 = new QHBoxLayout;
        r2->setSpacing(AppGap::xs());
        r2->addWidget(paraAlani(tutar, QStringLiteral("Tutar (₺) *"), body, true, true), 1);
        // Neither required nor bound to be above 0, unlike the amount beside it: nothing may have
        // been paid yet. A blank is sent as 0.
        r2->addWidget(paraAlani(odenen, QStringLiteral("Ödenen (₺)"), body, false, false), 1);
        v->addLayout(r2);
        v->addWidget(finansDatePicker(*vade, [vade](QDate d) { *vade = d; }, QStringLiteral("Vade"), body));
        // No date is shown until one is picked: the form sends only what it shows.
        v->addWidget(finansDatePicker(odemeTarihi->value_or(QDate()), [odemeTarihi](QDate d) { *odemeTarihi = d; },
                                      QStringLiteral("Ödeme Tarihi"), body));
        v->addWidget(appCokSatirliAlan(aciklama, QStringLiteral("Açıklama"), 2, body));
        // Stays null when editing, so the save handler has to test the pointer before reading the
        // switch.
        AppSwitch *burs = nullptr;
        if (yeni)
            burs = anahtar(v, body, QStringLiteral("Burs / indirim uygula"),
                           QStringLiteral("Aidat türünde, burslu çocuğun tutarından otomatik düşülür"), true);

        if (!yeni) {
            AppActionButton *sil = silDugmesi(body, c, row.id);
            // The form saves through kaydetme, not through odemeAlma as the take-payment sheet
            // does, so its delete button follows that action.
            bindBusy(sil, c->kaydetme);
            v->addWidget(sil, 0, Qt::AlignLeft);
        }
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The child comes from a combo, which the check of the text fields does not cover. It
            // is tested by hand, with a toast because there is no message line under the combo to
            // use.
            if (!*cocuk) {
                AppToast::warning(QStringLiteral("Çocuk seçmelisiniz."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            if (!AppFormTextField::validateAll(body)) return;
            KresOdemeTakipController::YonetimArgs a;
            if (!yeni) {
                // Only an existing row with a positive id sends one. Otherwise `a.id` keeps its
                // default, as it does for a new payment.
                if (row.id > 0) a.id = row.id;
            }
            a.cocukId = **cocuk;
            a.donem = donem->text().trimmed();
            const QString t = tur->text().trimmed();
            // The type may be cleared in the form. It then falls back to the text a new payment
            // starts with, so an empty type is not sent.
            a.tur = t.isEmpty() ? QStringLiteral("Aidat") : t;
            a.tutar = paraDegeri(tutar);
            a.odenen = paraDegeri(odenen);
            a.vade = *vade;
            a.odemeTarihi = *odemeTarihi;
            a.aciklama = aciklama->text().trimmed();
            // Written only when the switch is there and off. In the other cases the default of
            // YonetimArgs stands, which includes every edit, as that form has no switch.
            if (burs && !burs->isChecked()) a.bursUygula = false;
            calistir(body, b, QStringLiteral("Kaydet"), c->odemeYonetimKaydet(a),
                     [] { AppToast::success(QStringLiteral("Ödeme kaydedildi")); });
        });
        return body;
    }, genislik);
}

// ---- the payment plan ----------------------------------------------------------------------

void planSheet(QWidget *context, Ctl c)
{
    c->cocuklariIste();
    AdaptiveModal::open(context, QStringLiteral("Yeni Ödeme Planı"), [c](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("planSheet"));
        QVBoxLayout *v = kolon(body);
        auto *ad = new TextEditingController(QString(), body);
        auto *tutar = new TextEditingController(QString(), body);
        auto *sure = new TextEditingController(QStringLiteral("12"), body);
        // The key of the scope picker, kept as text: "0" is the choice for all active children,
        // any other key is a child's id in digits. toLongLong turns it into cocukId on saving, so
        // "0" arrives as 0 and "42" as 42.
        auto kapsam = std::make_shared<QString>(QStringLiteral("0"));
        auto periyot = std::make_shared<QString>(QStringLiteral("aylik"));
        auto baslangic = std::make_shared<QDate>(QDate::currentDate());
        v->addWidget(zorunluAlan(ad, QStringLiteral("Plan Adı (örn. 2026 Aidat)"), body));
        // The children are a loaded list: the scope picker says when they could not be loaded.
        v->addWidget(new Reactive(body, [c, kapsam](Reactive &r) {
            // The load state is read inside the builder so that the picker is made again when the
            // children arrive or the load fails. The choice survives this because `kapsam` lives
            // outside the builder and is passed back in as the selected key.
            const LoadPhase phase = c->cocuklar.phase();
            // This choice does not depend on the list, so a plan for all active children can be
            // created while the list is loading or after it has failed.
            QList<AppSecenek> secenekler{{QStringLiteral("0"), QStringLiteral("Tüm aktif çocuklar")}};
            if (c->cocuklar.hasValue())
                for (const CocukModel &k : c->cocuklar.value()) secenekler.append({QString::number(k.id()), k.fullName()});
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(appSecimAlani(QStringLiteral("Kapsam"), secenekler, *kapsam,
                                         [kapsam](const QString &k) { *kapsam = k; }, w));
            // An error counts only when there is no list at all. If a refresh fails while earlier
            // children are still held, they stay selectable and no retry line appears.
            if (phase == LoadPhase::error && !c->cocuklar.hasValue()) {
                auto *row = new QHBoxLayout;
                auto *hata = appIkincilMetin(c->cocuklar.error(), w);
                row->addWidget(hata, 1);
                auto *tekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, w);
                tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
                QObject::connect(tekrar, &QAbstractButton::clicked, w, [c] { c->cocuklariYenile(); });
                row->addWidget(tekrar);
                col->addLayout(row);
            }
            r.set(w);
        }));
        v->addWidget(paraAlani(tutar, QStringLiteral("Tutar (brüt ₺)"), body, true, true));
        // Constant, so it is built once and reused at later openings. The first text of each pair
        // is the key that goes to the controller, the second is only the label; changing a key
        // changes what is sent.
        static const QList<AppSecenek> periyotlar{{QStringLiteral("aylik"), QStringLiteral("Aylık")},
                                                     {QStringLiteral("uc_aylik"), QStringLiteral("3 Aylık")},
                                                     {QStringLiteral("alti_aylik"), QStringLiteral("6 Aylık")},
                                                     {QStringLiteral("yillik"), QStringLiteral("Yıllık")},
                                                     {QStringLiteral("tek_seferlik"), QStringLiteral("Tek Seferlik")}};
        v->addWidget(appSecimAlani(QStringLiteral("Periyot"), periyotlar, *periyot,
                                   [periyot](const QString &k) { *periyot = k; }, body));
        // Accepts 1 to 120 inclusive. This check is also what lets the save handler call toInt
        // without looking for a failure.
        v->addWidget(sayiAlani(sure, QStringLiteral("Süre (taksit)"), body, 1, 120));
        v->addWidget(finansDatePicker(*baslangic, [baslangic](QDate d) { *baslangic = d; }, QStringLiteral("Başlangıç"), body));
        auto *burs = anahtar(v, body, QStringLiteral("Burs / indirimleri uygula"),
                             QStringLiteral("Burslu çocuklarda aidat otomatik indirimli oluşturulur"), true);
        const QString kaydetLabel = QStringLiteral("Plan Oluştur");
        const AppSheetButonlari b = appSheetButonlari(body, kaydetLabel);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (!AppFormTextField::validateAll(body)) return;
            // Named fields must stand in the order in which PlanArgs declares them, a rule of
            // C++20. Reordering the lines here alone does not compile.
            const KresOdemeTakipController::PlanArgs plan{.planAdi = ad->text().trimmed(),
                                                          .tutar = paraDegeri(tutar),
                                                          .periyot = *periyot,
                                                          .baslangic = *baslangic,
                                                          .sure = sure->text().trimmed().toInt(),
                                                          .bursUygula = burs->isChecked(),
                                                          .cocukId = kapsam->toLongLong()};
            calistir(body, b, kaydetLabel, c->planOlustur(plan));
        });
        return body;
    });
}

// ---- reminder settings ---------------------------------------------------------------------

namespace {

// The region of a settings sheet: a spinner while loading, the failure with "Tekrar dene",
// else the form `icerik` builds from the loaded settings. "Kaydet" is on only with a value from
// this opening's load.
template<class T>
QWidget *ayarBolgesi(QWidget *body, LoadState<T> &state, std::function<void()> tekrar, const QString &hata,
                     std::function<QWidget *(const T &)> icerik)
{
    LoadViews views;
    views.retry = std::move(tekrar);
    views.errorTitle = hata;
    // Weak, because the timer below fires on a later turn of the event loop, when the sheet may
    // already be gone.
    QPointer<QWidget> guard(body);
    // `icerik` needs a loaded value, so the form's widgets do not exist before the first
    // successful load. The save handlers of both settings sheets have to allow for that.
    return LoadRegion::of<T>(body, state, [guard, icerik = std::move(icerik)](const T &ayar) {
        QWidget *w = icerik(ayar);
        // The sheet was measured round the spinner: let it grow to the form.
        QTimer::singleShot(0, guard, [guard] { if (guard) AdaptiveModal::remeasure(guard); });
        // The form joins the sheet only after this return. That is why the measuring above is put
        // off: done at once, it would still find the sheet without the form.
        return w;
    }, std::move(views));
}

// Sets the save button from three facts: a value is held, no load is running and no save is busy.
// hasValue alone would not do, because settings from an earlier opening may still be held while
// the new load runs, and they could then be saved back over newer ones.
template<class T>
void kaydetYuklenince(const AppSheetButonlari &b, LoadState<T> &state, SaveAction &kaydetme, QWidget *body)
{
    AppActionButton *k = b.kaydet;
    // The effect is tied to the body and ends with it. `state` and `kaydetme` are captured by
    // reference, so they must outlive the sheet; the callers pass members of the controller.
    effect(body, [k, &state, &kaydetme] { k->setEnabled(state.hasValue() && state.phase() != LoadPhase::loading && !kaydetme.busy()); });
}

} // namespace

// Loads the settings afresh at each opening and lets the region build the form when they arrive.
// The save button is connected before that form exists, so `form` is the bridge through which its
// handler later finds the fields.
void hatirlatmaAyarSheet(QWidget *context, Ctl c)
{
    // Started before the sheet is built, so that the save button sees a running load and not just
    // a value left from an earlier opening.
    c->spawn(c->ayarYukle());
    AdaptiveModal::open(context, QStringLiteral("Hatırlatma Ayarları"), [c](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("hatirlatmaAyarSheet"));
        QVBoxLayout *v = kolon(body);
        // The widgets of the form now on show. The pointers are null until the first load
        // succeeds, and go back to null when a rebuild deletes the widgets, so a late click does
        // not reach a dead field.
        struct Form {
            QPointer<AppSwitch> aktif, push, sms;
            QPointer<AppFormTextField> gunOnce, tekrar;
            QPointer<QWidget> kok;
        };
        auto form = std::make_shared<Form>();
        v->addWidget(ayarBolgesi<KresHatirlatmaAyar>(body, c->hatirlatmaAyar, [c] { c->spawn(c->ayarYukle()); },
                                 QStringLiteral("Hatırlatma ayarları yüklenemedi"), [form](const KresHatirlatmaAyar &ayar) {
            QWidget *w = govde();
            QVBoxLayout *col = kolon(w);
            // Filled again on each build, so the save handler reads the newest form even after a
            // reload has replaced the first one.
            form->kok = w;
            form->aktif = anahtar(col, w, QStringLiteral("Hatırlatmalar aktif"),
                                  QStringLiteral("Kapalıyken otomatik/toplu hatırlatma gönderilmez"), ayar.aktif);
            // Parented to this form, not to the sheet, so a rebuild starts from the loaded value
            // and discards the old text. The day count is text in the settings too, so nothing is
            // converted in either direction; the field only checks that it lies between 1 and 90.
            auto *gunOnce = new TextEditingController(ayar.gunOnce, w);
            form->gunOnce = sayiAlani(gunOnce, QStringLiteral("Vade öncesi kaç gün hatırlat"), w, 1, 90);
            col->addWidget(form->gunOnce);
            form->push = anahtar(col, w, QStringLiteral("Uygulama bildirimi + push"),
                                 QStringLiteral("Ücretsiz — veliye anlık bildirim"), ayar.pushAcik);
            form->sms = anahtar(col, w, QStringLiteral("SMS gönder"),
                                QStringLiteral("Ücretli — push açmayan velilere de ulaşır"), ayar.smsAcik);
            auto *tekrar = new TextEditingController(ayar.gecikmeTekrarGun, w);
            form->tekrar = sayiAlani(tekrar, QStringLiteral("Geciken ödemeyi kaç günde bir tekrarla"), w, 1, 90);
            col->addWidget(form->tekrar);
            return w;
        }));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        kaydetYuklenince(b, c->hatirlatmaAyar, c->ayarKaydetme, body);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, b, c, form] {
            // Without a form there is nothing to read, and the click does nothing. The order
            // matters: validateAll and the reads below use pointers that this test has to clear
            // first.
            if (!form->kok || !form->aktif || !AppFormTextField::validateAll(form->kok)) return;
            const KresHatirlatmaAyar ayar{.aktif = form->aktif->isChecked(),
                                          .gunOnce = form->gunOnce->lineEdit()->text(),
                                          .pushAcik = form->push->isChecked(),
                                          .smsAcik = form->sms->isChecked(),
                                          .gecikmeTekrarGun = form->tekrar->lineEdit()->text()};
            calistir(body, b, QStringLiteral("Kaydet"), c->ayarKaydet(ayar));
        });
        return body;
    });
}

// ---- online-payment settings ---------------------------------------------------------------

QString saglayiciAd(const QString &code)
{
    // Codes are matched exactly, case included. Any code other than these two gets the manual
    // label, so a newly offered provider needs a line here to appear under its own name.
    if (code == u"iyzico") return QStringLiteral("iyzico");
    if (code == u"paytr") return QStringLiteral("PayTR");
    return QStringLiteral("Manuel / Test");
}

// Works like the reminder sheet but has two levels of rebuilding. The region builds the form from
// the loaded settings, and a Reactive inside it swaps only the credential fields when the provider
// changes. `form` holds what must outlast both, above all the typed credentials.
void onlineOdemeAyarSheet(QWidget *context, Ctl c)
{
    c->spawn(c->onlineAyarYukle());
    AdaptiveModal::open(context, QStringLiteral("Online Ödeme Ayarları"), [c](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("onlineOdemeAyarSheet"));
        QVBoxLayout *v = kolon(body);
        using Alan = KresOnlineOdemeAyar::Alan;
        // Shared by the form builder, the credential area and the save handler. The schema and the
        // filled keys are overwritten by each load, while the texts in `metinler` are kept.
        struct Form {
            Rx<QString> saglayici{QStringLiteral("manuel")};
            QPointer<AppSwitch> aktif, test;
            QPointer<AppFormTextField> komisyon;
            QPointer<QWidget> kok;
            QHash<QString, QList<Alan>> sema;
            // Keys of credentials that have already been entered. Their fields start empty all the
            // same; only the label tells the user that a value exists.
            QSet<QString> dolu;
            // One text per credential key for the sheet's life: switching providers and back keeps it.
            QHash<QString, TextEditingController *> metinler;
            // Owner of the texts in `metinler`. It has to be the sheet's body: the widgets around
            // the fields are replaced on a change of provider and would take the texts with them.
            QPointer<QWidget> sahip;
            // Makes the text at the first request for a key and returns the same one from then on.
            // `sahip` must be set before the first call, or the new text would have no owner.
            TextEditingController *metin(const QString &key)
            {
                if (!metinler.contains(key)) metinler.insert(key, new TextEditingController(QString(), sahip));
                return metinler.value(key);
            }
        };
        auto form = std::make_shared<Form>();
        form->sahip = body;
        v->addWidget(ayarBolgesi<KresOnlineOdemeAyar>(body, c->onlineAyar, [c] { c->spawn(c->onlineAyarYukle()); },
                                 QStringLiteral("Online ödeme ayarları yüklenemedi"), [form](const KresOnlineOdemeAyar &ayar) {
            QWidget *w = govde();
            QVBoxLayout *col = kolon(w);
            form->kok = w;
            // Assigned before the credential area is created below, so that area starts with the
            // stored provider and not with the initial "manuel".
            form->saglayici = ayar.saglayici;
            const QStringList &saglayicilar = ayar.saglayicilar;
            form->sema = ayar.alanSemasi;
            form->dolu = ayar.doluAlanlar;

            auto *aciklama = appIkincilMetin(QStringLiteral("Veliler aidatlarını uygulamadan kartla ödeyebilsin. Sağlayıcınızın API bilgilerini "
                                                  "girin; kart bilgileri sağlayıcının güvenli sayfasında işlenir, sistemde tutulmaz."), w);
            aciklama->setWrap(true);
            col->addWidget(aciklama);
            QList<AppSecenek> secenekler;
            for (const QString &k : saglayicilar) secenekler.append({k, saglayiciAd(k)});
            // peek reads the provider without subscribing to it. A subscribing read could rebuild
            // the whole form on each change of provider and lose the switches and the rate entered
            // so far.
            const QString mevcut = form->saglayici.peek();
            col->addWidget(appSecimAlani(QStringLiteral("Sağlayıcı"),
                                         secenekler, saglayicilar.contains(mevcut) ? mevcut : QStringLiteral("manuel"),
                                         [form](const QString &k) { form->saglayici = k; }, w));
            form->aktif = anahtar(col, w, QStringLiteral("Online ödeme aktif"),
                                  QStringLiteral("Kapalıyken veli \"Kartla Öde\" butonunu görmez"), ayar.aktif);
            form->test = anahtar(col, w, QStringLiteral("Test modu"),
                                 QStringLiteral("Sağlayıcının test/sandbox ortamı (gerçek tahsilat yapılmaz)"),
                                 ayar.testModu);
            const double oran = ayar.komisyonOran;
            QString oranMetni;
            // A whole rate is written without decimals, so 3 gives "3". Other rates go through two
            // decimals: 2.5 becomes "2.50", loses its trailing zero to "2.5" and ends as "2,5",
            // with the comma the Turkish form uses. A rate of 0 leaves the field blank.
            if (oran > 0)
                oranMetni = oran == std::floor(oran) ? QString::number(qint64(oran))
                                                     : QString::number(oran, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$"))).replace(QLatin1Char('.'), QLatin1Char(','));
            auto *komisyon = new TextEditingController(oranMetni, w);
            form->komisyon = static_cast<AppFormTextField *>(appMetinAlani(komisyon, QStringLiteral("Komisyon oranı (%)"), w,
                                                                           Qt::ImhFormattedNumbersOnly));
            form->komisyon->setValidator([](const QString &text) -> std::optional<QString> {
                // The rate is optional: a blank passes here, and the save handler sends it as 0.
                if (text.trimmed().isEmpty()) return std::nullopt;
                const InputRead<double> r = AppInput::decimal(text);
                if (!r.ok()) return r.error;
                // Both ends are allowed: 0 and 100 pass, 100,5 is refused.
                if (*r.value < 0 || *r.value > 100) return QStringLiteral("0 ile 100 arasında bir oran girin");
                return std::nullopt;
            });
            col->addWidget(form->komisyon);
            auto *komisyonNot = appIkincilMetin(QStringLiteral("Sağlayıcı komisyonu; online tahsilatta otomatik gider olarak işlenir"), w);
            komisyonNot->setWrap(true);
            col->addWidget(komisyonNot);
            col->addWidget(new Reactive(w, [form](Reactive &r) {
                // Calling the Rx, unlike peek, subscribes to it, so a choice in the provider
                // picker rebuilds this area and leaves the fields above alone.
                const QString s = form->saglayici();
                auto *alanlar = govde();
                alanlar->setObjectName(QStringLiteral("saglayiciAlanlari"));
                QVBoxLayout *ac = kolon(alanlar);
                if (s == u"manuel") {
                    auto *bilgi = appIkincilMetin(QStringLiteral("Manuel/test modunda gerçek tahsilat yapılmaz; yalnız ödeme akışını denemek "
                                                       "içindir. Gerçek tahsilat için iyzico veya PayTR seçip API bilgilerinizi girin."),
                                        alanlar);
                    bilgi->setWrap(true);
                    ac->addWidget(bilgi);
                } else {
                    // A provider without an entry in the schema yields an empty list and so shows
                    // no fields.
                    for (const Alan &a : form->sema.value(s)) {
                        const QString label = a.label + (form->dolu.contains(a.key)
                                                             ? QStringLiteral(" (girilmiş — değiştirmek için yazın)")
                                                             : QString());
                        ac->addWidget(appMetinAlani(form->metin(a.key), label, alanlar));
                    }
                }
                r.set(alanlar);
            }));
            return w;
        }));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        kaydetYuklenince(b, c->onlineAyar, c->onlineAyarKaydetme, body);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, b, c, form] {
            if (!form->kok || !form->aktif || !AppFormTextField::validateAll(form->kok)) return;
            // A click handler needs the provider only once, so it is peeked at and not subscribed
            // to.
            const QString s = form->saglayici.peek();
            KresOdemeTakipController::OnlineAyarArgs a{.saglayici = s,
                                                       .aktif = form->aktif->isChecked(),
                                                       .testModu = form->test->isChecked(),
                                                       .komisyonOran = AppInput::decimal(form->komisyon->lineEdit()->text()).value.value_or(0.0)};
            // Walks the schema of the chosen provider only, so texts typed for another one stay in
            // the sheet and are not sent. A field left blank does go along, as an empty string
            // under its key.
            for (const Alan &alan : form->sema.value(s)) a.kimlikler.append({alan.key, form->metin(alan.key)->text()});
            calistir(body, b, QStringLiteral("Kaydet"), c->onlineAyarKaydet(std::move(a)));
        });
        return body;
    });
}

// ---- transfer receipt ----------------------------------------------------------------------

void redNotDialog(QWidget *context, Ctl c, qint64 id)
{
    const int genislik = finansDialogWidth(context, 420);
    AdaptiveModal::open(context, QStringLiteral("Dekontu Reddet"), [c, id](QWidget *) {
        QWidget *body = govde();
        body->setObjectName(QStringLiteral("redNotDialog"));
        QVBoxLayout *v = kolon(body);
        auto *aciklama = appIkincilMetin(QStringLiteral("Veliye iletilecek bir red nedeni yazabilirsiniz (opsiyonel)."), body);
        aciklama->setWrap(true);
        v->addWidget(aciklama);
        // The underscore is needed: `not` is an operator word in C++ and cannot be a variable
        // name.
        auto *not_ = new TextEditingController(QString(), body);
        v->addWidget(new AppMultiLineField(not_, QStringLiteral("Red nedeni"),
                                                         QStringLiteral("örn. Dekont okunaksız, tutar eşleşmiyor…"), 3,
                                                         std::nullopt, body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Reddet"), QStringLiteral("Vazgeç"));
        b.kaydet->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, b, c, id, not_] {
            const QString t = not_->text().trimmed();
            // A blank or whitespace-only reason is passed as nullopt and not as an empty string,
            // so the controller can tell that no reason was given.
            calistir(body, b, QStringLiteral("Reddet"), c->dekontReddet(id, t.isEmpty() ? std::nullopt : std::optional<QString>(t)),
                     [] { AppToast::success(QStringLiteral("Dekont reddedildi")); });
        });
        return body;
    }, genislik);
}

// Turns a row's transfer receipt into the attachment of its list card, or into nothing when the
// row has no receipt address. The status selects the badge, the line with the reason and the
// buttons. `mesgul` goes to both buttons alike, so approving and rejecting are marked busy
// together.
std::optional<KartListe::Ek> dekontEki(const Satir &row, bool mesgul)
{
    const QString &adres = row.dekontUrl;
    if (adres.isEmpty()) return std::nullopt;
    const QString &durum = row.dekontDurum;
    using KartListe::Ton;
    KartListe::Ek e;
    e.resimUrl = ModelOkuma::absoluteFotoUrl(adres);
    e.resimAdi = QStringLiteral("Dekontu büyüt");
    e.baslik = QStringLiteral("Dekont");
    // Set first as the fallback, so a status that is neither approved nor rejected, an empty one
    // included, shows as waiting.
    e.rozet = KartListe::Rozet{QStringLiteral("Onay bekliyor"), {Ton::uyari}};
    if (durum == u"onaylandi") e.rozet = KartListe::Rozet{QStringLiteral("Onaylandı"), {Ton::basari}};
    else if (durum == u"reddedildi") e.rozet = KartListe::Rozet{QStringLiteral("Reddedildi"), {Ton::tehlike}};
    const QString &not_ = row.dekontNot;
    // The note counts as a reason only for a rejected receipt. With any other status it is not
    // shown, even if the row carries one.
    if (durum == u"reddedildi" && !not_.isEmpty()) {
        e.satirlar << QStringLiteral("Red nedeni: ") + not_;
        e.satirTonu = {Ton::tehlike};
    }
    // The buttons need the exact status "beklemede". The fallback badge above does not bring them
    // along, so an unknown status reads as waiting but cannot be decided from the card.
    if (durum == u"beklemede")
        e.dugmeler = {{QStringLiteral("Reddet"), {Ton::tehlike}, false, mesgul}, {QStringLiteral("Onayla"), {Ton::basari}, true, mesgul}};
    return e;
}

// Shows the receipt as a gallery of one image, starting at index 0, and does not wait for it to be
// closed. Unlike dekontEki it does not test for an empty address, so call it only for a row that
// has a receipt.
void dekontBuyut(QWidget *context, const Satir &row)
{
    const QUrl url(ModelOkuma::absoluteFotoUrl(row.dekontUrl));
    spawnDetached(ImageLightbox::show(context, {url}, 0), kLog);
}

} // namespace KresOdemeDialog
