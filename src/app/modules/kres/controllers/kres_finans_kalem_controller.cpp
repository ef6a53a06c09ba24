/*
 * Holds the entries of one month and category for the kind described by m_tur, and derives the
 * search result, the sum, the split and the clipboard text from them. setDonem() and setKategori()
 * change the choice and start load(), which ties the rows to institution, month, year and category
 * through m_kapsam. The search text affects filtrelenmis() alone; sum, split and clipboard text
 * cover the loaded rows whatever is typed. ekle() and sil() hand over to FinansKayit, which guards
 * the write, sends it and reloads the page.
 */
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

QList<KresFinansKalem> KresFinansKalemController::satirlar() const
{
    // No value counts as no rows, so until a load succeeds toplam() is 0 and csvUret() gives the
    // heading line alone.
    return kayitlar.hasValue() ? kayitlar.value() : QList<KresFinansKalem>();
}

QList<KresFinansKalem> KresFinansKalemController::filtrelenmis() const
{
    const QList<KresFinansKalem> all = satirlar();
    // The typed text and the fields both go through KayitJson::kucuk(), so they are compared in
    // the same form. Text made of blanks is trimmed to nothing and counts as no search.
    const QString q = KayitJson::kucuk(arama().trimmed());
    if (q.isEmpty()) return all;
    const auto tutuyor = [&q](const std::optional<QString> &alan) { return alan && KayitJson::kucuk(*alan).contains(q); };
    QList<KresFinansKalem> out;
    // m_tur.aramaAlani is a pointer to a member of the entry: the kind names the third field to
    // search, and this loop stays the same for both pages. A field without a value does not match.
    for (const KresFinansKalem &s : all)
        if (tutuyor(s.baslikMetni) || tutuyor(s.aciklama) || tutuyor(s.*m_tur.aramaAlani)) out.append(s);
    return out;
}

double KresFinansKalemController::toplam() const
{
    double t = 0;
    for (const KresFinansKalem &s : satirlar()) t += s.tutar;
    return t;
}

QList<QPair<QString, double>> KresFinansKalemController::kategoriDagilim() const
{
    QList<QPair<QString, double>> out;
    for (const KresFinansKalem &s : satirlar()) {
        const QString code = s.kategori();
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == code; });
        if (it == out.end())
            out.append({code, s.tutar});
        else
            it->second += s.tutar;
    }
    // Largest sum first; the stable sort keeps equal sums in the order in which the categories
    // first appeared. Rows A 100, B 250, A 150 add up to A 250 and B 250, and A stays ahead.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return out;
}

QString KresFinansKalemController::csvUret() const
{
    using namespace FinansKayit;
    // A missing value becomes a quoted empty cell, so the columns after it do not shift.
    const auto hucre = [](const std::optional<QString> &v) { return csvHucre(v.value_or(QString())); };
    QString out = csvSatir({QStringLiteral("Tarih"), QStringLiteral("Baslik"), QStringLiteral("Kategori"),
                            QStringLiteral("Tutar"), m_tur.csvAlanBasligi, QStringLiteral("Aciklama")});
    for (const KresFinansKalem &s : satirlar()) {
        const QString kat = s.kategoriKodu ? kategoriAdi(*s.kategoriKodu) : QString();
        // A number stays a number for the spreadsheet.
        const QString tutar = s.tutarSayi ? s.tutarMetni.value_or(QString()) : hucre(s.tutarMetni);
        out += csvSatir({hucre(s.tarih), hucre(s.baslikMetni), csvHucre(kat), tutar, hucre(s.*m_tur.csvAlani), hucre(s.aciklama)});
    }
    return out;
}

QCoro::Task<> KresFinansKalemController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    // Read once into locals, because the scope, the fetch and the check after the await must mean
    // the same choice even if the user changes it meanwhile.
    const int a = ay.peek(), y = yil.peek();
    const QString k = kategori.peek();
    // Another month or category: nothing of the previous choice stays or lands late.
    m_kapsam.enter({kres, a, y, k}, kayitlar);
    // Without an institution nothing is requested; rows that are still there stay, and the error
    // is set only when there are none.
    if (kres == 0) {
        if (!kayitlar.hasValue()) kayitlar.setError(KayitJson::kKurumYok);
        co_return;
    }
    std::optional<QString> kat;
    // kTumu is a label of the page and no category code, so it is sent as no category.
    if (k != kTumu) kat = k;
    // Copied out of m_tur, so the fetch owns the function and does not reach back into the
    // controller.
    auto getir = m_tur.getir;
    LoadSource<QList<KresFinansKalem>> source{
        .fetch = [getir, kres, a, y, kat] { return getir(int(kres), a, y, kat); },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<KresFinansKalem>(data, {"kayitlar"}); },
        .failMessage = m_tur.yuklenemedi,
    };
    const bool shownBefore = kayitlar.hasValue();
    const bool ok = co_await load(kayitlar, std::move(source));
    // The toast is meant for a failed reload over rows already shown; after a failed first load
    // the error in `kayitlar` has to do. It is held back when the page has closed, the choice has
    // changed or another load is running, since it would then speak of something no longer on
    // screen.
    if (!ok && !isClosed() && shownBefore && m_kapsam.is({kres, a, y, k}) && kayitlar.peekPhase() != LoadPhase::loading &&
        !kayitlar.error().isEmpty())
        AppToast::error(kayitlar.error());
}

void KresFinansKalemController::setDonem(int yeniAy, int yeniYil)
{
    // Month and year are both set before the single load starts, so no request pairs the new month
    // with the old year.
    ay = yeniAy;
    yil = yeniYil;
    spawn(load());
}

void KresFinansKalemController::setKategori(const QString &code)
{
    kategori = code;
    spawn(load());
}

QCoro::Task<bool> KresFinansKalemController::ekle(Form form)
{
    auto self = keepAlive();
    boost::json::object fields;
    fields["baslik"] = ApiKeys::str(form.baslik);
    fields["tutar"] = form.tutar;
    fields["kategori"] = ApiKeys::str(form.kategori);
    if (form.tedarikci) fields["tedarikci"] = ApiKeys::str(*form.tedarikci);
    fields["tarih"] = ApiKeys::str(ApiKeys::ymd(form.tarih.isValid() ? form.tarih : QDate::currentDate()));
    co_return co_await FinansKayit::kurumaYaz(*this, ekleme, std::move(fields), m_tur.ekle,
                                              QStringLiteral("Oturum bulunamadı, lütfen tekrar giriş yapın."), m_tur.eklendi,
                                              m_tur.eklenemedi, QStringLiteral("Beklenmeyen hata: "));
}

QCoro::Task<bool> KresFinansKalemController::sil(qint64 id)
{
    auto self = keepAlive();
    // Income and expense rows are deleted under the same record name, so Tur needs no delete
    // function beside `getir` and `ekle`; only the success text differs.
    const FinansKayit::Silici silici = [](int kayit, int kres) {
        return KresFinansApiService::finansSil(QStringLiteral("kres_finans_kalem"), kayit, kres);
    };
    co_return co_await FinansKayit::silYaz(*this, silmeler, id, silici, m_tur.silindi);
}
