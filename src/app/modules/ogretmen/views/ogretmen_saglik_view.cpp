/*
 * Builds the health pages of a class: an entry page for choosing a child, and a child page with
 * tabs for medicine, height and weight, temperature and the parents' instructions. The three
 * record tabs share one set of functions that branch on a kind string, from the list row to the
 * add and edit form. Each tab gets its controller from ControllerScope, shows that controller's
 * list and joins the page refresh. Dialogs run as detached coroutines that hold the controller by
 * shared pointer and watch widgets through QPointer, since either side may outlast the other.
 * Forms close only after the controller reports success, so a failed save keeps what was typed.
 */
#include "app/modules/ogretmen/views/ogretmen_saglik_view.h"

#include "app/core/format/app_input.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_typography.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ogretmen/controllers/ogretmen_saglik_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/async.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using TabC = OgretmenSaglikTabController;
using TalimatC = OgretmenSaglikTalimatController;

// Today as year-month-day text, the form in which kaydetBas() dates a new record.
QString bugun() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// The current time in 24-hour form with leading zeros, for example 09:05.
QString simdi() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

// The word for a record kind in form titles. As in the icon, colour, form and row code, "ilac" and
// "boy_kilo" are tested by name and everything else is treated as a temperature, so a new kind
// needs its own branch in each of them.
QString formKelimesi(const QString &tip)
{
    if (tip == QLatin1String("ilac")) return QStringLiteral("İlaç");
    if (tip == QLatin1String("boy_kilo")) return QStringLiteral("Boy-Kilo");
    return QStringLiteral("Ateş");
}

char32_t tipIkonu(const QString &tip)
{
    if (tip == QLatin1String("ilac")) return Lucide::heart;
    if (tip == QLatin1String("boy_kilo")) return Lucide::chartBar;
    return Lucide::sun;
}

// Returns a function instead of a colour, so the shade is looked up in whichever theme is active
// when it is called.
OgretmenKayit::ColorOf tipRengi(const QString &tip)
{
    if (tip == QLatin1String("ilac")) return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    if (tip == QLatin1String("boy_kilo")) return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
}

// An error line that starts hidden and is shown by olcu() when a measurement cannot be read. Plain
// text format keeps the message from being interpreted as markup.
QLabel *hataEtiketi(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #c62828;"));
    l->hide();
    return l;
}

// The add/edit form of one kind of record.
class SaglikKayitFormu : public QWidget {
public:
    // An empty kayit means a new record; a filled one means editing it. Only the fields of the
    // controller's kind are created.
    SaglikKayitFormu(std::shared_ptr<TabC> c, std::optional<OgretmenSaglikKaydi> kayit) : m_c(std::move(c)), m_kayit(std::move(kayit))
    {
        setObjectName(QStringLiteral("saglikKayitFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Adds a one-line input to the form. When the caller passes a label pointer, an error line
        // is placed directly below the input; the measurement fields use this, while name and dose
        // do not.
        const auto satirAlan = [this, v](const QString &cap, const QString &ipucu, const QString &deger, QLabel **hata = nullptr) {
            auto *e = appSatirGirdisi(this, v, cap, ipucu, deger);
            if (hata) {
                *hata = hataEtiketi(this);
                v->addWidget(*hata);
            }
            return e;
        };
        const auto cokSatir = [this, v](const QString &cap, const QString &deger) { return appCokSatirGirdisi(this, v, cap, QString(), deger, 2); };
        // For a new record a default one stands in, so the code below can fill the fields the same
        // way in both cases.
        const OgretmenSaglikKaydi k = m_kayit.value_or(OgretmenSaglikKaydi{});
        // Must be set before saatSatiri() is called, because that row prints m_saat when it is
        // built. A record stored without a time starts from the current one.
        m_saat = k.saat.isEmpty() ? simdi() : k.saat;
        const QString &tip = m_c->tip;
        if (tip == QLatin1String("ilac")) {
            m_ad = satirAlan(QStringLiteral("İlaç adı *"), QStringLiteral("Örn. Parol şurubu"), k.ilacAdi);
            m_doz = satirAlan(QStringLiteral("Doz"), QStringLiteral("Örn. 5 ml"), k.doz);
            v->addWidget(saatSatiri());
            m_aciklama = cokSatir(QStringLiteral("Açıklama (opsiyonel)"), k.aciklama);
        } else if (tip == QLatin1String("boy_kilo")) {
            m_boy = satirAlan(QStringLiteral("Boy (cm)"), QStringLiteral("Örn. 105.5"), k.boyCm, &m_boyHata);
            m_kilo = satirAlan(QStringLiteral("Kilo (kg)"), QStringLiteral("Örn. 18.4"), k.kiloKg, &m_kiloHata);
            m_bas = satirAlan(QStringLiteral("Baş çevresi (cm)"), QStringLiteral("Opsiyonel"), k.basCevresi, &m_basHata);
            m_not = cokSatir(QStringLiteral("Not (opsiyonel)"), k.notMetni);
        } else {
            m_derece = satirAlan(QStringLiteral("Derece (°C) *"), QStringLiteral("Örn. 38.2"), k.derece, &m_dereceHata);
            v->addWidget(saatSatiri());
            m_not = cokSatir(QStringLiteral("Not (opsiyonel)"), k.notMetni);
        }
        // The button row is tied to the controller's save state and calls kaydetBas() when
        // pressed.
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    // Builds the row that shows the chosen time and offers to change it. The time lives in m_saat
    // and the label only mirrors it, so both must be updated together.
    QWidget *saatSatiri()
    {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new GlyphIcon(Lucide::clock, 18, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w));
        auto *etiket = new QLabel(QStringLiteral("Saat: ") + m_saat, w);
        etiket->setTextFormat(Qt::PlainText);
        etiket->setObjectName(QStringLiteral("saatEtiketi"));
        h->addWidget(etiket, 1);
        auto *degistir = new AppActionButton(QStringLiteral("Değiştir"), AppActionButton::Variant::text, w);
        QPointer<QWidget> self(this);
        connect(degistir, &QAbstractButton::clicked, this, [this, self, etiket] {
            // The coroutine gets its data as parameters instead of captures. Parameters are copied
            // into the coroutine frame, while captures belong to the temporary lambda object,
            // which is gone once this statement ends.
            spawnDetached([](QPointer<QWidget> self, SaglikKayitFormu *form, QLabel *etiket) -> QCoro::Task<> {
                const auto saat = co_await appSaatSor(self, QTime::currentTime());
                // Leaves the time unchanged when the picker was cancelled. The self check must
                // come before form and etiket are used, as both are raw pointers that die with the
                // form.
                if (!self || !saat) co_return;
                form->m_saat = saat->toString(QStringLiteral("HH:mm"));
                etiket->setText(QStringLiteral("Saat: ") + form->m_saat);
            }(self, this, etiket), QStringLiteral("saglik_formu"));
        });
        h->addWidget(degistir);
        return w;
    }

    // Trimmed; on an edit an emptied field is sent empty so the stored value is cleared.
    std::optional<QString> istege(const QString &text) const
    {
        // For example, " 5 ml " becomes "5 ml". A blank field gives nullopt on a new record and an
        // empty string on an edit.
        const QString t = text.trimmed();
        if (t.isEmpty() && !m_kayit) return std::nullopt;
        return t;
    }

    // Reads a measurement into `out` (an empty field is none); false (with the message under the
    // field) when unreadable.
    static bool olcu(QLineEdit *e, QLabel *hata, std::optional<double> &out)
    {
        const QString text = e->text().trimmed();
        // An empty field skips the parser and yields neither value nor error, so it counts as
        // readable. Callers that require a value have to check for it themselves.
        const InputRead<double> r = text.isEmpty() ? InputRead<double>{} : AppInput::measurement(text);
        // Set on success as well, which clears the message left by an earlier failed attempt.
        hata->setText(r.error);
        hata->setVisible(!r.error.isEmpty());
        out = r.value;
        return r.error.isEmpty();
    }

    // Collects the fields into a request, checks them for the record kind and starts the save.
    // Each refused check shows a warning and returns before anything is sent.
    void kaydetBas()
    {
        // Ignores a second press while a save is still running.
        if (m_c->kaydetme.peekBusy()) return;
        TabC::Kayit k;
        if (m_kayit && m_kayit->id) k.id = int(*m_kayit->id);
        // An edited record keeps its own day, so correcting an old entry does not move it to
        // today. New records, and records without a day, get today's date.
        k.tarih = m_kayit && !m_kayit->tarihGunu().isEmpty() ? m_kayit->tarihGunu() : bugun();
        k.saat = m_saat;
        const QString &tip = m_c->tip;
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        if (tip == QLatin1String("ilac")) {
            k.ilacAdi = m_ad->text().trimmed();
            // Medicine requires only a name; dose and description may stay empty.
            if (k.ilacAdi.isEmpty()) return AppToast::warning(QStringLiteral("İlaç adı zorunlu"), eksik);
            k.doz = istege(m_doz->text());
            k.aciklama = istege(m_aciklama->toPlainText());
        } else if (tip == QLatin1String("boy_kilo")) {
            // Every field is read (and its message shown) before the save is refused.
            const bool boyOk = olcu(m_boy, m_boyHata, k.boyCm);
            const bool kiloOk = olcu(m_kilo, m_kiloHata, k.kiloKg);
            const bool basOk = olcu(m_bas, m_basHata, k.basCevresi);
            // The three results are stored first and combined here, so one unreadable field does
            // not keep the others from being checked.
            const bool okunur = boyOk && kiloOk && basOk;
            if (!okunur) return AppToast::warning(QStringLiteral("Ölçüm okunamadı"), eksik);
            // All three fields can be readable and still empty, so this separate check refuses a
            // record without any measurement.
            if (!k.boyCm && !k.kiloKg && !k.basCevresi) return AppToast::warning(QStringLiteral("En az bir ölçüm girin"), eksik);
            k.notMetni = istege(m_not->toPlainText());
        } else {
            std::optional<double> d;
            const bool okunur = olcu(m_derece, m_dereceHata, d);
            // Refuses text that cannot be read, an empty field and values outside 30 to 45. The
            // limits themselves are accepted: 30 and 45 pass, 29.9 and 45.1 do not. The empty case
            // is tested before the value is dereferenced.
            if (!okunur || !d || *d < 30 || *d > 45)
                return AppToast::warning(QStringLiteral("Geçerli bir derece girin (30-45 °C)"), eksik);
            k.derece = d;
            k.notMetni = istege(m_not->toPlainText());
        }
        QPointer<QWidget> self(this);
        // Form, controller and request are passed as parameters so that they live in the coroutine
        // frame. The shared pointer lets the save finish even if the form is closed first.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<TabC> c, TabC::Kayit k) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(k));
            // On failure the dialog stays open with its input, ready for another try.
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(k)), QStringLiteral("saglik_formu"));
    }

    std::shared_ptr<TabC> m_c;
    std::optional<OgretmenSaglikKaydi> m_kayit;
    // The time as HH:mm text. It is set for each kind, although the height and weight form has no
    // row for changing it.
    QString m_saat;
    // Inputs belonging to other kinds stay null. The constructor and kaydetBas() must therefore
    // branch on the kind in the same way, or a null input would be read.
    QLineEdit *m_ad = nullptr, *m_doz = nullptr, *m_boy = nullptr, *m_kilo = nullptr, *m_bas = nullptr, *m_derece = nullptr;
    QLabel *m_boyHata = nullptr, *m_kiloHata = nullptr, *m_basHata = nullptr, *m_dereceHata = nullptr;
    QPlainTextEdit *m_aciklama = nullptr, *m_not = nullptr;
};

// Opens the form in a dialog titled with the kind, the action and the child's name, such as "İlaç
// Ekle — " followed by the name. Whether kayit is filled decides both the title and the form's
// mode.
void formAc(QWidget *ctx, std::shared_ptr<TabC> c, const QString &cocukAdi, std::optional<OgretmenSaglikKaydi> kayit)
{
    const QString baslik = formKelimesi(c->tip) + (kayit ? QStringLiteral(" Düzenle") : QStringLiteral(" Ekle"))
                           + QStringLiteral(" — ") + cocukAdi;
    // Controller and record are captured by value, so the builder does not depend on this
    // function's arguments still existing.
    AdaptiveModal::open(ctx, baslik, [c, kayit](QWidget *) -> QWidget * { return new SaglikKayitFormu(c, kayit); });
}

// The right-hand part of a medicine row: a badge with the time if the dose was already given,
// otherwise a button for marking it as given.
QWidget *verildiRozeti(QWidget *ctx, std::shared_ptr<TabC> c, const OgretmenSaglikKaydi &k)
{
    if (k.verildi) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto *rozet = new AppText(QStringLiteral("✓ Verildi"), [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().success.shade600).withWeight(700); }, w);
        rozet->setObjectName(QStringLiteral("verildiRozeti"));
        v->addWidget(rozet);
        if (const QString s = k.verildiSaati(); !s.isEmpty()) v->addWidget(appMetin(s, AppStil::ikincil(), false, w));
        return w;
    }
    auto *b = new AppActionButton(QStringLiteral("Verildi"), AppActionButton::Variant::outlined);
    // The context is held weakly because the click can come long after this row was built.
    b->setGlyph(Lucide::check);
    QPointer<QWidget> p(ctx);
    QObject::connect(b, &QAbstractButton::clicked, b, [p, c, k] {
        // A record without an id cannot be reported to the backend, so the click does nothing.
        if (!k.id) return;
        spawnDetached([](QPointer<QWidget> p, std::shared_ptr<TabC> c, OgretmenSaglikKaydi k) -> QCoro::Task<> {
            // A record without a medicine name still needs a readable question, so the general
            // word is used.
            const QString ad = k.ilacAdi.isEmpty() ? QStringLiteral("İlaç") : k.ilacAdi;
            const bool evet = co_await showConfirmDialog(
                p, QStringLiteral("İlaç Verildi"),
                QStringLiteral("\"") + ad + QStringLiteral("\" ilacının verildiğini işaretlemek istiyor musunuz? Veliye bildirim gönderilecek."),
                QStringLiteral("Verildi"));
            // The page may close while the question is open. The shared pointer keeps the
            // controller object in existence, but a closed controller must not start a request.
            // The id was already checked before the coroutine began.
            if (evet && !c->isClosed()) co_await c->ilacVerildi(*k.id);
        }(p, c, k), QStringLiteral("saglik"));
    });
    // The state belongs to the tab's controller, not to one row, so marking one medicine is
    // reflected on the buttons of the other rows too.
    bindBusy(b, c->islem);
    return b;
}

// Turns one record into a list row: title, detail lines, tap to edit and delete. Missing parts are
// left out, so no stray separators or units appear.
QWidget *satir(QWidget *ctx, std::shared_ptr<TabC> c, const QString &cocukAdi, const OgretmenSaglikKaydi &k)
{
    OgretmenKayit::SatirParcalari p{.icon = tipIkonu(c->tip), .renk = tipRengi(c->tip)};
    // The last line shows the description if there is one, otherwise the note.
    const QString ucuncu = !k.aciklama.isEmpty() ? k.aciklama : k.notMetni;
    if (c->tip == QLatin1String("ilac")) {
        p.baslik = k.ilacAdi;
        // The day always leads, followed by time and dose when present. A record with 09:30 and 5
        // ml reads as the day, then "09:30", then "Doz: 5 ml", joined by bullets.
        QStringList ikinci{k.tarihGunu()};
        if (!k.saat.isEmpty()) ikinci << k.saat;
        if (!k.doz.isEmpty()) ikinci << QStringLiteral("Doz: ") + k.doz;
        p.satirlar = {ikinci.join(QStringLiteral(" • ")), ucuncu};
        p.sag = verildiRozeti(ctx, c, k);
    } else if (c->tip == QLatin1String("boy_kilo")) {
        // The title lists only what was measured. A height of 105.5 and a weight of 18.4 give "Boy
        // 105.5 cm • Kilo 18.4 kg", and a record with no measurement falls back to "Ölçüm".
        QStringList bas;
        if (!k.boyCm.isEmpty()) bas << QStringLiteral("Boy ") + k.boyCm + QStringLiteral(" cm");
        if (!k.kiloKg.isEmpty()) bas << QStringLiteral("Kilo ") + k.kiloKg + QStringLiteral(" kg");
        if (!k.basCevresi.isEmpty()) bas << QStringLiteral("Baş ") + k.basCevresi + QStringLiteral(" cm");
        p.baslik = bas.isEmpty() ? QStringLiteral("Ölçüm") : bas.join(QStringLiteral(" • "));
        p.satirlar = {k.tarihGunu(), ucuncu};
    } else {
        p.baslik = k.derece + QStringLiteral(" °C");
        QStringList ikinci{k.tarihGunu()};
        if (!k.saat.isEmpty()) ikinci << k.saat;
        p.satirlar = {ikinci.join(QStringLiteral(" • ")), ucuncu};
    }
    QPointer<QWidget> pc(ctx);
    // The dialog is opened on the tab widget, not on the row, so it does not depend on a row that
    // a list reload may replace.
    p.onTap = [pc, c, cocukAdi, k] { if (pc) formAc(pc, c, cocukAdi, k); };
    // The row leaves only once the backend deleted it; a failed delete keeps it in place.
    p.onSil = [pc, c, id = k.id] {
        appSilSor(pc, c, id, QStringLiteral("Kaydı Sil"), QStringLiteral("Bu sağlık kaydını silmek istediğinize emin misiniz?"),
               QStringLiteral("saglik"));
    };
    // Has to follow the branches above, because they decide the title.
    p.ad = p.baslik;
    return OgretmenKayit::kayitSatiri(std::move(p));
}

// Builds one record tab for a child and a kind. The list, the empty state and the "Yeni" button
// all work on the same controller.
QWidget *saglikTabi(const OgretmenKayit::Cocuk &cocuk, const QString &tip)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("saglikTabi_") + tip);
    // The tag combines kind and child id, so each of the three tabs asks for a controller of its
    // own.
    auto c = ControllerScope::share<TabC>(w, TabC::tagOf(tip, cocuk.id), cocuk.id, tip);
    PageRefresh::katil(w, c);
    // A weak pointer, because the callbacks below are stored inside the tab's own children and
    // should not assume the tab still exists.
    QPointer<QWidget> ctx(w);
    const QString ad = cocuk.ad;
    // Used twice, by the button in the empty state and by the list's own add button, so both open
    // the same blank form.
    const auto yeni = [ctx, c, ad] { if (ctx) formAc(ctx, c, ad, std::nullopt); };
    return OgretmenKayit::kayitListesi<OgretmenSaglikKaydi>(
        w, c->kayitlar, [ctx, c, ad](const OgretmenSaglikKaydi &k) { return satir(ctx, c, ad, k); },
        {.skeleton = [] { return new ListItemSkeleton(false); },
         .empty = [tip, yeni] {
             return new EmptyState(tipIkonu(tip), QStringLiteral("Henüz kayıt yok"), QStringLiteral("Yeni kayıt eklemek için butona basın."),
                                   EmptyStateAction{QStringLiteral("Yeni Kayıt"), Lucide::plus, yeni});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")},
        QStringLiteral("Yeni"), yeni);
}

// ---- the parents' instructions -----------------------------------------------------------

QString tipEtiketi(const QString &tip)
{
    if (tip == QLatin1String("alerji")) return QStringLiteral("Alerji");
    if (tip == QLatin1String("beslenme")) return QStringLiteral("Beslenme");
    if (tip == QLatin1String("genel")) return QStringLiteral("Genel");
    return QStringLiteral("İlaç");
}

// Pairs the label of an instruction's status with its colour. Values not listed here, including
// the "aktif" that talimatKarti() tests for, are shown as waiting.
std::pair<QString, OgretmenKayit::ColorOf> durumu(const QString &durum)
{
    if (durum == QLatin1String("onaylandi")) return {QStringLiteral("Onaylandı"), [](const AppThemeContext &t) { return t.colors().success.shade600; }};
    if (durum == QLatin1String("reddedildi")) return {QStringLiteral("Reddedildi"), [](const AppThemeContext &t) { return t.colors().danger.shade600; }};
    if (durum == QLatin1String("iptal")) return {QStringLiteral("İptal"), [](const AppThemeContext &t) { return t.colors().textTertiary; }};
    return {QStringLiteral("Beklemede"), [](const AppThemeContext &t) { return t.colors().warning.shade700; }};
}

// Keeps the date text up to the first comma; text without a comma stays whole. A missing date
// gives an empty string.
QString uzunTarih(const std::optional<QDateTime> &d)
{
    return d ? appTarihMetni(d->date()).section(QLatin1Char(','), 0, 0) : QString();
}

// Opens the dialog for approving or rejecting an instruction. The onay flag selects title,
// sentence, icon, colour and the status that is sent, so both decisions run through the same code.
void kararAc(QWidget *ctx, std::shared_ptr<TalimatC> c, const VeliSaglikTalimat &t, bool onay)
{
    AdaptiveModal::open(ctx, onay ? QStringLiteral("Talimatı Onayla") : QStringLiteral("Talimatı Reddet"), [c, t, onay](QWidget *) -> QWidget * {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("talimatKararDialog"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(appMetin(QStringLiteral("\"") + t.baslik()
                           + (onay ? QStringLiteral("\" talimatını onaylıyorsunuz.") : QStringLiteral("\" talimatını reddediyorsunuz.")), AppStil::ikincil(), true, w));
        auto *not_ = new QPlainTextEdit(w);
        not_->setPlaceholderText(QStringLiteral("Veliye iletilecek not"));
        // Starts from the note already stored with the instruction, so it can be extended instead
        // of typed again.
        not_->setPlainText(t.kurumNotu().value_or(QString()));
        // Room for three lines of the current font plus 18 pixels for the surrounding space.
        not_->setFixedHeight(not_->fontMetrics().lineSpacing() * 3 + 18);
        not_->setAccessibleName(QStringLiteral("Kurum notu (opsiyonel)"));
        v->addWidget(appEtiketliAlan(QStringLiteral("Kurum notu (opsiyonel)"), not_));
        auto *gonder = new AppActionButton(onay ? QStringLiteral("Onayla") : QStringLiteral("Reddet"), AppActionButton::Variant::filled, w);
        gonder->setGlyph(onay ? Lucide::check : Lucide::x);
        gonder->setExpanding(true);
        gonder->setAccentFn(onay ? OgretmenKayit::ColorOf([](const AppThemeContext &th) { return th.colors().success.shade600; })
                                 : OgretmenKayit::ColorOf([](const AppThemeContext &th) { return th.colors().danger.shade600; }));
        bindBusy(gonder, c->karar);
        QPointer<QWidget> self(w);
        QObject::connect(gonder, &QAbstractButton::clicked, w, [self, c, t, onay, not_] {
            // A press while a decision is still being sent is ignored.
            if (c->karar.peekBusy()) return;
            const QString n = not_->toPlainText().trimmed();
            // Text and id are read before the coroutine starts, so it never touches the text box.
            // A blank note is passed as nullopt.
            spawnDetached([](QPointer<QWidget> self, std::shared_ptr<TalimatC> c, qint64 id, bool onay, std::optional<QString> n) -> QCoro::Task<> {
                // These are the same status strings that durumu() translates for the card.
                const QString durum = onay ? QStringLiteral("onaylandi") : QStringLiteral("reddedildi");
                const bool ok = co_await c->durumGuncelle(durum, id, n);
                // The dialog closes only after a successful update. Otherwise it stays open with
                // the note intact.
                if (ok && self) AdaptiveModal::close(self);
            }(self, c, t.id(), onay, n.isEmpty() ? std::nullopt : std::optional<QString>(n)), QStringLiteral("talimat"));
        });
        v->addWidget(gonder);
        return w;
    });
}

// Builds the card of one instruction: kind, title, parent and status on top, then the optional
// details, and finally the decision buttons while it is still open.
QWidget *talimatKarti(QWidget *ctx, std::shared_ptr<TalimatC> c, const VeliSaglikTalimat &t)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    // tipEtiketi() maps unknown kinds to medicine, so they get the heart as well. Allergy,
    // nutrition and general instructions get the clipboard.
    auto *ikon = new GlyphIcon(t.tip() == QLatin1String("ilac") || tipEtiketi(t.tip()) == QStringLiteral("İlaç") ? Lucide::heart : Lucide::clipboardList, 20,
                               [](const AppThemeContext &th) { return th.colors().primary.shade500; }, w);
    ikon->setFixedSize(36, 36);
    ust->addWidget(ikon);
    auto *adlar = new QVBoxLayout;
    adlar->addWidget(appMetin(t.baslik(), AppStil::kayitBasligi(), false, w));
    // Either half of the name may be missing. Trimming removes the joining space, so a lone
    // surname has no leading blank and two missing halves give an empty string, which also drops
    // the bullet below.
    const QString veli = QString(t.veliAd().value_or(QString()) + QLatin1Char(' ') + t.veliSoyad().value_or(QString())).trimmed();
    adlar->addWidget(appMetin(tipEtiketi(t.tip()) + (veli.isEmpty() ? QString() : QStringLiteral(" • ") + veli), AppStil::ikincil(), false, w));
    ust->addLayout(adlar, 1);
    const auto durumBilgisi = durumu(t.durum());
    const QString etiket = durumBilgisi.first;
    const OgretmenKayit::ColorOf renk = durumBilgisi.second;
    // The colour function is copied into the style lambda, because the label may ask for its style
    // after this function has returned.
    auto *chip = new AppText(etiket, [renk](const AppThemeContext &th) { return th.text().labelMedium.withColor(renk(th)).withWeight(700); }, w);
    chip->setObjectName(QStringLiteral("talimatDurumu"));
    ust->addWidget(chip);
    v->addLayout(ust);
    QStringList detay;
    // The optional is dereferenced only after value_or() gave non-empty text, which proves that it
    // holds a value. The same pattern guards the time, description and note.
    if (!t.doz().value_or(QString()).isEmpty()) detay << QStringLiteral("Doz: ") + *t.doz();
    if (!t.saat().value_or(QString()).isEmpty()) detay << *t.saat();
    if (t.baslangic()) detay << QStringLiteral("Başlangıç: ") + uzunTarih(t.baslangic());
    if (t.bitis()) detay << QStringLiteral("Bitiş: ") + uzunTarih(t.bitis());
    if (!detay.isEmpty()) v->addWidget(appMetin(detay.join(QStringLiteral(" • ")), AppStil::ikincil(), true, w));
    if (!t.aciklama().value_or(QString()).isEmpty()) v->addWidget(appMetin(*t.aciklama(), [](const AppThemeContext &t) { return t.text().bodyMedium; }, true, w));
    if (!t.kurumNotu().value_or(QString()).isEmpty()) {
        auto *n = new AppText(QStringLiteral("Kurum notu: ") + *t.kurumNotu(),
                              [](const AppThemeContext &th) { return th.text().bodySmall.withColor(th.colors().info.shade700); }, w);
        n->setWrap(true);
        v->addWidget(n);
    }
    // Only an instruction with status "aktif" can be decided here. For any other status the card
    // is read-only.
    if (t.durum() == QLatin1String("aktif")) {
        auto *butonlar = new QHBoxLayout;
        butonlar->addStretch();
        // The decision dialog opens on the tab, which outlives single cards, and the pointer is
        // checked again at the time of the click.
        QPointer<QWidget> p(ctx);
        auto *red = new AppActionButton(QStringLiteral("Reddet"), AppActionButton::Variant::text, w);
        red->setGlyph(Lucide::x);
        red->setAccentFn([](const AppThemeContext &th) { return th.colors().danger.shade600; });
        QObject::connect(red, &QAbstractButton::clicked, w, [p, c, t] { if (p) kararAc(p, c, t, false); });
        auto *onay = new AppActionButton(QStringLiteral("Onayla"), AppActionButton::Variant::filled, w);
        onay->setGlyph(Lucide::check);
        onay->setAccentFn([](const AppThemeContext &th) { return th.colors().success.shade600; });
        QObject::connect(onay, &QAbstractButton::clicked, w, [p, c, t] { if (p) kararAc(p, c, t, true); });
        butonlar->addWidget(red);
        butonlar->addWidget(onay);
        v->addLayout(butonlar);
    }
    auto *kart = new AppCard(w, AppCardOptions{.insets = {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}});
    kart->setAccessibleName(t.baslik());
    return kart;
}

// Builds the instructions tab. It offers no add button, because the instructions come from the
// parents.
QWidget *talimatTabi(const OgretmenKayit::Cocuk &cocuk)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("talimatTabi"));
    auto c = ControllerScope::share<TalimatC>(w, TalimatC::tagOf(cocuk.id), cocuk.id);
    // A parent's new instruction shows on the page's refresh, whichever tab is open.
    PageRefresh::katil(w, c);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    QPointer<QWidget> ctx(w);
    v->addWidget(OgretmenKayit::listeBolgesi<QList<VeliSaglikTalimat>>(
                     c->talimatlar,
                     [ctx, c](const QList<VeliSaglikTalimat> &list) -> QWidget * {
                         return OgretmenKayit::satirSutunu<VeliSaglikTalimat>(list, [ctx, c](const VeliSaglikTalimat &t) { return talimatKarti(ctx, c, t); });
                     },
                     {.skeleton = [] { return new ListItemSkeleton(false); },
                      .empty = [] {
                          return new AppEmptyState(Lucide::clipboardList, QStringLiteral("Talimat yok"),
                                                        QStringLiteral("Veli bir sağlık talimatı eklediğinde burada görünür."));
                      },
                      .retry = [c] { c->retry(); },
                      .errorTitle = QStringLiteral("Liste yüklenemedi")}),
                 1);
    return w;
}

// Lays out the child page: a row of chips above a stack with one page per tab.
QWidget *saglikGovdesi(const QVariant &arguments)
{
    const OgretmenKayit::Cocuk cocuk = OgretmenKayit::Cocuk::of(arguments);
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *sekmeler = new QWidget(w);
    auto *sl = new QHBoxLayout(sekmeler);
    sl->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), 0);
    // The order of pages added here must match the order of the names in adlar, since the chip
    // index is used directly as the stack index.
    auto *yigin = new QStackedWidget(w);
    yigin->addWidget(saglikTabi(cocuk, QStringLiteral("ilac")));
    yigin->addWidget(saglikTabi(cocuk, QStringLiteral("boy_kilo")));
    yigin->addWidget(saglikTabi(cocuk, QStringLiteral("ates")));
    // The instructions are asked when their tab first opens: a read nobody sees is not made.
    auto *talimatYeri = new QWidget(yigin);
    auto *tl = new QVBoxLayout(talimatYeri);
    tl->setContentsMargins(0, 0, 0, 0);
    yigin->addWidget(talimatYeri);
    const QStringList adlar{QStringLiteral("İlaç"), QStringLiteral("Boy-Kilo"), QStringLiteral("Ateş"), QStringLiteral("Talimatlar")};
    // The index of the open tab, shared by the chips and the Reactive. It starts at 0, the
    // medicine tab.
    auto secili = std::make_shared<Rx<int>>(0);
    // Runs once at the start and again after each tab change, switching the stack and rebuilding
    // the chips so that the right one appears selected.
    sl->addWidget(new Reactive(sekmeler, [secili, adlar, yigin, talimatYeri, cocuk](Reactive &r) {
        // Reading the value here is what makes this block run again when a chip writes it.
        const int s = (*secili)();
        // An empty layout means the tab was never opened, so the instructions are built once and
        // kept on later visits. Building them untracked stops values read along the way from
        // becoming triggers of this block.
        if (yigin->widget(s) == talimatYeri && talimatYeri->layout()->count() == 0)
            untracked([&] { talimatYeri->layout()->addWidget(talimatTabi(cocuk)); });
        yigin->setCurrentIndex(s);
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < adlar.size(); ++i) {
            // A click only writes the index; the stack and the chips follow through the Reactive.
            auto *chip = new AppFilterChip(adlar[i], i == s, [secili, i] { *secili = i; }, row);
            chip->setAccessibleName(adlar[i]);
            h->addWidget(chip);
        }
        h->addStretch();
        r.set(row);
    }));
    v->addWidget(sekmeler);
    v->addWidget(yigin, 1);
    // The tab choice lives as long as the page.
    QObject::connect(w, &QObject::destroyed, [secili] {});
    return w;
}

} // namespace

// The child is read from the route arguments twice, here for the title and in saglikGovdesi() for
// the body. Without a name the title falls back to a general one.
OgretmenCocukSaglikView::OgretmenCocukSaglikView(const QVariant &arguments, QWidget *parent)
    : AppDetailPage({.title = OgretmenKayit::Cocuk::of(arguments).adVeya(QStringLiteral("Sağlık Kayıtları")),
                     .subtitle = QStringLiteral("İlaç • Boy-Kilo • Ateş • Talimatlar"),
                     .body = saglikGovdesi(arguments)},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenCocukSaglikView"));
}

// The body is the shared child list, which leads to the health detail route for the chosen child.
// The empty message covers a class with no children assigned.
OgretmenSaglikGirisView::OgretmenSaglikGirisView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Sağlık Girişi"),
                     .subtitle = QStringLiteral("Çocuk seçin: ilaç, boy-kilo veya ateş geçmişini düzenleyin"),
                     .body = new OgretmenCocukSecimListesi({.route = AppRoutes::ogretmenSaglikDetay,
                                                            .subtitle = QStringLiteral("İlaç • Boy-Kilo • Ateş geçmişi"),
                                                            .emptyIcon = Lucide::heart,
                                                            .emptyMessage = QStringLiteral("Sınıfınıza çocuk atandıktan sonra sağlık girişi yapabilirsiniz.")})},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenSaglikGirisView"));
}
