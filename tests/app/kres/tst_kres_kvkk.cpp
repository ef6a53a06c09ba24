// The management's personal-data deletion requests against the fake backend: the status
// filter, rows as the user reads them, settling that asks first and runs once, failures
// shown with a retry, and an earlier filter's answer that arrives late.
#include "support/failed_answers.h"
#include "kayit_sayfa.h"

#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kList = QStringLiteral("kres/kvkk_list");
const QString kIsle = QStringLiteral("kres/kvkk_islem");

// A waiting request with fixed reason, date and requester. Tests that need something else change
// or erase single keys of the returned object.
json::object talep(qint64 id, const char *ad, const char *soyad)
{
    return {{"id", id}, {"cocuk_ad", ad}, {"cocuk_soyad", soyad}, {"durum", "beklemede"}, {"gerekce", "Taşınıyoruz."},
            {"olusturma_tarihi", "2026-12-11 20:10:00"}, {"talep_eden_rol", "veli"}};
}

// Wraps the rows as the list endpoint does, under "talepler". An empty list gives a valid answer
// without rows, which is not the same as a failed one.
json::object liste(std::initializer_list<json::object> rows)
{
    json::array a;
    for (const auto &r : rows) a.push_back(r);
    return {{"talepler", a}};
}

} // namespace

// The page is driven through its card list: cards are found by the child's name as displayed,
// their buttons are pressed, and the effects are read from the recorded requests, the confirmation
// dialog and the toasts.
class tst_KresKvkk : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open() { return sayfaAc<QWidget>(AppRoutes::kresKvkk); }

    // kartSirasi() gives the card's position, and a negative number stands for no such card.
    static bool satir(QWidget *page, const QString &ad) { return kartSirasi(page, ad) >= 0; }
    // The buttons under the card, "!" before an inactive one.
    static QStringList dugmeler(QWidget *page, const QString &ad)
    {
        const int r = kartSirasi(page, ad);
        QStringList out;
        // The part holding the buttons is optional in a row, so a card without it gives an empty
        // list, just like a name that is not found.
        if (r >= 0 && kartListesi(page)->row(r).ek)
            for (const KartListe::Dugme &d : kartListesi(page)->row(r).ek->dugmeler) out << (d.pasif ? QStringLiteral("!") : QString()) + d.metin;
        return out;
    }
    // An empty text means either no such card or a card without a badge, since value(0) of an
    // empty list yields a default entry.
    static QString rozet(QWidget *page, const QString &ad)
    {
        const int r = kartSirasi(page, ad);
        return r < 0 ? QString() : kartListesi(page)->row(r).rozetler.value(0).metin;
    }
    // Searches the whole window, because the confirmation is not looked for inside the page. Only
    // a visible button counts, so one left over from a closing dialog is not taken for an open
    // question.
    QAbstractButton *confirm(const char *name) const
    {
        for (auto *b : m_app->window->findChildren<QAbstractButton *>(QString::fromLatin1(name)))
            if (b->isVisible()) return b;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // "Tümü" sends no status; every other chip sends its code.
    void filterSendsItsCode_data()
    {
        QTest::addColumn<QString>("cip");
        QTest::addColumn<QString>("durum");
        // The chip's label and the code sent differ: "Tamamlandı" has Turkish letters and a
        // capital, while the query carries plain "tamamlandi".
        QTest::newRow("beklemede") << "Beklemede" << "beklemede";
        QTest::newRow("tamamlandi") << "Tamamlandı" << "tamamlandi";
        QTest::newRow("reddedildi") << "Reddedildi" << "reddedildi";
        QTest::newRow("iptal") << "İptal" << "iptal";
    }
    void filterSendsItsCode()
    {
        QFETCH(QString, cip);
        QFETCH(QString, durum);
        fake().on("GET", kList, R::ok(liste({})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtreye uyan KVKK talebi bulunamadı.")));
        // The key itself has to be absent; sending it with an empty value would not satisfy this.
        QVERIFY(!requests(kList).first().queryKeys().contains(QStringLiteral("durum")));
        QVERIFY(click(page, cip));
        // Waiting for the count makes sure that last() below is the request caused by this chip
        // and not the one from opening.
        QTRY_COMPARE(requests(kList).size(), 2);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("durum")), durum);
        QVERIFY(click(page, QStringLiteral("Tümü")));
        QTRY_COMPARE(requests(kList).size(), 3);
        // Going back to "Tümü" drops the key again, so the previous chip's code does not stick to
        // later requests.
        QVERIFY(!requests(kList).last().queryKeys().contains(QStringLiteral("durum")));
    }

    // A row names the child, shows the date without the time, the requester and the raw
    // status; only a waiting request (a missing status counts) offers the two buttons.
    void rowsAsRead()
    {
        json::object eksik = talep(1, "Emir", "Koç");
        // Erased, not set to an empty text: this row stands for an answer that never mentions the
        // status.
        eksik.erase("durum");
        json::object bitti = talep(2, "Ada", "Er");
        bitti["durum"] = "tamamlandi";
        fake().on("GET", kList, R::ok(liste({eksik, bitti})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, QStringLiteral("Emir Koç")));
        const QString bekleyen = kartAciklamasi(page, QStringLiteral("Emir Koç"));
        QVERIFY(bekleyen.contains(QStringLiteral("2026-12-11 · talep eden: veli")));
        QVERIFY(!bekleyen.contains(QStringLiteral("20:10")));
        QVERIFY(bekleyen.contains(QStringLiteral("Taşınıyoruz.")));
        // The missing status is read as "beklemede", and for that reason this card offers its
        // buttons too.
        QCOMPARE(rozet(page, QStringLiteral("Emir Koç")), QStringLiteral("beklemede"));
        QCOMPARE(dugmeler(page, QStringLiteral("Emir Koç")), (QStringList{QStringLiteral("İptal"), QStringLiteral("Tamamla")}));
        // The card's menu has to offer the same operations in the same order as its buttons.
        QCOMPARE(kartMenusu(page, QStringLiteral("Emir Koç")), (QStringList{QStringLiteral("İptal"), QStringLiteral("Tamamla")}));
        menudenSec({});
        QVERIFY(satir(page, QStringLiteral("Ada Er")));
        QCOMPARE(rozet(page, QStringLiteral("Ada Er")), QStringLiteral("tamamlandi"));
        // A finished request offers nothing in either place, so it cannot be settled again from
        // the menu.
        QVERIFY(dugmeler(page, QStringLiteral("Ada Er")).isEmpty());
        QVERIFY(kartMenusu(page, QStringLiteral("Ada Er")).isEmpty());
    }

    // Each button asks first (a nameless child is "çocuk"); cancelling sends nothing, the
    // confirmation sends the request's id and the operation, reloads and says so.
    void settleAsksFirst_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("basari");
        QTest::newRow("tamamla") << "Tamamla"
                                 << "Silme talebi tamamlanacak ve çocuk pasif kalacak. Bu işlem geri alınamaz. Onaylıyor musunuz?"
                                 << "tamamla" << "Silme talebi tamamlandı.";
        QTest::newRow("iptal") << "İptal" << "Silme talebi iptal edilecek ve çocuk yeniden aktifleştirilecek. Onaylıyor musunuz?"
                               << "iptal" << "Silme talebi iptal edildi, çocuk yeniden aktif.";
    }
    void settleAsksFirst()
    {
        QFETCH(QString, buton);
        QFETCH(QString, soru);
        QFETCH(QString, islem);
        QFETCH(QString, basari);
        fake().on("GET", kList, R::ok(liste({talep(9, "", "")})));
        fake().on("POST", kIsle, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, QStringLiteral("çocuk")));
        QVERIFY(kartaTikla(page, QStringLiteral("çocuk"), buton));
        QTRY_VERIFY(showsText(m_app->window.get(), soru));
        QTRY_VERIFY(confirm("confirmCancel"));
        confirm("confirmCancel")->click();
        // Waits until the dialog is really gone. Otherwise its buttons could still be found below
        // and be taken for those of the second question.
        QTRY_VERIFY(!confirm("confirmCancel"));
        QCOMPARE(requests(kIsle).size(), 0);
        // Opens the question again within the retry loop: while no OK button is visible the right
        // side presses the card's button, and the comma makes that attempt count as false. The
        // next attempt then finds the dialog, and the press is repeated if the first one had no
        // effect.
        QTRY_VERIFY(confirm("confirmOk") || (kartaTikla(page, QStringLiteral("çocuk"), buton), false));
        confirm("confirmOk")->click();
        QTRY_COMPARE(requests(kIsle).size(), 1);
        const json::object body = requests(kIsle).first().jsonObject();
        // The id travels as a number in the body and has to be that of the pressed card, 9.
        QCOMPARE(body.at("talep_id").to_number<qint64>(), qint64(9));
        QCOMPARE(QString::fromStdString(std::string(body.at("islem").as_string())), islem);
        // The list is fetched again after the settle, one request for opening and one for the
        // reload.
        QTRY_COMPARE(requests(kList).size(), 2);
        QTRY_VERIFY(toastShows(basari));
    }

    // The completion is irreversible: while one settle runs neither button takes a press.
    void settlesOnce()
    {
        fake().on("GET", kList, R::ok(liste({talep(3, "Emir", "Koç")})));
        // The answer is held back for 1500 ms, so the checks after the confirmation happen while
        // the settle is still running.
        fake().on("POST", kIsle, R::ok().delayed(1500));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, QStringLiteral("Emir Koç")));
        QVERIFY(kartaTikla(page, QStringLiteral("Emir Koç"), QStringLiteral("Tamamla")));
        QTRY_VERIFY(confirm("confirmOk"));
        confirm("confirmOk")->click();
        QTRY_COMPARE(requests(kIsle).size(), 1);
        // Both buttons are inactive, not just the pressed one, so a running completion cannot be
        // crossed by a cancellation.
        QCOMPARE(dugmeler(page, QStringLiteral("Emir Koç")), (QStringList{QStringLiteral("!İptal"), QStringLiteral("!Tamamla")}));
        // Neither the button nor the menu asks again.
        QVERIFY(kartaTikla(page, QStringLiteral("Emir Koç"), QStringLiteral("Tamamla")));
        kartMenusu(page, QStringLiteral("Emir Koç"));
        QVERIFY(menudenSec(QStringLiteral("Tamamla")));
        // Time for a wrongly opened question to appear, yet short enough to stay well inside the
        // 1500 ms of the running settle.
        QTest::qWait(100);
        QVERIFY(!confirm("confirmOk"));
        // The reload marks the end of the settle. Only then is the count of one final, since a
        // press that had been queued up would have been sent by now.
        QTRY_COMPARE(requests(kList).size(), 2);
        QCOMPARE(requests(kIsle).size(), 1);
    }

    // A refused settle says why (or the fallback) and keeps the list without reloading.
    void failedSettleKeepsTheList_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("server") << "Talep zaten işlendi" << "Talep zaten işlendi";
        // An empty message from the server would leave the user with a blank toast, so the page's
        // own text takes its place.
        QTest::newRow("fallback") << "" << "İşlem gerçekleştirilemedi";
    }
    void failedSettleKeepsTheList()
    {
        QFETCH(QString, mesaj);
        QFETCH(QString, gorunen);
        fake().on("GET", kList, R::ok(liste({talep(3, "Emir", "Koç")})));
        fake().on("POST", kIsle, R::fail(mesaj));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, QStringLiteral("Emir Koç")));
        QVERIFY(kartaTikla(page, QStringLiteral("Emir Koç"), QStringLiteral("İptal")));
        QTRY_VERIFY(confirm("confirmOk"));
        confirm("confirmOk")->click();
        QTRY_VERIFY(toastShows(gorunen));
        // The card is still there after the refusal, and the single list request below shows that
        // it was kept and not fetched anew.
        QVERIFY(satir(page, QStringLiteral("Emir Koç")));
        QCOMPARE(requests(kList).size(), 1);
    }

    // A failed or malformed list is an error with a retry, never "no requests".
    void failedLoadOffersRetry_data() { FailedAnswers::rows(); }
    void failedLoadOffersRetry()
    {
        // The status and body columns are filled by FailedAnswers::rows(), so their names and
        // types here have to match that table.
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The failed answer is given once and a good list follows, so the row seen at the end can
        // only come from the retry.
        fake().on("GET", kList, R::json(status, body)).times(1).then(R::ok(liste({talep(3, "Emir", "Koç")})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("KVKK talepleri yüklenemedi")));
        // "Talep yok" is the text for a valid empty list; showing it here would tell the user
        // there is nothing to settle when that is unknown.
        QVERIFY(!showsText(page, QStringLiteral("Talep yok")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(satir(page, QStringLiteral("Emir Koç")));
    }

    // Another filter shows nothing of the previous filter's rows while it loads, nor after it
    // failed: no "Tamamla" on a request the new filter may not hold.
    void anotherFilterClearsTheRows_data()
    {
        QTest::addColumn<bool>("basarisiz");
        QTest::newRow("loading") << false;
        QTest::newRow("failed") << true;
    }
    void anotherFilterClearsTheRows()
    {
        QFETCH(bool, basarisiz);
        // The reply depends on the filter: without a status there is one row, while any chosen
        // status either fails with 500 or gets no answer, which holds the page in its loading
        // state.
        fake().on("GET", kList, [basarisiz](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("durum")).isEmpty()) return R::ok(liste({talep(1, "Emir", "Koç")}));
            return basarisiz ? R::fail(QStringLiteral("Sunucu hatası"), 500) : R::hang();
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(satir(page, QStringLiteral("Emir Koç")));
        QVERIFY(click(page, QStringLiteral("Beklemede")));
        QTRY_COMPARE(requests(kList).size(), 2);
        // In the failing case the error text is awaited first, so the row check below looks at the
        // page after the failure and not just at the moment of loading.
        if (basarisiz) QTRY_VERIFY(showsText(page, QStringLiteral("KVKK talepleri yüklenemedi")));
        QTRY_VERIFY(!satir(page, QStringLiteral("Emir Koç")));
        // click() reports false when it finds nothing to press, so this also shows that no button
        // is left behind from the cleared rows.
        QVERIFY(!click(page, QStringLiteral("Tamamla")));
    }

    // The answer for a filter no longer chosen does not land under the newer one.
    void earlierFilterAnswerDropped()
    {
        // Only "beklemede" is slow, by 400 ms, while "iptal" answers at once. Choosing them in
        // that order makes the answers arrive in the opposite order.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            const QString durum = r.queryValue(QStringLiteral("durum"));
            if (durum == QLatin1String("beklemede")) return R::ok(liste({talep(1, "Eski", "Cevap")})).delayed(400);
            if (durum == QLatin1String("iptal")) return R::ok(liste({talep(2, "Yeni", "Cevap")}));
            return R::ok(liste({}));
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Talep yok")));
        QVERIFY(click(page, QStringLiteral("Beklemede")));
        // The slow request has to be on its way before the filter changes again; otherwise there
        // would be no late answer to drop.
        QTRY_COMPARE(requests(kList).size(), 2);
        QVERIFY(click(page, QStringLiteral("İptal")));
        // The newer filter's row is in place before the slow answer is due, so anything that
        // changes afterwards comes from that late answer.
        QTRY_VERIFY(satir(page, QStringLiteral("Yeni Cevap")));
        // The slower answer for "Beklemede" arrives now and changes nothing.
        QTest::qWait(600);
        // The wait of 600 ms outlasts the 400 ms delay, so by now the old answer has arrived. Its
        // row must neither replace the newer one nor be added beside it.
        QVERIFY(satir(page, QStringLiteral("Yeni Cevap")));
        QVERIFY(!satir(page, QStringLiteral("Eski Cevap")));
    }
};

QTEST_MAIN(tst_KresKvkk)
#include "tst_kres_kvkk.moc"
