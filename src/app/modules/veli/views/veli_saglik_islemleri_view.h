#pragma once
// The parent's health page: the active child's medication doses, growth, fever readings,
// vaccinations with their reminders, and the parent's own care instructions with their form.
#include "app/core/ui/kit/app_detail_page.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

class AppActionButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class VeliSaglikController;
class VeliSaglikTalimat;

class VeliSaglikIslemleriView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliSaglikIslemleriView(QWidget *parent = nullptr);
    ~VeliSaglikIslemleriView() override;

    // "Normal", "Hafif Yüksek" (from 37.5) or "Yüksek" (from 38.0).
    static QString atesSeviyesi(double derece);

private:
    std::shared_ptr<VeliSaglikController> m_c;
    QTabWidget *m_sekmeler;
};

// The instruction form: adds an instruction, or edits the given one.
class VeliTalimatFormu : public QWidget {
    Q_OBJECT
public:
    VeliTalimatFormu(std::shared_ptr<VeliSaglikController> c, const VeliSaglikTalimat *mevcut, QWidget *parent = nullptr);
    void baslangicSec(QDate d);
    void bitisSec(QDate d);

private:
    void yenile();

    std::shared_ptr<VeliSaglikController> m_c;
    std::optional<qint64> m_id;
    std::optional<QDate> m_bas;
    std::optional<QDate> m_bit;
    QComboBox *m_tip;
    QLineEdit *m_baslik;
    QLineEdit *m_doz;
    QLineEdit *m_saat;
    QPlainTextEdit *m_aciklama;
    AppActionButton *m_basButon;
    AppActionButton *m_bitButon;
};
