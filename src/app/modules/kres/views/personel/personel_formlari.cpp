/*
 * Builds the dialogs for staff: the person form, the leave request, a new position, an answer to a
 * request and a note. They share one pattern: a builder creates the body, text controllers belong
 * to that body, and other choices sit in shared pointers so that the save handler can read them
 * later. Saving checks the input first and then starts a controller coroutine, whose task is
 * passed on together with the body and its buttons. The pickers show lists held by the
 * controllers, so the person and leave forms start those reads before they open.
 */
#include "app/modules/kres/views/personel/personel_formlari.h"

#include "app/core/format/app_input.h"
#include "app/records/json_parse.h"
#include "app/core/page/load_combo.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QDate>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.personel");
// The label of the entry with an empty key, which stands for "nothing chosen" in the position and
// blood group pickers.
const QString kSeciniz = QStringLiteral("— Seçiniz —");

// A read-only date field "yyyy-MM-dd" whose calendar button opens a picker from `min()` (else
// `floor`) to `max`, at the field's day, else at `min()`, else today; the text stays as it
// was when the picker is closed without a choice.
QWidget *tarihAlani(TextEditingController *text, const QString &label, std::function<std::optional<QDate>()> min, QDate floor,
                    QDate max, std::function<void()> picked, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    auto *f = new AppFormTextField(text, label, QStringLiteral("YYYY-MM-DD"), row);
    f->setAccessibleName(label);
    // With typing blocked, the field holds either the value it was opened with or one written by
    // the picker.
    f->lineEdit()->setReadOnly(true);
    h->addWidget(f, 1);
    auto *btn = new AppIconButton(Lucide::calendar, label + QStringLiteral(" seç"), 18, 36);
    btn->setAccessibleName(label + QStringLiteral(" seç"));
    f->setTrailing(btn);
    QObject::connect(btn, &QAbstractButton::clicked, row, [row, text, label, min, floor, max, picked] {
        // The lower limit is asked for at every click and not once when the field is built. That
        // is how the end date of a leave follows a start date chosen a moment earlier.
        const std::optional<QDate> first = min ? min() : std::nullopt;
        const QDate lo = first.value_or(floor);
        // Empty or unreadable text gives an invalid date here, which the next line replaces with
        // the lower limit or today.
        QDate at = JsonParse::parseDateTime(QStringView(text->text().trimmed())).value_or(QDateTime()).date();
        if (!at.isValid()) at = first.value_or(QDate::currentDate());
        // With a lower limit of 2024-05-10 and 2024-05-03 in the field, the picker opens at
        // 2024-05-10, inside its own range.
        if (at < lo) at = lo;
        // The text is set before picked() runs, so the callback already reads the new date from
        // the field.
        appTarihSec(row, at, lo, max, [text, picked](QDate d) {
            text->setText(ApiKeys::ymd(d));
            if (picked) picked();
        }, label);
    });
    return row;
}

// The stored salary as the form reads it back: 12500.5 opens as "12500,5", so a save that does
// not touch the field keeps the salary.
QString maasMetni(std::optional<double> d)
{
    if (!d) return QString();
    // Two decimals are written and the trailing zeros then cut: 12500.5 goes from "12500.50" to
    // "12500.5", and 12500 from "12500.00" to "12500.". Because a point is always written, the
    // cutting stops there and the zeros of the whole part stay.
    QString s = QString::number(*d, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // A whole amount still ends in the point, as in "12500.", and loses it here.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Gives an invalid QDate for empty or unreadable text, so callers test isValid() before comparing.
QDate tarihOf(const QString &s)
{
    const auto d = JsonParse::parseDateTime(QStringView(s.trimmed()));
    return d ? d->date() : QDate();
}

} // namespace

// The blood groups offered by the person form. The list is built at the first call and then
// shared, which is why a reference can be returned.
const QStringList &PersonelFormlari::kanGruplari()
{
    static const QStringList g{QStringLiteral("A Rh+"),  QStringLiteral("A Rh-"),  QStringLiteral("B Rh+"),
                               QStringLiteral("B Rh-"),  QStringLiteral("AB Rh+"), QStringLiteral("AB Rh-"),
                               QStringLiteral("0 Rh+"),  QStringLiteral("0 Rh-")};
    return g;
}

// Waits for the dialog and gives back the name of the position once it is saved, or nothing when
// the dialog ends without one. The department is taken by value, so it stays valid while the
// dialog is open.
QCoro::Task<std::optional<QString>> PersonelFormlari::pozisyonEkle(QWidget *context, std::shared_ptr<KresPersonelController> c,
                                                                    QString departman)
{
    const QString title = QStringLiteral("Yeni Pozisyon — ") + c->depText(departman);
    ModalBodyBuilder form = [c, departman](QWidget *) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("yeniPozisyonDialog"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *ad = new TextEditingController(QString(), body);
        auto *f = new AppFormTextField(ad, QStringLiteral("Pozisyon adı"), QStringLiteral("Örn: Müdür Yardımcısı, Şoför, Aşçıbaşı..."), body);
        f->setAccessibleName(QStringLiteral("Pozisyon adı"));
        v->addWidget(f);
        const QString ekle = QStringLiteral("Ekle");
        const AppSheetButonlari b = appSheetButonlari(body, ekle, QStringLiteral("Vazgeç"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, ad, b, c, departman, ekle] {
            const QString name = ad->text().trimmed();
            // A blank name adds nothing.
            if (name.isEmpty()) {
                AdaptiveModal::close(body);
                return;
            }
            if (c->isClosed()) return;
            // The buttons show the running save until the answer arrives.
            appKaydediliyor(b, true);
            // The controller call is made in the argument list, so the coroutine receives a task
            // and only waits for it. The guard covers the dialog being closed in the meantime.
            spawnDetached([](QPointer<QWidget> guard, AppSheetButonlari b, QCoro::Task<bool> kayit, QString name, QString ekle) -> QCoro::Task<> {
                const bool ok = co_await std::move(kayit);
                if (!guard) co_return;
                appKaydediliyor(b, false, ekle);
                // Closing with the name is what gives the waiting caller its result. After a
                // failed save the dialog stays open and keeps the typed name.
                if (ok) AdaptiveModal::close(guard, name);
            }(QPointer<QWidget>(body), b, c->pozisyonEkle(departman, name), name, ekle), kLog);
        });
        // The focus call is queued, so it runs from the event loop after the builder has returned
        // and the body has been handed to the dialog.
        QMetaObject::invokeMethod(f->lineEdit(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return body;
    };
    std::optional<QString> eklenen = co_await showAdaptiveModalAs<QString>(context, title, std::move(form), finansDialogWidth(context, 380));
    co_return eklenen;
}

// Opens the form for a new person, or for `mevcut` when there is one. The form works on a copy of
// the record, and for a new person that copy is an empty one.
void PersonelFormlari::personelFormu(QWidget *context, std::shared_ptr<KresPersonelController> c, std::optional<Personel> mevcut)
{
    const bool isEdit = mevcut.has_value();
    const Personel m = mevcut.value_or(Personel{});
    const QString title = isEdit ? QStringLiteral("Personel Düzenle") : QStringLiteral("Personel Ekle");
    // The department and position pickers are their reads.
    c->departmanlariAc();
    c->pozisyonlariAc();
    AdaptiveModal::open(context, title, [c, m, isEdit](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("personelFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Makes a text controller owned by the form body, so all of the fields below go when the
        // form goes.
        const auto alan = [&](const QString &deger) { return new TextEditingController(deger, body); };
        auto *ac = alan(m.adSoyad);
        auto *tckC = alan(m.tcKimlik);
        auto *tc = alan(m.telefon);
        auto *ec = alan(m.eposta);
        auto *mc = alan(maasMetni(m.maas));
        auto *igC = alan(PersonelSatir::datePart(m.iseGirisTarihi));
        auto *dgC = alan(PersonelSatir::datePart(m.dogumTarihi));
        auto *adrC = alan(m.adres);
        auto *aciAdC = alan(m.acilKisiAdi);
        auto *aciTelC = alan(m.acilKisiTelefon);
        auto *notC = alan(m.notlar);
        // The department is reactive because the position picker depends on it. An empty one
        // starts as "idari", and the picker maps an empty choice to the same key, so it is never
        // empty when saved.
        auto dp = std::make_shared<Rx<QString>>(m.departman.isEmpty() ? QStringLiteral("idari") : m.departman);
        // The position is reactive too: besides its own picker, a change of department and the new
        // position dialog can set it.
        auto pozSec = std::make_shared<Rx<QString>>(m.pozisyon);
        // A blood group stored in another spelling ("A+") is offered as it is, so an untouched
        // save keeps it.
        const QString kanIlk = m.kanGrubu.trimmed();
        auto kanSec = std::make_shared<QString>(kanIlk);

        // The stored department is offered even when the institution has no row for it.
        if (!dp->peek().isEmpty() && !c->tumDepartmanlar().contains(dp->peek()) && c->departmanlar.hasValue()) {
            // The list is copied, extended and put back as the controller's value, so other
            // readers of that list see the added department as well. While the read has no value
            // this is skipped, and the picker below adds the department itself.
            QList<PersonelDepartmani> deps = c->departmanListesi();
            deps.append(PersonelDepartmani{.kod = dp->peek(), .ad = c->depText(dp->peek())});
            c->departmanlar.setValue(deps);
        }

        v->addWidget(appMetinAlani(ac, QStringLiteral("Ad Soyad *"), body));
        auto *tck = new AppFormTextField(tckC, QStringLiteral("TC Kimlik"), QString(), body);
        tck->setAccessibleName(QStringLiteral("TC Kimlik"));
        // The length limit is enforced by the field. The digits hint below only suggests a
        // keyboard and does not stop other characters.
        tck->lineEdit()->setMaxLength(11);
        tck->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        v->addWidget(tck);
        v->addWidget(appMetinAlani(tc, QStringLiteral("Telefon"), body, Qt::ImhDialableCharactersOnly));
        v->addWidget(appMetinAlani(ec, QStringLiteral("E-posta"), body, Qt::ImhEmailCharactersOnly));

        // The departments are a read: while it loads or after it failed the field says so (with
        // its retry) rather than offer the built-in list as the nursery's own.
        const std::function<QWidget *()> departmanSecimi = [c, dp, pozSec] {
            return new Reactive(nullptr, [c, dp, pozSec](Reactive &r) {
                QList<AppSecenek> deps;
                const QStringList kodlar = c->tumDepartmanlar();
                for (const QString &kod : kodlar) deps.append({kod, c->depText(kod)});
                // The chosen department is offered also when the rows came after the form opened.
                if (!kodlar.contains((*dp)())) deps.append({dp->peek(), c->depText(dp->peek())});
                // The current department is read in a way that rebuilds the picker when it
                // changes, while the handler uses peek() because it only needs the value of the
                // moment.
                r.set(appSecimAlani(QStringLiteral("Departman *"), deps, (*dp)(), [c, dp, pozSec](const QString &kod) {
                    *dp = kod.isEmpty() ? QStringLiteral("idari") : kod;
                    // A position survives the change only if the new department has it too:
                    // "Şoför" is cleared when moving to a department without a "Şoför". The
                    // department has to be set first, because the lookup uses the new one.
                    if (!pozSec->peek().isEmpty() && !c->departmanPozisyonlari(dp->peek()).contains(pozSec->peek())) *pozSec = QString();
                }));
            });
        };
        // The same picker is used for a filled and for an empty answer, so an institution without
        // departments of its own still gets the entries of tumDepartmanlar(). Retry starts the
        // read again.
        v->addWidget(LoadRegion::of<QList<PersonelDepartmani>>(
            body, c->departmanlar, [departmanSecimi](const QList<PersonelDepartmani> &) { return departmanSecimi(); },
            {.empty = departmanSecimi,
             .retry = [c] { spawnDetached(c->departmanlariYukle(), kLog); },
             .errorTitle = QStringLiteral("Departmanlar yüklenemedi")}));
        // This part is rebuilt when the department, the position or the controller data it reads
        // changes, so the entries and the count below belong to the chosen department.
        v->addWidget(new Reactive(body, [c, dp, pozSec, body](Reactive &r) {
            const QString dep = (*dp)();
            const QStringList pozlar = c->departmanPozisyonlari(dep);
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xxs());
            auto *row = new QHBoxLayout;
            QList<AppSecenek> secenekler{{QString(), kSeciniz}};
            for (const QString &p : pozlar) secenekler.append({p, p});
            // A position that the department does not list is shown as "— Seçiniz —", but pozSec
            // itself is not changed. Saving without touching the picker therefore sends the stored
            // position again.
            const QString secili = pozlar.contains((*pozSec)()) ? pozSec->peek() : QString();
            row->addWidget(appSecimAlani(QStringLiteral("Pozisyon"), secenekler, secili, [pozSec](const QString &p) { *pozSec = p; }, w), 1);
            auto *ekle = new AppIconButton(Lucide::plus, QStringLiteral("Bu departmana yeni pozisyon ekle"), 18, 36, w);
            ekle->setAccessibleName(QStringLiteral("Bu departmana yeni pozisyon ekle"));
            // The button belongs to `w`, which is replaced at each rebuild, possibly while the new
            // position dialog is still open. The coroutine therefore guards the form body, which
            // stays for the life of the form.
            QObject::connect(ekle, &QAbstractButton::clicked, w, [c, dp, pozSec, body] {
                spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresPersonelController> c, QString dep,
                                 std::shared_ptr<Rx<QString>> pozSec) -> QCoro::Task<> {
                    const std::optional<QString> eklenen = co_await pozisyonEkle(ctx, c, dep);
                    // Setting the position selects the new entry through the rebuild. If the
                    // dialog was left without a name, the earlier choice stays.
                    if (eklenen && ctx) *pozSec = *eklenen;
                }(QPointer<QWidget>(body), c, dp->peek(), pozSec), kLog);
            });
            row->addWidget(ekle, 0, Qt::AlignBottom);
            col->addLayout(row);
            col->addWidget(appIkincilMetin(pozlar.isEmpty() ? QStringLiteral("Bu departmanda pozisyon yok — ekleyin")
                                                  : QString::number(pozlar.size()) + QStringLiteral(" pozisyon kayıtlı"), w));
            r.set(w);
        }));

        auto *maas = new AppFormTextField(mc, QStringLiteral("Maaş (₺)"), QString(), body);
        maas->setAccessibleName(QStringLiteral("Maaş (₺)"));
        // An empty salary is allowed and means none is given. Other text has to pass
        // AppInput::money, whose error becomes the message of the field.
        maas->setValidator([](const QString &t) -> std::optional<QString> {
            if (t.trimmed().isEmpty()) return std::nullopt;
            const auto r = AppInput::money(t.trimmed());
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        v->addWidget(maas);
        const QDate enErken(1950, 1, 1), enGec(2100, 1, 1);
        auto *tarihler = new QHBoxLayout;
        tarihler->setSpacing(AppGap::xsSm());
        // Both dates pass an empty function as lower limit, so their pickers start at 1950-01-01,
        // the fixed floor.
        tarihler->addWidget(tarihAlani(igC, QStringLiteral("İşe Giriş"), {}, enErken, enGec, {}, body), 1);
        tarihler->addWidget(tarihAlani(dgC, QStringLiteral("Doğum Tarihi"), {}, enErken, enGec, {}, body), 1);
        v->addLayout(tarihler);
        QList<AppSecenek> kanlar{{QString(), kSeciniz}};
        // An unknown stored group such as "A+" goes between the empty entry and the eight standard
        // ones, which makes ten entries. A group already in the list is not added twice.
        if (!kanIlk.isEmpty() && !kanGruplari().contains(kanIlk)) kanlar.append({kanIlk, kanIlk});
        for (const QString &g : kanGruplari()) kanlar.append({g, g});
        v->addWidget(appSecimAlani(QStringLiteral("Kan Grubu"), kanlar, kanIlk, [kanSec](const QString &k) { *kanSec = k; }, body));
        v->addWidget(appCokSatirliAlan(adrC, QStringLiteral("Adres"), 2, body));
        auto *acil = new QHBoxLayout;
        acil->setSpacing(AppGap::xsSm());
        acil->addWidget(appMetinAlani(aciAdC, QStringLiteral("Acil Kişi Adı"), body), 1);
        acil->addWidget(appMetinAlani(aciTelC, QStringLiteral("Acil Tel"), body, Qt::ImhDialableCharactersOnly), 1);
        v->addLayout(acil);
        v->addWidget(appCokSatirliAlan(notC, QStringLiteral("Notlar"), 2, body));

        const AppSheetButonlari b = appSheetButonlari(body, isEdit ? QStringLiteral("Güncelle") : QStringLiteral("Ekle"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // A second click during a running save is ignored. The flag is only looked at here,
            // since a click handler has nothing to keep up to date.
            if (c->kaydetme.peekBusy()) return;
            if (ac->text().trimmed().isEmpty()) {
                AppToast::warning(QStringLiteral("Ad Soyad zorunludur"), {.title = QStringLiteral("Uyarı")});
                return;
            }
            // A salary that cannot be read is refused under its field, never sent as 0.
            if (!maas->validate()) return;
            const QString maasText = mc->text().trimmed();
            PersonelFormu f;
            f.adSoyad = ac->text().trimmed();
            f.tcKimlik = tckC->text().trimmed();
            f.telefon = tc->text().trimmed();
            f.eposta = ec->text().trimmed();
            f.pozisyon = pozSec->peek().trimmed();
            // Taking the value without a test relies on validate() above, which has just accepted
            // the same text with the same parser. An empty field leaves f.maas as PersonelFormu
            // sets it.
            if (!maasText.isEmpty()) f.maas = *AppInput::money(maasText).value;
            f.departman = dp->peek();
            f.iseGirisTarihi = igC->text().trimmed();
            f.dogumTarihi = dgC->text().trimmed();
            // The blood group is sent as the chosen key, so an untouched "A+" goes back unchanged.
            f.kanGrubu = *kanSec;
            f.adres = adrC->text().trimmed();
            f.acilKisiAdi = aciAdC->text().trimmed();
            f.acilKisiTelefon = aciTelC->text().trimmed();
            f.notlar = notC->text().trimmed();
            if (isEdit) {
                // Only an edit sets the id, which tells the controller which person to update.
                f.id = m.id;
                appFormuKaydet(body, b, c->guncelle(std::move(f)), kLog);
            } else {
                appFormuKaydet(body, b, c->ekle(std::move(f)), kLog);
            }
        });
        return body;
    }, finansDialogWidth(context, 460));
}

// Opens the form for a new leave request or for `mevcut`. The two controllers have separate parts:
// `izin` saves the request, and `personel` supplies the picker and the name of the chosen person.
void PersonelFormlari::izinFormu(QWidget *context, std::shared_ptr<KresPersonelIzinController> izin,
                                 std::shared_ptr<KresPersonelController> personel, std::optional<PersonelIzni> mevcut)
{
    const bool isEdit = mevcut.has_value();
    const PersonelIzni m = mevcut.value_or(PersonelIzni{});
    const QString title = isEdit ? QStringLiteral("İzin Talebini Düzenle") : QStringLiteral("İzin Talebi Ekle");
    // The "Personel *" picker is the staff read.
    personel->ac();
    AdaptiveModal::open(context, title, [izin, personel, m, isEdit](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("izinFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The form remembers the person by id and not by position in the list, so a reloaded list
        // cannot change who is meant. An id of 0 or less counts as nobody chosen.
        auto personelId = std::make_shared<qint64>(m.personelId);
        auto tur = std::make_shared<QString>(m.izinTuru.isEmpty() ? QStringLiteral("yillik") : m.izinTuru);
        auto *bas = new TextEditingController(PersonelSatir::datePart(m.baslangic), body);
        auto *bit = new TextEditingController(PersonelSatir::datePart(m.bitis), body);
        auto *ack = new TextEditingController(m.aciklama, body);

        // The staff are a read: while it loads, or after it failed (with its retry), the picker
        // says so instead of offering nobody.
        const QString kisiAlani = QStringLiteral("Personel *");
        auto *kisi = LoadCombo::of<Personel>(
            nullptr, personel->personeller, [](const Personel &p) { return p.adSoyad.isEmpty() ? QStringLiteral("-") : p.adSoyad; },
            [personelId](const QList<Personel> &rows) {
                // Turns the remembered id into a row of the list given. Without an id the loop
                // does not start, and -1 is returned, as it is when the person is not in the list.
                // An edit can thus find its person even if the staff arrive after the form has
                // opened.
                for (int i = 0; *personelId > 0 && i < rows.size(); ++i)
                    if (rows.at(i).id == *personelId) return i;
                return -1;
            },
            {.name = kisiAlani, .retry = [personel] { personel->retry(); }});
        QObject::connect(kisi, &LoadCombo::activated, body, [personel, personelId](int index) {
            // The list is read without tracking because this is a click handler and not something
            // to run again. The index is checked against the list before the id is taken from it.
            const QList<Personel> rows = untracked([&] { return personel->kayitlar(); });
            if (index >= 0 && index < rows.size()) *personelId = rows.at(index).id;
        });
        v->addWidget(appSecimAlani(kisiAlani, kisi, body));
        QList<AppSecenek> turler;
        // The keys and labels of the table are UTF-8 text and are converted here. The key is what
        // gets saved, the label is what is shown.
        for (const auto &[k, label] : PersonelLabel::izinTable()) turler.append({QString::fromUtf8(k), QString::fromUtf8(label)});
        v->addWidget(appSecimAlani(QStringLiteral("İzin Türü"), turler, *tur,
                                [tur](const QString &k) { *tur = k.isEmpty() ? QStringLiteral("yillik") : k; }, body));
        const QDate enGec(2100, 1, 1);
        const QDate enErken(2000, 1, 1);
        // Choosing a start date also repairs the end date. With the start at 2024-06-10, an empty
        // end or 2024-06-05 becomes 2024-06-10, while 2024-06-12 stays. A one-day leave therefore
        // needs only one choice.
        v->addWidget(tarihAlani(bas, QStringLiteral("Başlangıç *"), {}, enErken, enGec, [bas, bit] {
            const QDate b = tarihOf(bas->text()), e = tarihOf(bit->text());
            if (b.isValid() && (!e.isValid() || e < b)) bit->setText(bas->text());
        }, body));
        // The last day cannot lie before the first.
        v->addWidget(tarihAlani(bit, QStringLiteral("Bitiş *"), [bas]() -> std::optional<QDate> {
            // Read at each click on the end date's button. Without a start date there is no limit
            // from here, and the picker falls back to 2000-01-01.
            const QDate b = tarihOf(bas->text());
            return b.isValid() ? std::optional<QDate>(b) : std::nullopt;
        }, enErken, enGec, {}, body));
        v->addWidget(appCokSatirliAlan(ack, QStringLiteral("Açıklama"), 2, body));

        const AppSheetButonlari b = appSheetButonlari(body, isEdit ? QStringLiteral("Güncelle") : QStringLiteral("Ekle"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // One save at a time: while the leave controller is busy, further clicks do nothing.
            if (izin->kaydetme.peekBusy()) return;
            const auto uyar = [](const QString &s) { AppToast::warning(s, {.title = QStringLiteral("Uyarı")}); };
            if (*personelId <= 0) return uyar(QStringLiteral("Personel seçiniz"));
            const QString b1 = bas->text().trimmed(), b2 = bit->text().trimmed();
            if (b1.isEmpty() || b2.isEmpty()) return uyar(QStringLiteral("Başlangıç ve bitiş tarihi zorunludur"));
            // The day count has two uses: zero or less refuses the range, and a positive count is
            // saved with the request as gunSayisi.
            const int gun = KresPersonelIzinController::_gunFarki(b1, b2);
            if (gun <= 0) return uyar(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz"));
            IzinFormu f;
            f.personelId = *personelId;
            // The name comes from the staff list when the person is found there. Otherwise, for
            // example while the list has not loaded, the name already stored in the request is
            // kept.
            if (const auto p = personel->personelBul(*personelId)) f.personelAdi = p->adSoyad;
            if (f.personelAdi.isEmpty()) f.personelAdi = m.personelAdi;
            f.izinTuru = *tur;
            f.baslangic = b1;
            f.bitis = b2;
            f.gunSayisi = gun;
            f.aciklama = ack->text().trimmed();
            if (isEdit) {
                f.id = m.id;
                appFormuKaydet(body, b, izin->guncelle(std::move(f)), kLog);
            } else {
                appFormuKaydet(body, b, izin->ekle(std::move(f)), kLog);
            }
        });
        return body;
    }, finansDialogWidth(context, 380));
}

// Collects an optional answer and leaves the saving to `action`, so one dialog can serve different
// requests. The function is copied into the dialog because it runs after this call has returned.
void PersonelFormlari::yanitDialog(QWidget *context, const QString &title, std::function<QCoro::Task<bool>(std::optional<QString>)> action)
{
    AdaptiveModal::open(context, title, [action](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("yanitDialog"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *yanit = new TextEditingController(QString(), body);
        QWidget *alan = appCokSatirliAlan(yanit, QStringLiteral("Yanıt (opsiyonel)"), 3, body);
        v->addWidget(alan);
        // The answer is typed at once, as the dialog opens.
        if (auto *metin = alan->findChild<QPlainTextEdit *>())
            QMetaObject::invokeMethod(metin, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        v->addWidget(appIkincilMetin(QStringLiteral("Öğretmene iletilecek not"), body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Kaydet"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [body, b, yanit, action] {
            const QString t = yanit->text().trimmed();
            // Text made only of spaces counts as no answer and is passed as nullopt, so `action`
            // never receives an empty string.
            appFormuKaydet(body, b, action(t.isEmpty() ? std::nullopt : std::optional<QString>(t)), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

// Adds a note to the person with this id. No controller is passed in; the save handler looks it up
// in Di itself.
void PersonelFormlari::notEkle(QWidget *context, qint64 personelId)
{
    AdaptiveModal::open(context, QStringLiteral("Not Ekle"), [personelId](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("notEkleDialog"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *baslik = new TextEditingController(QString(), body);
        auto *icerik = new TextEditingController(QString(), body);
        v->addWidget(appMetinAlani(baslik, QStringLiteral("Başlık"), body));
        v->addWidget(appCokSatirliAlan(icerik, QStringLiteral("İçerik"), 3, body));
        // The category is held as its key, starting with "genel", and an empty choice falls back
        // to it. The labels are only for display.
        auto kategori = std::make_shared<QString>(QStringLiteral("genel"));
        const QList<AppSecenek> kategoriler{{QStringLiteral("genel"), QStringLiteral("Genel")},
                                         {QStringLiteral("performans"), QStringLiteral("Performans")},
                                         {QStringLiteral("disiplin"), QStringLiteral("Disiplin")},
                                         {QStringLiteral("izin"), QStringLiteral("İzin")},
                                         {QStringLiteral("egitim"), QStringLiteral("Eğitim")},
                                         {QStringLiteral("diger"), QStringLiteral("Diğer")}};
        v->addWidget(appSecimAlani(QStringLiteral("Kategori"), kategoriler, *kategori,
                                [kategori](const QString &k) { *kategori = k.isEmpty() ? QStringLiteral("genel") : k; }, body));
        auto *onemli = new QCheckBox(QStringLiteral("Önemli not olarak işaretle"), body);
        onemli->setObjectName(QStringLiteral("notOnemli"));
        v->addWidget(onemli);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"), QStringLiteral("Vazgeç"));
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The lookup happens at the click, so the dialog keeps no controller alive while it is
            // open. If none is registered, or one is still saving, the click does nothing.
            const auto notlar = Di::findShared<KurumPersonelNotController>();
            if (!notlar || notlar->kaydetme.peekBusy()) return;
            const QString t = baslik->text().trimmed();
            // Only the title is required. An empty content is passed on as it is.
            if (t.isEmpty()) {
                AppToast::warning(QStringLiteral("Başlık zorunludur"), {.title = QStringLiteral("Uyarı")});
                return;
            }
            // The checkbox is read directly here, which is why it needs no shared flag like the
            // category. The connection has the body as context, so the box still exists when this
            // runs.
            appFormuKaydet(body, b, notlar->ekle(personelId, t, icerik->text().trimmed(), *kategori, onemli->isChecked()), kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
