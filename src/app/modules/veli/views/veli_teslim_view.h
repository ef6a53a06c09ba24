#pragma once
// The parent's hand-over page: the permanent persons who may collect the active child and the
// temporary permissions with their confirmation code, and the forms that add and change them.
#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

class AppActionButton;
class QLineEdit;
#include "app/records/ortak/teslim_yetkili_model.h"
#include "app/core/ui/kit/app_detail_page.h"
class VeliTeslimController;

class VeliTeslimView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliTeslimView(QWidget *parent = nullptr);
    ~VeliTeslimView() override;

    // "2025-03-07" reads "07.03.2025"; any other text is shown unchanged.
    static QString kartTarihi(const QString &metin);

private:
    std::shared_ptr<VeliTeslimController> m_c;
};

// The person form: adds a person, or edits `duzenlenen`.
class VeliYetkiliFormu : public QWidget {
    Q_OBJECT
public:
    VeliYetkiliFormu(std::shared_ptr<VeliTeslimController> c, std::optional<TeslimYetkili> duzenlenen, QWidget *parent = nullptr);
    ~VeliYetkiliFormu() override;

private:
    std::shared_ptr<VeliTeslimController> m_c;
    std::optional<qint64> m_id;
    QLineEdit *m_ad;
    QLineEdit *m_yakinlik;
    QLineEdit *m_telefon;
};

// The temporary permission form; the end is never before the start.
class VeliTeslimIzinFormu : public QWidget {
    Q_OBJECT
public:
    explicit VeliTeslimIzinFormu(std::shared_ptr<VeliTeslimController> c, QWidget *parent = nullptr);
    void baslangicSec(QDate d);
    void bitisSec(QDate d);

private:
    void yenile();

    std::shared_ptr<VeliTeslimController> m_c;
    QDate m_bas = QDate::currentDate();
    QDate m_bit = QDate::currentDate();
    QLineEdit *m_ad;
    QLineEdit *m_yakinlik;
    QLineEdit *m_telefon;
    QLineEdit *m_aciklama;
    AppActionButton *m_basButon;
    AppActionButton *m_bitButon;
};
