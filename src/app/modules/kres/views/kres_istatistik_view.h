#pragma once
// "İstatistikler": how parents and teachers use the application, in three tabs (overview,
// parents, teachers). The controller is registered on the first build and found again on
// later ones, so reopening the page inside the shell shows what was loaded.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/kres/aktivite_istatistik_model.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class KresIstatistiklerController;

// The texts the page derives from the figures.
namespace KresIstatistik {
// Whole minutes as "45 dk", "2 sa", "1 sa 5 dk"; 0 or fewer "0 dk".
QString sureMetni(qint64 dakika);
// "son 12 ay", "son 12 hafta" or "son 30 gün" for the overview's own period.
QString pencereBasligi(const QString &period);
// The bottom label of point `index` of `seri`; empty where no label is shown.
QString eksenEtiketi(int index, const QList<AktiviteSeriNokta> &seri, const QString &period);
// "05.03.2025" for a date (with or without a time), "—" for none, anything else unchanged.
QString tarihKisa(const std::optional<QString> &metin);
// Columns of the summary cards for the width they are given.
int kartSutunu(int genislik);
// Width of a message bar for a series of n points.
double cubukGenisligi(qsizetype n);
// The screens list shows at most this many rows.
inline constexpr int kEkranSatiri = 12;
} // namespace KresIstatistik

class KresIstatistiklerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresIstatistiklerView(QWidget *parent = nullptr);
    ~KresIstatistiklerView() override;

    KresIstatistiklerController &controller() const { return *m_c; }
    // The tab shown: 0 "Genel", 1 "Veliler", 2 "Öğretmenler".
    int currentTab() const;
    void showTab(int index);

private:
    KresIstatistiklerView(std::shared_ptr<KresIstatistiklerController> c, QWidget *parent);

    std::shared_ptr<KresIstatistiklerController> m_c;
};
