#pragma once
// The parent's school-bus page: the absence and change-request strips with their forms, the
// bus on a map with its state, route, vehicle and the child's pickup point, and the child's
// bus log of the last 14 days.
#include "app/core/ui/kit/app_detail_page.h"

#include <QDate>
#include <QTime>
#include <QWidget>

#include <memory>
#include <optional>

class AppActionButton;
class QLineEdit;
class QPlainTextEdit;
class VeliServisController;

class VeliServisView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliServisView(QWidget *parent = nullptr);
    ~VeliServisView() override;

    // Minutes for `metre` at `hizKmh` (below 6 or none counts as 30 km/h), held within 1..999;
    // none for a finished trip.
    static std::optional<int> etaDk(double metre, std::optional<qint64> hizKmh, bool tamamlandi);
    // "Konum 7 dk önce güncellendi", or the relative time from an hour on.
    static QString bayatMetni(const QDateTime &sonGuncelleme, const QDateTime &simdi);

private:
    std::shared_ptr<VeliServisController> m_c;
};

// The absence form: the day (today, tomorrow or another within 60 days), the trip, a reason,
// and the coming absences with their withdrawal.
class VeliServisIzinFormu : public QWidget {
    Q_OBJECT
public:
    explicit VeliServisIzinFormu(std::shared_ptr<VeliServisController> c, QWidget *parent = nullptr);
    QDate gun() const { return m_gun; }
    QString yon() const { return m_yon; }
    void gunSec(QDate d);

private:
    void yenile();

    std::shared_ptr<VeliServisController> m_c;
    QDate m_gun = QDate::currentDate();
    QString m_yon = QStringLiteral("her_iki");
    AppActionButton *m_bugun;
    AppActionButton *m_yarin;
    AppActionButton *m_baska;
    QList<AppActionButton *> m_yonler;
    QLineEdit *m_sebep;
};

// The change-request form: a new pickup point, a preferred time, a note.
class VeliBinmeTalepFormu : public QWidget {
    Q_OBJECT
public:
    explicit VeliBinmeTalepFormu(std::shared_ptr<VeliServisController> c, QWidget *parent = nullptr);
    void saatSec(std::optional<QTime> t);
    // One line per given item: the new point, the preferred time, the note.
    static QString mesajDerle(const QString &nokta, std::optional<QTime> saat, const QString &not_);

private:
    void yenile();

    std::shared_ptr<VeliServisController> m_c;
    std::optional<QTime> m_saat;
    QLineEdit *m_nokta;
    QPlainTextEdit *m_not;
    AppActionButton *m_saatButon;
    AppActionButton *m_gonder;
};
