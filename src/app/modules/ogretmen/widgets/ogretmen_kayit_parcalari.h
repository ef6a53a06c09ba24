#pragma once
// Small pieces the teacher's child record pages share: the child read from a route argument,
// a record row with its edit tap and delete button, a bordered section, a scrolling column of
// rows, a note, choice chips and a picker box. The fields, the save row and the delete question
// are the core kit's (app_form_alanlari.h, app_sheet_butonlari.h, app_sil_onay.h).
#include "app/core/page/load_region.h"
#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/rx.h"

#include <QTime>
#include <QVBoxLayout>

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppText;
class QScrollArea;
class QVBoxLayout;

namespace OgretmenKayit {

using ColorOf = std::function<QColor(const AppThemeContext &)>;

// The child of a record page: the route argument's map (empty when it is not a map).
struct Cocuk {
    QVariantMap harita;
    std::optional<int> id;   // `id` when it is a number
    QString ad;              // `ad` + " " + `soyad`, trimmed
    static Cocuk of(const QVariant &arguments);
    QString metin(const char *key) const;
    // The name, or `yedek` without one (a page title).
    QString adVeya(const QString &yedek) const { return ad.isEmpty() ? yedek : ad; }
};

// A record row: a tinted icon, the title, the lines under it (empty ones left out), a trailing
// widget, a tap that edits and an optional "Sil" button.
struct SatirParcalari {
    char32_t icon = 0;
    ColorOf renk;
    QString baslik;
    QStringList satirlar;
    QWidget *sag = nullptr;
    std::function<void()> onTap;
    std::function<void()> onSil;
    QString ad;   // accessible name of the row
};
QWidget *kayitSatiri(SatirParcalari p);

// A bordered card with a title (and a line under it) over its content.
QWidget *bolum(const QString &title, const QString &subtitle, QWidget *content);

// Lays a child's record page into `page`: `liste` over the add button.
QWidget *kayitSayfasi(QWidget *page, QWidget *liste, const QString &yeniEtiket, std::function<void()> yeni);

// A note in a colour with an optional button under it.
QWidget *not_(const QString &text, ColorOf renk, const QString &buton = {}, std::function<void()> onButon = {});

// A row of choice chips bound to a code: one chip per (code, label); the chip of the current
// code is selected (none for a code outside the list); a tap makes its code current.
QWidget *secimCipleri(const QList<std::pair<QString, QString>> &secenekler, std::shared_ptr<Rx<QString>> secili,
                      const QString &baslik);

// A tappable box with an icon and a value (a date, a time); its accessible name is `ad`.
QWidget *secimKutusu(char32_t icon, const QString &ad, std::shared_ptr<Rx<QString>> deger, std::function<void()> onTap);

// "HH:mm" from a stored time ("09:15:00" -> 09:15); none when it does not read.
std::optional<QTime> saatOku(const QString &text, int minLength = 4);

} // namespace OgretmenKayit

namespace OgretmenKayit {

// A failed refresh while rows are shown: the rows stay and a notice with "Tekrar dene" says
// the list could not be refreshed.
template<class T>
QWidget *yenilemeUyarisi(LoadState<T> &state, std::function<void()> retry)
{
    return new Reactive(nullptr, [&state, retry](Reactive &r) {
        const LoadPhase phase = state.phase();
        const QString hata = state.error();
        if (hata.isEmpty() || phase == LoadPhase::error || !state.hasValue()) return r.set(nullptr);
        auto *w = not_(QStringLiteral("Liste yenilenemedi: ") + hata,
                       [](const AppThemeContext &t) { return t.colors().danger.shade600; }, QStringLiteral("Tekrar dene"), retry);
        w->setObjectName(QStringLiteral("yenilemeUyarisi"));
        r.set(w);
    });
}

// One row per record, 8 apart, in a scrolling column.
template<class T>
QScrollArea *satirSutunu(const QList<T> &list, const std::function<QWidget *(const T &)> &satir)
{
    auto *col = new QWidget;
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(AppGap::xs());
    for (const T &k : list) cl->addWidget(satir(k));
    cl->addStretch();
    return verticalScrollOf(col);
}

// A list region with the refresh notice above it.
template<class T>
QWidget *listeBolgesi(LoadState<T> &state, std::function<QWidget *(const T &)> content, LoadViews views)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(yenilemeUyarisi(state, views.retry));
    v->addWidget(LoadRegion::of<T>(w, state, std::move(content), std::move(views)), 1);
    return w;
}

// A child's record page in `page`: the list region of `state`, a row per record built by
// `satir`, over the add button that runs `yeni`. Returns `page`.
template<class T>
QWidget *kayitListesi(QWidget *page, LoadState<QList<T>> &state, std::function<QWidget *(const T &)> satir, LoadViews views,
                      const QString &yeniEtiket, std::function<void()> yeni)
{
    auto *liste = listeBolgesi<QList<T>>(
        state, [satir](const QList<T> &list) -> QWidget * { return satirSutunu<T>(list, satir); }, std::move(views));
    return kayitSayfasi(page, liste, yeniEtiket, std::move(yeni));
}

} // namespace OgretmenKayit
