// The nursery sign-up in the real window against the fake backend: the province and district
// pickers, the two confirmation codes (what a late answer or an edit of the address does), the
// field rules and the application itself.
#include "support/page_fixture.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/kres/controllers/kres_register_controller.h"
#include "app/modules/kres/views/kres_register_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/api_services/diyanet_api_service.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
// The same strings serve as registration keys for the fake replies, as the key under which a test
// counts requests, and in some tests as the value that picks the mail or the phone branch.
const QString kKodEmail = QStringLiteral("kres/basvuru/kod_gonder_email.php");
const QString kDogrulaEmail = QStringLiteral("kres/basvuru/dogrula_email.php");
const QString kKodPhone = QStringLiteral("kres/basvuru/kod_gonder_phone.php");
const QString kDogrulaPhone = QStringLiteral("kres/basvuru/dogrula_phone.php");
const QString kCreate = QStringLiteral("kres/basvuru/create.php");

// Names arrive in capitals and the page is expected to show them in Turkish title case, so
// "İSTANBUL" must read "İstanbul". SehirID is what ends the district path: 6 leads to /ilceler/6.
const QByteArray kIller = R"([{"SehirID":"6","SehirAdi":"ANKARA"},{"SehirID":"34","SehirAdi":"İSTANBUL"}])";
// The second district carries its province's name and is expected as "Merkez". It also comes last
// here but first in the picker, so a list left in the order of the answer would fail.
const QByteArray kIlcelerAnkara = R"([{"IlceID":"10","IlceAdi":"ÇANKAYA"},{"IlceID":"11","IlceAdi":"ANKARA"}])";
const QByteArray kIlcelerIstanbul = R"([{"IlceID":"20","IlceAdi":"KADIKÖY"},{"IlceID":"21","IlceAdi":"BEŞİKTAŞ"}])";

// A null box gives an empty list, so this can be polled inside QTRY_COMPARE while the combo does
// not exist under the wanted name yet.
QStringList itemsOf(QComboBox *box)
{
    QStringList out;
    for (int i = 0; box && i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
} // namespace

// Each test builds its own window in m_app, drives the form through visible names and then
// compares three things: what the page shows, the controller's state, and the requests the shared
// fake backend received. State is read with peek(). Values polled with QTRY_ depend on an answer
// or a redraw; those compared directly must already hold when the line runs.
class tst_KresRegister : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *page() const { return m_app->page(); }
    // The cast is unchecked, so this holds only while the sign-up page is the current one. Tests
    // that leave the page must not call it afterwards.
    KresRegisterController &c() const { return static_cast<KresRegisterView *>(m_app->page())->controller(); }
    // Searching inside a block matters for the two channels: both have a button named "Kodu
    // doğrula", and a search of the whole page could hit the wrong one.
    QWidget *blok(const char *name) const { return page()->findChild<QWidget *>(QString::fromLatin1(name)); }
    // The district combo changes its name with its state: "Önce il seçin" until a province is
    // chosen, "İlçe" from then on, even while the list is still loading.
    QComboBox *combo(const QString &name) const { return byName<QComboBox>(page(), name); }
    // The kit picker inside "ilSecimi" or "ilceSecimi".
    LoadCombo *picker(const char *name) const { return blok(name)->findChild<LoadCombo *>(); }
    // The values the tests rely on are "loadSkeleton" while a list is on its way, "loadContent"
    // when it is there and "loadError" after a failure.
    QString pickerPhase(const char *name) const { return picker(name)->property("loadPhase").toString(); }

    // Returns once the provinces are in the picker, so callers can choose one straight away. A
    // test in which that list fails has to open the window itself, as this wait would not end
    // well.
    void openPage(QSize size = {1280, 800})
    {
        m_app = std::make_unique<AppWindow>(size);
        m_app->open(AppRoutes::kresRegister);
        QVERIFY(qobject_cast<KresRegisterView *>(page()));
        QTRY_COMPARE(itemsOf(combo(QStringLiteral("İl"))), (QStringList{"Ankara", "İstanbul"}));
    }

    static void choose(QComboBox *box, int index)
    {
        QVERIFY(box && box->isEnabled());
        box->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to make the page see a pick.
        Q_EMIT box->activated(index);
    }

    // Sends the e-mail code and confirms it, as the user would.
    void verifyMail(const QString &address = QStringLiteral("kres@ornek.com"))
    {
        QVERIFY(type(page(), QStringLiteral("E-posta"), address));
        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("E-posta Kodu Gönder")));
        // The code field is built only after the send request was answered with success, hence the
        // wait before typing.
        QTRY_VERIFY(fieldOf(blok("mailDogrulama"), QStringLiteral("E-posta kodu")));
        // Any four digits do: the reply registered in init() accepts every code.
        QVERIFY(type(blok("mailDogrulama"), QStringLiteral("E-posta kodu"), QStringLiteral("1234")));
        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("Kodu doğrula")));
        QTRY_VERIFY(showsText(blok("mailDogrulama"), QStringLiteral("E-posta doğrulandı")));
    }

    // The phone twin of verifyMail. The number has to be ten digits starting with 5, otherwise the
    // controller refuses it before a request and the code field does not appear.
    void verifyPhone(const QString &number = QStringLiteral("5321234567"))
    {
        QVERIFY(type(page(), QStringLiteral("Telefon"), number));
        QVERIFY(click(blok("smsDogrulama"), QStringLiteral("SMS Kodu Gönder")));
        QTRY_VERIFY(fieldOf(blok("smsDogrulama"), QStringLiteral("Telefon kodu")));
        QVERIFY(type(blok("smsDogrulama"), QStringLiteral("Telefon kodu"), QStringLiteral("4321")));
        QVERIFY(click(blok("smsDogrulama"), QStringLiteral("Kodu doğrula")));
        QTRY_VERIFY(showsText(blok("smsDogrulama"), QStringLiteral("Telefon doğrulandı")));
    }

    // Leaves a form that is ready to be sent, with both channels confirmed. The province comes
    // before the district because the district list depends on it. A test that later edits the
    // mail or phone field loses that confirmation. The same password goes into both fields, so the
    // repeat rule passes for whatever value is given.
    void fillEverything(const QString &password = QStringLiteral("gizli 123"))
    {
        // The blanks around the name are deliberate: applicationGoesOnce expects them gone from
        // the request, failedApplicationKeepsTheInput expects them still in the field.
        QVERIFY(type(page(), QStringLiteral("Kreş Adı"), QStringLiteral("  Papatya Kresi ")));
        choose(combo(QStringLiteral("İl")), 0);
        // Sorted by code unit, the district named like its province as "Merkez".
        QTRY_COMPARE(itemsOf(combo(QStringLiteral("İlçe"))), (QStringList{"Merkez", "Çankaya"}));
        // Index 1 of the sorted list is "Çankaya", the value applicationGoesOnce looks for in the
        // request.
        choose(combo(QStringLiteral("İlçe")), 1);
        QVERIFY(type(page(), QStringLiteral("Adres"), QStringLiteral("Ataturk Cad. 5 ")));
        QVERIFY(type(page(), QStringLiteral("Yetkili Ad Soyad"), QStringLiteral("Ayse Yilmaz")));
        verifyMail();
        verifyPhone();
        QVERIFY(type(page(), QStringLiteral("Şifre"), password));
        QVERIFY(type(page(), QStringLiteral("Şifre (Tekrar)"), password));
    }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        // Points the province and district lookups at the fake backend, which is why init() can
        // answer /sehirler/2 and /ilceler/ itself. It has to be set before the first page asks for
        // a list.
        qputenv(DiyanetApiService::kBaseUrlEnv, FakeBackend::shared().origin().toUtf8());
    }

    void init()
    {
        reset();
        // Tests count the lookups and swap their replies, so nothing the service holds from an
        // earlier test may answer in place of a request.
        DiyanetApiService::_resetForTests();
        fake().on("GET", QStringLiteral("/sehirler/2"), R::json(200, kIller));
        fake().on("GET", QStringLiteral("/ilceler/6"), R::json(200, kIlcelerAnkara));
        fake().on("GET", QStringLiteral("/ilceler/34"), R::json(200, kIlcelerIstanbul));
        // Every step succeeds by default. A test that needs a failure or a delay calls on() again
        // for the same path, and the later reply takes over.
        for (const QString &path : {kKodEmail, kDogrulaEmail, kKodPhone, kDogrulaPhone, kCreate})
            fake().on("POST", path, R::ok());
    }

    void cleanup()
    {
        // The window goes before the next init(), so no page of a finished test is still there
        // when the fixture is reset.
        m_app.reset();
    }

    // Both layouts hold the same form; the picker of districts waits for a province.
    void layoutsAndPickers_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow") << 420 << false;
        QTest::newRow("wide") << 1280 << true;
    }

    void layoutsAndPickers()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        openPage(QSize(width, 800));
        auto *view = static_cast<KresRegisterView *>(page());
        QCOMPARE(view->isWide(), wide);
        // The two texts exclude each other: the first belongs to the wide layout, the second to
        // the narrow one. Comparing with the flag checks presence in one row and absence in the
        // other.
        QCOMPARE(showsText(page(), QStringLiteral("Hızlı kurulum")), wide);
        QCOMPARE(showsText(page(), QStringLiteral("Zivezov Idar ailesine katılın")), !wide);
        QVERIFY(showsText(page(), QStringLiteral("Başvurunuz admin tarafından incelendikten sonra panelinize erişim açılır.")));
        // With nothing confirmed, the submit button carries this reminder as its name; it turns to
        // "Başvuruyu Tamamla" once both channels are verified.
        QVERIFY(byName(page(), QStringLiteral("Önce e-posta ve telefonu doğrulayın")));

        QComboBox *ilce = combo(QStringLiteral("Önce il seçin"));
        QVERIFY(ilce);
        QVERIFY(!ilce->isEnabled());
        // Index 1 is İstanbul, ID 34, so the districts come from /ilceler/34.
        choose(combo(QStringLiteral("İl")), 1);
        QTRY_COMPARE(itemsOf(combo(QStringLiteral("İlçe"))), (QStringList{"Beşiktaş", "Kadıköy"}));
        QVERIFY(combo(QStringLiteral("İlçe"))->isEnabled());
    }

    // Another province empties the districts at once; a slower answer for the province chosen
    // before never lands on the newer choice.
    void newerProvinceWins()
    {
        // Replaces the immediate reply of init() for Ankara, so that İstanbul, chosen second, is
        // answered first.
        fake().on("GET", QStringLiteral("/ilceler/6"), R::json(200, kIlcelerAnkara).delayed(400));
        openPage();
        choose(combo(QStringLiteral("İl")), 0);
        // The first request must really be out before the province changes; otherwise there would
        // be no late answer to guard against.
        QTRY_COMPARE(fake().requests(QStringLiteral("/ilceler/6")).size(), 1);
        QTRY_COMPARE(pickerPhase("ilceSecimi"), QStringLiteral("loadSkeleton"));
        QVERIFY(!combo(QStringLiteral("İlçe"))->isEnabled());
        choose(combo(QStringLiteral("İl")), 1);
        // Checked without waiting: right after the choice no district may be selected, whatever
        // the network does.
        QVERIFY(!c().seciliIlce.peek());
        QTRY_COMPARE(itemsOf(combo(QStringLiteral("İlçe"))), (QStringList{"Beşiktaş", "Kadıköy"}));
        // The Ankara request had already arrived before İstanbul was chosen, so its 400 ms are
        // over within these 600 ms. The comparisons below then prove that the late list was
        // ignored, not merely still on its way.
        QTest::qWait(600);   // the older answer has arrived by now
        QCOMPARE(itemsOf(combo(QStringLiteral("İlçe"))), (QStringList{"Beşiktaş", "Kadıköy"}));
        QCOMPARE(c().seciliIl.peek()->sehirAdi, QStringLiteral("İstanbul"));
        QCOMPARE(pickerPhase("ilceSecimi"), QStringLiteral("loadContent"));
    }

    // A failed lookup is told under its picker, which stays closed, with a retry that fetches
    // the list again; it never leaves an empty picker that looks ready.
    void lookupFailureGivesEmptyPickers_data()
    {
        QTest::addColumn<bool>("district");
        QTest::addColumn<QString>("message");
        QTest::newRow("provinces") << false << "İller yüklenemedi";
        QTest::newRow("districts") << true << "İlçeler yüklenemedi";
    }

    void lookupFailureGivesEmptyPickers()
    {
        QFETCH(bool, district);
        QFETCH(QString, message);
        const QString path = district ? QStringLiteral("/ilceler/6") : QStringLiteral("/sehirler/2");
        // The body is a well-formed empty list, so only the status 503 tells that the lookup
        // failed. Code that looked at the body alone would show an empty picker as ready.
        fake().on("GET", path, R::json(503, QByteArray("[]")));
        // openPage() waits for the provinces, which do not come in the "provinces" row, so the
        // window is opened here step by step.
        m_app = std::make_unique<AppWindow>();
        m_app->open(AppRoutes::kresRegister);
        QVERIFY(qobject_cast<KresRegisterView *>(page()));
        const char *name = district ? "ilceSecimi" : "ilSecimi";
        const QString comboName = district ? QStringLiteral("İlçe") : QStringLiteral("İl");
        if (district) {
            QTRY_COMPARE(itemsOf(combo(QStringLiteral("İl"))), (QStringList{"Ankara", "İstanbul"}));
            choose(combo(QStringLiteral("İl")), 0);
        }
        QTRY_COMPARE(pickerPhase(name), QStringLiteral("loadError"));
        QCOMPARE(picker(name)->errorText(), message);
        QVERIFY(showsText(blok(name), message));
        QVERIFY(!combo(comboName)->isEnabled());

        // The good reply must be in place before the click, as the retry sends its request with
        // it.
        fake().on("GET", path, R::json(200, district ? kIlcelerAnkara : kIller));
        QVERIFY(click(blok(name), QStringLiteral("Tekrar dene")));
        const QStringList expected = district ? QStringList{"Merkez", "Çankaya"} : QStringList{"Ankara", "İstanbul"};
        QTRY_COMPARE(itemsOf(combo(comboName)), expected);
        QVERIFY(combo(comboName)->isEnabled());
        QCOMPARE(picker(name)->errorText(), QString());
        // One failed request and one from the button: the page does not retry on its own and a
        // click does not fetch twice.
        QCOMPARE(fake().requests(path).size(), 2);
    }

    // What is refused before any request, and what goes out.
    void sendCode_data()
    {
        QTest::addColumn<bool>("telefon");
        QTest::addColumn<QString>("input");
        // The rows break one condition at a time. "kres@ornek" has an @ but no dot,
        // "kres.ornek.com" a dot but no @; "532123456" starts with 5 but has nine digits,
        // "4321234567" has ten digits but starts with 4.
        QTest::addColumn<QString>("warning");   // empty: the code is requested
        QTest::newRow("mail empty") << false << "" << "Geçerli bir e-posta girin";
        QTest::newRow("mail without dot") << false << "kres@ornek" << "Geçerli bir e-posta girin";
        QTest::newRow("mail without at") << false << "kres.ornek.com" << "Geçerli bir e-posta girin";
        QTest::newRow("mail valid") << false << "kres@ornek.com" << "";
        QTest::newRow("phone 9 digits") << true << "532123456" << "Geçerli bir cep numarası girin (5XXxxxxxxx)";
        QTest::newRow("phone not 5") << true << "4321234567" << "Geçerli bir cep numarası girin (5XXxxxxxxx)";
        QTest::newRow("phone valid") << true << "5321234567" << "";
    }

    void sendCode()
    {
        QFETCH(bool, telefon);
        QFETCH(QString, input);
        QFETCH(QString, warning);
        openPage();
        QWidget *b = blok(telefon ? "smsDogrulama" : "mailDogrulama");
        QVERIFY(type(page(), telefon ? QStringLiteral("Telefon") : QStringLiteral("E-posta"), input));
        QVERIFY(click(b, telefon ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder")));
        const QString path = telefon ? kKodPhone : kKodEmail;
        if (!warning.isEmpty()) {
            QTRY_VERIFY(toastShows(warning));
            // Gives a request that was sent by mistake time to reach the backend; without the
            // pause the count of 0 could pass too early.
            QTest::qWait(50);
            QCOMPARE(fake().requests(path).size(), 0);
            return;
        }
        QTRY_COMPARE(fake().requests(path).size(), 1);
        // The address goes out exactly as typed, the number as its ten digits with no prefix. The
        // key differs by channel: "phone" or "email".
        QCOMPARE(fake().requests(path).first().jsonObject().at(telefon ? "phone" : "email").as_string(),
                 input.toStdString());
        QTRY_VERIFY(fieldOf(b, telefon ? QStringLiteral("Telefon kodu") : QStringLiteral("E-posta kodu")));
        QVERIFY(showsText(b, telefon ? QStringLiteral("Telefon kodu girin") : QStringLiteral("E-posta kodu girin")));
        // Read as soon as the code field is there, before the first tick lowers the 60.
        QVERIFY(showsText(b, QStringLiteral("60 sn sonra tekrar gönderilebilir")));
        // While the countdown runs the resend button is not there at all, rather than shown
        // disabled.
        QVERIFY(!byName(b, QStringLiteral("Tekrar Gönder")));
    }

    void failuresShowTheServerTextOrTheFallback_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // An empty message stands for a reply without text from the server. The fallback then
        // depends on the step: sending a mail code, sending an SMS and checking a code each have
        // their own.
        QTest::newRow("mail send, fallback") << kKodEmail << "" << "Kod gönderilemedi";
        QTest::newRow("mail send, server") << kKodEmail << "Çok sık denediniz" << "Çok sık denediniz";
        QTest::newRow("sms send, fallback") << kKodPhone << "" << "SMS gönderilemedi";
        QTest::newRow("mail check, fallback") << kDogrulaEmail << "" << "Kod hatalı";
        QTest::newRow("mail check, server") << kDogrulaEmail << "Kodun süresi doldu" << "Kodun süresi doldu";
    }

    void failuresShowTheServerTextOrTheFallback()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        fake().on("POST", path, R::fail(message, 400));
        openPage();
        const bool sms = path == kKodPhone;
        QWidget *b = blok(sms ? "smsDogrulama" : "mailDogrulama");
        QVERIFY(type(page(), sms ? QStringLiteral("Telefon") : QStringLiteral("E-posta"),
                     sms ? QStringLiteral("5321234567") : QStringLiteral("kres@ornek.com")));
        QVERIFY(click(b, sms ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder")));
        // A failing check can only be reached through a successful send, which the default reply
        // of init() provides; the send rows stop after the first click.
        if (path == kDogrulaEmail) {
            QTRY_VERIFY(fieldOf(b, QStringLiteral("E-posta kodu")));
            QVERIFY(type(b, QStringLiteral("E-posta kodu"), QStringLiteral("9999")));
            QVERIFY(click(b, QStringLiteral("Kodu doğrula")));
        }
        QTRY_VERIFY(toastShows(shown));
        // The channel stays where it was, usable again.
        QVERIFY(!c().mail.verified.peek());
        // All busy flags have to fall after a failure, since one left standing would keep the
        // channel from being used again.
        QTRY_VERIFY(!c().mail.sending.peek() && !c().mail.verifying.peek() && !c().sms.sending.peek());
        // A rejected code stays in the field so that the user can correct it instead of typing it
        // anew.
        if (path == kDogrulaEmail)
            QCOMPARE(fieldText(b, QStringLiteral("E-posta kodu")), QStringLiteral("9999"));
    }

    void shortCodeIsRefused()
    {
        openPage();
        QVERIFY(type(page(), QStringLiteral("E-posta"), QStringLiteral("kres@ornek.com")));
        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("E-posta Kodu Gönder")));
        QTRY_VERIFY(fieldOf(blok("mailDogrulama"), QStringLiteral("E-posta kodu")));
        // The field itself holds at most four characters: "123456" leaves "1234". Too long a code
        // therefore cannot reach the check, and only the short one, "123", needs the warning.
        QVERIFY(type(blok("mailDogrulama"), QStringLiteral("E-posta kodu"), QStringLiteral("123456")));
        QCOMPARE(fieldText(blok("mailDogrulama"), QStringLiteral("E-posta kodu")), QStringLiteral("1234"));
        QVERIFY(type(blok("mailDogrulama"), QStringLiteral("E-posta kodu"), QStringLiteral("123")));
        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("Kodu doğrula")));
        QTRY_VERIFY(toastShows(QStringLiteral("4 haneli kodu girin")));
        QCOMPARE(fake().requests(kDogrulaEmail).size(), 0);
    }

    // A confirmation stands for the address it was given for: only a change of the text takes
    // it back; a cursor move or a selection does not.
    void verifiedAddressAndItsEdits_data()
    {
        QTest::addColumn<bool>("telefon");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("resets");
        // Five edits for each of the two channels, ten rows in all; the prefix keeps their names
        // apart in the output.
        for (const bool telefon : {false, true}) {
            const char *k = telefon ? "phone: " : "mail: ";
            QTest::addRow("%scursor to the start", k) << telefon << "home" << false;
            QTest::addRow("%sselect all", k) << telefon << "selectAll" << false;
            QTest::addRow("%sfocus in and out", k) << telefon << "focus" << false;
            QTest::addRow("%sone character more", k) << telefon << "type" << true;
            QTest::addRow("%sone character less", k) << telefon << "backspace" << true;
        }
    }

    void verifiedAddressAndItsEdits()
    {
        QFETCH(bool, telefon);
        QFETCH(QString, edit);
        QFETCH(bool, resets);
        openPage();
        if (telefon)
            verifyPhone();
        else
            verifyMail();
        KresRegisterController::Kanal &k = telefon ? c().sms : c().mail;
        // Without this the rows that expect no reset would say nothing, and those that expect one
        // would pass on a channel that was not confirmed to begin with.
        QVERIFY(k.verified.peek());
        QLineEdit *field = fieldOf(page(), telefon ? QStringLiteral("Telefon") : QStringLiteral("E-posta"));
        field->setFocus();
        if (edit == QLatin1String("home"))
            QTest::keyClick(field, Qt::Key_Home);
        else if (edit == QLatin1String("selectAll"))
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        else if (edit == QLatin1String("focus"))
            fieldOf(page(), QStringLiteral("Adres"))->setFocus();
        else if (edit == QLatin1String("type")) {
            // At the start: a full number keeps its first ten digits, so the text still changes.
            QTest::keyClick(field, Qt::Key_Home);
            QTest::keyClicks(field, telefon ? QStringLiteral("5") : QStringLiteral("r"));
        } else {
            // Backspace needs a character to its left, so the cursor is put at the end first.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        // Compared at once, without polling: the confirmation has to fall together with the key
        // press, leaving no moment in which the new address counts as verified. "sent" falls with
        // it, which takes the channel back to its first step.
        QCOMPARE(k.verified.peek(), !resets);
        QCOMPARE(k.sent.peek(), !resets);
        QWidget *b = blok(telefon ? "smsDogrulama" : "mailDogrulama");
        const QString sendLabel = telefon ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder");
        // The send button exists only in the first step, so it must be back after a real edit and
        // absent after a mere cursor move. Polled because the page redraws after the state has
        // changed.
        QTRY_COMPARE(byName(b, sendLabel) != nullptr, resets);
        if (resets) {
            // A reset leaves nothing of the old address behind: no seconds, no timer and no typed
            // code, so the next send starts like the first.
            QCOMPARE(k.secondsLeft.peek(), 0);
            QVERIFY(!k.timer);
            QCOMPARE((telefon ? c().smsKod : c().mailKod).text(), QString());
        }
    }

    // The answer to a check sent for an address that was then edited is dropped: the channel
    // never reads verified for the new address, which the backend did not confirm.
    void checkAnsweredAfterAnEditIsDropped_data()
    {
        QTest::addColumn<bool>("telefon");
        QTest::newRow("mail") << false;
        QTest::newRow("phone") << true;
    }

    void checkAnsweredAfterAnEditIsDropped()
    {
        QFETCH(bool, telefon);
        const QString path = telefon ? kDogrulaPhone : kDogrulaEmail;
        // The answer is a success, so the edit alone can be the reason why the channel is not
        // verified in the end. The 300 ms leave room to type the new address before it comes.
        fake().on("POST", path, R::ok(nullptr, QStringLiteral("Doğrulandı")).delayed(300));
        openPage();
        QWidget *b = blok(telefon ? "smsDogrulama" : "mailDogrulama");
        const QString fieldName = telefon ? QStringLiteral("Telefon") : QStringLiteral("E-posta");
        const QString codeName = telefon ? QStringLiteral("Telefon kodu") : QStringLiteral("E-posta kodu");
        QVERIFY(type(page(), fieldName, telefon ? QStringLiteral("5321234567") : QStringLiteral("kres@ornek.com")));
        QVERIFY(click(b, telefon ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder")));
        QTRY_VERIFY(fieldOf(b, codeName));
        QVERIFY(type(b, codeName, QStringLiteral("1234")));
        QVERIFY(click(b, QStringLiteral("Kodu doğrula")));
        // The edit below has to fall between the request and its answer, so the request must have
        // arrived first.
        QTRY_COMPARE(fake().requests(path).size(), 1);
        // The new value is valid too; otherwise a refusal could be put down to the field rule
        // instead of the dropped answer.
        QVERIFY(type(page(), fieldName, telefon ? QStringLiteral("5329999999") : QStringLiteral("baska@ornek.com")));
        KresRegisterController::Kanal &k = telefon ? c().sms : c().mail;
        QTRY_VERIFY(!k.verifying.peek());
        // Leaves time for a toast that should not come, before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!k.verified.peek());
        QVERIFY(!toastShows(telefon ? QStringLiteral("Telefonunuz onaylandı.") : QStringLiteral("E-posta adresiniz onaylandı.")));
        QVERIFY(byName(b, telefon ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder")));
        QVERIFY(byName(page(), QStringLiteral("Önce e-posta ve telefonu doğrulayın")));
    }

    // A code requested for an address that was then edited went to the old address: the
    // channel stays in its first state for the new one, with no code field and no countdown.
    void codeAnsweredAfterAnEditIsDropped_data()
    {
        QTest::addColumn<bool>("telefon");
        QTest::newRow("mail") << false;
        QTest::newRow("phone") << true;
    }

    void codeAnsweredAfterAnEditIsDropped()
    {
        QFETCH(bool, telefon);
        const QString path = telefon ? kKodPhone : kKodEmail;
        // The send succeeds, only late: without the edit this answer would open the code field and
        // start the countdown.
        fake().on("POST", path, R::ok().delayed(300));
        openPage();
        QWidget *b = blok(telefon ? "smsDogrulama" : "mailDogrulama");
        const QString fieldName = telefon ? QStringLiteral("Telefon") : QStringLiteral("E-posta");
        const QString sendName = telefon ? QStringLiteral("SMS Kodu Gönder") : QStringLiteral("E-posta Kodu Gönder");
        QVERIFY(type(page(), fieldName, telefon ? QStringLiteral("5321234567") : QStringLiteral("kres@ornek.com")));
        QVERIFY(click(b, sendName));
        QTRY_COMPARE(fake().requests(path).size(), 1);
        KresRegisterController::Kanal &k = telefon ? c().sms : c().mail;
        // Confirms that the send is still open, so the edit that follows really comes before the
        // answer.
        QVERIFY(k.sending.peek());
        QVERIFY(type(page(), fieldName, telefon ? QStringLiteral("5329999999") : QStringLiteral("baska@ornek.com")));
        QTRY_VERIFY(!k.sending.peek());
        // Nothing may remain of the late success: the "sent" flag would bring up the code field,
        // and a running timer would block a send to the new address.
        QVERIFY(!k.sent.peek());
        QCOMPARE(k.secondsLeft.peek(), 0);
        QVERIFY(!k.timer);
        QTRY_VERIFY(byName(b, sendName));
        QVERIFY(!fieldOf(b, telefon ? QStringLiteral("Telefon kodu") : QStringLiteral("E-posta kodu")));
    }

    void countdownAndResend()
    {
        openPage();
        QVERIFY(type(page(), QStringLiteral("E-posta"), QStringLiteral("kres@ornek.com")));
        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("E-posta Kodu Gönder")));
        // Caught at its first value, before the real timer has ticked once.
        QTRY_COMPARE(c().mail.secondsLeft.peek(), 60);
        // A QPointer turns null when the timer is deleted, so it can be compared later without
        // holding a dangling address.
        QPointer<QTimer> first = c().mail.timer;
        QVERIFY(first);
        first->stop();   // ticked by hand below
        // 60 minus 58 ticks leaves 2, just before the end, where the text and the switch to the
        // resend button can be watched.
        for (int i = 0; i < 58; ++i)
            c().mail.tick();
        QCOMPARE(c().mail.secondsLeft.peek(), 2);
        QTRY_VERIFY(showsText(blok("mailDogrulama"), QStringLiteral("2 sn sonra tekrar gönderilebilir")));
        // Three ticks from 2 give 1, then 0, then one too many: the count must stop at 0 rather
        // than reach -1.
        c().mail.tick();
        c().mail.tick();
        c().mail.tick();
        QCOMPARE(c().mail.secondsLeft.peek(), 0);
        // The timer is given up at zero, not just left idle.
        QVERIFY(!c().mail.timer);
        QTRY_VERIFY(byName(blok("mailDogrulama"), QStringLiteral("Tekrar Gönder")));
        QVERIFY(!showsText(blok("mailDogrulama"), QStringLiteral("sn sonra tekrar gönderilebilir")));

        QVERIFY(click(blok("mailDogrulama"), QStringLiteral("Tekrar Gönder")));
        QTRY_COMPARE(fake().requests(kKodEmail).size(), 2);
        // A resend starts a full new countdown, not a shorter one.
        QTRY_COMPARE(c().mail.secondsLeft.peek(), 60);
        QVERIFY(c().mail.timer);
        // The resend must have its own timer. Were the first one still in use, it would stay
        // stopped, as this test halted it above, and the seconds would stand still.
        QVERIFY(c().mail.timer != first);
    }

    void greySubmitOnlyReminds()
    {
        openPage();
        // The button looks inactive but still takes clicks; that is how the user learns what is
        // missing.
        QVERIFY(click(page(), QStringLiteral("Önce e-posta ve telefonu doğrulayın")));
        // The bar separates the title of the toast from its text.
        QTRY_VERIFY(toastShows(QStringLiteral("Doğrulama gerekli|Başvuruyu tamamlamadan önce e-posta ve telefon kodlarını onaylayın.")));
        QTest::qWait(50);
        QCOMPARE(fake().requests(kCreate).size(), 0);
    }

    // The rules run when the application is sent, and each failing field shows its message.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Blanks count differently by field: a name of three blanks is taken as empty, a password
        // of six blanks is long enough. The limit is tested on both sides, with 5 and 6
        // characters.
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::newRow("name blank") << "Kreş Adı" << "   " << "Bu alan zorunlu";
        QTest::newRow("mail without dot") << "E-posta" << "kres@ornek" << "Geçerli e-posta girin";
        QTest::newRow("password of 5") << "Şifre" << "abcde" << "En az 6 karakter";
        QTest::newRow("password of 6") << "Şifre" << "abcdef" << "";
        QTest::newRow("six blanks") << "Şifre" << "      " << "";
        QTest::newRow("repeat differs") << "Şifre (Tekrar)" << "baskasi1" << "Şifreler aynı değil";
    }

    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        openPage();
        // For the password rows the value goes into both fields, so only the length rule can
        // refuse it and not the repeat rule.
        fillEverything(field == QStringLiteral("Şifre") ? value : QStringLiteral("gizli 123"));
        if (field != QStringLiteral("Şifre")) {
            if (field == QLatin1String("E-posta")) {
                // An address that fails the rule cannot be verified; the rule is what is tested.
                c().email.setText(value);
                // Must come after the new text is set: a change of the address takes the
                // confirmation back, and the submit button would only remind.
                c().mail.verified = true;
            } else {
                QVERIFY(type(page(), field, value));
            }
        }
        QTRY_VERIFY(byName(page(), QStringLiteral("Başvuruyu Tamamla")));
        QVERIFY(click(page(), QStringLiteral("Başvuruyu Tamamla")));
        // Guarded: an accepted application leaves the page, and the field goes with it.
        QPointer<AppFormTextField> f = qobject_cast<AppFormTextField *>(fieldOf(page(), field)->parentWidget());
        QVERIFY(f);
        if (message.isEmpty()) {
            // Read directly after the click, while the field still exists; by the time the request
            // is counted the page may be gone.
            QVERIFY(!f->errorText());
            QTRY_COMPARE(fake().requests(kCreate).size(), 1);
        } else {
            QTRY_COMPARE(f->errorText(), std::optional<QString>(message));
            QCOMPARE(fake().requests(kCreate).size(), 0);
        }
    }

    void pickersAreRequired()
    {
        openPage();
        QVERIFY(type(page(), QStringLiteral("Kreş Adı"), QStringLiteral("Papatya")));
        // Set directly to get past the codes, which are not the subject here. Without both flags
        // the button would only show its reminder and the field rules would not run.
        c().mail.verified = true;
        c().sms.verified = true;
        QTRY_VERIFY(click(page(), QStringLiteral("Başvuruyu Tamamla")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("İl seçin")));
        QVERIFY(showsText(page(), QStringLiteral("İlçe seçin")));
        QCOMPARE(fake().requests(kCreate).size(), 0);
    }

    // The application goes once, with trimmed texts, the names of the places and the password
    // as typed; afterwards only the role selection is left on the stack.
    void applicationGoesOnce()
    {
        // Keeps the application open for 300 ms, so the extra clicks below land while it is being
        // sent.
        fake().on("POST", kCreate, R::ok(boost::json::object{{"id", 7}}).delayed(300));
        openPage();
        fillEverything(QStringLiteral(" gizli 123 "));
        QTRY_VERIFY(byName(page(), QStringLiteral("Başvuruyu Tamamla")));
        QVERIFY(click(page(), QStringLiteral("Başvuruyu Tamamla")));
        // The further clicks must find the form busy; sent earlier or later they would not test
        // the guard.
        QTRY_VERIFY(c().submitting.peekBusy());
        auto *submit = page()->findChild<QAbstractButton *>(QStringLiteral("submitButton"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(m_app->route(), AppRoutes::roleSelection);
        // Three clicks, one request: the two made while busy are dropped, not queued until the
        // answer comes.
        QCOMPARE(fake().requests(kCreate).size(), 1);
        const boost::json::object body = fake().requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("kres_adi").as_string(), "Papatya Kresi");
        QCOMPARE(body.at("yetkili_adi").as_string(), "Ayse Yilmaz");
        QCOMPARE(body.at("email").as_string(), "kres@ornek.com");
        QCOMPARE(body.at("telefon").as_string(), "5321234567");
        // The names go out as the pickers show them, not as IDs and not in the capitals of the
        // lookup service.
        QCOMPARE(body.at("sehir").as_string(), "Ankara");
        QCOMPARE(body.at("ilce").as_string(), "Çankaya");
        QCOMPARE(body.at("adres").as_string(), "Ataturk Cad. 5");
        // The password is the exception to trimming: its outer blanks belong to it, and removing
        // them would store something the user did not type.
        QCOMPARE(body.at("password").as_string(), " gizli 123 ");
        QVERIFY(toastShows(QStringLiteral("Başvurunuz admin onayı bekliyor. Mail ve SMS ile bilgilendirileceksiniz.")));
        // The form is not left underneath, so going back cannot return to an application that was
        // already sent.
        QVERIFY(!m_app->navigator->canPop());
        // The search leaves out the outer blanks, so it finds the password in a log line whether
        // it was trimmed or not.
        for (const QString &line : logLines())
            QVERIFY2(!line.contains(QStringLiteral("gizli 123")), qPrintable(line));
    }

    void failedApplicationKeepsTheInput_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server text") << "Bu e-posta ile başvuru var" << "Başvuru gönderilemedi|Bu e-posta ile başvuru var";
        QTest::newRow("fallback") << "" << "Başvuru gönderilemedi|Bilinmeyen hata";
    }

    void failedApplicationKeepsTheInput()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // 409 with a text shows that text under the title; with an empty message the toast falls
        // back to "Bilinmeyen hata".
        fake().on("POST", kCreate, R::fail(message, 409));
        openPage();
        fillEverything();
        QTRY_VERIFY(click(page(), QStringLiteral("Başvuruyu Tamamla")));
        QTRY_VERIFY(toastShows(shown));
        QTRY_VERIFY(!c().submitting.peekBusy());
        QCOMPARE(m_app->route(), AppRoutes::kresRegister);
        // The field keeps its outer blanks: trimming applies to what is sent and does not rewrite
        // the input.
        QCOMPARE(fieldText(page(), QStringLiteral("Kreş Adı")), QStringLiteral("  Papatya Kresi "));
        QCOMPARE(fieldText(page(), QStringLiteral("Şifre")), QStringLiteral("gizli 123"));
        // Both confirmations outlive the failure, so a second attempt needs no new codes.
        QVERIFY(c().mail.verified.peek() && c().sms.verified.peek());
        // The button works again.
        QVERIFY(click(page(), QStringLiteral("Başvuruyu Tamamla")));
        // Counts the failed attempt and the repeat; a busy flag left standing would keep this at
        // 1.
        QTRY_COMPARE(fake().requests(kCreate).size(), 2);
    }

    void passwordEyeShowsBothFields()
    {
        openPage();
        QCOMPARE(fieldOf(page(), QStringLiteral("Şifre"))->echoMode(), QLineEdit::Password);
        // One button governs both password fields, and its name tells the next action: "Şifreyi
        // göster" while hidden, "Şifreyi gizle" while shown.
        QVERIFY(click(page(), QStringLiteral("Şifreyi göster")));
        QTRY_COMPARE(fieldOf(page(), QStringLiteral("Şifre"))->echoMode(), QLineEdit::Normal);
        QCOMPARE(fieldOf(page(), QStringLiteral("Şifre (Tekrar)"))->echoMode(), QLineEdit::Normal);
        QVERIFY(byName(page(), QStringLiteral("Şifreyi gizle")));
    }

    void backAndLoginLinks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("route");
        // openPage() puts the form on an empty stack, so "Geri" has nothing to pop and leads to
        // the role selection instead.
        QTest::newRow("back without a previous page") << "Geri" << AppRoutes::roleSelection;
        QTest::newRow("login") << "Giriş Yap" << AppRoutes::kresLogin;
    }

    void backAndLoginLinks()
    {
        QFETCH(QString, button);
        QFETCH(QString, route);
        openPage();
        QVERIFY(click(page(), button));
        QTRY_COMPARE(m_app->route(), route);
        // Both ways replace the form instead of pushing on top of it, hence nothing to go back to.
        QVERIFY(!m_app->navigator->canPop());
    }

    void backReturnsToThePreviousPage()
    {
        // Opened by hand because this case needs the login page below the form, whereas openPage()
        // makes the form the first page.
        m_app = std::make_unique<AppWindow>();
        m_app->open(AppRoutes::kresLogin);
        m_app->push(AppRoutes::kresRegister);
        QCOMPARE(m_app->route(), AppRoutes::kresRegister);
        QVERIFY(click(page(), QStringLiteral("Geri")));
        m_app->settle();
        QTRY_COMPARE(m_app->route(), AppRoutes::kresLogin);
        // The page's controller went with the route.
        QTRY_VERIFY(!Di::isRegistered<KresRegisterController>());
    }
};

QTEST_MAIN(tst_KresRegister)
#include "tst_kres_register.moc"
