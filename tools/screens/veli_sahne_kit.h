#pragma once
// What the parent's gallery scenes share: the shell opened for the demo parent and children, a
// read put in the chosen state, and each page drawn with data, empty and failed.
#include "app/core/page/load_state.h"
#include "app/modules/veli/navigation/veli_page.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class Navigator;
class QWidget;

namespace VeliSahneKit {

// The parent shell on its home, the demo parent signed in with `cocukSayisi` demo children
// (one or two), the first one active.
Navigator *openVeliHome(QWidget &window, QSize size, bool dark, int cocukSayisi = 2);

// `durum` "hata" fails the read, "bos" gives it an empty value, anything else `veri`.
template<class T>
void doldur(LoadState<T> &s, const QString &durum, T veri)
{
    s.reset();
    if (durum == QLatin1String("hata"))
        s.setError(QStringLiteral("İnternet bağlantısı yok"));
    else if (durum == QLatin1String("bos"))
        s.setValue(T{});
    else
        s.setValue(std::move(veri));
}

struct Boy {
    QString name;
    int w, h;
};

// Each page of `sayfalar` with data, empty and failed ("veri", "bos", "hata", put by `sahne`),
// at the mobile and desktop widths, light and dark, into `out` as
// "veli_<page>_<width>_<theme>_<state>.png". `ek` draws more at each width and theme after the
// pages and tells how many. The shell has `cocukSayisi` children as in openVeliHome. Returns the
// number of pictures.
int sayfalariCiz(const QString &out, const QList<VeliPage> &sayfalar,
                 const std::function<void(VeliPage, const QString &)> &sahne, int cocukSayisi = 2,
                 const std::function<int(const Boy &, bool dark)> &ek = {});

} // namespace VeliSahneKit
