// The parent meetings page in the real window against the fake backend: today's and pending
// counts, the search on the device, the planning form's body, status changes, and a swiped card
// that leaves on a successful delete and comes back when the delete fails.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"
#include "app/modules/kres/views/yonetim/kres_veli_gorusme_view.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/core/ui/app_text.h"
#include "app/routes/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QTest>
#include <boost/json.hpp>

#include <cmath>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/gorusmeler/list");
const QString kDelete = QStringLiteral("kres/gorusmeler/delete");
const QString kCreate = QStringLiteral("kres/gorusmeler/create");
const QString kDurum = QStringLiteral("kres/gorusmeler/update_durum");

json::object gorusme(json::value id, const char *konu, const QString &tarih, json::value durum = "beklemede")
{
    json::object o{{"id", std::move(id)}, {"konu", konu}, {"veli_ad", "Ayşe"}, {"veli_soyad", "Kaya"},
                   {"cocuk_adi", "Can Kaya"}, {"tarih", tarih.toStdString()}, {"saat", "10:00"}};
    if (!durum.is_null()) o["durum"] = std::move(durum);
    return o;
}

QString bugun() { return QDate::currentDate().toString(Qt::ISODate); }
} // namespace

class tst_KresGorusmeler : public QObject, KayitSayfa {
    Q_OBJECT

    KresVeliGorusmeView *open() { return sayfaAc<KresVeliGorusmeView>(AppRoutes::kresGorusmeler); }

    QWidget *row(QWidget *page, const QString &konu) const
    {
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("gorusmeSatiri")))
            if (w->accessibleName() == konu) return w;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    void countsOfTheLoadedList()
    {
        const json::array list{gorusme(1, "Uyum", bugun() + QStringLiteral(" 10:00:00")),
                               gorusme(2, "Beslenme", QStringLiteral("2024-5-7"), "onaylandi"),
                               gorusme(3, "Uyku", bugun(), nullptr)};
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", list}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_COMPARE(tile(page, "gorusmeBekleyen"), QStringLiteral("1"));   // a missing status is not counted
        QCOMPARE(tile(page, "gorusmeBugun"), QStringLiteral("2"));
        QCOMPARE(tile(page, "gorusmeToplam"), QStringLiteral("3"));
        QCOMPARE(page->controller().bugunSayisi(QDate(2024, 5, 7)), 0);   // no leading zeros never counts
        const int sent = requests(kList).size();
        QVERIFY(typeText(page, QStringLiteral("Veli, çocuk veya konu…"), QStringLiteral("ayşe")));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")) && row(page, QStringLiteral("Uyum"))->isVisibleTo(page));
        QVERIFY(typeText(page, QStringLiteral("Veli, çocuk veya konu…"), QStringLiteral("uyk")));
        QTRY_VERIFY(!row(page, QStringLiteral("Uyum")));
        QVERIFY(row(page, QStringLiteral("Uyku")));
        QCOMPARE(requests(kList).size(), sent);
    }

    // A note of any length takes three lines on its card and ends with an ellipsis; only what
    // those lines can show of it is measured and laid out, the note itself is kept whole.
    void aLongNoteTakesThreeLines()
    {
        QString note;
        while (note.size() < 100000) note += QStringLiteral("görüşme notu ");
        json::object g = gorusme(1, "Uyum", bugun());
        g["notlar"] = note.toStdString();
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{g}}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        AppText *shown = nullptr;
        QTRY_VERIFY((shown = [&]() -> AppText * {
            for (AppText *t : page->findChildren<AppText *>())
                if (t->text() == note && t->isVisible()) return t;
            return nullptr;
        }()));
        shown->grab();
        QVERIFY(shown->isElided());
        QVERIFY2(shown->shownText().size() < note.size() / 4, qPrintable(QString::number(shown->shownText().size())));
        const TextStyle st = shown->resolvedStyle();
        const double lineH = std::max(st.lineHeight(), QFontMetricsF(st.font()).height());
        QVERIFY2(shown->height() <= std::ceil(3 * lineH), qPrintable(QString::number(shown->height())));
    }

    void swipedCardLeavesOrComesBack_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<int>("deletes");
        QTest::addColumn<QString>("serverText");   // the refusal's message
        QTest::addColumn<QString>("toast");        // what the user reads of it
        QTest::newRow("cancelled") << false << true << true << 0 << "" << "";
        QTest::newRow("deleted") << true << true << false << 1 << "" << "";
        QTest::newRow("delete failed") << true << false << true << 1 << "Silinemedi: kayıt kilitli" << "Silinemedi: kayıt kilitli";
        QTest::newRow("delete failed without a message") << true << false << true << 1 << "" << "İşlem tamamlanamadı";
    }
    void swipedCardLeavesOrComesBack()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, deleteOk);
        QFETCH(bool, visibleAfter);
        QFETCH(int, deletes);
        QFETCH(QString, serverText);
        QFETCH(QString, toast);
        const json::array list{gorusme("5", "Uyum", bugun()), gorusme(6, "Uyku", bugun())};
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", list}}))
            .times(1)
            .then(R::ok(json::object{{"gorusmeler", json::array{gorusme(6, "Uyku", bugun())}}}));
        fake().on("POST", kDelete, deleteOk ? R::ok() : R::fail(serverText));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(row(page, QStringLiteral("Uyum")));
        QWidget *card = row(page, QStringLiteral("Uyum"));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Delete);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Görüşme silinsin mi?")));
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (deletes) QTRY_COMPARE(requests(kDelete).size(), deletes);
        if (!deleteOk) QTRY_VERIFY(toastShows(toast));
        QTest::qWait(100);
        QCOMPARE(requests(kDelete).size(), deletes);
        if (deletes) QCOMPARE(requests(kDelete).first().jsonObject().at("id").as_int64(), 5);   // text id read as 5
        QWidget *after = row(page, QStringLiteral("Uyum"));
        QCOMPARE(after != nullptr && after->isVisibleTo(page), visibleAfter);
    }

    void planningFormBody()
    {
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{}}}));
        fake().on("GET", QStringLiteral("kres/veliler/list"),
                  R::ok(json::object{{"veliler", json::array{json::object{
                      {"id", 11}, {"ad", "Ayşe"}, {"soyad", "Kaya"},
                      {"cocuklar", json::array{json::object{{"cocuk_id", 4}, {"ad", "Can"}, {"soyad", "Kaya"}}}}}}}}));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Görüşme Planla")));
        QTRY_VERIFY(modal("gorusmeFormu"));
        QWidget *form = modal("gorusmeFormu");
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("   ")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Konu ve veli seçimi zorunludur.")));
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("Uyum süreci")));
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Veli *")) && byName<QComboBox>(form, QStringLiteral("Veli *"))->count() == 1);
        QVERIFY(!byName<QComboBox>(form, QStringLiteral("Çocuk (opsiyonel)"))->isEnabled());
        auto *veli = byName<QComboBox>(form, QStringLiteral("Veli *"));
        veli->setCurrentIndex(0);
        Q_EMIT veli->activated(0);
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Çocuk (opsiyonel)"))->isEnabled());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("konu").as_string(), "Uyum süreci");
        QCOMPARE(body.at("veli_id").as_int64(), 11);
        QVERIFY(!body.contains("cocuk_id"));
        QCOMPARE(body.at("hedef_id").as_int64(), 4);
        QCOMPARE(QString::fromUtf8(body.at("tarih").as_string().c_str()), QDate::currentDate().addDays(1).toString(Qt::ISODate));
        QCOMPARE(body.at("saat").as_string(), "10:00");
        QCOMPARE(body.at("mesaj").as_string(), "");
        QCOMPARE(body.at("durum").as_string(), "beklemede");
        QCOMPARE(body.at("kres_id").as_int64(), 1);
    }

    // A failed parent list closes the planning form's picker with the failure and a retry;
    // the retry fills it.
    void parentListFailureOffersRetry()
    {
        const json::object veliler{{"veliler", json::array{json::object{{"id", "11"}, {"ad", "Ayşe"}, {"soyad", "Kaya"}}}}};
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{}}}));
        fake().on("GET", QStringLiteral("kres/veliler/list"), R::json(500, QByteArray(R"({"success":false,"message":""})")));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Görüşme Planla")));
        QTRY_VERIFY(modal("gorusmeFormu"));
        QWidget *form = modal("gorusmeFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Veliler yüklenemedi")));
        auto *veli = byName<QComboBox>(form, QStringLiteral("Veli *"));
        QVERIFY(veli);
        QVERIFY(!veli->isEnabled());
        QCOMPARE(veli->count(), 0);

        fake().on("GET", QStringLiteral("kres/veliler/list"), R::ok(veliler));
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(veli->count(), 1);
        QVERIFY(veli->isEnabled());
        QCOMPARE(veli->itemText(0), QStringLiteral("Ayşe Kaya"));
        QVERIFY(!showsText(form, QStringLiteral("Veliler yüklenemedi")));
        veli->setCurrentIndex(0);
        Q_EMIT veli->activated(0);
        QVERIFY(typeText(form, QStringLiteral("Konu"), QStringLiteral("Uyum")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        QCOMPARE(requests(kCreate).first().jsonObject().at("veli_id").as_int64(), 11);   // a text id read as 11
    }

    void statusChangeWithoutNote()
    {
        fake().on("GET", kList, R::ok(json::object{{"gorusmeler", json::array{gorusme("8", "Uyum", bugun(), "reddedildi")}}}));
        fake().on("POST", kDurum, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(byName(page, QStringLiteral("reddedildi")));   // an unknown code is shown by itself
        KresVeliGorusmeView::durumSheet(page, Di::findShared<KresVeliGorusmeController>(), 8, QStringLiteral("reddedildi"));
        QTRY_VERIFY(modal("gorusmeDurumSheet"));
        QWidget *sheet = modal("gorusmeDurumSheet");
        QVERIFY(click(sheet, QStringLiteral("Tamamlandı")));
        QVERIFY(click(modal("gorusmeDurumSheet"), QStringLiteral("Güncelle")));
        QTRY_COMPARE(requests(kDurum).size(), 1);
        const json::object body = requests(kDurum).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 8);
        QCOMPARE(body.at("durum").as_string(), "tamamlandi");
        QVERIFY(!body.contains("notlar"));
        QTRY_VERIFY(!modal("gorusmeDurumSheet"));
    }
};

QTEST_MAIN(tst_KresGorusmeler)
#include "tst_kres_gorusmeler.moc"
