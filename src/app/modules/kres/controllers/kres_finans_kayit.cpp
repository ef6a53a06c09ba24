#include "app/modules/kres/controllers/kres_finans_kayit.h"

#include "app/core/export/csv_dosya.h"
#include "app/core/network/json_parse.h"
#include "app/core/ui/app_toast.h"

#include <exception>

namespace FinansKayit {

double tutar(const boost::json::object &o, std::string_view key) { return JsonParse::asDouble(o.if_contains(key)); }

QString csvHucre(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char(';'), QLatin1Char(','));
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (CsvDosya::formulSavar(text) != text) s.prepend(QLatin1Char('\''));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString csvHucre(const boost::json::value *v)
{
    if (!v || v->is_null()) return csvHucre(QString());
    if (v->is_number()) return JsonParse::textForm(*v);
    return csvHucre(JsonParse::textForm(*v));
}

QString csvSatir(const QStringList &cells) { return cells.join(QLatin1Char(';')) + QLatin1Char('\n'); }

QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki)
{
    auto self = sayfa.keepAlive();
    try {
        ApiResponse r = co_await std::move(istek);
        if (sayfa.isClosed()) co_return std::nullopt;
        if (!r.success) {
            AppToast::error(r.messageOr(bosMesaj));
            co_return std::nullopt;
        }
        co_await sayfa.reload();
        if (!sayfa.isClosed() && !basari.isEmpty()) AppToast::success(basari);
        co_return r;
    } catch (const std::exception &e) {
        AppToast::error(istisnaOnEki + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki)
{
    co_return (co_await gonder(sayfa, std::move(istek), std::move(basari), std::move(bosMesaj), std::move(istisnaOnEki)))
        .has_value();
}

} // namespace FinansKayit
