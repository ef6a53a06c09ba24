#include "app/modules/kres/widgets/kres_kart_listesi.h"

#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/async.h"

#include <QCoroTask>
#include <QPointer>

namespace KayitKit {

KartListesi::Eylemler silinirEylemler(QWidget *context, const QString &kelime, std::function<QCoro::Task<bool>(qint64)> sil,
                                      KartListesi::Eylemler eylemler)
{
    return silinirEylemler(
        context, [kelime](QWidget *ctx, const KartListe::Satir &) { return appSilOnay(ctx, kelime); }, std::move(sil), std::move(eylemler));
}

KartListesi::Eylemler silinirEylemler(QWidget *context, SilSorusu sor, std::function<QCoro::Task<bool>(qint64)> sil,
                                      KartListesi::Eylemler eylemler)
{
    QPointer<QWidget> ctx(context);
    eylemler.sil = [ctx, sor, sil](const KartListe::Satir &k) {
        if (k.id <= 0) return;
        spawnDetached([](QPointer<QWidget> ctx, SilSorusu sor, std::function<QCoro::Task<bool>(qint64)> sil,
                         KartListe::Satir k) -> QCoro::Task<> {
            if (!ctx) co_return;
            const bool evet = co_await sor(ctx, k);
            if (evet) co_await sil(k.id);
        }(ctx, sor, sil, k), QStringLiteral("kayit.sil"));
    };
    eylemler.menu = [diger = eylemler.menu, sil = eylemler.sil](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out = diger ? diger(k) : QList<KartListe::Girdi>{};
        if (k.id <= 0) return out;
        if (!out.isEmpty()) out << KartListe::Girdi{};
        out << KartListe::Girdi{QStringLiteral("Sil"), [sil, k] { sil(k); }, true};
        return out;
    };
    return eylemler;
}

QString kisaMetin(const QString &metin, int enFazla)
{
    if (metin.size() <= enFazla) return metin;
    return metin.left(enFazla).trimmed() + QStringLiteral("…");
}

KartListe::Satir finansSatiri(qint64 id, const QString &baslik, const QString &alt, double tutar, char32_t ikon,
                              KartListe::Ton ikonTonu, bool gelir)
{
    KartListe::Satir k;
    k.id = id;
    k.baslik = baslik;
    k.altlar << alt;
    k.ikon = ikon;
    k.ikonTonu = ikonTonu;
    k.sag = FinansUtils::isaretliTL(tutar, gelir);
    k.sagTonu = {FinansUtils::gelirMi(tutar, gelir) ? KartListe::Ton::basari : KartListe::Ton::tehlike};
    return k;
}

} // namespace KayitKit
