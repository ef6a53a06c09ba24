#pragma once
// Lookup of a status vocabulary's wire codes, kept in member order so that a member's
// position is its row. Used by the record sources only.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace KodTablosu {

// The member whose wire code equals `kod` exactly (case-sensitive); none when no code does.
template <typename E, std::size_t N>
std::optional<E> bul(const std::array<QLatin1StringView, N> &kodlar, QStringView kod)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (kod == kodlar[i])
            return E(i);
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
QString kodu(const std::array<QLatin1StringView, N> &kodlar, E uye)
{
    return kodlar[std::size_t(uye)].toString();
}

// "Enumeration.member", the text form used in diagnostics.
template <typename E, std::size_t N>
QString debugText(const char *enumAdi, const std::array<const char *, N> &uyeler, E uye)
{
    return QLatin1String(enumAdi) + QLatin1Char('.') + QLatin1String(uyeler[std::size_t(uye)]);
}

} // namespace KodTablosu
