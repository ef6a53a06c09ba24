#pragma once
// The driver's trip history: a card per trip (route, direction, status, date, duration,
// distance, children carried, plate) and, for the chosen trip, a sheet with its trace on a
// map and the marks of its route, day and direction.
#include <QWidget>

#include <memory>

class SoforGecmisController;
class ServisSefer;

class SoforGecmisView : public QWidget {
    Q_OBJECT
public:
    explicit SoforGecmisView(QWidget *parent = nullptr);

    void detayAc(const ServisSefer &sefer);

private:
    std::shared_ptr<SoforGecmisController> m_c;
};
