#pragma once
// The parent's attendance page: the last 60 days' summary, the trend, the absence notices with
// withdrawing one's own, the records, and the form that files a new notice.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QDate>

#include <memory>

class QComboBox;
class QLineEdit;
class AppActionButton;
class VeliDevamController;

class VeliDevamView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliDevamView(QWidget *parent = nullptr);
    ~VeliDevamView() override;
    static void izinFormuAc(QWidget *context, std::shared_ptr<VeliDevamController> c, qint64 cocukId);

private:
    std::shared_ptr<VeliDevamController> m_c;
};

// The notice form: first and last day, reason, an optional note, "Bildir". The notice is for the
// child the form was opened for.
class VeliIzinFormu : public QWidget {
    Q_OBJECT
public:
    VeliIzinFormu(std::shared_ptr<VeliDevamController> c, qint64 cocukId, QWidget *parent = nullptr);
    QDate baslangic() const { return m_baslangic; }
    QDate bitis() const { return m_bitis; }
    void baslangicSec(QDate d);
    void bitisSec(QDate d);

private:
    void yenile();
    void tarihSor(bool baslangic);

    std::shared_ptr<VeliDevamController> m_c;
    qint64 m_cocukId;
    QDate m_baslangic = QDate::currentDate();
    QDate m_bitis = QDate::currentDate();
    AppActionButton *m_basButon;
    AppActionButton *m_bitButon;
    QComboBox *m_sebep;
    QLineEdit *m_aciklama;
    AppActionButton *m_bildir;
};
