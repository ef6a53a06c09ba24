#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <boost/json/parse.hpp>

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
    if (puan >= 4.5) return QStringLiteral("🌟 Mükemmel");
    if (puan >= 3.5) return QStringLiteral("✅ İyi");
    if (puan >= 2.5) return QStringLiteral("🟡 Orta");
    if (puan >= 1.5) return QStringLiteral("🟠 Gelişim Gerek");
    return QStringLiteral("🔴 Yetersiz");
}

std::optional<double> KurumPersonelPerformansController::genelPuan(const IkKayit &r)
{
    const auto *v = r.if_contains("genel_puan");
    if (!v || v->is_null()) return std::nullopt;
    return JsonParse::asDoubleOrNull(*v);
}

double KurumPersonelPerformansController::ortalamaPuan() const
{
    if (!degerlendirmeler.hasValue()) return 0;
    double toplam = 0;
    int adet = 0;
    for (const IkKayit &r : degerlendirmeler.value()) {
        if (const auto p = genelPuan(r)) {
            toplam += *p;
            ++adet;
        }
    }
    return adet ? toplam / adet : 0;
}

QList<QPair<qint64, double>> KurumPersonelPerformansController::personelOrtalamalari() const
{
    QList<QPair<qint64, double>> out;
    QList<int> adetler;
    if (!degerlendirmeler.hasValue()) return out;
    for (const IkKayit &r : degerlendirmeler.value()) {
        const auto p = genelPuan(r);
        if (!p) continue;
        const qint64 id = Ik::id(r, "personel_id").value_or(0);
        auto it = std::find_if(out.begin(), out.end(), [id](const auto &e) { return e.first == id; });
        if (it == out.end()) {
            out.append({id, *p});
            adetler.append(1);
        } else {
            it->second += *p;
            ++adetler[int(it - out.begin())];
        }
    }
    for (int i = 0; i < out.size(); ++i) out[i].second /= adetler[i];
    return out;
}

namespace {

std::optional<boost::json::value> coz(const boost::json::value *v)
{
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) return *v;
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(std::string_view(v->as_string()), ec);
    if (ec) return std::nullopt;
    return parsed;
}

} // namespace

IkListe KurumPersonelPerformansController::kpiler(const IkKayit &r)
{
    IkListe out;
    const auto v = coz(r.if_contains("kpi_hedefleri"));
    if (!v || !v->is_array()) return out;
    for (const auto &e : v->get_array())
        if (const auto *o = e.if_object()) out.append(*o);
    return out;
}

IkKayit KurumPersonelPerformansController::yetkinlikler(const IkKayit &r)
{
    const auto v = coz(r.if_contains("yetkinlikler"));
    if (!v || !v->is_object()) return {};
    return v->get_object();
}

double KurumPersonelPerformansController::kpiOrani(const IkKayit &kpi)
{
    const double hedef = kpi.contains("hedef") ? Ik::tutar(kpi, "hedef") : 1.0;
    const double gerceklesen = Ik::tutar(kpi, "gerceklesen");
    if (!(hedef > 0)) return 0;
    return std::clamp(gerceklesen / hedef, 0.0, 1.5);
}

QCoro::Task<bool> KurumPersonelPerformansController::ekle(IkKayit body)
{
    return eylem(kaydetme, [body](int kurum) { return KresPersonelApiService::performansEkle(kurum, body); },
                 QStringLiteral("Değerlendirme eklendi"), [](const ApiResponse &r) -> QString {
                     const auto d = r.dataMap();
                     const auto *g = d.if_contains("genel_puan");
                     if (!g || g->is_null()) return QStringLiteral("Değerlendirme eklendi");
                     return QStringLiteral("Değerlendirme eklendi (Genel: ") + JsonParse::textForm(*g) + QLatin1Char(')');
                 });
}

QCoro::Task<bool> KurumPersonelPerformansController::sil(qint64 id)
{
    return eylem(silme, [id](int kurum) { return KresPersonelApiService::performansSil(kurum, int(id)); },
                 QStringLiteral("Silindi"));
}
