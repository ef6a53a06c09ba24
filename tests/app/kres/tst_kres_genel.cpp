// The institution registers against the fake backend: a failed load is an error, a stored
// choice outside the options is kept, a record whose id comes as text is updated under it,
// deleted by it after a confirmation, and a document's expiry is read as a calendar date.
#include "kayit_sayfa.h"

#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/kres/views/kres_genel_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/genel/list");
const QString kCreate = QStringLiteral("kres/genel/create");
const QString kUpdate = QStringLiteral("kres/genel/update");
} // namespace

class tst_KresGenel : public QObject, KayitSayfa {
    Q_OBJECT

    KresGenelListView *open(const QString &entry)
    {
        auto *home = qobject_cast<KresHomeView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        if (!home) return nullptr;
        for (const NavDestination &d : KresIslemlerView::buildRailDestinations(home))
            if (d.label == entry) d.onTap();
        m_app->settle();
        return m_app->window->findChild<KresGenelListView *>();
    }

    // An empty documents register and its "Yeni Kayıt" form, open.
    void yeniBelgeFormu()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("POST", kCreate, R::ok());
        auto *page = open(QStringLiteral("Belgeler"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz kayıt yok")));
        QVERIFY(click(page, QStringLiteral("Yeni Kayıt")));
        QTRY_VERIFY(modal("genelFormu"));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // A failed first load, also without a message, is an error with a retry.
    void failedLoadIsAnError()
    {
        fake().on("GET", kList, 200, QByteArray(R"({"success":false,"message":""})"));
        auto *page = open(QStringLiteral("Envanter"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz kayıt yok")));
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("tip")), QStringLiteral("envanter"));
    }

    // Editing keeps a stored choice that is not among the options, and a record whose id came
    // as text is updated under that id, not created anew.
    void editKeepsChoiceAndTextId()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{json::object{
                                                        {"id", "12"}, {"veri", json::object{{"ad", "Masa"}, {"miktar", 4}, {"durum", "Kayıp"}}}}}}}));
        fake().on("POST", kUpdate, R::ok());
        fake().on("POST", kCreate, R::ok());
        auto *page = open(QStringLiteral("Envanter"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Masa (4)")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Masa (4)")));
        QTRY_VERIFY(modal("genelFormu"));
        QCOMPARE(byName<QComboBox>(modal("genelFormu"), QStringLiteral("Durum"))->currentText(), QStringLiteral("Kayıp"));
        QVERIFY(click(modal("genelFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        QCOMPARE(requests(kCreate).size(), 0);
        const json::object body = requests(kUpdate).first().jsonObject();
        QCOMPARE(body.at("id"), json::value(12));
        QCOMPARE(body.at("veri").at("durum"), json::value("Kayıp"));
        QCOMPARE(body.at("veri").at("kategori"), json::value("Mobilya"));
        QTRY_VERIFY(toastShows(QStringLiteral("Envanter kaydı güncellendi")));
    }

    // A record whose id came as text is deleted by that id, after the confirmation.
    void deleteByTextId()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{json::object{
                                                        {"id", "12"}, {"veri", json::object{{"ad", "Masa"}, {"miktar", 4}}}}}}}));
        fake().on("POST", QStringLiteral("kres/genel/delete"), R::ok());
        auto *page = open(QStringLiteral("Envanter"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Masa (4)")) >= 0);
        silTusu(page, QStringLiteral("Masa (4)"), true);
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("\"Masa (4)\" kaydını silmek istiyor musunuz?")));
        m_app->settle();
        QVERIFY(requests(QStringLiteral("kres/genel/delete")).isEmpty());
        QAbstractButton *onay = nullptr;
        for (QAbstractButton *b : m_app->window->findChildren<QAbstractButton *>())
            if (b->accessibleName() == QStringLiteral("Sil") && b->isVisible()) onay = b;
        QVERIFY(onay);
        onay->click();
        QTRY_COMPARE(requests(QStringLiteral("kres/genel/delete")).size(), 1);
        QCOMPARE(requests(QStringLiteral("kres/genel/delete")).first().jsonObject().at("id"), json::value(12));
        QTRY_COMPARE(requests(kList).size(), 2);
    }

    // A document's expiry is a calendar date: the Turkish form is sent as one, a day that does
    // not exist is refused with the dialog kept open.
    void documentExpiry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("turkish form") << "30.06.2027" << "2027-06-30";
        QTest::newRow("iso") << "2027-06-30" << "2027-06-30";
        QTest::newRow("no such day") << "31.02.2027" << "";
    }
    void documentExpiry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        yeniBelgeFormu();
        QVERIFY(modal("genelFormu"));
        QVERIFY(typeText(modal("genelFormu"), QStringLiteral("Belge Adı *"), QStringLiteral("Ruhsat")));
        QVERIFY(typeText(modal("genelFormu"), QStringLiteral("Son Geçerlilik (YYYY-AA-GG)"), typed));
        QVERIFY(click(modal("genelFormu"), QStringLiteral("Kaydet")));
        if (sent.isEmpty()) {
            m_app->settle();
            QCOMPARE(requests(kCreate).size(), 0);
            QVERIFY(modal("genelFormu"));
            return;
        }
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("tip"), json::value("belgeler"));
        QCOMPARE(body.at("veri").at("son_gecerlilik"), json::value(sent.toStdString()));
    }

    // Refusals stand under their fields, all at once, and nothing is sent; typing into a
    // refused field takes its refusal away.
    void refusalsUnderTheField()
    {
        yeniBelgeFormu();
        QVERIFY(modal("genelFormu"));
        QVERIFY(typeText(modal("genelFormu"), QStringLiteral("Son Geçerlilik (YYYY-AA-GG)"), QStringLiteral("31.02.2027")));
        QVERIFY(click(modal("genelFormu"), QStringLiteral("Kaydet")));
        auto *ad = byName<AppFormTextField>(modal("genelFormu"), QStringLiteral("Belge Adı *"));
        auto *son = byName<AppFormTextField>(modal("genelFormu"), QStringLiteral("Son Geçerlilik (YYYY-AA-GG)"));
        QVERIFY(ad && son);
        QCOMPARE(ad->errorText(), std::optional<QString>(QStringLiteral("Bu alan zorunlu")));
        QVERIFY(son->errorText() && !son->errorText()->isEmpty());
        QVERIFY(!toastShows(QStringLiteral("Bu alan zorunlu")));
        m_app->settle();
        QCOMPARE(requests(kCreate).size(), 0);
        QVERIFY(typeText(modal("genelFormu"), QStringLiteral("Belge Adı *"), QStringLiteral("Ruhsat")));
        QCOMPARE(ad->errorText(), std::nullopt);
        QVERIFY(son->errorText());
        QVERIFY(typeText(modal("genelFormu"), QStringLiteral("Son Geçerlilik (YYYY-AA-GG)"), QStringLiteral("28.02.2027")));
        QVERIFY(click(modal("genelFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        QCOMPARE(requests(kCreate).first().jsonObject().at("veri").at("son_gecerlilik"), json::value("2027-02-28"));
    }

    void expiryBadge_data()
    {
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("badge");
        QTest::newRow("yesterday") << "2026-03-09" << "⚠ Süresi Doldu";
        QTest::newRow("today with time") << "2026-03-10 10:00:00" << "⚠ 0 gün kaldı";
        QTest::newRow("30 days") << "2026-04-09" << "⚠ 30 gün kaldı";
        QTest::newRow("31 days") << "2026-04-10" << "Ruhsat (MEB)";
        QTest::newRow("other form") << "30.06.2026" << "Ruhsat (MEB)";
    }
    void expiryBadge()
    {
        QFETCH(QString, son);
        QFETCH(QString, badge);
        const KresGenelKayit k = KresGenelKayit::fromJson(
            json::object{{"id", 1}, {"veri", json::object{{"tip", "Ruhsat (MEB)"}, {"son_gecerlilik", son.toStdString()}}}});
        QCOMPARE(KresGenelListView::gecerlilikRozeti(k, QDate(2026, 3, 10)), badge);
    }
};

QTEST_MAIN(tst_KresGenel)
#include "tst_kres_genel.moc"
