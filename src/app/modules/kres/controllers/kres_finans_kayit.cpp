/*
 * Builds the finance pages' clipboard cells and lines, the load of the children for the pickers,
 * and the common path of a write. kurumaYaz(), durumYaz() and silYaz() go through the same order:
 * keep the page alive, check the institution id, take the guard, and only then create the request
 * through the function they were given. They all end in yaz(), which like gonder() passes the work
 * on to KayitYaz.
 */
#include "app/modules/kres/controllers/kres_finans_kayit.h"

#include "app/core/export/csv_dosya.h"
#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/cocuklar_api_service.h"


namespace FinansKayit {

QString csvHucre(const QString &text)
{
    QString s = text;
    // ";" is the separator of csvSatir(), so it is replaced even though the cell is quoted: "a;b"
    // ends up as "a,b".
    s.replace(QLatin1Char(';'), QLatin1Char(','));
    // The pair goes before the single characters, so a Windows line break becomes one blank; the
    // other way round its CR would leave a second one.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The test looks at the untouched `text`, where a leading tab, CR or line break is still in
    // place, and its result serves as a yes or no only. The apostrophe goes on the cleaned `s`
    // before the quotes do, so "=A1;B1" becomes '=A1,B1 inside them.
    if (CsvDosya::formulSavar(text) != text) s.prepend(QLatin1Char('\''));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Inner quotes are doubled before the outer pair is added, which must stay single: a"b becomes
    // "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Joins the cells as they are, so each has to come from csvHucre() or be free of ";", quotes and
// line breaks, like the fixed headings.
QString csvSatir(const QStringList &cells) { return cells.join(QLatin1Char(';')) + QLatin1Char('\n'); }

LoadSource<QList<CocukModel>> cocukKaynagi()
{
    return {
        .fetch = [] { return CocuklarApiService::list(); },
        .decode = [](const boost::json::value &data) {
            QList<CocukModel> out;
            for (const auto &o : KayitJson::liste(data, {"cocuklar"})) out.append(CocukModel::fromJson(o));
            return out;
        },
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
}

QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki)
{
    // Not a coroutine itself: the task made by KayitYaz is handed straight back, and `sayfa` is
    // passed on as a reference, so the page has to outlive the task.
    return KayitYaz::gonder(sayfa, std::move(istek), std::move(basari), std::move(bosMesaj), std::move(istisnaOnEki));
}

QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki)
{
    return KayitYaz::yaz(sayfa, std::move(istek), std::move(basari), std::move(bosMesaj), std::move(istisnaOnEki));
}

QCoro::Task<bool> kurumaYaz(PageController &sayfa, SaveAction &kaydetme, boost::json::object fields, Gonderici gonderici,
                            QString oturumYok, QString basari, QString bosMesaj, QString istisnaOnEki)
{
    auto self = sayfa.keepAlive();
    const qint64 kres = KayitJson::kresId();
    if (kres <= 0) {
        AppToast::error(oturumYok);
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Set after the caller's fields, so a "kres_id" already among them is overwritten with the one
    // checked above.
    fields["kres_id"] = kres;
    // Awaited here instead of handing the task back: `running` lives in this coroutine's frame,
    // and the guard would otherwise be let go before the request has ended.
    co_return co_await yaz(sayfa, gonderici(std::move(fields)), std::move(basari), std::move(bosMesaj),
                           std::move(istisnaOnEki));
}

QCoro::Task<bool> durumYaz(PageController &sayfa, SaveActions<qint64> &islemler, qint64 id, QString durum,
                           Gonderici gonderici, QString basari)
{
    auto self = sayfa.keepAlive();
    const qint64 kres = KayitJson::kresId();
    // Ends without a message, unlike kurumaYaz(), so a caller that wants to explain the false has
    // to do so itself.
    if (kres <= 0 || id <= 0) co_return false;
    auto running = islemler.begin(id);
    if (!running) co_return false;
    boost::json::object f{{"id", id}, {"kres_id", kres}, {"durum", ApiKeys::str(durum)}};
    co_return co_await yaz(sayfa, gonderici(std::move(f)), std::move(basari), QStringLiteral("Güncellenemedi"),
                           QStringLiteral("Güncelleme hatası: "));
}

QCoro::Task<bool> silYaz(PageController &sayfa, SaveActions<qint64> &silmeler, qint64 id, Silici silici, QString basari)
{
    auto self = sayfa.keepAlive();
    const qint64 kres = KayitJson::kresId();
    // As in durumYaz(), a missing institution gives false with no toast; the row id is passed on
    // without a check of its own.
    if (kres <= 0) co_return false;
    auto running = silmeler.begin(id);
    if (!running) co_return false;
    co_return co_await yaz(sayfa, silici(int(id), int(kres)), std::move(basari), QStringLiteral("Silinemedi"),
                           QStringLiteral("Silme hatası: "));
}

} // namespace FinansKayit
