#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"

#include "app/core/format/app_input.h"
#include "app/records/json_parse.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/page/controller_scope.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/kurum_personel_belge_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/views/kres_profil_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/system/safe_file_name.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.ik.egitim");
using Ctl = std::shared_ptr<KurumPersonelEgitimController>;
using Mod = std::shared_ptr<PersonelModuleController>;

QString tire(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }

void silSor(QWidget *ctx, QString kelime, std::function<QCoro::Task<bool>()> sil)
{
    spawnDetached([](QPointer<QWidget> ctx, QString kelime, std::function<QCoro::Task<bool>()> sil) -> QCoro::Task<> {
        if (!ctx) co_return;
        const auto sonuc = co_await appSilOnay(ctx, kelime);
        if (sonuc) co_await sil();
    }(QPointer<QWidget>(ctx), std::move(kelime), std::move(sil)), kLog);
}

QWidget *satirKarti(char32_t icon, IkParca::ColorFn renk, const QString &baslik, const QString &alt, IkParca::ColorFn altRenk,
                    QWidget *sag, const char *ad, bool kenar = false)
{
    auto *inner = new QWidget;
    auto *h = new QHBoxLayout(inner);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    h->addWidget(ikonKutusu(icon, renk, 40, inner));
    auto *texts = new QVBoxLayout;
    texts->addWidget(appMetin(baslik, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner));
    auto *a = appMetin(alt, [altRenk](const AppThemeContext &t) {
        return altRenk ? t.text().bodySmall.withColor(altRenk(t)) : t.text().bodySmall.withColor(t.colors().textSecondary);
    }, false, inner);
    a->setWrap(true);
    texts->addWidget(a);
    h->addLayout(texts, 1);
    if (sag) {
        sag->setParent(inner);
        h->addWidget(sag);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QString::fromUtf8(ad));
    card->setAccessibleName(baslik);
    if (kenar) card->setProperty("vadeli", true);
    return tamYukseklik(card);
}

QWidget *silDugmesi(const QString &ad, std::function<void()> sil)
{
    auto *b = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text);
    b->setAccessibleName(QStringLiteral("Sil: ") + ad);
    b->setAccentFn(IkParca::danger());
    QObject::connect(b, &QAbstractButton::clicked, b, std::move(sil));
    return b;
}

QWidget *bolum(Ctl c, LoadState<IkListe> &state, const QString &hata, std::function<QList<QWidget *>()> build, QWidget *fab)
{
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = hata;
    views.empty = [build] { return satirlar(build); };
    body.column->addWidget(LoadRegion::of<IkListe>(body.content, state, [build](const IkListe &) { return satirlar(build); }, views));
    c->listeAc(state);
    auto *page = IkParca::fabli(sayfaBitir(body), fab);
    return page;
}

QWidget *egitimler(QWidget *tab, Ctl c)
{
    auto *fabBtn = fab(QStringLiteral("Eğitim Ekle"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c] { if (ctx) EgitimBelgelerTab::egitimEkleDialog(ctx, c); });
    return bolum(c, c->egitimler, QStringLiteral("Eğitim kataloğu yüklenemedi"), [c, ctx] {
        QList<QWidget *> rows;
        for (const IkKayit &e : c->egitimler.hasValue() ? c->egitimler.value() : IkListe()) {
            const bool zorunlu = JsonParse::asIntOrNull(e.if_contains("zorunlu") ? *e.if_contains("zorunlu") : boost::json::value()) == 1;
            const QString ad = tire(Ik::metin(e, "ad"));
            const QString alt = PersonelLabel::egitim(Ik::metin(e, "kategori")) + QStringLiteral(" • ")
                                + tire(Ik::metin(e, "sure_saat")) + QStringLiteral(" sa ") + (zorunlu ? QStringLiteral("• Zorunlu") : QString());
            const qint64 id = Ik::id(e).value_or(0);
            rows << satirKarti(zorunlu ? Lucide::triangleAlert : Lucide::graduationCap, zorunlu ? IkParca::danger() : IkParca::primary(), ad,
                               alt.trimmed(), {}, silDugmesi(ad, [ctx, c, id] {
                                   if (ctx) silSor(ctx, QStringLiteral("eğitim"), [c, id] { return c->egitimSil(id); });
                               }), "egitimKarti");
        }
        return rows;
    }, fabBtn);
}

QWidget *atamalar(QWidget *tab, Ctl c, Mod mod)
{
    auto *fabBtn = fab(QStringLiteral("Eğitim Ata"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c, mod] { if (ctx) EgitimBelgelerTab::egitimAtaDialog(ctx, c, mod); });
    return bolum(c, c->atamalar, QStringLiteral("Eğitim atamaları yüklenemedi"), [c] {
        QList<QWidget *> rows;
        for (const IkKayit &a : c->atamalar.hasValue() ? c->atamalar.value() : IkListe()) {
            const QString durum = Ik::metin(a, "durum");
            const QString baslik = tire(Ik::metin(a, "ad_soyad")) + QStringLiteral(" → ") + tire(Ik::metin(a, "egitim_adi"));
            auto *sag = new QWidget;
            auto *sv = new QVBoxLayout(sag);
            sv->setContentsMargins(0, 0, 0, 0);
            sv->addWidget(IkParca::rozet(PersonelLabel::atama(durum), durum == QStringLiteral("tamamlandi") ? IkParca::success() : IkParca::info(), sag), 0, Qt::AlignRight);
            if (durum != QStringLiteral("tamamlandi")) {
                auto *tamamla = new AppActionButton(QStringLiteral("Tamamla"), AppActionButton::Variant::text, sag);
                tamamla->setAccessibleName(QStringLiteral("Tamamla: ") + baslik);
                tamamla->setAccentFn(IkParca::success());
                bindBusy(tamamla, c->islem);
                const qint64 id = Ik::id(a).value_or(0);
                QObject::connect(tamamla, &QAbstractButton::clicked, tamamla, [c, id] {
                    spawnDetached([](Ctl c, qint64 id) -> QCoro::Task<> { co_await c->atamaTamamla(id); }(c, id), kLog);
                });
                sv->addWidget(tamamla, 0, Qt::AlignRight);
            }
            rows << satirKarti(Lucide::bookOpenCheck, IkParca::primary(), baslik,
                               QStringLiteral("Atama: ") + tire(Ik::metin(a, "atama_tarihi")) + QStringLiteral(" • Son: ") + tire(Ik::metin(a, "son_tarih")),
                               {}, sag, "atamaKarti");
        }
        return rows;
    }, fabBtn);
}

QWidget *sertifikalar(QWidget *tab, Ctl c)
{
    QPointer<QWidget> ctx(tab);
    return bolum(c, c->sertifikalar, QStringLiteral("Sertifikalar yüklenemedi"), [c, ctx] {
        QList<QWidget *> rows;
        QSet<qint64> vadeli;
        for (const IkKayit &s : c->suresiDolanSertifikalar())
            if (const auto id = Ik::id(s)) vadeli.insert(*id);
        for (const IkKayit &s : c->sertifikalar.hasValue() ? c->sertifikalar.value() : IkListe()) {
            const qint64 id = Ik::id(s).value_or(0);
            const bool isaretli = vadeli.contains(id);
            const QString baslik = tire(Ik::metin(s, "ad_soyad")) + QStringLiteral(" - ") + tire(Ik::metin(s, "ad"));
            const QString alt = tire(Ik::metin(s, "veren_kurum")) + QStringLiteral(" • Alım: ") + tire(Ik::metin(s, "alim_tarihi"))
                                + QStringLiteral(" • Geçerlilik: ") + tire(Ik::metin(s, "gecerlilik_tarihi"));
            rows << satirKarti(Lucide::shieldCheck, isaretli ? IkParca::warning() : IkParca::primary(), baslik, alt,
                               isaretli ? IkParca::warning() : IkParca::ColorFn(), silDugmesi(baslik, [ctx, c, id] {
                                   if (ctx) silSor(ctx, QStringLiteral("sertifika"), [c, id] { return c->sertifikaSil(id); });
                               }), isaretli ? "sertifikaKartiVadeli" : "sertifikaKarti", isaretli);
        }
        return rows;
    }, nullptr);
}

QWidget *sozlesmeler(QWidget *tab, Ctl c, Mod mod)
{
    auto *fabBtn = fab(QStringLiteral("Sözleşme"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, c, mod] { if (ctx) EgitimBelgelerTab::sozlesmeEkleDialog(ctx, c, mod); });
    return bolum(c, c->sozlesmeler, QStringLiteral("Sözleşmeler yüklenemedi"), [c, ctx] {
        QList<QWidget *> rows;
        for (const IkKayit &s : c->sozlesmeler.hasValue() ? c->sozlesmeler.value() : IkListe()) {
            const QString durum = Ik::metin(s, "durum");
            const QString baslik = tire(Ik::metin(s, "ad_soyad")) + QStringLiteral(" - ") + PersonelLabel::sozlesme(Ik::metin(s, "sozlesme_tipi"));
            auto *sag = new QWidget;
            auto *sv = new QVBoxLayout(sag);
            sv->setContentsMargins(0, 0, 0, 0);
            sv->addWidget(IkParca::rozet(PersonelLabel::sozlesmeSt(durum), durum == QStringLiteral("aktif") ? IkParca::success() : IkParca::neutral(), sag), 0, Qt::AlignRight);
            if (durum == QStringLiteral("aktif")) {
                auto *feshet = new AppActionButton(QStringLiteral("Feshet"), AppActionButton::Variant::text, sag);
                feshet->setAccessibleName(QStringLiteral("Feshet: ") + baslik);
                feshet->setAccentFn(IkParca::danger());
                const qint64 id = Ik::id(s).value_or(0);
                QObject::connect(feshet, &QAbstractButton::clicked, feshet, [ctx, c, id] {
                    spawnDetached([](QPointer<QWidget> ctx, Ctl c, qint64 id) -> QCoro::Task<> {
                        if (!ctx) co_return;
                        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Sözleşme feshedilsin mi?"),
                                                                     QStringLiteral("Sözleşme feshedilecek."), QStringLiteral("Feshet"), true);
                        if (evet && !c->isClosed()) co_await c->sozlesmeFeshet(id);
                    }(ctx, c, id), kLog);
                });
                sv->addWidget(feshet, 0, Qt::AlignRight);
            }
            rows << satirKarti(Lucide::fileText, IkParca::primary(), baslik,
                               tire(Ik::metin(s, "baslangic_tarihi")) + QStringLiteral(" → ") + tire(Ik::metin(s, "bitis_tarihi")), {}, sag,
                               "sozlesmeKarti");
        }
        return rows;
    }, fabBtn);
}

QWidget *belgeArsivi(QWidget *tab, std::shared_ptr<KurumPersonelBelgeController> b, Mod mod)
{
    auto *fabBtn = fab(QStringLiteral("Belge Ekle"), {});
    QPointer<QWidget> ctx(tab);
    QObject::connect(fabBtn, &QAbstractButton::clicked, fabBtn, [ctx, b, mod] { if (ctx) EgitimBelgelerTab::belgeEkleDialog(ctx, b, mod); });
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    // A document's card: its title, whose it is and its kind, where the file is; Delete or the
    // menu's "Sil" removes it after asking.
    const std::function<KartListe::Satir(const IkKayit &)> satir = [](const IkKayit &d) {
        KartListe::Satir k;
        k.id = Ik::id(d).value_or(0);
        k.ikon = Lucide::folder;
        k.ikonTonu = {KartListe::Ton::birincil};
        k.baslik = tire(Ik::metin(d, "baslik"));
        k.altlar << tire(Ik::metin(d, "ad_soyad")) + QStringLiteral(" • ") + KurumPersonelBelgeController::turEtiketi(Ik::metin(d, "belge_turu"));
        const QString url = Ik::metin(d, "dosya_url").trimmed();
        if (!url.isEmpty()) k.altlar << url;
        return k;
    };
    body.column->addWidget(silinirListe<IkKayit>(
        body.content, b->belgeler, QStringLiteral("Belgeler yüklenemedi"), [b] { b->retry(); },
        [] { return new KresEmptyState(Lucide::folder, QStringLiteral("Henüz belge yok"), QString()); },
        [b] { return b->belgeler.hasValue() ? b->belgeler.value() : IkListe{}; }, satir, QStringLiteral("belge"),
        [b](qint64 id) { return b->sil(id); }, {}, QStringLiteral("Belgeler")));
    b->retry();
    return IkParca::fabli(sayfaBitir(body), fabBtn);
}

} // namespace

EgitimBelgelerTab::EgitimBelgelerTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("egitimBelgelerTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelEgitimController>();
    auto b = ControllerScope::make<KurumPersonelBelgeController>(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Each sub-tab reads its list when first shown.
    QWidget *self = this;
    v->addWidget(IkParca::tembelAltSekmeler({{QStringLiteral("Eğitimler"), [self, c] { return egitimler(self, c); }},
                                             {QStringLiteral("Atamalar"), [self, c, mod] { return atamalar(self, c, mod); }},
                                             {QStringLiteral("Sertifikalar"), [self, c] { return sertifikalar(self, c); }},
                                             {QStringLiteral("Sözleşmeler"), [self, c, mod] { return sozlesmeler(self, c, mod); }},
                                             {QStringLiteral("Belge Arşivi"), [self, b, mod] {
                                                  b->ac();
                                                  return belgeArsivi(self, b, mod);
                                              }}}));
    IkParca::yenilemeBagla(this, [c, b] {
        if (c->acik()) c->retry();
        if (b->acik()) b->retry();
    });
}

void EgitimBelgelerTab::egitimEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c)
{
    AdaptiveModal::open(context, QStringLiteral("Eğitim Ekle"), [c](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("egitimFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *ad = new TextEditingController(QString(), body);
        auto *kategori = new TextEditingController(QStringLiteral("Genel"), body);
        auto *sure = new TextEditingController(QStringLiteral("8"), body);
        v->addWidget(metinAlani(ad, QStringLiteral("Eğitim Adı"), body));
        v->addWidget(metinAlani(kategori, QStringLiteral("Kategori"), body));
        auto *sureAlan = static_cast<AppFormTextField *>(metinAlani(sure, QStringLiteral("Süre (saat)"), body, Qt::ImhFormattedNumbersOnly));
        sureAlan->setValidator([](const QString &text) -> std::optional<QString> {
            const auto r = AppInput::decimal(text);
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        v->addWidget(sureAlan);
        auto zorunlu = std::make_shared<bool>(false);
        auto *zRow = new QHBoxLayout;
        auto *sw = new KresProfilParca::OnOffSwitch(QStringLiteral("Zorunlu Eğitim"), body);
        zRow->addWidget(appMetin(QStringLiteral("Zorunlu Eğitim"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, body), 1);
        QObject::connect(sw, &QAbstractButton::toggled, body, [zorunlu](bool on) { *zorunlu = on; });
        zRow->addWidget(sw);
        v->addLayout(zRow);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (!AppFormTextField::validateAll(body)) return;
            appFormuKaydet(body, b, c->egitimEkle(IkKayit{{"ad", ApiKeys::str(ad->text().trimmed())},
                                                       {"kategori", ApiKeys::str(kategori->text().trimmed())},
                                                       {"sure_saat", *AppInput::decimal(sure->text()).value},
                                                       {"zorunlu", *zorunlu}}),
                        kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

void EgitimBelgelerTab::egitimAtaDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                        std::shared_ptr<PersonelModuleController> mod)
{
    // The training picker is the catalogue's read.
    c->listeAc(c->egitimler);
    AdaptiveModal::open(context, QStringLiteral("Eğitim Ata"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("atamaFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto kisi = std::make_shared<QString>();
        auto egitim = std::make_shared<QString>();
        v->addWidget(IkParca::personelSecimi(body, mod, false, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        // The catalogue is a read too: its loading or failure until it answered.
        v->addWidget(IkParca::okumaBekle(body, c->egitimler, [c] { c->retry(); }, QStringLiteral("Eğitim kataloğu yüklenemedi"), [c, egitim] {
            QList<Secenek> egitimler{{QString(), QStringLiteral("Seçiniz")}};
            for (const IkKayit &e : c->egitimler.value())
                egitimler.append({QString::number(Ik::id(e).value_or(0)), tire(Ik::metin(e, "ad"))});
            return secimAlani(QStringLiteral("Eğitim"), egitimler, *egitim, [egitim](const QString &k) { *egitim = k; });
        }));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ata"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (kisi->isEmpty() || egitim->isEmpty()) return;
            appFormuKaydet(body, b, c->ata(kisi->toLongLong(), egitim->toLongLong()), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

const QList<QPair<QString, QString>> &EgitimBelgelerTab::sozlesmeTipleri()
{
    static const PersonelLabel::Secenekler t = PersonelLabel::secenekler(PersonelLabel::sozlesmeTable());
    return t;
}

void EgitimBelgelerTab::sozlesmeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                           std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Sözleşme Ekle"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("sozlesmeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto kisi = std::make_shared<QString>();
        auto tip = std::make_shared<QString>(QStringLiteral("belirsiz_sureli"));
        v->addWidget(IkParca::personelSecimi(body, mod, false, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        v->addWidget(secimAlani(QStringLiteral("Tip"), sozlesmeTipleri(), *tip, [tip](const QString &k) {
            *tip = k.isEmpty() ? QStringLiteral("belirsiz_sureli") : k;
        }, body));
        auto *bas = new TextEditingController(QDate::currentDate().toString(Qt::ISODate), body);
        auto *bit = new TextEditingController(QString(), body);
        const auto tarih = [](const QString &t) { return QDate::fromString(t.trimmed(), QStringLiteral("yyyy-MM-dd")); };
        auto *basAlan = static_cast<AppFormTextField *>(metinAlani(bas, QStringLiteral("Başlangıç (YYYY-MM-DD)"), body));
        basAlan->setValidator([tarih](const QString &t) -> std::optional<QString> {
            if (!tarih(t).isValid()) return QStringLiteral("Tarihi YYYY-AA-GG biçiminde girin (ör. 2026-09-01)");
            return std::nullopt;
        });
        auto *bitAlan = static_cast<AppFormTextField *>(metinAlani(bit, QStringLiteral("Bitiş (YYYY-MM-DD, opsiyonel)"), body));
        bitAlan->setValidator([tarih, bas](const QString &t) -> std::optional<QString> {
            if (t.trimmed().isEmpty()) return std::nullopt;
            const QDate d = tarih(t);
            if (!d.isValid()) return QStringLiteral("Tarihi YYYY-AA-GG biçiminde girin (ör. 2027-08-31)");
            if (tarih(bas->text()).isValid() && d < tarih(bas->text())) return QStringLiteral("Bitiş başlangıçtan önce olamaz");
            return std::nullopt;
        });
        v->addWidget(basAlan);
        v->addWidget(bitAlan);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Ekle"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (kisi->isEmpty()) return;
            if (!AppFormTextField::validateAll(body)) return;
            IkKayit fields{{"personel_id", kisi->toLongLong()}, {"sozlesme_tipi", ApiKeys::str(*tip)},
                           {"baslangic_tarihi", ApiKeys::str(bas->text().trimmed())}};
            if (!bit->text().trimmed().isEmpty()) fields["bitis_tarihi"] = ApiKeys::str(bit->text().trimmed());
            appFormuKaydet(body, b, c->sozlesmeEkle(std::move(fields)), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}

void EgitimBelgelerTab::belgeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelBelgeController> c,
                                        std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Belge Ekle"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("belgeFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto kisi = std::make_shared<QString>();
        auto tur = std::make_shared<QString>(QStringLiteral("diger"));
        v->addWidget(IkParca::personelSecimi(body, mod, true, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        v->addWidget(secimAlani(QStringLiteral("Belge Türü"), KurumPersonelBelgeController::turler(), *tur, [tur](const QString &k) {
            *tur = k.isEmpty() ? QStringLiteral("diger") : k;
        }, body));
        auto *baslik = new TextEditingController(QString(), body);
        auto *url = new TextEditingController(QString(), body);
        auto *notlar = new TextEditingController(QString(), body);
        v->addWidget(metinAlani(baslik, QStringLiteral("Başlık"), body));
        v->addWidget(metinAlani(url, QStringLiteral("Dosya URL / Konum"), body));
        v->addWidget(cokSatirliAlan(notlar, QStringLiteral("Notlar"), 2, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->kaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (kisi->isEmpty()) return;
            appFormuKaydet(body, b, c->ekle(IkKayit{{"personel_id", kisi->toLongLong()}, {"belge_turu", ApiKeys::str(*tur)},
                                                 {"baslik", ApiKeys::str(baslik->text().trimmed())},
                                                 {"dosya_url", ApiKeys::str(url->text().trimmed())},
                                                 {"notlar", ApiKeys::str(notlar->text().trimmed())}}),
                        kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
