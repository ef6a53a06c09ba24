#pragma once
// The parent's four small settings pages: notification preferences, language, releases and
// the usage guide.
#include <QWidget>

#include <memory>

class VeliBildirimAyarlariController;

class VeliBildirimAyarlariView : public QWidget {
    Q_OBJECT
public:
    explicit VeliBildirimAyarlariView(QWidget *parent = nullptr);

private:
    std::shared_ptr<VeliBildirimAyarlariController> m_c;
};

class VeliDilAyarlariView : public QWidget {
    Q_OBJECT
public:
    explicit VeliDilAyarlariView(QWidget *parent = nullptr);
    // Sets the application's language for this run (not stored) and says so.
    static void dilSec(const QString &locale);
};

class VeliYeniliklerView : public QWidget {
    Q_OBJECT
public:
    explicit VeliYeniliklerView(QWidget *parent = nullptr);
};

class VeliKullanimKilavuzuView : public QWidget {
    Q_OBJECT
public:
    explicit VeliKullanimKilavuzuView(QWidget *parent = nullptr);
};
