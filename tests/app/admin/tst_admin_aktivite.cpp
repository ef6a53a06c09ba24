// The audit log against the fake backend: another filter never shows the earlier filters'
// records (a failure is reported, a late answer dropped), an end date before the start date is
// refused, and a record without a readable time shows none.
#include "admin_fixture.h"

#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/views/admin_aktivite_logu_view.h"
#include "app/core/page/page_controller.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/di.h"

#include <QCalendarWidget>
#include <QScopeGuard>

using namespace PageFixture;

namespace {
// One audit record as the backend sends it. A null `zaman` leaves the time key out altogether,
// which is a different case from a text that cannot be read.
boost::json::object kayit(qint64 id, const char *aksiyon, const char *zaman = "2026-12-01 09:12:00")
{
    boost::json::object o{{"id", id}, {"kullanici_rol", "kres"}, {"kullanici_id", 2}, {"kullanici_ad", "Selin"},
                          {"aksiyon", aksiyon}, {"hedef_tablo", "cocuklar"}, {"hedef_id", 3}};
    if (zaman) o["olusturma_tarihi"] = zaman;
    return o;
}

// The total is taken from the rows given, so it always agrees with the list.
FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"kayitlar", a}, {"toplam", qint64(a.size())}});
}
} // namespace

// Each test gets a new window over a fake backend that init() has filled with empty answers. A
// test scripts its own answer over these before it opens the page, so that the first load already
// meets it.
class tst_AdminAktivite : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }

    // The painted list on screen and its rows' names (their actions).
    static KartListesi *list(QWidget *page) { return AdminFixture::kartListesi(page); }
    // satirOf() gives a negative row when no card has that name; a page without a list shows
    // nothing.
    static bool shows(QWidget *page, const QString &aksiyon) { return list(page) && list(page)->satirOf(aksiyon) >= 0; }

    // Picks `date` in the date dialog of the button named `which`.
    bool pick(QWidget *page, const QString &which, const QDate &date)
    {
        if (!click(page, which)) return false;
        QCalendarWidget *cal = nullptr;
        // The dialog need not be there right after the click, so the calendar is looked up anew at
        // each try until it is visible.
        if (!QTest::qWaitFor([&] { return (cal = win()->findChild<QCalendarWidget *>()) && cal->isVisible(); })) return false;
        cal->setSelectedDate(date);
        // setSelectedDate() does not emit clicked(), which a user's press on a day would, so it is
        // emitted by hand.
        Q_EMIT cal->clicked(date);
        // Waiting until the calendar is gone keeps the next pick() from finding this one.
        return QTest::qWaitFor([&] { return !win()->findChild<QCalendarWidget *>(); });
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void earlierFiltersNeverShow_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed load of the new filter") << true;
        QTest::newRow("late answer of the earlier one") << false;
    }
    void earlierFiltersNeverShow()
    {
        QFETCH(bool, fails);
        // The answer depends on the filter asked for. In the late case the unfiltered list takes
        // 800 ms and the filtered one comes at once, so the earlier request is answered last.
        fake().on("GET", "kres/audit_log.php", [fails](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("aksiyon")) == QLatin1String("cocuk.sil"))
                return fails ? FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500) : liste({kayit(2, "cocuk.sil")});
            return liste({kayit(1, "auth.login")}).delayed(fails ? 0 : 800);
        });
        auto *page = AdminFixture::open<AdminAktiviteLoguView>(*m_app, AdminPage::aktivite);
        QVERIFY(page);
        // The failing case needs the earlier record on screen first, to prove that it goes away.
        // The late case must not wait here: its first answer has to be still under way when the
        // filter is typed.
        if (fails) QTRY_VERIFY(shows(page, QStringLiteral("auth.login")));
        QVERIFY(typeText(page, QStringLiteral("Aksiyon prefix (örn: cocuk.sil)"), QStringLiteral("cocuk.sil")));
        if (fails) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        } else {
            QTRY_VERIFY(shows(page, QStringLiteral("cocuk.sil")));
            // Longer than the 800 ms delay, so the late answer has had its time to arrive before
            // the check below.
            QTest::qWait(1000);
        }
        QVERIFY(!shows(page, QStringLiteral("auth.login")));
        // Shows that the new filter really was asked for; without a request the check above would
        // prove little.
        const auto sent = requests(QStringLiteral("kres/audit_log.php")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("aksiyon")), QStringLiteral("cocuk.sil"));
    }

    void endBeforeStartIsRefused()
    {
        auto *page = AdminFixture::open<AdminAktiviteLoguView>(*m_app, AdminPage::aktivite);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(pick(page, QStringLiteral("Başlangıç"), QDate(2026, 12, 10)));
        QTRY_VERIFY(requests(QStringLiteral("kres/audit_log.php")).last().queryValue(QStringLiteral("tarih_baslangic")) ==
                    QStringLiteral("2026-12-10"));
        // Counted only after the request with the start date has gone out, so any growth from here
        // on comes from the end date.
        const int sent = int(requests(QStringLiteral("kres/audit_log.php")).size());
        QVERIFY(pick(page, QStringLiteral("Bitiş"), QDate(2026, 12, 3)));
        QTRY_VERIFY(toastShows(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz")));
        // A request could still follow the message, so it gets a moment to show up in the count.
        QTest::qWait(200);
        QCOMPARE(int(requests(QStringLiteral("kres/audit_log.php")).size()), sent);
        // The refused day must not stay behind in the controller, where a later load could pick it
        // up.
        QVERIFY(!Di::find<AdminAktiviteLoguController>().bitis.peek());
        // The 12th lies after the start on the 10th, so it is accepted: one refusal does not block
        // the next choice.
        QVERIFY(pick(page, QStringLiteral("Bitiş"), QDate(2026, 12, 12)));
        QTRY_VERIFY(requests(QStringLiteral("kres/audit_log.php")).last().queryValue(QStringLiteral("tarih_bitis")) ==
                    QStringLiteral("2026-12-12"));
    }

    void recordTime_data()
    {
        QTest::addColumn<QString>("zaman");
        QTest::addColumn<QString>("shown");
        QTest::newRow("readable") << "2026-12-01 09:12:00" << "01.12.2026 09:12";
        QTest::newRow("missing") << "" << "—";
        QTest::newRow("unreadable") << "dün" << "—";
    }
    void recordTime()
    {
        QFETCH(QString, zaman);
        QFETCH(QString, shown);
        // A named variable, because kayit() reads the bytes through a bare pointer and they must
        // live until the JSON has copied them.
        const QByteArray z = zaman.toUtf8();
        // The empty row of the table becomes a null pointer, so the time key is absent; "dün" is
        // sent as it stands.
        fake().on("GET", "kres/audit_log.php", liste({kayit(1, "auth.login", zaman.isEmpty() ? nullptr : z.constData())}));
        auto *page = AdminFixture::open<AdminAktiviteLoguView>(*m_app, AdminPage::aktivite);
        QVERIFY(page);
        QTRY_VERIFY(shows(page, QStringLiteral("auth.login")));
        // The cards are painted, not built from labels, so their text is read from the model's
        // accessible description.
        const QString read = list(page)->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(read.startsWith(shown + QStringLiteral(". Selin • kres. Hedef: cocuklar#3")), qPrintable(read));
        // Catches a fallback to the current time, which would pass off today as the day of the
        // record.
        QVERIFY(!read.contains(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy"))));
        // A tap on the card opens its details.
        QTest::mouseClick(list(page)->viewport(), Qt::LeftButton, {}, list(page)->rowRect(0).topLeft() + QPoint(4, 4));
        QTRY_VERIFY(win()->findChild<QWidget *>(QStringLiteral("adminAuditDetay")));
    }

    // A long answer is read on a worker: its records show as a short one's do, and a record that
    // cannot be read fails the page there too, never shown as no records.
    void longAnswer_data()
    {
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("every record read") << false;
        QTest::newRow("a record without its id") << true;
    }
    void longAnswer()
    {
        QFETCH(bool, bozuk);
        const qsizetype esik = page_detail::workerThreshold();
        // With the limit at 3, the four records below make a long answer.
        page_detail::workerThreshold() = 3;
        // Restores the limit even when a failed check returns early; it is shared, so later tests
        // would otherwise run with 3.
        const auto geri = qScopeGuard([esik] { page_detail::workerThreshold() = esik; });
        boost::json::object ucuncu = kayit(3, "veli.ekle");
        // The broken record is the third of four, with readable ones on both sides of it.
        if (bozuk) ucuncu.erase("id");
        fake().on("GET", "kres/audit_log.php", liste({kayit(1, "auth.login"), kayit(2, "cocuk.sil"), ucuncu, kayit(4, "sinif.guncelle")}));
        auto *page = AdminFixture::open<AdminAktiviteLoguView>(*m_app, AdminPage::aktivite);
        QVERIFY(page);
        if (bozuk) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
            // One unreadable record fails the whole answer: the good first record is not shown as
            // part of a list that lacks some.
            QVERIFY(!shows(page, QStringLiteral("auth.login")));
            return;
        }
        QTRY_VERIFY(shows(page, QStringLiteral("sinif.guncelle")));
        QCOMPARE(list(page)->count(), 4);
        for (const char *aksiyon : {"auth.login", "cocuk.sil", "veli.ekle"}) QVERIFY2(shows(page, QLatin1String(aksiyon)), aksiyon);
    }

    void detailText()
    {
        const auto v = boost::json::parse(R"({"alan": "ad", "eski": {"x": 1}, "liste": [1, "iki", true], "yok": null})");
        // Text loses its quotes, inner objects and lists keep their brackets, and null is written
        // out, not left out.
        QCOMPARE(AuditKayit::detayMetni(v), QStringLiteral("{alan: ad, eski: {x: 1}, liste: [1, iki, true], yok: null}"));
    }
};

QTEST_MAIN(tst_AdminAktivite)
#include "tst_admin_aktivite.moc"
