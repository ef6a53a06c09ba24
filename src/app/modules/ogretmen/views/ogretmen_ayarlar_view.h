#pragma once
// The teacher's settings: the hub ("Ayarlar") and its small pages: notification switches,
// language, what's new and the user guide.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QAbstractButton>
#include <QMap>
#include <QString>

#include <optional>

#include <memory>

// An on/off switch; its accessible name is its label, its checked state the value.
class AyarAnahtari : public QAbstractButton {
    Q_OBJECT
public:
    explicit AyarAnahtari(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(44, 26); }

protected:
    void paintEvent(QPaintEvent *) override;
};

class OgretmenAyarlarHubView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenAyarlarHubView(QWidget *parent = nullptr);
};

class OgretmenBildirimAyarlariController;

class OgretmenBildirimAyarlariView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenBildirimAyarlariView(QWidget *parent = nullptr);

    struct Kategori {
        QString kod;
        QString etiket;
        char32_t ikon;
    };
    static const QList<Kategori> &kategoriler();

    ~OgretmenBildirimAyarlariView() override;

private:
    std::shared_ptr<OgretmenBildirimAyarlariController> m_c;
};

class OgretmenDilAyarlariView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenDilAyarlariView(QWidget *parent = nullptr);

private:
    void goster();
};

class OgretmenYeniliklerView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenYeniliklerView(QWidget *parent = nullptr);
};

class OgretmenKullanimKilavuzuView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenKullanimKilavuzuView(QWidget *parent = nullptr);
};
