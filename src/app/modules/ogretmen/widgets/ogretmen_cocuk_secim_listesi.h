#pragma once
// The teacher's children as a list that opens one child's record page on tap: the entry
// screens of health, development, observation and incident records start with it.
#include "app/core/page/page_controller.h"
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"

#include <QWidget>

#include <memory>

class MaxWidthBox;

// Centred, at most 760 logical pixels wide on tablet widths and 1000 from desktop widths up.
class OgretmenCocukSecimListesi : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString route;          // opened with the child's map, e.g. `AppRoutes::ogretmenSaglikDetay`
        QString subtitle;       // under every name
        char32_t emptyIcon = 0;
        QString emptyTitle = QStringLiteral("Sınıfınızda çocuk yok");
        QString emptyMessage;
    };

    // The children, fetched without cache each time the list starts or is refreshed.
    class Kaynak : public PageController {
    public:
        LoadState<QList<OgretmenCocukSatiri>> cocuklar;
        QCoro::Task<> reload() override;

    protected:
        void onInit() override { spawn(reload()); }
    };

    explicit OgretmenCocukSecimListesi(Config config, QWidget *parent = nullptr);
    ~OgretmenCocukSecimListesi() override;
    Kaynak &kaynak() { return *m_kaynak; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    Config m_config;
    MaxWidthBox *m_kutu = nullptr;
    std::shared_ptr<Kaynak> m_kaynak;
};
