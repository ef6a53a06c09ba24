// The personal-data requests page against the fake backend: one decision at a time, another
// status never shows the earlier status's rows, and a child active as "1" shows so.
#include "admin_fixture.h"

#include "app/modules/admin/views/admin_kvkk_view.h"

using namespace PageFixture;
using AdminFixture::clickConfirm;
using AdminFixture::kartaTikla;

namespace {
// Builds deletion requests as backend rows, then checks what the cards show and which decisions
// they send. Rows are wrapped into a list reply, and cards are read back by the child's full name,
// so the row "Ada" is looked up as "Ada Kaya". A decision runs from a card button through a
// confirmation dialog to one POST and a toast. Delayed replies, and handlers that change their
// answer, hold the page between two states long enough to check it.
boost::json::object talep(qint64 id, const char *ad, const char *durum = "beklemede", boost::json::value aktif = 1)
{
    return {{"id", id}, {"talep_eden_rol", "veli"}, {"durum", durum}, {"olusturma_tarihi", "2026-12-01 10:00:00"},
            {"cocuk_ad", ad}, {"cocuk_soyad", "Kaya"}, {"cocuk_aktif", aktif}};
}

// The rows are sent as given, whatever status the page asked for. A test that needs different rows
// for each status has to pick them in its own handler.
FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"talepler", a}});
}

using AdminFixture::kart;

// The card's buttons, "!" before an inactive one.
QStringList dugmeler(QWidget *page, const QString &ad)
{
    // An empty result means either no such card or a card without buttons. A check for "no
    // buttons" therefore needs a separate check that the card is there.
    QStringList out;
    const std::optional<KartListe::Satir> k = kart(page, ad);
    if (k && k->ek)
        for (const KartListe::Dugme &d : k->ek->dugmeler) out << (d.pasif ? QStringLiteral("!") : QString()) + d.metin;
    return out;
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
        // The 600 ms keep the decision unanswered while the inactive buttons and the second click
        // are checked.
        fake().on("POST", "kres/kvkk_islem", FakeBackend::Reply::ok().delayed(600));
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_COMPARE(dugmeler(page, QStringLiteral("Ada Kaya")), (QStringList{QStringLiteral("İptal"), QStringLiteral("Tamamla")}));
        QVERIFY(kartaTikla(page, QStringLiteral("Ada Kaya"), QStringLiteral("Tamamla")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Talebi tamamla")));
        QVERIFY(clickConfirm(win(), true));
        QTRY_COMPARE(requests(QStringLiteral("kres/kvkk_islem")).size(), 1);
        // Compared once, without retrying: both buttons must already be inactive when the request
        // has been recorded.
        QCOMPARE(dugmeler(page, QStringLiteral("Ada Kaya")), (QStringList{QStringLiteral("!İptal"), QStringLiteral("!Tamamla")}));
        // The first dialog has to be gone before the other button is tried, so that the window
        // starts without one.
        QTRY_VERIFY(!showsText(win(), QStringLiteral("Talebi tamamla")));
        // The click itself is expected to be delivered even though the button is inactive; what
        // matters is that no dialog follows.
        QVERIFY(kartaTikla(page, QStringLiteral("Ada Kaya"), QStringLiteral("İptal")));
        // A dialog that must not open cannot be waited for, so it gets 100 ms to appear, well
        // within the 600 ms of the pending reply.
        QTest::qWait(100);
        QVERIFY(!showsText(win(), QStringLiteral("Talebi iptal et")));
        QTRY_VERIFY(toastShows(QStringLiteral("Silme talebi tamamlandı.")));
        QCOMPARE(requests(QStringLiteral("kres/kvkk_islem")).size(), 1);
        QCOMPARE(requests(QStringLiteral("kres/kvkk_islem")).first().jsonObject().at("islem").as_string(), "tamamla");
    }

    // A decided request whose reload fails keeps no buttons for a second decision.
    void decidedRequestAfterAFailedReload()
    {
        // Held by a shared pointer because the handler keeps its own copy, which stays valid after
        // this function has returned.
        auto okundu = std::make_shared<bool>(false);
        fake().on("GET", "kres/kvkk_list", [okundu](const FakeBackend::Request &) {
            if (*okundu) return FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500);
            return liste({talep(4, "Ada"), talep(5, "Can")});
        });
        fake().on("POST", "kres/kvkk_islem", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Ada Kaya")));
        *okundu = true;
        QVERIFY(kartaTikla(page, QStringLiteral("Ada Kaya"), QStringLiteral("İptal")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Talebi iptal et")));
        QVERIFY(clickConfirm(win(), true));
        QTRY_VERIFY(toastShows(QStringLiteral("Silme talebi iptal edildi, çocuk yeniden aktif.")));
        // Reads fail from here on, so the card can only go because the page drops the decided row
        // itself. "Can Kaya" staying shows that the failed reload did not clear the rest.
        QTRY_VERIFY(!kart(page, QStringLiteral("Ada Kaya")));
        QVERIFY(kart(page, QStringLiteral("Can Kaya")));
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
        // Answers by the status in the query: "tamamlandi" gets the failure or the finished row,
        // and anything else gets Ada's pending row.
        fake().on("GET", "kres/kvkk_list", [fails](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("durum")) == QLatin1String("tamamlandi"))
                return fails ? FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500) : liste({talep(9, "Bitti", "tamamlandi")});
            // In the late case this answer takes 700 ms while the finished list comes without a
            // delay, so the earlier status answers last.
            return liste({talep(4, "Ada")}).delayed(fails ? 0 : 700);
        });
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        // The failing case needs Ada's buttons on screen first, or there would be no old rows to
        // leave behind. The late case must click before her row arrives, so it does not wait.
        if (fails) QTRY_VERIFY(!dugmeler(page, QStringLiteral("Ada Kaya")).isEmpty());
        QVERIFY(click(page, QStringLiteral("Tamamlandı")));
        if (fails) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        } else {
            QTRY_VERIFY(kart(page, QStringLiteral("Bitti Kaya")));
            // 900 ms outlast the 700 ms delay, so the overtaken answer has had time to arrive
            // before the cards are checked.
            QTest::qWait(900);
            QVERIFY(dugmeler(page, QStringLiteral("Bitti Kaya")).isEmpty());
        }
        QVERIFY(!kart(page, QStringLiteral("Ada Kaya")));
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
        // The column holds JSON text: 1 parses to a number and "1" in quotes to a string. Empty
        // text is not valid JSON, so it stands for a row without the key.
        if (raw.isEmpty())
            t.erase("cocuk_aktif");
        else
            t["cocuk_aktif"] = boost::json::parse(raw.toStdString());
        fake().on("GET", "kres/kvkk_list", liste({t}));
        auto *page = AdminFixture::open<AdminKvkkView>(*m_app, AdminPage::kvkk);
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Ada Kaya")));
        QVERIFY(kart(page, QStringLiteral("Ada Kaya"))->altlar.contains(shown));
    }
};

QTEST_MAIN(tst_AdminKvkk)
#include "tst_admin_kvkk.moc"
