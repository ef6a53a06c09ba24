// The teacher kit and the shared class choice: the list states, labels, the primary button,
// the class strip, and the class list as the backend sends it.
#include "support/page_fixture.h"

#include "app/core/responsive/responsive_layout.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

// The list and strip tests drive real widgets against the fake backend, while several class choice
// tests build a controller of their own to stay clear of the shared one. Answers are registered
// before the widget or load that asks for them.
class tst_OgretmenKit : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init() { reset(); }

    // A teacher's list (the child picker of the record pages) in its four states: progress
    // while nothing is there, the failure with "Tekrar dene" that loads again, the empty state,
    // the content.
    void listStates_data()
    {
        // The answer word steers the test: its first part picks the first reply, and a "-hang" or
        // "-fail" ending picks the reply to a refresh made once the items are shown.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("phase");
        QTest::newRow("loading, nothing yet") << "hang" << "loadSkeleton";
        QTest::newRow("error without items") << "fail" << "loadError";
        QTest::newRow("empty") << "empty" << "loadEmpty";
        QTest::newRow("items") << "items" << "loadContent";
        // The phase stays "loadContent" in both refresh rows, since items already on screen
        // outrank a running or failed reload.
        QTest::newRow("items, then a refresh that hangs") << "items-hang" << "loadContent";
        QTest::newRow("items, then a refresh that fails") << "items-fail" << "loadContent";
    }

    void listStates()
    {
        QFETCH(QString, answer);
        QFETCH(QString, phase);
        // One child in class 1, the same id as the single class below, so the child belongs to the
        // class that gets chosen.
        const json::object bir{{"cocuklar", json::array{json::object{{"id", 1}, {"ad", "Ada"}, {"soyad", "Yılmaz"}, {"sinif_id", 1}}}}};
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "A"}}}}}));
        if (answer == QLatin1String("hang"))
            fake().on("GET", "cocuklar/list", FakeBackend::Reply::hang());
        else if (answer == QLatin1String("fail"))
            fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Bağlantı yok"), 503));
        else if (answer == QLatin1String("empty"))
            fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{}}}));
        else
            fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(bir));
        // True for "items-hang" and "items-fail" but not for plain "items", because the dash is
        // part of the prefix.
        const bool yenile = answer.startsWith(QLatin1String("items-"));
        OgretmenCocukSecimListesi w({.route = AppRoutes::ogretmenSaglikDetay,
                                     .emptyTitle = QStringLiteral("Kayıt yok"),
                                     .emptyMessage = QStringLiteral("Henüz bir şey eklenmedi.")});
        w.resize(400, 600);
        w.show();
        // Waits for the phase of the first load. A refresh row must have its content on screen
        // before its second reply is registered.
        QTRY_COMPARE(loadPhaseOf(&w), phase);
        if (yenile) {
            // A refresh keeps the list on screen while it runs, and after it failed.
            fake().on("GET", "cocuklar/list", answer.endsWith(QLatin1String("hang"))
                                                  ? FakeBackend::Reply::hang()
                                                  : FakeBackend::Reply::fail(QStringLiteral("Bağlantı yok"), 503));
            // Reloads through the list's own source, as no retry button is on screen while the
            // content shows.
            w.kaynak().retry();
            // Two requests are the first load and this retry. Without this wait the phase check
            // below could pass before the refresh had even begun.
            QTRY_COMPARE(requests(QStringLiteral("cocuklar/list")).size(), 2);
            // A sent request has not failed yet, so this row also waits until the error is stored.
            // The hanging row has no such end to wait for.
            if (answer.endsWith(QLatin1String("fail")))
                QTRY_VERIFY(!w.kaynak().cocuklar.error().isEmpty());
            QCOMPARE(loadPhaseOf(&w), QStringLiteral("loadContent"));
        }
        if (phase == QLatin1String("loadError")) {
            // The page shows its own title together with the backend's message, so both texts are
            // looked for.
            QVERIFY(showsText(&w, QStringLiteral("Liste yüklenemedi")));
            QVERIFY(showsText(&w, QStringLiteral("Bağlantı yok")));
            // The good answer has to be in place before the click, since the retry asks at once.
            fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(bir));
            QVERIFY(click(&w, QStringLiteral("Tekrar dene")));
            QTRY_COMPARE(loadPhaseOf(&w), QStringLiteral("loadContent"));
        }
        if (phase == QLatin1String("loadEmpty")) QVERIFY(showsText(&w, QStringLiteral("Kayıt yok")));
        if (phase == QLatin1String("loadContent")) QVERIFY(w.findChild<QWidget *>(QStringLiteral("cocukSecimListesi")));
    }

    // The picker is centred, at most 760 wide on tablet widths and 1000 from desktop widths up.
    void pickerWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shown");
        // Narrower than both limits, so the picker takes the full 500 and starts at x 0.
        QTest::newRow("mobile") << 500 << 500;
        // Limited to 760, which leaves 140 over and puts the picker at x 70.
        QTest::newRow("tablet") << 900 << 760;
        // Limited to 1000, which leaves 300 over and puts the picker at x 150.
        QTest::newRow("desktop") << 1300 << 1000;
    }
    void pickerWidth()
    {
        QFETCH(int, width);
        QFETCH(int, shown);
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(json::object{{"cocuklar", json::array{}}}));
        OgretmenCocukSecimListesi w({.route = AppRoutes::ogretmenSaglikDetay});
        w.resize(width, 600);
        w.show();
        auto *kutu = w.findChild<MaxWidthBox *>();
        QVERIFY(kutu && kutu->child());
        // The width is polled because the layout may settle only after show(). The position is
        // read once afterwards, as it follows from the same layout.
        QTRY_COMPARE(kutu->child()->width(), shown);
        QCOMPARE(kutu->child()->x(), (width - shown) / 2);
    }

    void sectionLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Bugün") << "Bugün" << "BUGÜN";
        // The dotless ı becomes a plain I, and the letters with marks elsewhere in the row stay as
        // they are in Turkish.
        QTest::newRow("Hızlı Eylemler") << "Hızlı Eylemler" << "HIZLI EYLEMLER";
        // Turkish case rules are needed here: i becomes İ. A plain toUpper() would give
        // "DIĞERLERI" and lose the dots.
        QTest::newRow("dotted i") << "Diğerleri" << "DİĞERLERİ";
    }

    void sectionLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        AppSectionLabel l(text);
        QCOMPARE(l.text(), shown);
    }

    void primaryButtonIgnoresTapsWhileBusy()
    {
        int pressed = 0;
        QWidget host;
        // The host widget owns the button, and the callback only counts, so each accepted press
        // adds exactly one.
        auto *b = new AppPrimaryButton(QStringLiteral("Kaydet"), 0, [&pressed] { ++pressed; }, {}, &host);
        host.resize(300, 80);
        b->setGeometry(0, 0, 300, 52);
        host.show();
        // While busy, both ways of pressing must be ignored, the mouse and the keyboard, or a slow
        // save could be sent twice.
        b->setBusy(true);
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(pressed, 0);
        b->setBusy(false);
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_Return);
        // One press from the mouse and one from the Return key. A press held back during the busy
        // time and delivered late would make this three.
        QCOMPARE(pressed, 2);
    }

    // ---- the class choice ---------------------------------------------------------------------

    void classListAsSent_data()
    {
        QTest::addColumn<QByteArray>("siniflar");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error");
        // Leaving out a class that cannot be read would narrow the choice without a word.
        QTest::newRow("entry without numeric id fails the list")
            << QByteArray(R"([{"id":"3","ad":"X"},{"id":1,"ad":"Papatyalar"}])") << QList<qint64>{} << QStringList{}
            << QStringLiteral("Sınıflar yüklenemedi");
        // A JSON number with a fraction part of zero is accepted as an id, and a missing name is
        // read as empty text and not as an error.
        QTest::newRow("7.0 becomes 7, no name is empty") << QByteArray(R"([{"id":7.0}])") << QList<qint64>{7} << QStringList{""}
                                                         << QString();
        // A value that is no list at all counts as no classes, without an error, unlike a list
        // with an unreadable entry.
        QTest::newRow("not a list") << QByteArray(R"("x")") << QList<qint64>{} << QStringList{} << QString();
    }

    void classListAsSent()
    {
        QFETCH(QByteArray, siniflar);
        QFETCH(QList<qint64>, ids);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::parse(siniflar.toStdString())}}));
        // The binding is called before the shared controller is used. The test never calls yukle()
        // itself, so the load has to start from this setup.
        OgretmenSayfaBinding::sinifSecim();
        auto &c = OgretmenSinifSecimController::shared();
        // This turns true after a refused list as well, which is why the error row can wait on it
        // too.
        QTRY_VERIFY(c.yuklendi());
        QList<qint64> gotIds;
        QStringList gotNames;
        for (const auto &s : c.siniflarListesi()) gotIds << s.id, gotNames << s.ad;
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotNames, names);
        QCOMPARE(c.hata(), error);
        // With nothing chosen before, the first class of the list becomes the choice, here 7 in
        // the second row. An empty list leaves no choice.
        QCOMPARE(c.secili.peek(), ids.isEmpty() ? std::optional<qint64>() : std::optional<qint64>(ids.first()));
    }

    void twoLoadsShareOneRequest()
    {
        // The delay of 200 milliseconds keeps the first request open while the second load is
        // started; an instant answer could hide a duplicate request.
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "A"}}}}}).delayed(200));
        auto c = std::make_shared<OgretmenSinifSecimController>();
        // Both loads are started before either is waited for. Waiting for the first one here would
        // make them run one after the other and no longer test sharing.
        auto a = c->yukle();
        auto b = c->yukle();
        QCoro::waitFor(std::move(a));
        // The second caller must finish too, and not hang on a request that it did not send
        // itself.
        QCoro::waitFor(std::move(b));
        QCOMPARE(requests(QStringLiteral("ogretmen/siniflar.php")).size(), 1);
        QCOMPARE(c->siniflarListesi().size(), 1);
    }

    void aClassThatLeftTheListIsDropped()
    {
        // The first request gets classes 1 and 2, and later ones get class 1 alone, as if the
        // teacher had lost class 2 between two loads.
        fake().on("GET", "ogretmen/siniflar.php",
                  FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "A"}}, json::object{{"id", 2}, {"ad", "B"}}}}}))
            .times(1)
            .then(FakeBackend::Reply::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "A"}}}}}));
        auto c = std::make_shared<OgretmenSinifSecimController>();
        QCoro::waitFor(c->yukle());
        QVERIFY(c->sec(2));
        // The refused id leaves the earlier choice alone, so class 2 is still chosen on the next
        // line.
        QVERIFY(!c->sec(9));   // not the teacher's
        QCOMPARE(c->secili.peek(), std::optional<qint64>(2));
        QCoro::waitFor(c->yukle());
        // Class 2 is no longer in the list, so the choice falls back to the first class that
        // remains.
        QCOMPARE(c->secili.peek(), std::optional<qint64>(1));
    }

    void failedLoadKeepsTheChoiceAndSaysWhy()
    {
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::fail(QStringLiteral("Bağlantı hatası"), 503));
        auto c = std::make_shared<OgretmenSinifSecimController>();
        QCoro::waitFor(c->yukle());
        // A failed load still counts as loaded, so a page waiting for the classes moves on and can
        // show the reason from hata().
        QVERIFY(c->yuklendi());
        QVERIFY(c->siniflarListesi().isEmpty());
        QVERIFY(!c->secili.peek());
        QCOMPARE(c->hata(), QStringLiteral("Bağlantı hatası"));
    }

    void classStrip_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("chips");
        // With a single class there is nothing to choose, so the strip hides and builds no chips.
        QTest::newRow("one class: hidden") << 1 << 0;
        QTest::newRow("two classes") << 2 << 2;
    }

    void classStrip()
    {
        QFETCH(int, classes);
        QFETCH(int, chips);
        json::array list;
        // Ids run from 1 and match the names, so the chip at index 1 stands for the class with id
        // 2.
        for (int i = 1; i <= classes; ++i) list.push_back(json::object{{"id", i}, {"ad", "Sınıf " + std::to_string(i)}});
        fake().on("GET", "ogretmen/siniflar.php", FakeBackend::Reply::ok(json::object{{"siniflar", list}}));
        OgretmenSayfaBinding::sinifSecim();
        QWidget host;
        auto *strip = new OgretmenSinifSecici(&host);
        host.resize(600, 80);
        host.show();
        QTRY_VERIFY(OgretmenSinifSecimController::shared().yuklendi());
        // The controller is loaded at this point, but the strip may update a little later. The
        // hidden case has no change to poll for, so a short fixed wait serves both rows.
        QTest::qWait(50);
        QCOMPARE(strip->isVisible(), chips > 0);
        QCOMPARE(strip->chips().size(), chips);
        if (chips) {
            auto *second = qobject_cast<AppFilterChip *>(strip->chips()[1]);
            // The first class is chosen by default, so the second chip starts unselected and the
            // click makes a real change.
            QVERIFY(!second->isSelected());
            QTest::mouseClick(second, Qt::LeftButton);
            // The choice lands in the shared controller during the click, so it is compared
            // without waiting, while the chip's look is polled below.
            QCOMPARE(OgretmenSinifSecimController::shared().secili.peek(), std::optional<qint64>(2));
            // The chips are fetched again because the strip may rebuild them after a choice, which
            // would leave the earlier pointer dangling. value(1) gives null for a list that is too
            // short, and this guards the plain index after it.
            QTRY_VERIFY(qobject_cast<AppFilterChip *>(strip->chips().value(1)) &&
                        qobject_cast<AppFilterChip *>(strip->chips()[1])->isSelected());
        }
    }
};

QTEST_MAIN(tst_OgretmenKit)
#include "tst_ogretmen_kit.moc"
