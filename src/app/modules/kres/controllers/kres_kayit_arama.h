#pragma once
// The device-side search of the nursery's record lists.
#include <QList>
#include <QString>
#include <QStringList>

namespace KayitArama {

// The records one of whose texts (`metinler` of it) holds `arama`, trimmed and in either case
// (lower case by the language-neutral rules); all of them when it is empty.
template<class T, class F>
QList<T> ara(const QList<T> &kayitlar, const QString &arama, F metinler)
{
    const QString q = arama.trimmed().toLower();
    if (q.isEmpty()) return kayitlar;
    QList<T> out;
    for (const T &k : kayitlar) {
        const QStringList texts = metinler(k);
        for (const QString &t : texts) {
            if (t.toLower().contains(q)) {
                out.append(k);
                break;
            }
        }
    }
    return out;
}

} // namespace KayitArama
