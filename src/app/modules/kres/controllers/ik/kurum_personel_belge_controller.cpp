#include "app/modules/kres/controllers/ik/kurum_personel_belge_controller.h"

#include "app/records/kres/personel_label.h"
#include "app/services/api_services/kres_personel_api_service.h"

const QList<QPair<QString, QString>> &KurumPersonelBelgeController::turler()
{
    static const PersonelLabel::Secenekler list = PersonelLabel::secenekler(PersonelLabel::belgeTable());
    return list;
}

QString KurumPersonelBelgeController::turEtiketi(const QString &kod)
{
    return PersonelLabel::belge(kod.trimmed().isEmpty() ? QStringLiteral("diger") : kod);
}

IkListe KurumPersonelBelgeController::oku(const boost::json::value &data)
{
    const boost::json::value *v = &data;
    if (const auto *o = data.if_object()) {
        if (const auto *b = o->if_contains("belgeler")) v = b;
        else if (const auto *l = o->if_contains("liste")) v = l;
    }
    IkListe out;
    if (const auto *a = v->if_array())
        for (const auto &e : *a)
            if (const auto *r = e.if_object()) out.append(*r);
    return out;
}

QCoro::Task<> KurumPersonelBelgeController::load(bool force)
{
    Q_UNUSED(force);
    auto self = keepAlive();
    const int kurum = Ik::kurumId();
    if (kurum <= 0) co_return;
    LoadSource<IkListe> source{
        .fetch = [kurum] { return KresPersonelApiService::personelBelgeListesi(kurum); },
        .decode = &KurumPersonelBelgeController::oku,
        .failMessage = QStringLiteral("Belgeler yüklenemedi"),
    };
    co_await PageController::load(belgeler, std::move(source), true);
}

QCoro::Task<bool> KurumPersonelBelgeController::ekle(IkKayit fields)
{
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::personelBelgeEkle(kurum, fields); },
                 QStringLiteral("Belge eklendi"));
}

QCoro::Task<bool> KurumPersonelBelgeController::sil(qint64 id)
{
    return eylem(silme, [id](int kurum) { return KresPersonelApiService::personelBelgeSil(kurum, int(id)); },
                 QStringLiteral("Belge silindi"));
}
