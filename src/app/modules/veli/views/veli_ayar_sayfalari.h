#pragma once
// The parent's four small settings pages: notification preferences, language, releases and
// the usage guide.
#include "app/modules/veli/widgets/veli_kit.h"

#include <QWidget>

#include <memory>

class VeliBildirimAyarlariController;

class VeliBildirimAyarlariView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliBildirimAyarlariView(QWidget *parent = nullptr);

private:
    std::shared_ptr<VeliBildirimAyarlariController> m_c;
};

class VeliDilAyarlariView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliDilAyarlariView(QWidget *parent = nullptr);
    // Sets the application's language for this run (not stored) and says so.
    static void dilSec(const QString &locale);
};

class VeliYeniliklerView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliYeniliklerView(QWidget *parent = nullptr);
};

class VeliKullanimKilavuzuView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliKullanimKilavuzuView(QWidget *parent = nullptr);
};
