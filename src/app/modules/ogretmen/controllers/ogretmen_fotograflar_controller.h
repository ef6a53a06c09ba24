#pragma once
// The teacher's archive of one child's photos and videos of one day. Nothing is cached: every
// change of child, day or type asks the backend again, and only the newest answer lands.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class OgretmenFotograflarController : public Controller {
public:
    // Children and media stay as the backend's objects.
    RxList<boost::json::object> cocuklar;
    RxList<boost::json::object> medyalar;
    Rx<bool> yukleniyor{false};
    Rx<QDateTime> seciliTarih{QDateTime::currentDateTime()};
    Rx<std::optional<boost::json::object>> seciliCocuk;
    Rx<std::optional<QString>> seciliTip;
    Rx<std::optional<QString>> hata;

    QCoro::Task<> cocuklariYukle();
    QCoro::Task<> medyaYukle();
    void tipSec(std::optional<QString> tip);
    void tarihSec(const QDateTime &tarih);
    void sonraki();
    void onceki();
    void cocukSec(const boost::json::object &cocuk);
    bool bugunMu() const;
    QCoro::Task<bool> medyaSil(int id);

    // What a tile shows of one item.
    static QString tipOf(const boost::json::object &m);
    static QString onizlemeOf(const boost::json::object &m);
    static QString tamAdresOf(const boost::json::object &m);
    static int idOf(const boost::json::object &m);

protected:
    void onInit() override;

private:
    int _istekNo = 0;
};
