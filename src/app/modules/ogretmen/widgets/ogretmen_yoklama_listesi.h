#pragma once
// The children of the attendance page: one painted row per child (name, status badge, the five
// status chips, the late minutes or the note), one line editor for the field being typed in.
// Keys on the row of the keyboard: 1 to 5 or Left / Right choose the status, Enter or Space
// opens the row's field.
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/yoklama_model.h"
#include "app/core/ui/list/app_page_list.h"

#include <optional>

class AppRowEditor;
class OgretmenYoklamaController;

struct YoklamaSatiri {
    qint64 id = 0;
    QString ad;
    QString bas;   // the initial in the avatar
    std::optional<YoklamaDurum> durum;
    QString aciklama;
    std::optional<int> gec;
    bool operator==(const YoklamaSatiri &) const = default;
};

class OgretmenYoklamaListesi : public AppPageList<YoklamaSatiri> {
public:
    OgretmenYoklamaListesi(OgretmenYoklamaController &c, const QList<CocukModel> &cocuklar, QWidget *parent = nullptr);

    // The glyph of a status, on its chip and badge.
    static char32_t durumIkon(YoklamaDurum d);

    // The row of child `id`, -1 when not listed.
    int satirOf(qint64 id) const;
    // Where, in viewport coordinates, row `row` shows a status chip, its late minutes and its
    // note (empty when the row has none).
    QRect cipAlani(int row, YoklamaDurum durum) const;
    QRect dakikaAlani(int row) const;
    QRect notAlani(int row) const;

private:
    void durumlariUygula();
    void alaniAc(int row, bool not_);
    void tikla(int row);
    bool tus(QKeyEvent *e);

    OgretmenYoklamaController &m_c;
    QHash<qint64, int> m_satir;
    AppRowEditor *m_duzenleyici;
};
