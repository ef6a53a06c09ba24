#pragma once
// The parent's children as the fake backend gives them, and picking the active one, for the
// child's-day page suites.
#include "support/page_fixture.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

namespace VeliCocukSecimi {

// Children with these ids, all in class 3 unless `sinif` says otherwise.
inline void cocuklar(std::initializer_list<qint64> ids, qint64 sinif = 3)
{
    boost::json::array a;
    for (qint64 id : ids)
        a.push_back(boost::json::object{{"id", id},     {"kres_id", 1},          {"sinif_id", sinif},
                                        {"sinif_ad", "Papatyalar"}, {"ad", id == 7 ? "Ada" : "Can"},
                                        {"soyad", "Demir"}, {"foto_url", nullptr}, {"aktif", 1}});
    auto &fake = FakeBackend::shared();
    fake.on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", a}}));
    fake.on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
}

// Makes `id` the active child once the children list holds it; false when it never does.
inline bool aktifSec(qint64 id)
{
    for (int i = 0; i < 200; ++i) {
        if (auto c = Di::findShared<VeliCocuklarimController>()) {
            if (c->aktifCocukId() == id || c->aktifSecId(id))
                return true;
        }
        QTest::qWait(10);
    }
    return false;
}

// How openAs opens a page of the child's day: over the home, once `id` is the active child
// of the parent `veli`.
inline PageFixture::OpenOptions aktifCocukla(qint64 id, qint64 veli = 4)
{
    return {.userId = veli, .push = true, .signedIn = [id] { QVERIFY(aktifSec(id)); }};
}

} // namespace VeliCocukSecimi
