/*
 * Keeps the staff's performance reviews in one load state and computes the overall and the
 * per-person averages from it at each call. Reviews without an overall score take no part in
 * either average, so they neither lower it nor count in the divisor. A new review is turned into
 * one request body with its nested parts as JSON text, and the success message shows the overall
 * score that the backend answers with.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <boost/json/serialize.hpp>

#include <algorithm>

void KurumPersonelPerformansController::sifirla() { degerlendirmeler.reset(); }

QCoro::Task<> KurumPersonelPerformansController::load(bool force)
{
    co_await listeYukle(degerlendirmeler, &KresPersonelApiService::performansListesi, QStringLiteral("personel_performans"),
                        force, QStringLiteral("Değerlendirmeler yüklenemedi"));
}

const QStringList &KurumPersonelPerformansController::yetkinlikAdlari()
{
    static const QStringList list{QStringLiteral("İletişim"),       QStringLiteral("Takım Çalışması"),
                                  QStringLiteral("Problem Çözme"),  QStringLiteral("Girişimcilik"),
                                  QStringLiteral("Organizasyon"),   QStringLiteral("Liderlik"),
                                  QStringLiteral("Uyum Sağlama"),   QStringLiteral("Sorumluluk"),
                                  QStringLiteral("Analitik Düşünce"), QStringLiteral("Müşteri Odaklılık")};
    return list;
}

QString KurumPersonelPerformansController::bant(double puan)
{
    // Tested from the highest bound down, so each line needs just its lower bound: 3.49 fails the
    // first two and becomes "🟡 Orta". Reordering the tests would change the bands.
    if (puan >= 4.5) return QStringLiteral("🌟 Mükemmel");
    if (puan >= 3.5) return QStringLiteral("✅ İyi");
    if (puan >= 2.5) return QStringLiteral("🟡 Orta");
    if (puan >= 1.5) return QStringLiteral("🟠 Gelişim Gerek");
    return QStringLiteral("🔴 Yetersiz");
}

double KurumPersonelPerformansController::ortalamaPuan() const
{
    if (!degerlendirmeler.hasValue()) return 0;
    double toplam = 0;
    int adet = 0;
    for (const PerformansDegerlendirmesi &r : degerlendirmeler.value()) {
        if (const auto p = r.genelPuan()) {
            toplam += *p;
            ++adet;
        }
    }
    // The divisor counts scored reviews alone: 4, none and 5 give 9 / 2 = 4.5. The test avoids
    // dividing by zero when there are none.
    return adet ? toplam / adet : 0;
}

QList<QPair<qint64, double>> KurumPersonelPerformansController::personelOrtalamalari() const
{
    QList<QPair<qint64, double>> out;
    // Runs parallel to the result: entry i counts the scores summed in out[i], so both lists must
    // grow together.
    QList<int> adetler;
    if (!degerlendirmeler.hasValue()) return out;
    for (const PerformansDegerlendirmesi &r : degerlendirmeler.value()) {
        const auto p = r.genelPuan();
        if (!p) continue;
        const qint64 id = r.personelId();
        // A linear search over the result instead of a map keeps the people in the order of their
        // first scored review.
        auto it = std::find_if(out.begin(), out.end(), [id](const auto &e) { return e.first == id; });
        if (it == out.end()) {
            out.append({id, *p});
            adetler.append(1);
        } else {
            // Until the last loop the second value is a running sum, not yet a mean.
            it->second += *p;
            ++adetler[int(it - out.begin())];
        }
    }
    // Sums become means here: scores 4 and 5 of one person stand as 9 with count 2 and give 4.5. A
    // count is at least 1, since an entry is created together with its first score.
    for (int i = 0; i < out.size(); ++i) out[i].second /= adetler[i];
    return out;
}

QCoro::Task<bool> KurumPersonelPerformansController::ekle(YeniDegerlendirme d)
{
    boost::json::object yetkinlik;
    // The names are keys of a JSON object, so a name that occurs twice keeps its last score.
    for (const auto &[ad, puan] : d.yetkinlikler) yetkinlik[ad.toStdString()] = puan;
    boost::json::array kpi;
    for (const YeniKpi &k : d.kpiler)
        kpi.push_back(boost::json::object{{"ad", ApiKeys::str(k.ad)}, {"hedef", k.hedef}, {"gerceklesen", k.gerceklesen},
                                          {"birim", ApiKeys::str(k.birim)}});
    // The backend stores the competencies and the KPIs as JSON text.
    const IkKayit body{{"personel_id", d.personelId},
                       {"donem", ApiKeys::str(d.donem)},
                       {"donem_tipi", "ceyrek"},
                       {"yonetici_puani", d.yonetici},
                       {"akran_puani", d.akran},
                       {"oz_degerlendirme", d.oz},
                       {"notlar", ApiKeys::str(d.notlar)},
                       {"yetkinlikler", boost::json::serialize(yetkinlik)},
                       {"kpi_hedefleri", boost::json::serialize(kpi)}};
    return eylem(kaydetme, [body](int kurum) { return KresPersonelApiService::performansEkle(kurum, body); },
                 QStringLiteral("Değerlendirme eklendi"), [](const ApiResponse &r) -> QString {
                     // The pointer taken below reaches into this local map, so the map has to live
                     // until the message is built.
                     const auto d = r.dataMap();
                     const auto *g = d.if_contains("genel_puan");
                     // An absent or null overall score gives the plain message, without empty
                     // brackets.
                     if (!g || g->is_null()) return QStringLiteral("Değerlendirme eklendi");
                     return QStringLiteral("Değerlendirme eklendi (Genel: ") + JsonParse::textForm(*g) + QLatin1Char(')');
                 });
}

QCoro::Task<bool> KurumPersonelPerformansController::sil(qint64 id)
{
    return eylem(silme, [id](int kurum) { return KresPersonelApiService::performansSil(kurum, int(id)); },
                 QStringLiteral("Silindi"));
}
