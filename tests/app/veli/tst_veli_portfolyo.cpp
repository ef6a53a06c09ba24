// One child's portfolio against the fake backend: entries under either key, refusals (also with
// an empty message) and unreadable answers as errors, the category chips, one controller per
// opened child.
#include "support/page_fixture.h"

#include "app/core/page/controller_scope.h"
#include "app/modules/veli/controllers/veli_portfolyo_controller.h"
#include "app/modules/veli/views/veli_portfolyo_view.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <QVBoxLayout>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/portfolyo/list");

// Builds the child the view is opened for. Its kres_id of 1 is what yukleme() later expects in the
// query, and an id of 0 serves as the child with missing data.
CocukRef cocuk(qint64 id)
{
    return std::make_shared<const CocukModel>(CocukModel::fromJson(json::object{
        {"id", id}, {"kres_id", 1}, {"sinif_id", 3}, {"ad", "Ada"}, {"soyad", "Demir"}, {"aktif", 1}}));
}

// The category is the only part the chip test depends on; the title is derived from the id, so
// kayit(2, "foto") is called "Kayıt 2".
json::object kayit(int id, const char *kategori)
{
    return json::object{{"id", id}, {"baslik", "Kayıt " + std::to_string(id)}, {"kategori", kategori}, {"tarih", "2026-12-01"}};
}
} // namespace

// The view is tested in a bare widget, without the application window and its routes. Whatever
// those would prepare, such as the signed-in user, has to be set up in init().
class tst_VeliPortfolyo : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // The layout makes the window the owner of the view, so the returned pointer is valid until
    // cleanup() or the next open(), which replaces the window. The window is shown because the
    // checks look at visible texts.
    VeliCocukPortfolyoView *open(qint64 id = 7)
    {
        m_window = std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(m_window.get());
        auto *v = new VeliCocukPortfolyoView(cocuk(id));
        l->addWidget(v);
        m_window->resize(900, 700);
        m_window->show();
        return v;
    }

private Q_SLOTS:
    void init()
    {
        reset();
        QVERIFY(signIn(QStringLiteral("veli")));
    }
    // The view is destroyed before the pending work is finished, so anything that still arrives
    // meets a closed page and does not run into the next case.
    void cleanup()
    {
        m_window.reset();
        finishPending();
    }

    // The answers are raw bytes with the whole envelope, since some rows need shapes that a
    // ready-made success or failure reply would not give, such as a refusal with an empty message.
    void yukleme_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("faz");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("kayitlar") << QByteArray(R"({"success":true,"data":{"kayitlar":[{"id":1,"baslik":"Resim","kategori":"sanat"}]}})") << "loadContent" << "Resim";
        // The list may also lie under a second "data" key inside the envelope's own "data".
        QTest::newRow("data altında") << QByteArray(R"({"success":true,"data":{"data":[{"id":1,"baslik":"Kule","kategori":"basari"}]}})") << "loadContent" << "Kule";
        QTest::newRow("boş") << QByteArray(R"({"success":true,"data":{"kayitlar":[]}})") << "loadEmpty" << "Henüz portfolyo kaydı yok";
        // An empty server message must not give a blank error, so the page's own text appears. The
        // next row shows that a message with content wins over that text.
        QTest::newRow("ret, mesajsız") << QByteArray(R"({"success":false,"message":""})") << "loadError" << "Portfolyo yüklenemedi.";
        QTest::newRow("ret, mesajlı") << QByteArray(R"({"success":false,"message":"Yetkiniz yok"})") << "loadError" << "Yetkiniz yok";
        // A number in place of the list is an unreadable answer and must be told apart from an
        // empty portfolio.
        QTest::newRow("liste değil") << QByteArray(R"({"success":true,"data":{"kayitlar":5}})") << "loadError" << "Portfolyo yüklenemedi.";
    }
    void yukleme()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, faz);
        QFETCH(QString, gorunen);
        // Refusals arrive with HTTP status 200 as well, so only the "success" flag in the body can
        // tell them from answers.
        FakeBackend::shared().on("GET", kList, R::json(200, cevap));
        auto *v = open();
        QTRY_COMPARE(loadPhaseOf(v), faz);
        QVERIFY2(showsText(v, gorunen), qPrintable(visibleTexts(v).join(QLatin1Char(';'))));
        // The query must name the child and its nursery, and no "tip": the whole list is asked
        // for, and the chips narrow it afterwards.
        const auto istek = requests(kList).last();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("kres_id")), QStringLiteral("1"));
        QVERIFY(!istek.queryKeys().contains(QStringLiteral("tip")));
    }

    // Three records in two categories: the "all" chip counts 3, Foto 2 and Not 1. A category
    // without records shows its own text within the loaded page, not the empty state of a
    // portfolio without entries.
    void kategoriler()
    {
        json::array a{kayit(1, "foto"), kayit(2, "foto"), kayit(3, "not")};
        FakeBackend::shared().on("GET", kList, R::ok(json::object{{"kayitlar", a}}));
        auto *v = open();
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(showsText(v, QStringLiteral("Tümü (3)")));
        QVERIFY(showsText(v, QStringLiteral("Foto (2)")));
        QVERIFY(showsText(v, QStringLiteral("Not (1)")));
        QVERIFY(click(v, QStringLiteral("Başarı")));
        QTRY_VERIFY(showsText(v, QStringLiteral("Bu türde kayıt yok")));
        QVERIFY(click(v, QStringLiteral("Foto")));
        // Going from the empty category to Foto must bring back both of its records, which shows
        // that filtering did not cut down the loaded list itself.
        QTRY_COMPARE(v->controller().filtreliListe().size(), 2);
    }

    // Each opening has its own controller, removed on closing.
    void ayriDenetleyici()
    {
        FakeBackend::shared().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        using C = VeliPortfolyoController;
        auto *ilk = open(7);
        // The tag is copied while the view lives, because it identifies the controller's
        // registration in Di.
        const QString ilkTag = ControllerScope::ownTag(ilk);
        QVERIFY(Di::isRegistered<C>(ilkTag));
        // Addresses are compared, so the registered object must be the very one the view uses and
        // not an equal second one.
        QCOMPARE(&Di::find<C>(ilkTag), &ilk->controller());
        // A second child's page: a controller of its own, beside the first.
        auto *ikinci = new VeliCocukPortfolyoView(cocuk(8));
        const QString ikinciTag = ControllerScope::ownTag(ikinci);
        QVERIFY(Di::isRegistered<C>(ikinciTag));
        QCOMPARE(&Di::find<C>(ikinciTag), &ikinci->controller());
        QVERIFY(&ikinci->controller() != &ilk->controller());
        // This view was never put into a layout, so it has no owner and is deleted by hand. Its
        // registration must be gone right after the delete, while the first view's stays.
        delete ikinci;
        QVERIFY(!Di::isRegistered<C>(ikinciTag));
        QVERIFY(Di::isRegistered<C>(ilkTag));
    }

    // A child with id 0 gives an error state with its own text. The loop allows requests for other
    // ids or none at all; it only forbids one that asks for child 0.
    void cocukBilgisiEksik()
    {
        auto *v = open(0);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(showsText(v, QStringLiteral("Çocuk bilgisi eksik.")));
        for (const auto &r : requests(kList))
            QVERIFY(r.queryValue(QStringLiteral("cocuk_id")) != QLatin1String("0"));
    }
};

QTEST_MAIN(tst_VeliPortfolyo)
#include "tst_veli_portfolyo.moc"
