#pragma once
// The parent's four small settings pages: notification preferences, language, releases and
// the usage guide.
#include "app/core/ui/kit/app_detail_page.h"

#include <QWidget>

#include <memory>

class VeliBildirimAyarlariController;

class VeliBildirimAyarlariView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliBildirimAyarlariView(QWidget *parent = nullptr);

private:
    std::shared_ptr<VeliBildirimAyarlariController> m_c;
};

class VeliDilAyarlariView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliDilAyarlariView(QWidget *parent = nullptr);
    // Sets the application's language for this run (not stored) and says so.
    static void dilSec(const QString &locale);
};

class VeliYeniliklerView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliYeniliklerView(QWidget *parent = nullptr);
};

class VeliKullanimKilavuzuView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliKullanimKilavuzuView(QWidget *parent = nullptr);
};
