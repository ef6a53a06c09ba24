#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"

#include "app/records/kres/personel_label.h"
#include "app/services/api_services/kres_personel_api_service.h"

const QList<QPair<QString, QString>> &KurumPersonelSigortaController::tipler()
{
    static const PersonelLabel::Secenekler list = PersonelLabel::secenekler(
        PersonelLabel::sigortaTable(),
        {"tam_zamanli", "yari_zamanli", "kismi_zamanli", "gecici_isci", "stajyer", "sozlesmeli", "mevsimlik"});
    return list;
}

void KurumPersonelSigortaController::sifirla() { kayitlar.reset(); }

QCoro::Task<> KurumPersonelSigortaController::load(bool force)
{
    co_await listeYukle(kayitlar, &KresPersonelApiService::sigortaListesi, QStringLiteral("personel_sigorta"), force,
                        QStringLiteral("Sigorta kayıtları yüklenemedi"));
}

QCoro::Task<bool> KurumPersonelSigortaController::kaydet(IkKayit fields)
{
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::sigortaKaydet(kurum, fields); },
                 QStringLiteral("Sigorta bilgisi kaydedildi"));
}

std::optional<IkKayit> KurumPersonelSigortaController::bilgiGetir(qint64 personelId) const
{
    if (!kayitlar.hasValue()) return std::nullopt;
    return Ik::kisininKaydi(kayitlar.value(), personelId);
}

int KurumPersonelSigortaController::sigortaliSayisi(const QSet<qint64> &personelIds) const
{
    int n = 0;
    for (qint64 id : personelIds) n += bilgiGetir(id) ? 1 : 0;
    return n;
}
