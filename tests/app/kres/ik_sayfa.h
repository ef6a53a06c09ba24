#pragma once
// What the HR tab suites share: a signed-in window, the staff register and the HR module
// endpoint of the fake backend (reads answered by action, writes recorded by action), and the
// staff, leave and HR rows they are filled with.
#include "kayit_sayfa.h"

#include "app/core/page/load_region.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "platform/reactive/di.h"

#include <QDate>
#include <QMap>
#include <boost/json.hpp>

class IkSayfa : public KayitSayfa {
protected:
    using R = FakeBackend::Reply;
    static inline const QString kKayit = QStringLiteral("kurum/kurum_personel/kurum_personel.php");
    static inline const QString kModul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php");

    // Answers of the writes, by action; a write without one succeeds with no data.
    QMap<QString, R> m_yazmalar;

    void ikBaslat()
    {
        baslat();
        m_yazmalar.clear();
        // Every read of the module answers an empty list unless a test says otherwise.
        fake().on("GET", kModul, R::ok(boost::json::object{{"liste", boost::json::array{}}}));
        fake().on("GET", kKayit, R::ok(boost::json::object{{"liste", boost::json::array{}}}));
        fake().on("POST", kModul, [this](const FakeBackend::Request &r) {
            const QString action = QString::fromStdString(std::string(r.jsonObject()["action"].as_string()));
            return m_yazmalar.value(action, R::ok());
        });
    }

    void okuma(const QString &action, R reply) { fake().on("GET", kModul + QStringLiteral("?action=") + action, reply); }
    void liste(const QString &action, boost::json::array rows)
    {
        okuma(action, R::ok(boost::json::object{{"liste", std::move(rows)}}));
    }
    void personel(boost::json::array rows)
    {
        fake().on("GET", kKayit + QStringLiteral("?action=liste"), R::ok(boost::json::object{{"liste", std::move(rows)}}));
    }
    void izinler(boost::json::array rows)
    {
        fake().on("GET", kKayit + QStringLiteral("?action=izinler"), R::ok(boost::json::object{{"liste", std::move(rows)}}));
    }

    // The reads of one action and the writes of one action (their bodies), in order.
    QList<FakeBackend::Request> okumalar(const QString &action)
    {
        return PageFixture::requests(kModul + QStringLiteral("?action=") + action);
    }
    QList<boost::json::object> yazmalar(const QString &action)
    {
        QList<boost::json::object> out;
        for (const auto &r : PageFixture::requests(kModul)) {
            if (r.method != "POST") continue;
            const auto body = r.jsonObject();
            if (const auto *a = body.if_contains("action"); a && a->is_string() && a->as_string() == action.toStdString())
                out.append(body);
        }
        return out;
    }

    static boost::json::object kisi(qint64 id, const char *ad, boost::json::value aktif = 1, const char *departman = "egitim")
    {
        return boost::json::object{{"id", id}, {"ad_soyad", ad}, {"pozisyon", "Öğretmen"}, {"departman", departman}, {"aktif", aktif}};
    }

    template<class V>
    V *ac(const QString &route)
    {
        auto *page = m_app->openAs(QStringLiteral("kres"), route, {}, {.push = true});
        return page ? page->findChild<V *>() : nullptr;
    }

    static QString bugun(int gunFarki = 0) { return QDate::currentDate().addDays(gunFarki).toString(Qt::ISODate); }
};
