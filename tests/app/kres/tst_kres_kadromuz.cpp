// The staff showcase editor against the fake backend: a failed list is an error, the counts,
// rows moved by dropping or with the arrow keys on their grip (a refused order comes back from
// the backend), visibility and title changes that send only what changed.
#include "kayit_sayfa.h"

#include "app/core/ui/components/app_status_badge.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kList = QStringLiteral("kadromuz/list");
const QString kUpdate = QStringLiteral("kadromuz/update");
const QString kReorder = QStringLiteral("kadromuz/reorder");

json::object uye(qint64 id, const char *role, const char *ad, bool gizli = false, const char *unvan = nullptr)
{
    json::object o{{"id", id}, {"role", role}, {"ad", ad}, {"soyad", "Kaya"}, {"kadromuz_gizle", gizli ? 1 : 0}};
    if (unvan) o["kadromuz_unvan"] = unvan;
    return o;
}

json::object liste(std::initializer_list<json::object> rows)
{
    json::array a;
    for (const auto &r : rows) a.push_back(r);
    return {{"kadro", a}};
}

json::object ucKisi() { return liste({uye(1, "kres", "Ada"), uye(2, "ogretmen", "Bora"), uye(3, "ogretmen", "Cem")}); }

QList<qint64> gidenSira(const FakeBackend::Request &r)
{
    QList<qint64> out;
    const json::object body = r.jsonObject();
    for (const auto &v : body.at("order").as_array()) out << v.as_int64();
    return out;
}

} // namespace

class tst_KresKadromuz : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open() { return sayfaAc<QWidget>(AppRoutes::kresKadromuz); }
    static QWidget *satir(QWidget *page, qint64 id)
    {
        auto *w = page->findChild<QWidget *>(QStringLiteral("kadro-") + QString::number(id));
        return w && w->isVisible() ? w : nullptr;
    }
    // The members' first names top to bottom.
    static QStringList sira(QWidget *page)
    {
        QList<QWidget *> rows;
        for (auto *w : page->findChildren<QWidget *>())
            if (w->objectName().startsWith(QLatin1String("kadro-")) && w->isVisible()) rows << w;
        std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
        QStringList out;
        for (auto *w : rows) out << w->accessibleName().section(QLatin1Char(' '), 0, 0);
        return out;
    }
    static void birak(QWidget *page, int eski, int hedefSatirAlti)
    {
        QWidget *listW = nullptr;
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("kadroListesi")))
            if (w->isVisible()) listW = w;
        QVERIFY(listW);
        QList<QWidget *> rows;
        for (auto *w : listW->findChildren<QWidget *>())
            if (w->objectName().startsWith(QLatin1String("kadro-"))) rows << w;
        std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        // Under the row's middle of `hedefSatirAlti - 1`, above the next one's (or at the top for 0).
        const int y = hedefSatirAlti == 0 ? 1 : rows[hedefSatirAlti - 1]->geometry().bottom() - 1;
        QMimeData mime;
        mime.setData(QStringLiteral("application/x-zandrel-kadro-sira"), QByteArray::number(eski));
        QDropEvent drop(QPointF(20, y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Without a drag running the application passes no drop on; the list takes it as the
        // end of the user's drag.
        static_cast<QObject *>(listW)->event(&drop);
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // A failed list is an error with a retry, never "no staff yet".
    void failedLoadIsAnError()
    {
        // Failing until the user asks again (the page may ask more than once on opening).
        auto bozuk = std::make_shared<bool>(true);
        fake().on("GET", kList, [bozuk](const FakeBackend::Request &) {
            return *bozuk ? R::fail(QStringLiteral("Sunucu hatası")) : R::ok(ucKisi());
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadro yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz personel eklenmemiş")));
        *bozuk = false;
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(satir(page, 3));
        QCOMPARE(sira(page), (QStringList{"Ada", "Bora", "Cem"}));
    }

    void emptyListSaysSo()
    {
        fake().on("GET", kList, R::ok(liste({})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz personel eklenmemiş")));
    }

    // The counts over the whole list; a role other than the two is counted by neither and
    // shows as it came; a title follows the role chip.
    void countsAndRows()
    {
        fake().on("GET", kList,
                  R::ok(liste({uye(1, "kres", "Ada"), uye(2, "ogretmen", "Bora", true, "Branş Öğretmeni"), uye(3, "asci", "")})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 3));
        QCOMPARE(tile(page, "kadroYonetici"), QStringLiteral("1"));
        QCOMPARE(tile(page, "kadroOgretmen"), QStringLiteral("1"));
        QCOMPARE(tile(page, "kadroGorunen"), QStringLiteral("2"));
        QCOMPARE(tile(page, "kadroGizli"), QStringLiteral("1"));
        QCOMPARE(satir(page, 1)->findChild<AppStatusBadge *>()->label(), QStringLiteral("Yönetici"));
        QCOMPARE(satir(page, 3)->findChild<AppStatusBadge *>()->label(), QStringLiteral("asci"));
        QVERIFY(showsText(satir(page, 2), QStringLiteral("• Branş Öğretmeni")));
        QVERIFY(byName(satir(page, 2), QStringLiteral("Veli'ye göster")));
        QVERIFY(byName(satir(page, 1), QStringLiteral("Veli'den gizle")));
    }

    // A dropped row lands in the slot under the pointer (moving down counts the slot it left),
    // at once, and the whole order is sent.
    void dropMovesARow_data()
    {
        QTest::addColumn<int>("eski");
        QTest::addColumn<int>("hedef");
        QTest::addColumn<QStringList>("sonra");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("first below third") << 0 << 3 << QStringList{"Bora", "Cem", "Ada"} << QList<qint64>{2, 3, 1};
        QTest::newRow("third to the top") << 2 << 0 << QStringList{"Cem", "Ada", "Bora"} << QList<qint64>{3, 1, 2};
    }
    void dropMovesARow()
    {
        QFETCH(int, eski);
        QFETCH(int, hedef);
        QFETCH(QStringList, sonra);
        QFETCH(QList<qint64>, order);
        fake().on("GET", kList, R::ok(ucKisi()));
        fake().on("POST", kReorder, R::ok().delayed(300));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 3));
        birak(page, eski, hedef);
        QTRY_COMPARE(sira(page), sonra);
        QTRY_COMPARE(requests(kReorder).size(), 1);
        QCOMPARE(gidenSira(requests(kReorder).first()), order);
    }

    // With the focus on a row's grip the arrow keys move it one place.
    void arrowKeysMoveARow()
    {
        fake().on("GET", kList, R::ok(ucKisi()));
        fake().on("POST", kReorder, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 3));
        QWidget *grip = byName(page, QStringLiteral("Sırayı değiştir: Ada Kaya"));
        QVERIFY(grip);
        QTest::keyClick(grip, Qt::Key_Down);
        QTRY_COMPARE(sira(page), (QStringList{"Bora", "Ada", "Cem"}));
        QTRY_COMPARE(requests(kReorder).size(), 1);
        QCOMPARE(gidenSira(requests(kReorder).first()), (QList<qint64>{2, 1, 3}));
        QTRY_VERIFY(byName(page, QStringLiteral("Sırayı değiştir: Cem Kaya")));
        QTest::keyClick(byName(page, QStringLiteral("Sırayı değiştir: Cem Kaya")), Qt::Key_Up);
        QTRY_COMPARE(sira(page), (QStringList{"Bora", "Cem", "Ada"}));
    }

    // A refused order is reported and the backend's order comes back.
    void refusedOrderComesBack()
    {
        fake().on("GET", kList, R::ok(ucKisi()));
        fake().on("POST", kReorder, R::fail(QString()));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 3));
        birak(page, 0, 3);
        QTRY_VERIFY(toastShows(QStringLiteral("Sıralama kaydedilemedi")));
        QTRY_COMPARE(requests(kList).size(), 2);
        QTRY_COMPARE(sira(page), (QStringList{"Ada", "Bora", "Cem"}));
    }

    // The eye sends only the flag (1 hides, 0 shows) and the counts follow at once.
    void eyeTogglesVisibility_data()
    {
        QTest::addColumn<bool>("gizli");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<qint64>("giden");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QString>("sonraki");
        QTest::newRow("hide") << false << "Veli'den gizle" << qint64(1) << "2" << "Veli'ye göster";
        QTest::newRow("show") << true << "Veli'ye göster" << qint64(0) << "3" << "Veli'den gizle";
    }
    void eyeTogglesVisibility()
    {
        QFETCH(bool, gizli);
        QFETCH(QString, dugme);
        QFETCH(qint64, giden);
        QFETCH(QString, gorunen);
        QFETCH(QString, sonraki);
        fake().on("GET", kList, R::ok(liste({uye(1, "kres", "Ada"), uye(2, "ogretmen", "Bora", gizli), uye(3, "ogretmen", "Cem")})));
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 2));
        QVERIFY(click(satir(page, 2), dugme));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        const json::object body = requests(kUpdate).first().jsonObject();
        QCOMPARE(body.at("user_id").to_number<qint64>(), qint64(2));
        QCOMPARE(body.at("kadromuz_gizle").to_number<qint64>(), giden);
        QVERIFY(!body.contains("kadromuz_unvan"));
        QTRY_COMPARE(tile(page, "kadroGorunen"), gorunen);
        QTRY_VERIFY(satir(page, 2) && byName(satir(page, 2), sonraki));
        QCOMPARE(requests(kList).size(), 1);
    }

    // "Kaydet" sends the trimmed title (an empty one too, as empty text) and no flag;
    // "Vazgeç" sends nothing.
    void titleDialog_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("giden");
        QTest::addColumn<QString>("satirda");
        QTest::newRow("title") << "  Müdür Yrd. " << "Kaydet" << "Müdür Yrd." << "• Müdür Yrd.";
        QTest::newRow("empty") << "" << "Kaydet" << "" << "";
        QTest::newRow("cancel") << "Yeni" << "Vazgeç" << "<none>" << "• Eski";
    }
    void titleDialog()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, buton);
        QFETCH(QString, giden);
        QFETCH(QString, satirda);
        fake().on("GET", kList, R::ok(liste({uye(1, "kres", "Ada", false, "Eski")})));
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 1));
        QVERIFY(click(satir(page, 1), QStringLiteral("Unvan düzenle")));
        QTRY_VERIFY(modal("unvanDuzenleDialog"));
        QWidget *dlg = modal("unvanDuzenleDialog");
        QCOMPARE(fieldText(dlg, QStringLiteral("Unvan")), QStringLiteral("Eski"));
        QVERIFY(typeText(dlg, QStringLiteral("Unvan"), yazilan));
        QVERIFY(click(dlg, buton));
        QTRY_VERIFY(!modal("unvanDuzenleDialog"));
        if (giden == QLatin1String("<none>")) {
            QTest::qWait(100);
            QCOMPARE(requests(kUpdate).size(), 0);
        } else {
            QTRY_COMPARE(requests(kUpdate).size(), 1);
            const json::object body = requests(kUpdate).first().jsonObject();
            QCOMPARE(QString::fromStdString(std::string(body.at("kadromuz_unvan").as_string())), giden);
            QVERIFY(!body.contains("kadromuz_gizle"));
        }
        if (satirda.isEmpty())
            QTRY_VERIFY(satir(page, 1) && !showsText(satir(page, 1), QStringLiteral("•")));
        else
            QTRY_VERIFY(satir(page, 1) && showsText(satir(page, 1), satirda));
    }

    // A refused change is reported and leaves the row as it was.
    void failedChangeKeepsTheRow()
    {
        fake().on("GET", kList, R::ok(ucKisi()));
        fake().on("POST", kUpdate, R::fail(QString()));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, 1));
        QVERIFY(click(satir(page, 1), QStringLiteral("Veli'den gizle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Güncellenemedi")));
        QVERIFY(byName(satir(page, 1), QStringLiteral("Veli'den gizle")));
        QCOMPARE(tile(page, "kadroGizli"), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_KresKadromuz)
#include "tst_kres_kadromuz.moc"
