#pragma once
// Small Turkish date helpers for day badges and the chat list; always Turkish, whatever the
// interface's locale.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace tarih {

// The day of the month as two digits: the 5th gives "05".
QString gunIki(const QDate &date);
inline QString gunIki(const QDateTime &date) { return gunIki(date.date()); }

// Three upper-case letters, January first: "OCA", "ŞUB", "MAR", "NIS", "MAY", "HAZ", "TEM",
// "AĞU", "EYL", "EKI", "KAS", "ARA" (the plain capital I in "NIS" and "EKI").
QString ayKisa(const QDate &date);
inline QString ayKisa(const QDateTime &date) { return ayKisa(date.date()); }

} // namespace tarih

// Turkish relative time: "Az önce", "5 dakika önce", "3 saat önce", "Dün", "4 gün önce", and
// from a week on the date as 05.03.2025. A future date reads "Az önce".
QString timeAgoTr(const QDateTime &date);
QString timeAgoTr(const QDateTime &date, const QDateTime &now);
