#pragma once
// What the nursery's ledger pages (income, expenses, purchases, contracts, scholarships) build
// beside the finance kit: money and percentage fields that read the Turkish forms and say under
// the field what they cannot read.
#include "app/core/theme/app_theme_context.h"
#include "app/core/page/load_state.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class TextEditingController;

namespace FinansSayfa {

// A money field: "1.500,50", "1500,5" and "1.500" read as a Turkish user means them; what
// cannot be read shows AppInput's message under the field. `zorunlu` false lets it stay empty.
AppFormTextField *tutarAlani(TextEditingController *text, const QString &label, bool zorunlu = true, QWidget *parent = nullptr);
// A percentage field: the same reading, above 0 and at most 100 when given.
AppFormTextField *yuzdeAlani(TextEditingController *text, const QString &label, bool zorunlu = true, QWidget *parent = nullptr);
// The value of such a field, none when it is empty or cannot be read (its message shows).
std::optional<double> oku(AppFormTextField *field);

// A child picker over the institution's children: `ilk` (key "0") first, then the children;
// while they load, or after a failure (with `yenile`), it is closed and says so. A key that is
// not among them (an edited record's child) is kept as a choice of its own.
QWidget *cocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &etiket, const QString &ilk,
                     std::shared_ptr<QString> secili, std::function<void()> yenile, QWidget *parent = nullptr);

// A stored number as a field shows it to a Turkish user: "1500", "1500,5".
QString alanMetni(double v);

using Secenek = QPair<QString, QString>;   // key, label
using DurumGuncelle = std::function<QCoro::Task<bool>(QString durum)>;

// The status chips of a record's sheet (`durumlar` is the page's list, "Tümü" first, which the
// chips leave out) and its "Kapat" button, added to `v` of `body`: picking another status runs
// `guncelle` and closes the sheet once it ended.
void durumSecimi(QVBoxLayout *v, QWidget *body, const QString &durum, const QList<Secenek> &durumlar,
                 DurumGuncelle guncelle, const QString &log);
// "Durumu Değiştir": a sheet named `ad` holding only that.
void durumSheet(QWidget *context, const QString &ad, const QString &durum, const QList<Secenek> &durumlar,
                DurumGuncelle guncelle, const QString &log);

// A ledger page's records painted, the rows what `suzulmus` reads, each made by `satir`: the
// menu holds "Düzenle", "Durumu Değiştir" and "Sil"; Delete (or "Sil") asks "<noun> silinsin
// mi?" before `sil` runs. A row without an id offers only "Düzenle".
template<class T>
QWidget *kayitListesi(QWidget *parent, LoadState<QList<T>> &state, const QString &hataBasligi,
                      std::function<void()> retry, std::function<QWidget *()> bos, std::function<QList<T>()> suzulmus,
                      std::function<KartListe::Satir(const T &)> satir, std::function<void(QWidget *context, const T &)> duzenle,
                      std::function<void(QWidget *context, qint64 id, const T &)> durumDegistir,
                      std::function<QCoro::Task<bool>(qint64 id)> sil, const QString &noun, const QString &ad)
{
    // The row's record as the list holds it now (a row without an id by its title).
    const auto kaydi = [suzulmus, satir](const KartListe::Satir &k) -> std::optional<T> {
        for (const T &row : untracked(suzulmus)) {
            const KartListe::Satir s = satir(row);
            if (s.id == k.id && (k.id > 0 || s.baslik == k.baslik)) return row;
        }
        return std::nullopt;
    };
    QPointer<QWidget> ctx(parent);
    KartListesi::Eylemler e;
    e.menu = [ctx, kaydi, duzenle, durumDegistir](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        const std::optional<T> row = kaydi(k);
        if (!row) return out;
        out << KartListe::Girdi{QStringLiteral("Düzenle"), [ctx, duzenle, row] { if (ctx) duzenle(ctx, *row); }};
        if (k.id > 0)
            out << KartListe::Girdi{QStringLiteral("Durumu Değiştir"), [ctx, durumDegistir, row, id = k.id] { if (ctx) durumDegistir(ctx, id, *row); }};
        return out;
    };
    e = KayitKit::silinirEylemler(parent, noun, std::move(sil), std::move(e));
    return KartListe::boyaliListe<T>(
        parent, state, hataBasligi, std::move(retry), std::move(bos), std::move(suzulmus),
        [satir](const T &row) {
            KartListe::Satir k = satir(row);
            k.menu = true;
            k.menuAdlari << QStringLiteral("Düzenle");
            if (k.id > 0) k.menuAdlari << QStringLiteral("Durumu Değiştir") << QStringLiteral("Sil");
            return k;
        },
        std::move(e), ad);
}

} // namespace FinansSayfa
