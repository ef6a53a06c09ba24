// The management's announcement, bulletin and poll pages against the fake backend: failed
// loads, one publish per press, deletions that ask first, edits that clear what the user
// cleared, a save that waits for the PDF upload, and the class picker's failure.
#include "kayit_sayfa.h"

#include "app/core/page/load_combo.h"
#include "app/modules/kres/controllers/kres_duyuru_bulten_anket_controller.h"
#include "app/modules/kres/views/yonetim/kres_duyuru_bulten_anket_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"
#include "platform/pickers/file_picker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Shared by seed() and by the two tests that register their own class answer, so the path they set
// and the path the form asks for stay one string.
const QString kSiniflar = QStringLiteral("kres/siniflar/list");

// Two classes whose ids match the records below: bulten() belongs to 2, anket() to 3. With the
// whole-nursery entry the form puts in front, a loaded picker holds 3 items.
json::object siniflar()
{
    return json::object{{"siniflar", json::array{json::object{{"id", 2}, {"ad", "Papatyalar"}, {"yas_grubu", "oyun"}},
                                                 json::object{{"id", 3}, {"ad", "Güneşler"}, {"yas_grubu", "oyun"}}}}};
}

// The title is passed as UTF-8 bytes and copied into the JSON value, so a caller's buffer need not
// outlive the call.
json::object duyuru(qint64 id, const char *baslik)
{
    return {{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"icerik", "Yarın bahçe günü."}, {"created_at", "2026-12-10 09:30:00"},
            {"yazan_ad", "Selin"}, {"yazan_soyad", "Ak"}, {"okuyan_sayisi", 4}};
}

// Class, description and PDF are all filled in, so an edit test can tell a value that was cleared
// (null) from one that was kept or left out.
json::object bulten(qint64 id, const char *baslik)
{
    return {{"id", id}, {"kres_id", 1}, {"sinif_id", 2}, {"sinif_ad", "Papatyalar"}, {"baslik", baslik}, {"aciklama", "Aralık ayı"},
            {"pdf_url", "https://cdn.example/uploads/aralik-bulteni.pdf"}, {"created_at", "2026-12-01 10:00:00"}, {"okuyan_sayisi", 0}};
}

// The numbers are chosen to give round shares: 2 voters of 4 targeted is %50, and one vote for
// each of the two options is again %50. The deadline and description are set so that removing them
// shows in the saved body.
json::object anket(qint64 id, const char *baslik)
{
    return {{"id", id}, {"kres_id", 1}, {"sinif_id", 3}, {"baslik", baslik}, {"aciklama", "Gezi için"}, {"son_oy_tarihi", "2027-01-20"},
            {"coklu_secim", 0}, {"serbest_yorum_aktif", 0}, {"aktif", 1}, {"oy_veren_sayisi", 2}, {"hedef_sayisi", 4},
            {"secenekler", json::array{json::object{{"id", 1}, {"metin", "Müze"}, {"oy_sayisi", 1}},
                                       json::object{{"id", 2}, {"metin", "Park"}, {"oy_sayisi", 1}}}},
            {"yorumlar", json::array{}}};
}

// Hands out one path and counts the times it was asked.
class TekDosya : public FilePicker {
public:
    explicit TekDosya(QString path) : m_path(std::move(path)) {}
    // Answers at once with the path given at construction, so an upload can be started without a
    // native file dialog, which no test could operate.
    QCoro::Task<std::optional<QString>> pickFile(QString, QList<FileFilter>) override { co_return m_path; }
    QCoro::Task<QStringList> pickFiles(QString, QList<FileFilter>) override { co_return QStringList{m_path}; }
    // An empty optional stands for a save dialog that was dismissed.
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString, QList<FileFilter>) override { co_return std::nullopt; }

private:
    QString m_path;
};

} // namespace

// QObject comes first in the base list because moc requires it; the fixture is a private base that
// supplies the app window, the fake backend and the page helpers. QtTest runs init() and cleanup()
// around each test and each data row, so a test sets its own replies and inherits none from the
// one before.
class tst_KresDuyuruBultenAnket : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open(const QString &route) { return sayfaAc<QWidget>(route); }

    // kartSirasi() gives a negative index for a title that is not listed, which makes this usable
    // inside QTRY_VERIFY while the list is still loading.
    static bool row(QWidget *page, const QString &title) { return kartSirasi(page, title) >= 0; }
    // Enter on the card: what a click on it does.
    static void enter(QWidget *page, const QString &title)
    {
        // The key press acts on the current row, so focus and row are set first. The card must
        // already be listed: callers wait for row() before they call this.
        KartListesi *l = kartListesi(page);
        l->setFocus();
        l->setCurrentRow(kartSirasi(page, title));
        QTest::keyClick(l, Qt::Key_Return);
    }
    // Searches the whole window, since the question is not a child of the page. Hidden buttons are
    // skipped, so the result is null before the question opens and again once it has gone; callers
    // wait for a non-null result before they click.
    QAbstractButton *confirm(const char *name) const
    {
        for (auto *b : m_app->window->findChildren<QAbstractButton *>(QString::fromLatin1(name)))
            if (b->isVisible()) return b;
        return nullptr;
    }

    // Gives each page one record: announcement 7, bulletin 4, poll 5. Tests compare request bodies
    // with these ids. A test that needs another answer for one of these paths registers it after
    // this call and relies on the later registration being the one that answers.
    void seed()
    {
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        fake().on("GET", QStringLiteral("duyuru/list"), R::ok(json::object{{"duyurular", json::array{duyuru(7, "Bahçe günü")}}}));
        fake().on("GET", QStringLiteral("bulten/list"), R::ok(json::object{{"bultenler", json::array{bulten(4, "Aralık Bülteni")}}}));
        fake().on("GET", QStringLiteral("anket/list"), R::ok(json::object{{"anketler", json::array{anket(5, "Gezi nereye?")}}}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // The picker instance is global, so one installed by a test would be seen by the next.
        // QtTest runs cleanup() after a failed test too, which is why the reset is here and not at
        // the end of the upload test.
        FilePicker::setInstance(nullptr);
        bitir();
    }

    // A failed first load is an error with a retry on each page, never its empty state.
    void failedLoadIsAnError_data()
    {
        // "bos" is the empty-state text that must stay away after a failure, "kart" the title that
        // must appear after the retry.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bos");
        QTest::addColumn<QString>("kart");
        QTest::newRow("duyurular") << AppRoutes::kresDuyurular << "duyuru/list" << "Henüz duyuru yok" << "Bahçe günü";
        QTest::newRow("bultenler") << AppRoutes::kresBultenler << "bulten/list" << "Henüz bülten yok" << "Aralık Bülteni";
        QTest::newRow("anketler") << AppRoutes::kresAnketler << "anket/list" << "Henüz anket yok" << "Gezi nereye?";
    }
    void failedLoadIsAnError()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(QString, bos);
        QFETCH(QString, kart);
        seed();
        // The good answer has to be in the shape of the page under test, because each list sits
        // under its own key.
        json::object iyi = path == QLatin1String("duyuru/list") ? json::object{{"duyurular", json::array{duyuru(7, "Bahçe günü")}}}
                         : path == QLatin1String("bulten/list") ? json::object{{"bultenler", json::array{bulten(4, "Aralık Bülteni")}}}
                                                                : json::object{{"anketler", json::array{anket(5, "Gezi nereye?")}}};
        // Registered after seed() to take the place of its answer for this path: the first request
        // gets a 500, the next one the good list.
        fake().on("GET", path, R::fail(QStringLiteral("Sunucu hatası"), 500)).times(1).then(R::ok(iyi));
        QWidget *page = open(route);
        QVERIFY(page);
        // The error phase is awaited before the empty text is looked for; while the load is still
        // running that text would be absent anyway and the check would prove nothing.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, bos));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(row(page, kart));
    }

    // "Yayınla" sends one announcement however often it is pressed while the save runs.
    void publishesOnce()
    {
        seed();
        // The 300 ms delay keeps the first save in flight while the second press lands.
        fake().on("POST", QStringLiteral("duyuru/kaydet"), R::ok(json::object{{"id", 9}}).delayed(300));
        QWidget *page = open(AppRoutes::kresDuyurular);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Bahçe günü")));
        QVERIFY(click(page, QStringLiteral("Duyuru Ekle")));
        QTRY_VERIFY(modal("duyuruFormu"));
        QWidget *form = modal("duyuruFormu");
        // Pressed with an empty form, this must warn and send nothing; the count of 1 further down
        // covers this press as well.
        QVERIFY(click(form, QStringLiteral("Yayınla")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık ve içerik zorunludur")));
        QVERIFY(typeText(form, QStringLiteral("Başlık *"), QStringLiteral("Veli toplantısı")));
        QVERIFY(form->findChild<QPlainTextEdit *>());
        form->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Cuma 17:00"));
        // The button is fetched once so that both presses reach the same widget, with no event
        // processing between them. Whether the second is ignored because the button is disabled or
        // because a save is running, the result must be one request.
        auto *yayinla = qobject_cast<QAbstractButton *>(byName(form, QStringLiteral("Yayınla")));
        QVERIFY(yayinla);
        yayinla->click();
        yayinla->click();
        // The form closes after the delayed reply, so by the time the requests are counted a
        // second one would have been recorded.
        QTRY_VERIFY(!modal("duyuruFormu"));
        QCOMPARE(requests(QStringLiteral("duyuru/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("duyuru/kaydet")).first().jsonObject();
        QCOMPARE(body.at("baslik").as_string(), "Veli toplantısı");
        // No class was chosen, and for a new announcement that means the key is absent. Compare
        // the bulletin edit below, where the whole nursery has to be sent as an explicit null.
        QVERIFY(!body.contains("sinif_id"));
        QVERIFY(!body.contains("kres_id"));
    }

    // Deleting a card (Delete on it, or "Sil" in its menu) asks first; "Vazgeç" deletes nothing.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("silYolu");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("menuden");
        // One entry per page. The loop turns each into two rows, one using the Delete key and one
        // the card's menu, so three pages give six runs.
        const struct { const char *tag; QString route; const char *baslik; const char *soru; const char *yol; int id; } sayfalar[] = {
            {"duyuru", AppRoutes::kresDuyurular, "Bahçe günü", "Duyuruyu sil?", "duyuru/sil", 7},
            {"bulten", AppRoutes::kresBultenler, "Aralık Bülteni", "Bülteni sil?", "bulten/sil", 4},
            {"anket", AppRoutes::kresAnketler, "Gezi nereye?", "Anketi sil?", "anket/sil", 5},
        };
        for (const auto &p : sayfalar) {
            QTest::newRow(p.tag) << p.route << p.baslik << p.soru << p.yol << p.id << false;
            // newRow() takes a plain C string; the temporary holding the joined name lives until
            // the end of this statement, which is long enough for the row to be created.
            QTest::newRow(QByteArray(QByteArray(p.tag) + " from the menu").constData()) << p.route << p.baslik << p.soru << p.yol << p.id << true;
        }
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, route);
        QFETCH(QString, baslik);
        QFETCH(QString, soru);
        QFETCH(QString, silYolu);
        QFETCH(int, id);
        QFETCH(bool, menuden);
        seed();
        fake().on("POST", silYolu, R::ok());
        QWidget *page = open(route);
        QVERIFY(page);
        QTRY_VERIFY(row(page, baslik));
        silTusu(page, baslik, menuden);
        QTRY_VERIFY(showsText(m_app->window.get(), soru));
        // The question quotes the card's title, so the user can see which record is about to go.
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("\"") + baslik + QStringLiteral("\" silinecek. Onaylıyor musunuz?")));
        QTRY_VERIFY(confirm("confirmCancel"));
        confirm("confirmCancel")->click();
        // Waiting until the question has gone gives a wrongly sent delete its chance to show up
        // before the requests are counted.
        QTRY_VERIFY(!confirm("confirmCancel"));
        QCOMPARE(requests(silYolu).size(), 0);
        // The row takes the next press once the cancelled question has ended.
        silTusu(page, baslik, menuden);
        QTRY_VERIFY(confirm("confirmOk"));
        confirm("confirmOk")->click();
        // Exactly 1 in total: the cancelled round added nothing, the confirmed one added a single
        // request.
        QTRY_COMPARE(requests(silYolu).size(), 1);
        // to_number() accepts the id whichever integer kind the JSON parser stored it as, where
        // as_int64() would insist on one.
        QCOMPARE(requests(silYolu).first().jsonObject().at("id").to_number<qint64>(), qint64(id));
    }

    // A poll's card reads each option's votes and the turnout; "Katılımı gör" on it asks who voted.
    void pollCardReadsItsVotes()
    {
        seed();
        // An empty list of participants is enough, because the test looks at the question asked
        // and not at how the answer is shown.
        fake().on("GET", QStringLiteral("anket/katilim"), R::ok(json::object{{"katilimcilar", json::array{}}}));
        QWidget *page = open(AppRoutes::kresAnketler);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Gezi nereye?")));
        const KartListe::Satir satir = kartListesi(page)->row(0);
        // Checked before it is dereferenced below: a card without extra lines would otherwise
        // crash the test instead of failing it.
        QVERIFY(satir.ek);
        // The description comes first, then a line per option. Two votes were cast in total, so
        // one vote reads 1/2 = %50.
        QCOMPARE(satir.ek->satirlar, (QStringList{QStringLiteral("Gezi için"), QStringLiteral("Müze: 1 oy (%50)"), QStringLiteral("Park: 1 oy (%50)")}));
        // value(0) gives an empty string when there are no sub-lines, so a missing turnout fails
        // the check rather than reading out of range. The turnout is 2 voters of 4.
        QVERIFY(satir.altlar.value(0).contains(QStringLiteral("Katılım: 2/4 (%50)")));
        QVERIFY(kartaTikla(page, QStringLiteral("Gezi nereye?"), QStringLiteral("Katılımı gör")));
        QTRY_COMPARE(requests(QStringLiteral("anket/katilim")).size(), 1);
        QCOMPARE(requests(QStringLiteral("anket/katilim")).first().queryValue(QStringLiteral("anket_id")), QStringLiteral("5"));
    }

    // An edited bulletin sends its cleared description and the whole nursery as nulls, not
    // left out (which would keep the stored values).
    void bulletinEditSendsWhatWasCleared()
    {
        seed();
        fake().on("POST", QStringLiteral("bulten/kaydet"), R::ok(json::object{{"id", 4}}));
        QWidget *page = open(AppRoutes::kresBultenler);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Aralık Bülteni")));
        enter(page, QStringLiteral("Aralık Bülteni"));
        QTRY_VERIFY(modal("bultenFormu"));
        QWidget *form = modal("bultenFormu");
        // The form shows the stored file by its short name: the last part of the URL without
        // ".pdf".
        QVERIFY(showsText(form, QStringLiteral("aralik-bulteni")));
        QVERIFY(form->findChild<QPlainTextEdit *>());
        form->findChild<QPlainTextEdit *>()->clear();
        auto *picker = form->findChild<LoadCombo *>();
        QVERIFY(picker);
        // The classes arrive by a request of their own. Seeing "Papatyalar" proves that they are
        // loaded and that the bulletin's class 2 is selected, so the change below starts from a
        // real choice.
        QTRY_COMPARE(picker->combo()->currentText(), QStringLiteral("Papatyalar"));
        picker->combo()->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user. The test emits it by hand so that index 0, the whole nursery, counts as picked.
        Q_EMIT picker->combo()->activated(0);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("bulten/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("bulten/kaydet")).first().jsonObject();
        QCOMPARE(body.at("id").to_number<qint64>(), 4);
        // at() throws when the key is missing, so a description that was left out cannot pass for
        // one that was sent as null.
        QVERIFY(body.at("aciklama").is_null());
        QVERIFY(body.at("sinif_id").is_null());
        // The file was not touched, so its stored address has to go back unchanged.
        QCOMPARE(body.at("pdf_url").as_string(), "https://cdn.example/uploads/aralik-bulteni.pdf");
        // The form closes once the list was asked again: nothing runs on into the next test.
        QTRY_VERIFY(!modal("bultenFormu"));
    }

    // A title from outside with a right-to-left override reads as what it is, in the list and
    // in the edit form: "Bülten\u202Efdp.exe" never shows as "Bültenexe.pdf".
    void bulletinTitleReadsAsItIs()
    {
        // seed() is not used here, because the bulletin list needs a title of its own.
        fake().on("GET", kSiniflar, R::ok(siniflar()));
        // The record builder takes UTF-8 bytes, so the title is encoded first and kept in a named
        // variable while its pointer is in use.
        const QByteArray baslik = QStringLiteral("Bülten\u202Efdp.exe").toUtf8();
        fake().on("GET", QStringLiteral("bulten/list"), R::ok(json::object{{"bultenler", json::array{bulten(4, baslik.constData())}}}));
        QWidget *page = open(AppRoutes::kresBultenler);
        QVERIFY(page);
        // The raw title, override included, is still the key by which the card is found; the
        // cleaning shows in what the card paints and reads out.
        const QString ham = QString::fromUtf8(baslik);
        QTRY_VERIFY(row(page, ham));
        const auto override = QStringLiteral("\u202E");
        // What the card paints and a screen reader reads: the title without the override.
        QCOMPARE(kartAdi(page, ham), QStringLiteral("Bültenfdp.exe"));
        QVERIFY(!kartAciklamasi(page, ham).contains(override));
        enter(page, ham);
        QTRY_VERIFY(modal("bultenFormu"));
        QWidget *form = modal("bultenFormu");
        QStringList alanlar;
        // Every line edit of the form is collected rather than one named field, so the override
        // would be noticed in whichever field it turned up. The failure message prints them joined
        // by "|".
        for (const QLineEdit *e : form->findChildren<QLineEdit *>())
            alanlar << e->text();
        QVERIFY2(alanlar.contains(QStringLiteral("Bültenfdp.exe")), qPrintable(alanlar.join(QLatin1Char('|'))));
        QVERIFY(!alanlar.join(QString()).contains(override));
        QVERIFY(click(form, QStringLiteral("Vazgeç")));
        QTRY_VERIFY(!modal("bultenFormu"));
    }

    // An edited poll whose deadline and description were removed says so.
    void pollEditSendsWhatWasCleared()
    {
        seed();
        fake().on("POST", QStringLiteral("anket/kaydet"), R::ok(json::object{{"id", 5}}));
        QWidget *page = open(AppRoutes::kresAnketler);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Gezi nereye?")));
        enter(page, QStringLiteral("Gezi nereye?"));
        QTRY_VERIFY(modal("anketFormu"));
        QWidget *form = modal("anketFormu");
        QVERIFY(form->findChild<QPlainTextEdit *>());
        form->findChild<QPlainTextEdit *>()->clear();
        QVERIFY(click(form, QStringLiteral("Tarihi kaldır")));
        // Confirms that the form itself shows no deadline before the save is checked.
        QVERIFY(showsText(form, QStringLiteral("— seçilmedi —")));
        // Adds a third option row and leaves it blank. Its own remove button, "Seçenek 3 kaldır",
        // shows that the row exists before the form is saved.
        QVERIFY(click(form, QStringLiteral("Seçenek ekle")));
        QTRY_VERIFY(byName(form, QStringLiteral("Seçenek 3 kaldır")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("anket/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("anket/kaydet")).first().jsonObject();
        QVERIFY(body.at("aciklama").is_null());
        QVERIFY(body.at("son_oy_tarihi").is_null());
        // The class was not touched and must survive the edit; only the two cleared fields become
        // null.
        QCOMPARE(body.at("sinif_id").to_number<qint64>(), 3);
        QCOMPARE(body.at("secenekler").as_array().size(), 2u);   // the blank third row is left out
        QTRY_VERIFY(!modal("anketFormu"));
    }

    // While a new PDF uploads, "Kaydet" waits: the form still holds the previous file.
    void saveWaitsForTheUpload()
    {
        seed();
        // Deletes the directory when the test function ends, so the file exists for the whole
        // upload.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ocak.pdf"));
        {
            // The inner scope closes the file, which flushes it to disk before the upload reads
            // it.
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n%%EOF\n");
        }
        // The picker's ownership passes to the global instance; cleanup() takes it out again.
        FilePicker::setInstance(std::make_unique<TekDosya>(pdf));
        // 1500 ms leaves time to try a save during the upload, yet stays well under the 5 seconds
        // that the QTRY macros wait by default.
        fake().on("POST", QStringLiteral("bulten/pdf_upload"), R::ok(json::object{{"url", "https://cdn.example/uploads/ocak.pdf"}}).delayed(1500));
        fake().on("POST", QStringLiteral("bulten/kaydet"), R::ok(json::object{{"id", 4}}));
        QWidget *page = open(AppRoutes::kresBultenler);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Aralık Bülteni")));
        enter(page, QStringLiteral("Aralık Bülteni"));
        QTRY_VERIFY(modal("bultenFormu"));
        QWidget *form = modal("bultenFormu");
        QVERIFY(click(form, QStringLiteral("Değiştir")));
        // From here the upload request is out and its answer still pending, the state the next
        // checks depend on.
        QTRY_COMPARE(requests(QStringLiteral("bulten/pdf_upload")).size(), 1);
        auto *kaydet = qobject_cast<QAbstractButton *>(byName(form, QStringLiteral("Kaydet")));
        QVERIFY(kaydet);
        QVERIFY(!kaydet->isEnabled());   // the form still holds the previous file
        // Clicking a disabled button does nothing in Qt. The zero count after the upload shows
        // that this press was not remembered and sent later either.
        kaydet->click();
        // The new short name appears when the upload's answer has reached the form, which ends the
        // waiting state.
        QTRY_VERIFY(showsText(form, QStringLiteral("ocak")));
        QCOMPARE(requests(QStringLiteral("bulten/kaydet")).size(), 0);
        QTRY_VERIFY(kaydet->isEnabled());
        kaydet->click();
        QTRY_COMPARE(requests(QStringLiteral("bulten/kaydet")).size(), 1);
        // The saved address is the one the upload returned, not the one the bulletin had when the
        // form opened.
        QCOMPARE(requests(QStringLiteral("bulten/kaydet")).first().jsonObject().at("pdf_url").as_string(), "https://cdn.example/uploads/ocak.pdf");
        QTRY_VERIFY(!modal("bultenFormu"));
    }

    // A failed class list is shown in the picker with a retry, not a list of the whole nursery only.
    void classLoadFailureIsShown()
    {
        seed();
        // Only the class request fails, and only once. The announcements still load, so the form
        // can be opened and the failure belongs to the picker alone.
        fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sınıflar alınamadı"), 500)).times(1).then(R::ok(siniflar()));
        QWidget *page = open(AppRoutes::kresDuyurular);
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Bahçe günü")));
        QVERIFY(click(page, QStringLiteral("Duyuru Ekle")));
        QTRY_VERIFY(modal("duyuruFormu"));
        auto *picker = modal("duyuruFormu")->findChild<LoadCombo *>();
        QVERIFY(picker);
        QTRY_COMPARE(picker->shownPhase(), LoadPhase::error);
        // A disabled combo keeps the user from publishing to the whole nursery merely because the
        // classes could not be read.
        QVERIFY(!picker->combo()->isEnabled());
        QVERIFY(click(modal("duyuruFormu"), QStringLiteral("Tekrar dene")));
        // Three items: the whole-nursery entry in front and the two classes from siniflar().
        QTRY_COMPARE(picker->combo()->count(), 3);
        QCOMPARE(picker->combo()->itemText(0), QStringLiteral("— Tüm Sınıflar —"));
    }

    // From URL to label: take what follows the last slash, then drop ".pdf" wherever it stands.
    // "/u/a.pdf-kopya.pdf" gives "a.pdf-kopya.pdf" and then "a-kopya". The match is
    // case-sensitive, so "BULTEN.PDF" keeps its ending, and an empty URL gives the placeholder
    // text.
    void pdfName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("ad");
        QTest::newRow("none") << QString() << "PDF seçilmedi";
        QTest::newRow("no slash") << "bulten.pdf" << "bulten";
        QTest::newRow("inner .pdf") << "/u/a.pdf-kopya.pdf" << "a-kopya";
        QTest::newRow("upper case stays") << "/u/BULTEN.PDF" << "BULTEN.PDF";
        // A right-to-left override would make "hs.pdf" of a shell script.
        QTest::newRow("direction marks dropped") << QStringLiteral("/u/\u202Efdp.sh") << "fdp.sh";
    }
    void pdfName()
    {
        QFETCH(QString, url);
        QFETCH(QString, ad);
        // A static call that needs no page; the function is tested directly because the form shows
        // its result as the file's name.
        QCOMPARE(KresYayin::pdfAdi(url), ad);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(tst_KresDuyuruBultenAnket)
#include "tst_kres_duyuru_bulten_anket.moc"
