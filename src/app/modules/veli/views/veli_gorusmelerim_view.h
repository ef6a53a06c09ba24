#pragma once
// The parent's meeting requests of one month in three tabs (waiting, planned, closed) with the
// month switcher, the answer and withdraw actions, and the request form ("Yeni Talep"); the
// form is also a page of its own.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QTime>

#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class AppActionButton;
class AppText;
class VeliGorusmelerController;

class VeliGorusmelerimView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliGorusmelerimView(QWidget *parent = nullptr);
    ~VeliGorusmelerimView() override;

private:
    std::shared_ptr<VeliGorusmelerController> m_c;
    Rx<int> m_sekme{0};
};

// Who, which day, optionally what time, subject and message; "Talebi Gönder".
class VeliGorusmeTalepFormu : public QWidget {
    Q_OBJECT
public:
    explicit VeliGorusmeTalepFormu(std::shared_ptr<VeliGorusmelerController> c, QWidget *parent = nullptr);
    void tarihSec(QDate d);
    void saatSec(QTime t);
    std::optional<QDate> tarih() const { return m_tarih.peek(); }

private:
    void gonder();

    std::shared_ptr<VeliGorusmelerController> m_c;
    Rx<std::optional<qint64>> m_hedef;
    Rx<std::optional<QDate>> m_tarih;
    Rx<std::optional<QTime>> m_saat;
    Rx<bool> m_hedefHata{false};
    Rx<bool> m_tarihHata{false};
    QLineEdit *m_konu;
    AppText *m_konuHata;
    QPlainTextEdit *m_mesaj;
};

class VeliGorusmeOlusturView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliGorusmeOlusturView(QWidget *parent = nullptr);
    ~VeliGorusmeOlusturView() override;

private:
    std::shared_ptr<VeliGorusmelerController> m_c;
};
