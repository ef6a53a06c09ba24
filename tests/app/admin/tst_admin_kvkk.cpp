// The personal-data requests page against the fake backend: one decision at a time, another
// status never shows the earlier status's rows, and a child active as "1" shows so.
#include "admin_fixture.h"

#include "app/modules/admin/views/admin_kvkk_view.h"

using namespace PageFixture;
using AdminFixture::clickConfirm;

namespace {
boost::json::object talep(qint64 id, const char *ad, const char *durum = "beklemede", boost::json::value aktif = 1)
{
    return {{"id", id}, {"talep_eden_rol", "veli"}, {"durum", durum}, {"olusturma_tarihi", "2026-12-01 10:00:00"},
            {"cocuk_ad", ad}, {"cocuk_soyad", "Kaya"}, {"cocuk_aktif", aktif}};
}

FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"talepler", a}});
}

bool enabled(QWidget *root, const QString &name)
{
    auto *w = byName(root, name);
    return w && w->isEnabled();
}
} // namespace

class tst_AdminKvkk : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // While a decision is on its way neither button of the card can send another.
    void oneDecisionAtATime()
    {
        fake().on("GET", "kres/kvkk_list", liste({talep(4, "Ada")}));
        fake().on("POST", "kres/kvkk_islem", FakeBackend::Reply::ok().delayed(600));
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_VERIFY(enabled(page, QStringLiteral("Tamamla")));
        QVERIFY(click(page, QStringLiteral("Tamamla")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Talebi tamamla")));
        QVERIFY(clickConfirm(win(), true));
        QTRY_COMPARE(requests(QStringLiteral("kres/kvkk_islem")).size(), 1);
        QWidget *card = byName(page, QStringLiteral("Ada Kaya"));
        QVERIFY(card);
        QVERIFY(!enabled(card, QStringLiteral("İptal")));
        QVERIFY(!enabled(card, QStringLiteral("Tamamla")));
        QVERIFY(!click(card, QStringLiteral("İptal")));
        QTRY_VERIFY(toastShows(QStringLiteral("Silme talebi tamamlandı.")));
        QCOMPARE(requests(QStringLiteral("kres/kvkk_islem")).size(), 1);
        QCOMPARE(requests(QStringLiteral("kres/kvkk_islem")).first().jsonObject().at("islem").as_string(), "tamamla");
    }

    // A decided request whose reload fails keeps no buttons for a second decision.
    void decidedRequestAfterAFailedReload()
    {
        auto okundu = std::make_shared<bool>(false);
        fake().on("GET", "kres/kvkk_list", [okundu](const FakeBackend::Request &) {
            if (*okundu) return FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500);
            return liste({talep(4, "Ada"), talep(5, "Can")});
        });
        fake().on("POST", "kres/kvkk_islem", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Ada Kaya")));
        *okundu = true;
        QWidget *card = byName(page, QStringLiteral("Ada Kaya"));
        QVERIFY(click(card, QStringLiteral("İptal")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Talebi iptal et")));
        QVERIFY(clickConfirm(win(), true));
        QTRY_VERIFY(toastShows(QStringLiteral("Silme talebi iptal edildi, çocuk yeniden aktif.")));
        QTRY_VERIFY(!byName(page, QStringLiteral("Ada Kaya")));
        QVERIFY(byName(page, QStringLiteral("Can Kaya")));
        QCOMPARE(requests(QStringLiteral("kres/kvkk_islem")).size(), 1);
    }

    // A chosen status whose load fails, or whose answer is overtaken, never shows the
    // earlier status's rows or their buttons.
    void earlierStatusNeverShows_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed load") << true;
        QTest::newRow("late earlier answer") << false;
    }
    void earlierStatusNeverShows()
    {
        QFETCH(bool, fails);
        fake().on("GET", "kres/kvkk_list", [fails](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("durum")) == QLatin1String("tamamlandi"))
                return fails ? FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500) : liste({talep(9, "Bitti", "tamamlandi")});
            return liste({talep(4, "Ada")}).delayed(fails ? 0 : 700);
        });
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        if (fails) QTRY_VERIFY(byName(page, QStringLiteral("Tamamla")));
        QVERIFY(click(page, QStringLiteral("Tamamlandı")));
        if (fails) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        } else {
            QTRY_VERIFY(showsText(page, QStringLiteral("Bitti Kaya")));
            QTest::qWait(900);
        }
        QVERIFY(!showsText(page, QStringLiteral("Ada Kaya")));
        QVERIFY(!byName(page, QStringLiteral("Tamamla")));
    }

    void childActiveFlag_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1" << "Çocuk aktif";
        QTest::newRow("text 1") << "\"1\"" << "Çocuk aktif";
        QTest::newRow("0") << "0" << "Çocuk pasif";
        QTest::newRow("missing") << "" << "Çocuk pasif";
    }
    void childActiveFlag()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        boost::json::object t = talep(4, "Ada");
        if (raw.isEmpty())
            t.erase("cocuk_aktif");
        else
            t["cocuk_aktif"] = boost::json::parse(raw.toStdString());
        fake().on("GET", "kres/kvkk_list", liste({t}));
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Ada Kaya")));
        QVERIFY(showsText(page, shown));
    }
};

QTEST_MAIN(tst_AdminKvkk)
#include "tst_admin_kvkk.moc"
