// The parent's shared components: headings, dates, photo addresses, the primary button's
// states, the date strip and the active-child strip.
#include "support/page_fixture.h"

#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_section_strip.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <QVBoxLayout>
#include <boost/json.hpp>

using namespace PageFixture;

// These tests build the widgets directly, without the application window and mostly without the
// backend. aktifCocukSeridi() is the exception, because its strip depends on a loaded list of
// children.
class tst_VeliKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void buyukHarf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Turkish capitals: ı becomes I and i the dotted İ.
        QTest::newRow("ı and i") << QStringLiteral("Bu Ayın Etkinlikleri") << QStringLiteral("BU AYIN ETKİNLİKLERİ");
        QTest::newRow("ş ğ ü ö ç") << QStringLiteral("Sağlık Güncellemesi") << QStringLiteral("SAĞLIK GÜNCELLEMESİ");
    }

    // Sends the same text through the bare function, the label and the strip, so that none of them
    // can use a different rule for capitals.
    void buyukHarf()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(appUpper(text), shown);
        AppSectionLabel label(text);
        QCOMPARE(label.text(), shown);
        AppSectionStrip header(text);
        QCOMPARE(header.shownText(), shown);
    }

    void tarihMetni_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The day has no leading zero, and the month and weekday are in Turkish.
        QTest::newRow("5 March 2025") << QDate(2025, 3, 5) << QStringLiteral("5 Mart 2025, Çarşamba");
        QTest::newRow("1 January 2025") << QDate(2025, 1, 1) << QStringLiteral("1 Ocak 2025, Çarşamba");
        // The last month and the last day of the week, which together with the January row would
        // expose an index that is off by one.
        QTest::newRow("Sunday in December") << QDate(2026, 12, 20) << QStringLiteral("20 Aralık 2026, Pazar");
    }

    void tarihMetni()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(appTarihMetni(date), text);
    }

    void fotoAdresi_data()
    {
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QString>("address");
        // Photos live beside the interface, not below it, so a trailing "/api" or "/api/" is cut
        // off the base before the photo's path is added.
        const QString base = ApiBase::baseUrl().remove(QRegularExpression(QStringLiteral("/api/?$")));
        QTest::newRow("relative") << QStringLiteral("/uploads/c/5.jpg") << base + QStringLiteral("/uploads/c/5.jpg");
        // The missing slash has to be put in, or the host and the path would run together.
        QTest::newRow("relative without slash") << QStringLiteral("uploads/c/5.jpg") << base + QStringLiteral("/uploads/c/5.jpg");
        QTest::newRow("absolute") << QStringLiteral("https://cdn.example.org/5.jpg") << QStringLiteral("https://cdn.example.org/5.jpg");
        QTest::newRow("empty") << QString() << QString();
    }

    // Checks the address function by itself first, then the way through a child record into the
    // avatar.
    void fotoAdresi()
    {
        QFETCH(QString, foto);
        QFETCH(QString, address);
        QCOMPARE(ModelOkuma::absoluteFotoUrl(foto), address);
        // An empty photo is sent as null rather than as an empty string, so the record's handling
        // of null is covered too.
        auto c = std::make_shared<const CocukModel>(CocukModel::fromJson(
            boost::json::object{{"id", 5}, {"ad", "Ada"}, {"soyad", "Demir"},
                                {"foto_url", foto.isEmpty() ? boost::json::value(nullptr) : boost::json::value(foto.toStdString())}}));
        VeliCocukAvatar avatar(c, 48);
        // The record gives an absolute address; the avatar uses it unchanged.
        QCOMPARE(avatar.photoAddress().isEmpty(), foto.isEmpty());
        if (!foto.isEmpty()) QVERIFY(avatar.photoAddress().startsWith(QLatin1String("http")));
    }

    // "runs" counts for one kind of input; the test uses the mouse and the keyboard, so the
    // enabled row expects two runs in total.
    void birincilDugme_data()
    {
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("runs");
        QTest::newRow("enabled") << true << false << 1;
        QTest::newRow("busy ignores taps") << true << true << 0;
        QTest::newRow("no action: flat, inert") << false << false << 0;
    }

    void birincilDugme()
    {
        QFETCH(bool, hasAction);
        QFETCH(bool, busy);
        QFETCH(int, runs);
        int ran = 0;
        // Without an action the button gets an empty std::function. The lambda holds ran by
        // reference, which works because ran is declared first and so outlives the button.
        AppPrimaryButton b(QStringLiteral("Kaydet"), 0, hasAction ? std::function<void()>([&] { ++ran; }) : nullptr, VeliKit::butonOlculeri());
        b.resize(300, 52);
        b.show();
        b.setBusy(busy);
        QTest::mouseClick(&b, Qt::LeftButton);
        // The space key must obey the same state as the mouse; a busy button that still answered
        // the keyboard would raise the count.
        QTest::keyClick(&b, Qt::Key_Space);
        QCOMPARE(ran, runs * 2);
        QCOMPARE(b.isActive(), hasAction && !busy);
    }

    void aktifCocukSeridi_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("visible");
        QTest::newRow("one child") << 1 << false;
        QTest::newRow("two children") << 2 << true;
    }

    void aktifCocukSeridi()
    {
        QFETCH(int, count);
        QFETCH(bool, visible);
        boost::json::array rows;
        // The first child is Ada with id 5, the second Can with id 6.
        for (int i = 0; i < count; ++i)
            rows.push_back(boost::json::object{{"id", 5 + i}, {"ad", i ? "Can" : "Ada"}, {"soyad", "Demir"}, {"sinif_ad", "Papatyalar"}});
        FakeBackend::shared().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", rows}}));
        FakeBackend::shared().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        {
            // No controller: nothing shows.
            QWidget holder;
            // This part has to stay ahead of Di::put below, since afterwards the strip would find
            // a controller.
            auto *alone = new VeliAktifCocukSeridi(&holder);
            // A child of a hidden widget is never visible. Without showing the holder the check
            // below would pass for the wrong reason.
            holder.show();
            settle(4);
            QVERIFY(!alone->isVisible());
        }
        // The controller is registered before the second strip is created, and it reads the two
        // replies scripted above.
        auto &c = Di::put(std::make_shared<VeliCocuklarimController>(), {.permanent = true});
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *strip = new VeliAktifCocukSeridi;
        layout->addWidget(strip);
        window.resize(400, 200);
        window.show();
        // The wait for the list comes first because the strip is hidden before loading as well;
        // with one child the visibility check would otherwise pass before the reply had arrived.
        QTRY_COMPARE(int(c.cocuklar.peek().size()), count);
        QTRY_COMPARE(strip->isVisible(), visible);
        if (visible) QVERIFY(showsText(&window, QStringLiteral("Ada Demir")));
    }
};

QTEST_MAIN(tst_VeliKit)
#include "tst_veli_kit.moc"
