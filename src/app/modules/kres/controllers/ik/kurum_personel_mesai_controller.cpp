/*
 * Loads the staff's work-time lists into separate load states and answers questions about one
 * person from them, without a request of its own. load() fetches the shifts, today's summary and
 * the month's hours one after another, and the records too once kayitlariAc() has set its flag.
 * The lookups read what the states hold at that moment, so before an answer they give false, 0 or
 * an empty list. The day table, the kinds and the length rule are static and need no loaded data.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"

#include "app/records/kres/personel_label.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <QTime>

namespace {

// The first record of the person, or null. The pointer reaches into the list held by the state, so
// it must be used before that state is reset or loaded again.
template<class T>
const T *kaydi(const LoadState<QList<T>> &state, qint64 personelId)
{
    if (!state.hasValue() || personelId < 1) return nullptr;
    for (const T &r : state.value())
        if (r.personelId() == personelId) return &r;
    return nullptr;
}

// The month is padded to two digits: 2025 and 3 give personel_mesai_aylik_2025_03. Each month thus
// has a cache name of its own, and an old month's hours are not read as the new one's.
QString ayAdi(int yil, int ay)
{
    return QStringLiteral("personel_mesai_aylik_") + QString::number(yil) + QLatin1Char('_')
           + QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0'));
}

} // namespace

const QList<QPair<QString, QString>> &KurumPersonelMesaiController::gunler()
{
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("pazartesi"), QStringLiteral("Pazartesi")}, {QStringLiteral("sali"), QStringLiteral("Salı")},
        {QStringLiteral("carsamba"), QStringLiteral("Çarşamba")},   {QStringLiteral("persembe"), QStringLiteral("Perşembe")},
        {QStringLiteral("cuma"), QStringLiteral("Cuma")},           {QStringLiteral("cumartesi"), QStringLiteral("Cumartesi")},
        {QStringLiteral("pazar"), QStringLiteral("Pazar")}};
    return list;
}

const QList<QPair<QString, QString>> &KurumPersonelMesaiController::tipler()
{
    static const PersonelLabel::Secenekler list =
        PersonelLabel::secenekler(PersonelLabel::vardiyaTable(), {"sabah", "aksam", "gece", "tam_gun"});
    return list;
}

bool KurumPersonelMesaiController::ertesiGuneTasar(const QString &tip)
{
    return tip == QStringLiteral("gece") || tip == QStringLiteral("aksam");
}

std::optional<int> KurumPersonelMesaiController::sure(QTime bas, QTime bit, const QString &tip)
{
    if (!bas.isValid() || !bit.isValid()) return std::nullopt;
    const int dakika = bas.secsTo(bit) / 60;
    if (dakika > 0) return dakika;
    // An end earlier on the clock gives a negative difference: 22:00 to 06:00 is -960 minutes, and
    // adding 1440 gives 480.
    if (dakika < 0 && ertesiGuneTasar(tip)) return dakika + 24 * 60;
    // Equal times end here for every kind, so a shift is never 0 or 24 hours long; so does an end
    // before the start for a kind that stays within its day.
    return std::nullopt;
}

QString gunTr(const QString &gun)
{
    for (const auto &g : KurumPersonelMesaiController::gunler())
        if (g.first == gun) return g.second;
    return PersonelLabel::prettify(gun);
}

// Empties the four lists but keeps m_kayitlarAcik, so a later load() still fetches the records if
// the reports had opened them.
void KurumPersonelMesaiController::sifirla()
{
    mesaiKayitlari.reset();
    vardiyalar.reset();
    bugunMesai.reset();
    aylikSaatler.reset();
}

void KurumPersonelMesaiController::kayitlariAc()
{
    // Set before the first fetch, so that later calls of load() include the records as well.
    m_kayitlarAcik = true;
    spawn(kayitlariYukle(false));
}

QCoro::Task<> KurumPersonelMesaiController::kayitlariYukle(bool force)
{
    co_await listeYukle(mesaiKayitlari, &KresPersonelApiService::mesaiListesi, QStringLiteral("personel_mesai"), force,
                        QStringLiteral("Mesai kayıtları yüklenemedi"));
}

QCoro::Task<> KurumPersonelMesaiController::load(bool force)
{
    // Keeps the controller alive across the waits below, since its members are used after each of
    // them.
    auto self = keepAlive();
    // Not awaited here: load() can finish while the records are still on their way.
    if (m_kayitlarAcik) spawn(kayitlariYukle(force));
    co_await listeYukle(vardiyalar, &KresPersonelApiService::vardiyaListesi, QStringLiteral("personel_vardiya"), force,
                        QStringLiteral("Vardiyalar yüklenemedi"));
    // If the controller was closed during the wait, the remaining lists are not requested.
    if (isClosed()) co_return;
    co_await listeYukle(bugunMesai, &KresPersonelApiService::mesaiBugunTum, QStringLiteral("personel_mesai_bugun"), force,
                        QStringLiteral("Bugünkü mesai yüklenemedi"));
    if (isClosed()) co_return;
    // The month of the moment of loading: a load just after midnight on the first asks for the new month.
    const QDate bugun = QDate::currentDate();
    // Both the request and the cache name use this one pair, so they cannot mean different months.
    const int yil = bugun.year(), ay = bugun.month();
    const auto istek = [yil, ay](int kurum) { return KresPersonelApiService::mesaiAylikTum(kurum, yil, ay); };
    co_await listeYukle(aylikSaatler, istek,
                        ayAdi(yil, ay), force, QStringLiteral("Aylık mesai yüklenemedi"));
}

bool KurumPersonelMesaiController::mesaide(qint64 personelId) const
{
    const MesaiOzeti *r = kaydi(bugunMesai, personelId);
    return r && r->mesaide();
}

// 0 also stands for a person without a summary and for a list that has not answered.
int KurumPersonelMesaiController::bugunDakika(qint64 personelId) const
{
    const MesaiOzeti *r = kaydi(bugunMesai, personelId);
    return r ? r->dakika() : 0;
}

double KurumPersonelMesaiController::aylikSaat(qint64 personelId) const
{
    const AylikMesai *r = kaydi(aylikSaatler, personelId);
    return r ? r->toplamSaat() : 0;
}

QList<Vardiya> KurumPersonelMesaiController::personelVardiyalari(qint64 personelId) const
{
    QList<Vardiya> out;
    // A shift without its person is nobody's, also not a row's that has no id.
    if (!vardiyalar.hasValue() || personelId < 1) return out;
    for (const Vardiya &r : vardiyalar.value())
        if (r.personelId() == personelId) out.append(r);
    return out;
}

QCoro::Task<bool> KurumPersonelMesaiController::mesaiBaslat(qint64 personelId)
{
    return eylem(islem, [personelId](int kurum) { return KresPersonelApiService::mesaiGiris(kurum, int(personelId)); },
                 QStringLiteral("Mesai başladı"));
}

QCoro::Task<bool> KurumPersonelMesaiController::mesaiBitir(qint64 personelId)
{
    return eylem(islem, [personelId](int kurum) { return KresPersonelApiService::mesaiCikis(kurum, int(personelId)); },
                 QStringLiteral("Mesai bitti"));
}

QCoro::Task<bool> KurumPersonelMesaiController::vardiyaEkle(YeniVardiya v)
{
    const IkKayit fields{{"personel_id", v.personelId}, {"gun", ApiKeys::str(v.gun)}, {"baslangic", ApiKeys::str(v.baslangic)},
                         {"bitis", ApiKeys::str(v.bitis)}, {"tip", ApiKeys::str(v.tip)}};
    // The fields are captured by value, so the request does not depend on the form's lifetime.
    return eylem(vardiyaKaydetme, [fields](int kurum) { return KresPersonelApiService::vardiyaEkle(kurum, fields); },
                 QStringLiteral("Vardiya eklendi"));
}

QCoro::Task<bool> KurumPersonelMesaiController::vardiyaSil(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::vardiyaSil(kurum, int(id)); },
                 QStringLiteral("Vardiya silindi"));
}
