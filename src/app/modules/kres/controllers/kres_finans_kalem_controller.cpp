#include "app/modules/kres/controllers/kres_finans_kalem_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"

#include <algorithm>

KresFinansKalemController::KresFinansKalemController(Tur tur) : m_tur(std::move(tur)) {}

void KresFinansKalemController::onInit() { spawn(load()); }

QString KresFinansKalemController::kategoriAdi(const QString &code) const
{
    return KayitJson::etiket(m_tur.kategoriler, code);
}

qint64 KresFinansKalemController::kresId() { return KayitJson::kresId(); }

qint64 KresFinansKalemController::idOf(const Satir &s) { return KayitJson::id(s); }

double KresFinansKalemController::tutarOf(const Satir &s) { return FinansKayit::tutar(s); }

QString KresFinansKalemController::baslikOf(const Satir &s) { return FinansKayit::baslik(s); }

QString KresFinansKalemController::kategoriOf(const Satir &s)
{
    return KayitJson::var(s, "kategori") ? KayitJson::metin(s, "kategori") : QStringLiteral("diger");
}

bool KresFinansKalemController::otomatik(const Satir &s) { return !KayitJson::metin(s, "kaynak").isEmpty(); }

QList<KresFinansKalemController::Satir> KresFinansKalemController::satirlar() const
{
    return kayitlar.hasValue() ? kayitlar.value() : QList<Satir>();
}

QList<KresFinansKalemController::Satir> KresFinansKalemController::filtrelenmis() const
{
    return FinansKayit::ara(satirlar(), arama(), {"baslik", "aciklama", m_tur.aramaAlani});
}

double KresFinansKalemController::toplam() const
{
    double t = 0;
    for (const Satir &s : satirlar()) t += tutarOf(s);
    return t;
}

QList<QPair<QString, double>> KresFinansKalemController::kategoriDagilim() const
{
    QList<QPair<QString, double>> out;
    for (const Satir &s : satirlar()) {
        const QString code = kategoriOf(s);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == code; });
        if (it == out.end())
            out.append({code, tutarOf(s)});
        else
            it->second += tutarOf(s);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return out;
}

QString KresFinansKalemController::csvUret() const
{
    using namespace FinansKayit;
    QString out = csvSatir({QStringLiteral("Tarih"), QStringLiteral("Baslik"), QStringLiteral("Kategori"),
                            QStringLiteral("Tutar"), m_tur.csvAlanBasligi, QStringLiteral("Aciklama")});
    for (const Satir &s : satirlar()) {
        const QString kat = KayitJson::var(s, "kategori") ? kategoriAdi(KayitJson::metin(s, "kategori")) : QString();
        out += csvSatir({csvHucre(s.if_contains("tarih")), csvHucre(s.if_contains("baslik")), csvHucre(kat),
                         csvHucre(s.if_contains("tutar")), csvHucre(s.if_contains(m_tur.csvAlani)),
                         csvHucre(s.if_contains("aciklama"))});
    }
    return out;
}

QCoro::Task<> KresFinansKalemController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    const int a = ay.peek(), y = yil.peek();
    const QString k = kategori.peek();
    // Another month or category: nothing of the previous choice stays or lands late.
    m_kapsam.enter({kres, a, y, k}, kayitlar);
    if (kres == 0) {
        if (!kayitlar.hasValue()) kayitlar.setError(KayitJson::kKurumYok);
        co_return;
    }
    std::optional<QString> kat;
    if (k != kTumu) kat = k;
    auto getir = m_tur.getir;
    LoadSource<QList<Satir>> source{
        .fetch = [getir, kres, a, y, kat] { return getir(int(kres), a, y, kat); },
        .decode = [](const boost::json::value &data) { return KayitJson::liste(data, {"kayitlar"}); },
        .failMessage = m_tur.yuklenemedi,
    };
    const bool shownBefore = kayitlar.hasValue();
    const bool ok = co_await load(kayitlar, std::move(source));
    if (!ok && !isClosed() && shownBefore && m_kapsam.is({kres, a, y, k}) && kayitlar.peekPhase() != LoadPhase::loading &&
        !kayitlar.error().isEmpty())
        AppToast::error(kayitlar.error());
}

void KresFinansKalemController::setDonem(int yeniAy, int yeniYil)
{
    ay = yeniAy;
    yil = yeniYil;
    spawn(load());
}

void KresFinansKalemController::setKategori(const QString &code)
{
    kategori = code;
    spawn(load());
}

QCoro::Task<bool> KresFinansKalemController::ekle(boost::json::object fields)
{
    auto self = keepAlive();
    if (!fields.contains("tarih")) fields["tarih"] = ApiKeys::str(ApiKeys::ymd(QDate::currentDate()));
    co_return co_await FinansKayit::kurumaYaz(*this, ekleme, std::move(fields), m_tur.ekle,
                                              QStringLiteral("Oturum bulunamadı, lütfen tekrar giriş yapın."), m_tur.eklendi,
                                              m_tur.eklenemedi, QStringLiteral("Beklenmeyen hata: "));
}

QCoro::Task<bool> KresFinansKalemController::sil(qint64 id)
{
    auto self = keepAlive();
    const FinansKayit::Silici silici = [](int kayit, int kres) {
        return KresFinansApiService::finansSil(QStringLiteral("kres_finans_kalem"), kayit, kres);
    };
    co_return co_await FinansKayit::silYaz(*this, silmeler, id, silici, m_tur.silindi);
}
