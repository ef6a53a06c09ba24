#pragma once
// What the finance pages share: the clipboard text's cells, the children of the sheets' pickers,
// and the write step (send, reload, say so; a refusal shows the backend's message or the
// page's own fallback).
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace FinansKayit {

// One clipboard cell: ";" and line breaks become blanks or commas, a text that a spreadsheet
// would run as a formula (=, +, -, @, a tab or CR first) gets a leading apostrophe, and the
// cell is quoted.
QString csvHucre(const QString &text);
QString csvSatir(const QStringList &cells);

// The institution's children, as the pickers of the finance sheets offer them.
LoadSource<QList<CocukModel>> cocukKaynagi();

// Sends one change. When the backend took it, reloads the page, shows `basari` and gives the
// answer; otherwise shows the message (or `bosMesaj` when it sent none), or `istisnaOnEki` and
// the error when the request threw, and gives nothing.
QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki);
QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki);

// The request of a record's fields, and of a delete by id and institution. Called only once the
// guard is held, so a second click sends nothing.
using Gonderici = std::function<QCoro::Task<ApiResponse>(boost::json::object)>;
using Silici = std::function<QCoro::Task<ApiResponse>(int id, int kresId)>;

// A record of the institution added or changed: without a session `oturumYok` shows; one save
// at a time through `kaydetme`; "kres_id" is set before it is sent.
QCoro::Task<bool> kurumaYaz(PageController &sayfa, SaveAction &kaydetme, boost::json::object fields, Gonderici gonderici,
                            QString oturumYok, QString basari, QString bosMesaj, QString istisnaOnEki);
// A row's new status as {id, kres_id, durum}, one run per row at a time.
QCoro::Task<bool> durumYaz(PageController &sayfa, SaveActions<qint64> &islemler, qint64 id, QString durum,
                           Gonderici gonderici, QString basari);
// The delete of one row, one run per row at a time.
QCoro::Task<bool> silYaz(PageController &sayfa, SaveActions<qint64> &silmeler, qint64 id, Silici silici, QString basari);

} // namespace FinansKayit
