/*
 * Runs several kinds of nursery register through one list page and one form, both driven by a
 * GenelKayitDefteri: its type name, its fields, and functions that turn a record into title,
 * subtitle and badge. parcalar() builds the searchable list and its controller before the page
 * object exists, and the constructor then adopts both. A row or the new-record button leads to
 * form(), which builds one input per field, checks them and sends all values through the
 * controller. The factories at the end describe the registers; the keys in their field lists must
 * match the keys their text functions read.
 */
#include "app/modules/kres/views/kres_genel_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/kres/controllers/kres_genel_controller.h"
#include "app/modules/kres/controllers/kres_servis_controller.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using Ctl = std::shared_ptr<KresGenelController>;
const QString kLog = QStringLiteral("kres.genel");

// These helpers fill GenelAlan by position: key, label, numeric flag, line count, choices,
// required flag. Changing the order of its members would silently shift the values. The labels go
// through fromUtf8 because they hold Turkish letters.
GenelAlan metinA(const char *k, const char *e, bool zorunlu = false) { return {QString::fromUtf8(k), QString::fromUtf8(e), false, 1, {}, zorunlu}; }
GenelAlan sayiA(const char *k, const char *e) { return {QString::fromUtf8(k), QString::fromUtf8(e), true, 1, {}, false}; }
GenelAlan uzunA(const char *k, const char *e) { return {QString::fromUtf8(k), QString::fromUtf8(e), false, 3, {}, false}; }
// A non-empty choice list is what makes the form show a picker instead of a text field.
GenelAlan secimA(const char *k, const char *e, QStringList s) { return {QString::fromUtf8(k), QString::fromUtf8(e), false, 1, std::move(s), false}; }

KartListe::Ton primary600() { return {KartListe::Ton::birincil}; }
KartListe::Ton primary500() { return {KartListe::Ton::birincil}; }
KartListe::Ton info500() { return {KartListe::Ton::bilgi}; }
KartListe::Ton warning500() { return {KartListe::Ton::uyari}; }
KartListe::Ton danger500() { return {KartListe::Ton::tehlike}; }

// Lower-cases by the C locale, so a search gives the same result whatever the system language:
// "ISI" becomes "isi", where Turkish rules would give dotless letters. Query and record text must
// both pass through here to be comparable.
QString kucuk(const QString &s) { return QLocale::c().toLower(s); }

// A record: the book's icon and badge, its title and two lines under it; a click opens its
// form, Delete or the menu's "Sil" asks first.
KartListe::Satir kayitSatiri(const GenelKayitDefteri &d, const KresGenelKayit &k)
{
    KartListe::Satir r;
    // A record without an id gets row id 0. The lookup in parcalar() does not match it, since an
    // empty optional is not equal to 0, so a click on such a row opens no form.
    r.id = k.id().value_or(0);
    r.baslik = d.baslikAl(k);
    r.ikon = d.ikon;
    r.ikonTonu = d.renk;
    // A register may leave the badge function out, as ziyaretci() does; calling an empty
    // std::function would throw.
    if (d.rozetAl) {
        const QString rozet = d.rozetAl(k);
        if (!rozet.isEmpty()) r.rozetler << KartListe::Rozet{rozet, d.renk};
    }
    const QString alt = d.altBaslikAl(k);
    if (!alt.isEmpty()) r.altlar << KayitKit::kisaMetin(alt, 160);
    r.eylemAdi = QStringLiteral("Düzenle");
    return r;
}

} // namespace

// Carries the finished body and its controller into the constructor, because the base class wants
// the body before the page's own members exist.
struct KresGenelListView::Parcalar {
    QWidget *govde;
    Ctl c;
};

KresGenelListView::Parcalar KresGenelListView::parcalar(const GenelKayitDefteri &d)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    // The controller is tied to the content widget, the only object available at this point, and
    // is told by d.tip which register to work on.
    auto c = ControllerScope::make<KresGenelController>(body.content, d.tip);
    QPointer<QWidget> ctx(body.content);
    auto *top = new QHBoxLayout;
    top->addWidget(new AppAramaCubugu(QStringLiteral("Ara..."), QString(), [c](const QString &t) { c->arama = t; }, body.content), 1);
    auto *yeni = new AppActionButton(QStringLiteral("Yeni Kayıt"), AppActionButton::Variant::filled, body.content);
    yeni->setAccessibleName(QStringLiteral("Yeni Kayıt"));
    // The register is captured by value: d refers to a constructor parameter that is gone by the
    // time anyone clicks. The nullopt tells form() to start a new record.
    QObject::connect(yeni, &QAbstractButton::clicked, body.content, [ctx, c, d] { if (ctx) form(ctx, c, d, std::nullopt); });
    top->addWidget(yeni);
    body.column->addLayout(top);
    const auto bos = [d] {
        return new AppEmptyState(d.ikon, QStringLiteral("Henüz kayıt yok"), QStringLiteral("\"Yeni Kayıt\" ile ilk girdinizi ekleyin"));
    };
    const auto suzulmus = [c, d] {
        // The trimmed query is looked for in title and subtitle joined by a space, so " Mobilya "
        // finds a record reading "Masa (4) Mobilya  •  Salon". The badge text is not searched. An
        // empty query lets every record through, and a list that has not arrived counts as empty.
        const QString q = kucuk(c->arama().trimmed());
        QList<KresGenelKayit> out;
        for (const KresGenelKayit &k : c->kayitlar.hasValue() ? c->kayitlar.value() : QList<KresGenelKayit>{})
            if (q.isEmpty() || kucuk(d.baslikAl(k) + QLatin1Char(' ') + d.altBaslikAl(k)).contains(q)) out.append(k);
        return out;
    };
    // The record as the list holds it now.
    const auto bul = [c](qint64 id) -> std::optional<KresGenelKayit> {
        // A row carries only an id and display text, so the record is fetched again at the click
        // and the form starts from current values. If it has left the list meanwhile, the result
        // is empty and no form opens.
        if (c->kayitlar.hasValue())
            for (const KresGenelKayit &k : c->kayitlar.value())
                if (k.id() == id) return k;
        return std::nullopt;
    };
    KartListesi::Eylemler eylemler;
    eylemler.birincil = [ctx, c, d, bul](const KartListe::Satir &r) {
        if (const auto k = bul(r.id); k && ctx) form(ctx, c, d, *k);
    };
    body.column->addWidget(KayitKit::silinirListe<KresGenelKayit>(
        body.content, c->kayitlar, QStringLiteral("Yüklenemedi"), [c] { c->retry(); }, bos, suzulmus,
        [d](const KresGenelKayit &k) { return kayitSatiri(d, k); },
        [](QWidget *ctx, const KartListe::Satir &r) -> QCoro::Task<bool> {
            co_return co_await showConfirmDialog(ctx, QStringLiteral("Sil"),
                                                 QLatin1Char('"') + r.baslik + QStringLiteral("\" kaydını silmek istiyor musunuz?"),
                                                 QStringLiteral("Sil"), true);
        },
        [c](qint64 id) { return c->sil(id); }, eylemler, d.baslik));
    return {appListeSonu(body), c};
}

// parcalar() runs while the arguments are evaluated, before the base class is constructed, so it
// must not touch the page object. The register is passed as a copy: the order of argument
// evaluation is not fixed, and a move could empty it before parcalar() reads it.
KresGenelListView::KresGenelListView(GenelKayitDefteri defter, QWidget *parent) : KresGenelListView(defter, parcalar(defter), parent) {}

KresGenelListView::KresGenelListView(GenelKayitDefteri defter, Parcalar p, QWidget *parent)
    : KresPageScaffold({.title = defter.baslik, .body = p.govde}, parent), m_c(std::move(p.c))
{
    setObjectName(QStringLiteral("kresGenelListView"));
    PageRefresh::katil(this, m_c);
}

KresGenelListView::~KresGenelListView() = default;

void KresGenelListView::form(QWidget *context, Ctl c, const GenelKayitDefteri &d, const std::optional<KresGenelKayit> &mevcut)
{
    const QString title = mevcut ? d.baslik + QStringLiteral(" Düzenle") : QStringLiteral("Yeni ") + d.baslik;
    AdaptiveModal::open(context, title, [c, d, mevcut](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("genelFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // Text fields are reached through controller pointers, so a copy of this map still reads
        // the live text. The picker choices are plain strings, which is why their map is shared: a
        // copy in the save handler would be frozen at the initial values.
        QMap<QString, TextEditingController *> metinler;
        auto secimler = std::make_shared<QMap<QString, QString>>();
        for (const GenelAlan &a : d.alanlar) {
            const QString etiket = a.zorunlu ? a.etiket + QStringLiteral(" *") : a.etiket;
            const std::optional<QString> deger = mevcut ? mevcut->deger(a.anahtar) : std::nullopt;
            if (!a.secenekler.isEmpty()) {
                QList<AppSecenek> entries;
                // The option text is both key and label, so what gets stored is the visible
                // wording. Rewording an option leaves older records with a value outside the list.
                for (const QString &s : a.secenekler) entries.append({s, s});
                // A stored choice outside the options is kept as it is, never replaced by the first.
                QString secili = a.secenekler.first();
                // With no stored value the first option stands and is saved even if the picker is
                // left alone: a new inventory record goes out with "Mobilya" and "Yeni" unless
                // changed.
                if (deger) {
                    secili = *deger;
                    if (!a.secenekler.contains(*deger)) entries.append({*deger, *deger});
                }
                (*secimler)[a.anahtar] = secili;
                const QString key = a.anahtar;
                v->addWidget(appSecimAlani(etiket, entries, secili, [secimler, key](const QString &k) { (*secimler)[key] = k; }, body));
            } else {
                auto *t = new TextEditingController(deger.value_or(QString()), body);
                metinler.insert(a.anahtar, t);
                // Multi-line fields get no check, so a required or date flag on one would have no
                // effect; uzunA() sets neither.
                if (a.satir > 1) {
                    v->addWidget(appCokSatirliAlan(t, etiket, a.satir, body));
                    continue;
                }
                v->addWidget(appReddiAltinda(appMetinAlani(t, etiket, body, a.sayisal ? Qt::ImhDigitsOnly : Qt::ImhNone),
                                          [a](const QString &deger) -> std::optional<QString> {
                                              if (a.zorunlu && deger.isEmpty()) return QStringLiteral("Bu alan zorunlu");
                                              // An empty date passes, because being required is a
                                              // separate flag. The save handler uses the same
                                              // parser, so text accepted here can be converted
                                              // there.
                                              if (a.tarih && !deger.isEmpty()) {
                                                  const ServisGirdi<QString> t = KresServisController::tarihOku(deger);
                                                  if (!t.ok()) return t.error;
                                              }
                                              return std::nullopt;
                                          }));
            }
        }
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Kept apart from the id because an existing record may lack one; an empty id alone would
        // not tell an edit from a new entry.
        const bool yeni = !mevcut;
        const std::optional<qint64> id = mevcut ? mevcut->id() : std::nullopt;
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Every refusal shows at once, each under its field; nothing is sent.
            if (!AppFormTextField::validateAll(body)) return;
            QList<QPair<QString, QString>> alanlar;
            for (const GenelAlan &a : d.alanlar) {
                // Every field of the register is sent, unchanged and empty ones included, in the
                // register's order.
                QString deger = a.secenekler.isEmpty() ? metinler.value(a.anahtar)->text().trimmed() : secimler->value(a.anahtar);
                // Dates go out in the form the parser returns rather than as typed; the typed text
                // is only the fallback.
                if (a.tarih && !deger.isEmpty()) deger = KresServisController::tarihOku(deger).value.value_or(deger);
                alanlar.append({a.anahtar, deger});
            }
            const QString baslik = d.baslik;
            // The coroutine takes everything as parameters and captures nothing, so its values
            // live in its own frame and do not depend on the lambda object, which is gone while
            // the request is still running.
            appFormuKaydet(body, b, [](Ctl c, std::optional<qint64> id, bool yeni, QList<QPair<QString, QString>> alanlar, QString baslik) -> QCoro::Task<bool> {
                const std::optional<QString> hata = co_await c->kaydet(id, yeni, std::move(alanlar));
                // No value means the record was saved. An error with empty text still counts as a
                // failure, but shows no message.
                if (hata) {
                    if (!hata->isEmpty()) AppToast::error(*hata, {.title = QStringLiteral("Hata")});
                    co_return false;
                }
                if (yeni) AppToast::success(baslik + QStringLiteral(" kaydı oluşturuldu"), {.title = QStringLiteral("Eklendi")});
                else AppToast::success(baslik + QStringLiteral(" kaydı güncellendi"), {.title = QStringLiteral("Güncellendi")});
                co_return true;
            }(c, id, yeni, std::move(alanlar), baslik), kLog);
        });
        return body;
    }, finansDialogWidth(context, 520));
}

QString KresGenelListView::gecerlilikRozeti(const KresGenelKayit &k, QDate bugun)
{
    // The order of the tests matters, since an expired document also satisfies "at most 30". With
    // -1 day left the badge says expired, with 0 or 30 it counts the days, and from 31 on, or
    // without a usable date, it shows the document's type.
    const std::optional<qint64> gun = KresServisYonetimView::kalanGun(k.metin("son_gecerlilik"), bugun);
    if (gun && *gun < 0) return QStringLiteral("⚠ Süresi Doldu");
    if (gun && *gun <= 30) return QStringLiteral("⚠ ") + QString::number(*gun) + QStringLiteral(" gün kaldı");
    return k.metin("tip");
}

// --- the seven registers ----------------------------------------------------------------------

GenelKayitDefteri KresGenelListView::envanter()
{
    // Filled by position: type name, title, icon, tone, fields, then the functions for title,
    // subtitle and badge. The "0" is a fallback for the amount, so a record named Masa without one
    // reads "Masa (0)".
    return {QStringLiteral("envanter"), QStringLiteral("Envanter"), Lucide::clipboardList, primary600(),
            {metinA("ad", "Eşya Adı", true), secimA("kategori", "Kategori", {"Mobilya", "Oyuncak", "Eğitim Materyali", "Mutfak", "Teknoloji", "Diğer"}),
             sayiA("miktar", "Miktar"), metinA("lokasyon", "Konum"), secimA("durum", "Durum", {"Yeni", "Kullanılıyor", "Bakımda", "Hurda"})},
            [](const KresGenelKayit &k) -> QString { return k.metin("ad") + QStringLiteral(" (") + k.metin("miktar", "0") + QLatin1Char(')'); },
            [](const KresGenelKayit &k) -> QString { return k.metin("kategori") + QStringLiteral("  •  ") + k.metin("lokasyon"); },
            [](const KresGenelKayit &k) -> QString { return k.metin("durum"); }};
}

GenelKayitDefteri KresGenelListView::belgeler()
{
    // The date flag is set afterwards because metinA() has no parameter for it. This is the only
    // field in these registers that carries it; the other date fields are plain text and are sent
    // as typed.
    GenelAlan son = metinA("son_gecerlilik", "Son Geçerlilik (YYYY-AA-GG)");
    son.tarih = true;
    return {QStringLiteral("belgeler"), QStringLiteral("Belge"), Lucide::fileText, info500(),
            {metinA("baslik", "Belge Adı", true),
             secimA("tip", "Tip", {"Yönetmelik", "Ruhsat (MEB)", "Sözleşme", "Form", "Rapor", "Sağlık Raporu", "Yangın/İtfaiye", "Sigorta", "Diğer"}),
             metinA("sahibi", "Sahibi / Kurum"), metinA("tarih", "Düzenlenme Tarihi"), son, uzunA("aciklama", "Açıklama")},
            [](const KresGenelKayit &k) -> QString { return k.metin("baslik"); },
            [](const KresGenelKayit &k) -> QString {
                QString s = k.metin("tip") + QStringLiteral(" • ") + k.metin("tarih");
                // The label is added together with its date, so a document without an expiry does
                // not end in a bare "Geçerlilik:".
                if (!k.metin("son_gecerlilik").isEmpty()) s += QStringLiteral(" • Geçerlilik: ") + k.metin("son_gecerlilik");
                return s;
            },
            [](const KresGenelKayit &k) -> QString { return gecerlilikRozeti(k); }};
}

GenelKayitDefteri KresGenelListView::tesisler()
{
    return {QStringLiteral("tesisler"), QStringLiteral("Tesis"), Lucide::school, info500(),
            {metinA("ad", "Tesis Adı", true), secimA("tip", "Tip", {"Sınıf", "Oyun Alanı", "Bahçe", "Mutfak", "Uyku Odası", "Laboratuvar", "Diğer"}),
             sayiA("kapasite", "Kapasite"), metinA("metrekare", "m²"), secimA("durum", "Durum", {"Aktif", "Bakımda", "Pasif"})},
            [](const KresGenelKayit &k) -> QString { return k.metin("ad"); },
            [](const KresGenelKayit &k) -> QString {
                // Only the area has a fallback here: a classroom for 20 with no area reads "Sınıf
                // • Kapasite: 20 • - m²".
                return k.metin("tip") + QStringLiteral(" • Kapasite: ") + k.metin("kapasite") + QStringLiteral(" • ") + k.metin("metrekare", "-") + QStringLiteral(" m²");
            },
            [](const KresGenelKayit &k) -> QString { return k.metin("durum"); }};
}

GenelKayitDefteri KresGenelListView::bakim()
{
    // The badge shows the priority, not the status, so whether a request is finished can be seen
    // only in its form.
    return {QStringLiteral("bakim"), QStringLiteral("Bakım Talebi"), Lucide::settings, warning500(),
            {metinA("konu", "Konu", true), metinA("lokasyon", "Lokasyon"), uzunA("aciklama", "Açıklama"), metinA("tarih", "Tarih"),
             secimA("oncelik", "Öncelik", {"Düşük", "Normal", "Yüksek", "Acil"}), secimA("durum", "Durum", {"Açık", "Atandı", "Tamamlandı", "İptal"})},
            [](const KresGenelKayit &k) -> QString { return k.metin("konu"); },
            [](const KresGenelKayit &k) -> QString { return k.metin("lokasyon") + QStringLiteral(" • ") + k.metin("tarih") + QStringLiteral(" • ") + k.metin("aciklama"); },
            [](const KresGenelKayit &k) -> QString { return k.metin("oncelik"); }};
}

GenelKayitDefteri KresGenelListView::temizlik()
{
    // A cleaning entry has no name of its own; place and type stand in as its title, for example
    // "Mutfak — Genel".
    return {QStringLiteral("temizlik"), QStringLiteral("Temizlik"), Lucide::sparkles, primary500(),
            {metinA("lokasyon", "Lokasyon", true), metinA("gorevli", "Görevli"), metinA("tarih", "Tarih"), metinA("saat", "Saat"),
             secimA("tip", "Tip", {"Genel", "Detaylı", "Dezenfeksiyon", "Çamaşır"}), secimA("durum", "Durum", {"Bekliyor", "Devam Ediyor", "Tamamlandı"})},
            [](const KresGenelKayit &k) -> QString { return k.metin("lokasyon") + QStringLiteral(" — ") + k.metin("tip"); },
            [](const KresGenelKayit &k) -> QString { return k.metin("tarih") + QLatin1Char(' ') + k.metin("saat") + QStringLiteral(" • ") + k.metin("gorevli"); },
            [](const KresGenelKayit &k) -> QString { return k.metin("durum"); }};
}

GenelKayitDefteri KresGenelListView::guvenlik()
{
    return {QStringLiteral("guvenlik"), QStringLiteral("Güvenlik Kaydı"), Lucide::shield, danger500(),
            {metinA("tarih", "Tarih"), metinA("saat", "Saat"), metinA("olay", "Olay", true), metinA("gorevli", "Görevli"), uzunA("aciklama", "Açıklama"),
             secimA("durum", "Durum", {"Açık", "Çözüldü", "İletildi"})},
            [](const KresGenelKayit &k) -> QString { return k.metin("olay"); },
            [](const KresGenelKayit &k) -> QString {
                return k.metin("tarih") + QLatin1Char(' ') + k.metin("saat") + QStringLiteral(" • ") + k.metin("gorevli") + QStringLiteral(" • ") + k.metin("aciklama");
            },
            [](const KresGenelKayit &k) -> QString { return k.metin("durum"); }};
}

GenelKayitDefteri KresGenelListView::ziyaretci()
{
    return {QStringLiteral("ziyaretci"), QStringLiteral("Ziyaretçi"), Lucide::users, info500(),
            {metinA("ad", "Ad Soyad", true), metinA("firma", "Firma / Yakınlık"), metinA("amac", "Ziyaret Amacı"), metinA("giris", "Giriş (HH:mm)"),
             metinA("cikis", "Çıkış (HH:mm)"), metinA("tarih", "Tarih")},
            [](const KresGenelKayit &k) -> QString { return k.metin("ad"); },
            [](const KresGenelKayit &k) -> QString {
                // A dash stands in for a missing exit time, so a visitor with only an entry reads
                // "09:10 → -". The empty braces below leave the badge function unset, and the row
                // then gets no badge.
                return k.metin("firma") + QStringLiteral(" • ") + k.metin("tarih") + QLatin1Char(' ') + k.metin("giris") + QStringLiteral(" → ") +
                       k.metin("cikis", "-") + QStringLiteral(" • ") + k.metin("amac");
            },
            {}};
}
