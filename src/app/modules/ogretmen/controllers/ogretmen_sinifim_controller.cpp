/*
 * Loads the children of the teacher's classes and offers them filtered and sorted. yukle() first
 * gets the class ids from the shared class controller, then loads `cocuklar` under a cache key
 * made of those ids. filtreli() applies the search to the loaded list but not the sort; sirala()
 * is a separate step that takes the column and direction as arguments.
 */
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"

#include <algorithm>

void OgretmenSinifimController::onInit()
{
    joinRefresh(OgretmenPage::sinifim);
    spawn(yukle(false));
}

QCoro::Task<> OgretmenSinifimController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // The teacher's classes first: the list never widens to the whole nursery.
    const std::optional<QList<qint64>> hazir = co_await OgretmenSinifSecimController::cocukSiniflari(*this, cocuklar);
    // Either the page has closed or `cocuklar` already carries the class list's error, so there is
    // nothing left to report.
    if (!hazir)
        co_return;
    const QList<qint64> siniflar = *hazir;
    LoadSource<QList<OgretmenCocukSatiri>> source{
        .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
        .decode = &OgretmenCocukSatiri::listFromData,
        .cacheKey = OgretmenSinifSecimController::cocukAnahtari(siniflar),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source), forceRefresh);
    if (isClosed()) co_return;
    // A failed refresh keeps the shown list; only a refresh the teacher asked for says so.
    if (forceRefresh && cocuklar.hasValue() && !cocuklar.error().isEmpty())
        AppToast::error(cocuklar.error(), {.title = QStringLiteral("Yenilenemedi")});
}

QList<OgretmenCocukSatiri> OgretmenSinifimController::filtrele(const QList<OgretmenCocukSatiri> &list,
                                                               const QString &arama)
{
    // Plain Unicode lower-casing on both sides: "I" becomes "i", not the dotless letter.
    const QString q = arama.trimmed().toLower();
    if (q.isEmpty()) return list;
    QList<OgretmenCocukSatiri> out;
    for (const auto &c : list) {
        const QString ad = c.raw.value(QStringLiteral("ad")).toString();
        const QString soyad = c.raw.value(QStringLiteral("soyad")).toString();
        // Matching runs over the joined name, so a search may span the space: "şe y" finds "Ayşe
        // Yılmaz".
        if ((ad + QLatin1Char(' ') + soyad).toLower().contains(q)) out.append(c);
    }
    return out;
}

QList<OgretmenCocukSatiri> OgretmenSinifimController::filtreli() const
{
    if (!cocuklar.hasValue()) return {};
    return filtrele(cocuklar.value(), arama.peek());
}

// From the initial state, sort(ad) turns the names descending; sort(yas) after that gives ages
// ascending.
void OgretmenSinifimController::sort(SortCol col)
{
    if (sortCol.peek() == col) {
        ascending = !ascending.peek();
    } else {
        sortCol = col;
        ascending = true;
    }
}

QList<OgretmenCocukSatiri> OgretmenSinifimController::sirala(QList<OgretmenCocukSatiri> list, SortCol col, bool asc)
{
    const auto less = [col](const OgretmenCocukSatiri &a, const OgretmenCocukSatiri &b) {
        // An unknown age counts as -1: it comes first ascending and last descending.
        if (col == SortCol::yas) return a.yas.value_or(-1) < b.yas.value_or(-1);
        // Plain character-code order, not the Turkish alphabet.
        return QString::compare(a.adSoyad, b.adSoyad, Qt::CaseSensitive) < 0;
    };
    // Descending swaps the arguments instead of negating the result: a negated "less" would call
    // equal rows smaller than each other, which std::stable_sort forbids. Equal rows keep their
    // input order in both directions.
    std::stable_sort(list.begin(), list.end(), [&](const auto &a, const auto &b) { return asc ? less(a, b) : less(b, a); });
    return list;
}
