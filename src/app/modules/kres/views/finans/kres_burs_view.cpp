#include "app/modules/kres/views/finans/kres_burs_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.finans.burs");
using Satir = boost::json::object;

KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("aktif")) return {Ton::basari};
    if (durum == QLatin1String("pasif")) return {Ton::uyari};
    if (durum == QLatin1String("iptal")) return {Ton::soluk};
    return {Ton::bilgi};
}

// A scholarship: the child, the status's tile and badge, the discount.
KartListe::Satir satiri(const Satir &s)
{
    const QString durum = KresBursController::durumOf(s);
    KartListe::Satir k;
    k.id = KresBursController::idOf(s).value_or(0);
    k.baslik = KresBursController::cocukAdi(s);
    k.ikon = Lucide::graduationCap;
    k.ikonTonu = durumTonu(durum);
    k.rozetler << KartListe::Rozet{KresBursController::durumAdi(durum), k.ikonTonu};
    k.altlar << QStringLiteral("%") + QString::number(std::llround(KresBursController::oranOf(s))) + QStringLiteral(" indirim");
    return k;
}

QWidget *govde(std::shared_ptr<KresBursController> shared)
{
    KresBursController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(FinansSayfa::figurler(
        {{QStringLiteral("Aktif Burs"), Lucide::graduationCap, [](const AppThemeContext &t) { return t.colors().success.shade500; },
          QStringLiteral("bursAktif"), [c] { return QString::number(c->aktifSayisi()); }},
         {QStringLiteral("Ort. İndirim"), Lucide::chartPie, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("bursOrtalama"), [c]() -> QString { return QStringLiteral("%") + QString::number(std::llround(c->aktifOrtalamaYuzde())); }},
         {QStringLiteral("Toplam Kayıt"), Lucide::list, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("bursToplam"), [c] { return QString::number(c->satirlar().size()); }}},
        [c] { return c->burslar.hasValue(); }, content));
    // The children serve only the form's picker: their failure shows here too.
    col->addWidget(LoadNotice::banner(content, {{c->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [c] { c->cocuklariYenile(); }}}));
    col->addWidget(new AppAramaCubugu(QStringLiteral("Çocuk adı veya neden…"), c->arama.peek(),
                                       [c](const QString &t) { c->setArama(t); }, content));
    col->addWidget(appBagliCipler([c] { return c->durumFiltre(); }, KresBursController::durumlar(),
                                 [c](const QString &k) { c->setDurum(k); }, content));
    const auto bos = [] {
        return finansEmptyState(Lucide::graduationCap, QStringLiteral("Burs / indirim yok"),
                                QStringLiteral("Çocuklara aidat indirimi tanımlayın.\nFAB ile yeni burs ekleyin."));
    };
    col->addWidget(FinansSayfa::kayitListesi(
        content, c->burslar, QStringLiteral("Burslar yüklenemedi"), [c] { c->retry(); }, bos,
        [shared] { return shared->burslarFiltrelenmis(); }, &satiri,
        [shared](QWidget *ctx, const Satir &s) { KresBursView::ekleSheet(ctx, shared, s); },
        [shared](QWidget *ctx, qint64 id, const Satir &s) { KresBursView::durumSheet(ctx, shared, id, KresBursController::durumOf(s)); },
        [shared](qint64 id) { return shared->sil(id); }, QStringLiteral("burs"), QStringLiteral("Burslar")));
    return sayfaBitir(body);
}

} // namespace

KresBursView::KresBursView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Burs / İndirim"),
                        .subtitle = QStringLiteral("Burs ve indirim tanımları"),
                        .body = govde(Di::findShared<KresBursController>()),
                        .fab = KayitKit::fab(QStringLiteral("Burs Tanımla"), {})},
                       parent),
      m_c(Di::findShared<KresBursController>())
{
    setObjectName(QStringLiteral("kresBursView"));
    auto ctl = m_c;
    sayfaKisayollari(this, fab(), [this, ctl] { ekleSheet(this, ctl); }, [ctl] { ctl->retry(); });
}

void KresBursView::ekleSheet(QWidget *context, std::shared_ptr<KresBursController> c, std::optional<boost::json::object> mevcut)
{
    const Satir row = mevcut.value_or(Satir());
    const std::optional<qint64> id = KresBursController::idOf(row);
    spawnDetached(c->cocuklariYukle(), kLog);
    AdaptiveModal::open(context, id ? QStringLiteral("Burs / İndirim Düzenle") : QStringLiteral("Burs / İndirim Tanımla"), [c, row, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("bursSheet"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        const qint64 cocukId = KayitJson::id(row, "cocuk_id");
        auto cocuk = std::make_shared<QString>(cocukId > 0 ? QString::number(cocukId) : QStringLiteral("0"));
        auto *oran = new TextEditingController(id && KayitJson::var(row, "oran_yuzde") ? FinansSayfa::alanMetni(KresBursController::oranOf(row)) : QString(), body);
        auto *neden = new TextEditingController(KayitJson::metin(row, "neden"), body);
        auto *notlar = new TextEditingController(KayitJson::metin(row, "not_metni"), body);
        auto bas = std::make_shared<QDate>(FinansSayfa::tarihOf(row, "baslangic").value_or(QDate::currentDate()));
        auto bit = std::make_shared<QDate>(FinansSayfa::tarihOf(row, "bitis").value_or(QDate::currentDate().addDays(365)));
        v->addWidget(FinansSayfa::cocukSecici(c->cocuklar, QStringLiteral("Çocuk *"), QStringLiteral("Çocuk seçin"), cocuk,
                                              [c] { c->cocuklariYenile(); }, body));
        AppFormTextField *oranAlani = FinansSayfa::yuzdeAlani(oran, QStringLiteral("İndirim Yüzdesi (%)"), false, body);
        v->addWidget(oranAlani);
        v->addWidget(finansInput(neden, QStringLiteral("Neden (opsiyonel)"), body));
        v->addWidget(finansInput(notlar, QStringLiteral("Not (opsiyonel)"), body, Qt::ImhNone, 2));
        v->addWidget(finansDatePicker(*bas, [bas](QDate d) { *bas = d; }, QStringLiteral("Başlangıç"), body));
        v->addWidget(finansDatePicker(*bit, [bit](QDate d) { *bit = d; }, QStringLiteral("Bitiş"), body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const bool oranYazili = !oran->text().trimmed().isEmpty();
            const std::optional<double> yuzde = FinansSayfa::oku(oranAlani);
            if (oranYazili && !yuzde) return;   // the field says what it could not read
            const qint64 secilen = cocuk->toLongLong();
            if (secilen < 1 || !yuzde) {
                AppToast::error(QStringLiteral("Çocuk seçimi ve indirim yüzdesi gerekli."), {.title = QStringLiteral("Eksik bilgi")});
                return;
            }
            if (*bit < *bas) {
                AppToast::error(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."), {.title = QStringLiteral("Geçersiz tarih")});
                return;
            }
            boost::json::object f;
            if (id) f["id"] = *id;
            f["cocuk_id"] = secilen;
            f["oran_yuzde"] = *yuzde;
            f["neden"] = ApiKeys::str(neden->text().trimmed());
            f["not_metni"] = ApiKeys::str(notlar->text().trimmed());
            f["baslangic"] = ApiKeys::str(FinansSayfa::gun(*bas));
            f["bitis"] = ApiKeys::str(FinansSayfa::gun(*bit));
            f["durum"] = ApiKeys::str(KresBursController::durumOf(row));
            appFormuKaydet(body, b, id ? c->guncelle(std::move(f)) : c->ekle(std::move(f)), kLog);
        });
        return body;
    });
}

void KresBursView::durumSheet(QWidget *context, std::shared_ptr<KresBursController> c, qint64 id, QString durum)
{
    FinansSayfa::durumSheet(context, QStringLiteral("bursDurumSheet"), durum, KresBursController::durumlar(),
                            [c, id](QString k) { return c->durumGuncelle(id, std::move(k)); }, kLog);
}
