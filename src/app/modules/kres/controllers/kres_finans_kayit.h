#pragma once
// What the finance pages share for rows kept as plain JSON objects: an amount that may arrive
// as a number or as numeric text, the clipboard text's cells, and the write step (send, reload,
// say so; a refusal shows the backend's message or the page's own fallback).
#include "app/core/page/page_controller.h"
#include "app/services/api_services/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>
#include <string_view>

namespace FinansKayit {

// A number as it is, a text holding a number read ("500", "1500.50"); 0 otherwise. Totals use
// the same reading as the rows, so a row shown with an amount is counted with it.
double tutar(const boost::json::object &o, std::string_view key = "tutar");

// One clipboard cell: ";" and line breaks become blanks or commas, a text that a spreadsheet
// would run as a formula (=, +, -, @, a tab or CR first) gets a leading apostrophe, and the
// cell is quoted. Numbers stay plain.
QString csvHucre(const boost::json::value *v);
QString csvHucre(const QString &text);
QString csvSatir(const QStringList &cells);

// Sends one change. When the backend took it, reloads the page, shows `basari` and gives the
// answer; otherwise shows the message (or `bosMesaj` when it sent none), or `istisnaOnEki` and
// the error when the request threw, and gives nothing.
QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki);
QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki);

} // namespace FinansKayit
