/*
 * Lists, adds and deletes the staff document records of the current institution. load() reads the
 * institution id itself and fills the list through oku(), whereas ekle() and sil() hand eylem() a
 * request that takes the id as its argument. Each of the two writes has its own save action.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_belge_controller.h"

#include "app/records/kres/personel_label.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

// Built once on the first call, so the returned reference stays valid for later callers.
const QList<QPair<QString, QString>> &KurumPersonelBelgeController::turler()
{
    static const PersonelLabel::Secenekler list = PersonelLabel::secenekler(PersonelLabel::belgeTable());
    return list;
}

// Trimming serves the blank test alone: a code of spaces is looked up as "diger", but any other
// code is passed on with its spaces.
QString KurumPersonelBelgeController::turEtiketi(const QString &kod)
{
    return PersonelLabel::belge(kod.trimmed().isEmpty() ? QStringLiteral("diger") : kod);
}

// The first key present wins even when its value is no array: a null "belgeler" beside a filled
// "liste" gives an empty list.
QList<PersonelBelgesi> KurumPersonelBelgeController::oku(const boost::json::value &data)
{
    const boost::json::value *v = &data;
    if (const auto *o = data.if_object()) {
        if (const auto *b = o->if_contains("belgeler")) v = b;
        else if (const auto *l = o->if_contains("liste")) v = l;
    }
    if (const auto *a = v->if_array()) return ModelOkuma::listOf<PersonelBelgesi>(*a);
    return {};
}

QCoro::Task<> KurumPersonelBelgeController::load(bool force)
{
    Q_UNUSED(force);
    auto self = keepAlive();
    const int kurum = Ik::kurumId();
    // Without an institution the list keeps its present state and no error is set.
    if (kurum <= 0) co_return;
    LoadSource<QList<PersonelBelgesi>> source{
        .fetch = [kurum] { return KresPersonelApiService::personelBelgeListesi(kurum); },
        .decode = &KurumPersonelBelgeController::oku,
        .failMessage = QStringLiteral("Belgeler yüklenemedi"),
    };
    co_await PageController::load(belgeler, std::move(source), true);
}

QCoro::Task<bool> KurumPersonelBelgeController::ekle(YeniBelge b)
{
    const IkKayit fields{{"personel_id", b.personelId},
                         {"belge_turu", ApiKeys::str(b.belgeTuru)},
                         {"baslik", ApiKeys::str(b.baslik)},
                         {"dosya_url", ApiKeys::str(b.dosyaUrl)},
                         {"notlar", ApiKeys::str(b.notlar)}};
    // This method is no coroutine, so its locals end when it returns the task; the fields are
    // captured by value because the request may be built later.
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::personelBelgeEkle(kurum, fields); },
                 QStringLiteral("Belge eklendi"));
}

QCoro::Task<bool> KurumPersonelBelgeController::sil(qint64 id)
{
    return eylem(silme, [id](int kurum) { return KresPersonelApiService::personelBelgeSil(kurum, int(id)); },
                 QStringLiteral("Belge silindi"));
}
