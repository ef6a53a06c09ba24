#pragma once
// The outside addresses a parent's pages hand to the system. A value meant as a web page opens
// only as an http or https address with a host; anything else (javascript:, file:, a custom
// scheme, a bare word) is refused before it reaches the guarded opener.
#include <QString>
#include <QUrl>

#include <optional>

namespace VeliWebAdresi {

// The trimmed value as an http(s) address, or none.
std::optional<QUrl> web(const QString &deger);

// "tel:<number>" and "mailto:<address>"; none for an empty value.
std::optional<QUrl> telefon(const QString &numara);
std::optional<QUrl> eposta(const QString &adres);

} // namespace VeliWebAdresi
