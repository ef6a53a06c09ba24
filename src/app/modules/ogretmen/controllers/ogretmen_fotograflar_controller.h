#pragma once
// The teacher's archive of one child's photos and videos of one day. Nothing is cached: every
// change of child, day or type asks the backend again, and only the newest answer lands. The
// children are those of the teacher's classes.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class OgretmenFotograflarController : public PageController {
public:
    // Children and media stay as the backend's objects.
    LoadState<QList<boost::json::object>> cocuklar;
    // The media of the chosen child, day and type.
    LoadState<QList<boost::json::object>> medyalar;
    Rx<QDateTime> seciliTarih{QDateTime::currentDateTime()};
    Rx<std::optional<boost::json::object>> seciliCocuk;
    Rx<std::optional<QString>> seciliTip;
    SaveAction silme;

    // A retry: the children when they could not be read, else the media.
    QCoro::Task<> reload() override;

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
};
