#pragma once
// The driver's today page: the route, direction, trip, break and emergency controls, the map
// with the vehicle and the children's stops, and the roll-call list. Narrow (below 600): the
// panel, a 200 high map and the list one under the other; wide: the panel and the map in a
// left column, the list beside them.
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class SoforSurusController;
class ServisGuzergahCocuk;
class QBoxLayout;

class SoforSurusView : public QWidget {
    Q_OBJECT
public:
    explicit SoforSurusView(QWidget *parent = nullptr);

    // The web-map page of a boarding point: directions to its coordinates, else a search for
    // its text; none without either.
    static std::optional<QUrl> yolTarifiAdresi(const ServisGuzergahCocuk &cocuk);
    // The host of the web-map service (a setting: ZANDREL_HARITA_SERVISI or the preference
    // "harita_servisi").
    static QString haritaServisi();

private:
    std::shared_ptr<SoforSurusController> m_c;
};

// The today page of the shell: on narrow screens the mini bar above the trip page.
class SoforBugunView : public QWidget {
    Q_OBJECT
public:
    explicit SoforBugunView(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_miniBar;
};
