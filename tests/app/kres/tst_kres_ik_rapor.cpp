// The staff reports in the real window against the fake backend: the PDF button of the staff
// module page and the export menu of the staff list write the report of what the tabs hold
// (read back from the written file), the CSV files (quoted, formulas neutralised, nothing left
// outside the chosen place), and the reporting tab's cards, clipboard copies and executive
// summary.
#include "ik_sayfa.h"

#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/pickers/file_picker.h"
#include "platform/print/print_share.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// Hands the tests the fake behind the file picker singleton, so they can queue the path a save
// dialog answers with and read back the recorded calls. The cast is unchecked: it holds as long as
// the installed instance really is the fake, and with another picker in place its use would be
// undefined behaviour.
FakeFilePicker &files() { return static_cast<FakeFilePicker &>(FilePicker::instance()); }
// Same unchecked cast for the print and share singleton. Tests set printToFile on it before the
// click and afterwards read presented for the job name and suggested file name.
FakePrintShare &prints() { return static_cast<FakePrintShare &>(PrintShare::instance()); }

// Builds a staff row in the backend's form. `aktif` is a json::value so a test can send the number
// 1, the number 0 or the text "1" through the same builder, and `giris` can be a string that is no
// date at all.
json::object kisi2(qint64 id, const char *ad, json::value aktif, const char *giris = "2020-03-01")
{
    // "eposta" is null while "email" holds the address, and the staff CSV expects that address, so
    // the export has to fall back from the first key to the second. "egitim" goes out as a key and
    // is expected back as "Eğitim"; 30000 comes back as "₺30.000,00".
    return json::object{{"id", id},           {"ad_soyad", ad},        {"pozisyon", "Öğretmen"},
                        {"departman", "egitim"}, {"aktif", aktif},     {"telefon", "5550001"},
                        {"eposta", nullptr},  {"email", "x@demo.zivezov"}, {"maas", 30000},
                        {"ise_giris_tarihi", giris}, {"dogum_tarihi", "1990-05-05"}};
}

} // namespace

// Tests here follow one path: seed the fake backend's lists, open the staff module page on a tab,
// wait until the rows have arrived, trigger an export, then check what came out in a file or on
// the clipboard. The output path must be prepared before the trigger, because the fakes answer
// during it. The wait matters as well, since an export started earlier would work on lists that
// are still empty. QObject has to stay the first base for moc to accept the class.
class tst_KresIkRapor : public QObject, IkSayfa {
    Q_OBJECT

    // The list on screen shows the painted card titled `ad` (a staff member or a leave).
    static bool kartVar(QWidget *page, const QString &ad)
    {
        // A page can hold several card lists, one per tab, so hidden ones are skipped.
        // isVisibleTo(page) asks about visibility within the page, which does not depend on the
        // window itself being shown. A negative row means the list has no card of that title.
        for (auto *l : page->findChildren<KartListesi *>())
            if (l->isVisibleTo(page) && l->satirOf(ad) >= 0) return true;
        return false;
    }

    // Holds the files the tests write and is removed together with the test object. Data rows
    // share it and reuse file names, which is why the path helpers delete an old file first.
    QTemporaryDir m_dir;

    // The staff module page on the tab with the visible name `sekme`.
    QWidget *sekmeAc(const QString &sekme)
    {
        // Returns null as soon as one step fails, so callers check the page before using it. The
        // tab is waited for by name before the click, as it need not exist the moment the page
        // opens.
        auto *page = m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true});
        if (!page) return nullptr;
        if (!QTest::qWaitFor([page, sekme] { return byName(page, sekme) != nullptr; })) return nullptr;
        if (!click(page, sekme)) return nullptr;
        settle();
        return page;
    }

    // The path the next save dialog answers with.
    QString kayitYolu(const QString &ad)
    {
        // The old file is removed because the caller waits for the path to exist: a leftover from
        // an earlier run would end that wait at once and the test would read stale content. The
        // answer is queued here, so call this just before the action that opens the dialog.
        const QString yol = m_dir.filePath(ad);
        QFile::remove(yol);
        files().enqueue({yol});
        return yol;
    }

    // Where the print and share step prints the next PDF to, as a printer writing a file would.
    QString yazdirmaYolu(const QString &ad)
    {
        // Removes a leftover for the same reason as kayitYolu(): the five rows of a data-driven
        // test print to one file name, and pdfBekle() takes the file's existence as the sign that
        // printing is done.
        const QString yol = m_dir.filePath(ad);
        QFile::remove(yol);
        prints().printToFile = yol;
        return yol;
    }

    static QByteArray oku(const QString &yol)
    {
        // A file that cannot be opened gives an empty array, which then fails the callers' checks
        // for the leading bytes instead of needing an error path of its own.
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The text of a written PDF as a reader extracts it.
    static QString pdfMetni(const QString &yol)
    {
        // Without the tool the text is empty, the same result as for a failed run, so
        // initTestCase() looks for the tool first and skips rather than letting the reports look
        // blank.
        const QString arac = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (arac.isEmpty()) return QString();
        QProcess p;
        // "-layout" keeps the cells of a table row on one text line, which the tests rely on when
        // they look for a name and its state or years in the same line. The final "-" sends the
        // text to standard output instead of a file.
        p.start(arac, {QStringLiteral("-layout"), yol, QStringLiteral("-")});
        // False covers a reader that did not start as well as one still running after 30 seconds;
        // both give empty text.
        if (!p.waitForFinished(30000)) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Chooses `entry` in the staff list's export menu.
    bool menuSec(QWidget *page, const QString &entry)
    {
        // Opens the menu by its button and triggers the entry whose shown text equals `entry`,
        // emoji included. False means the button, the popup or the entry was not found. The click
        // has to return while the menu is still open, since the popup is looked up afterwards.
        auto *button = byName<QAbstractButton>(page, QStringLiteral("Dışa Aktar"));
        if (!button) return false;
        button->click();
        // The cast is part of the condition, so a popup of another kind, such as a combo box list,
        // does not end the wait.
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; })) return false;
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // iconText() is derived from the action's text with the mnemonic marks taken out. An entry
        // stored as "Maaş && Bordro" therefore compares equal to "Maaş & Bordro", where text()
        // would still hold both signs.
        for (QAction *a : popup->actions()) {
            // As the menu shows it: an "&" the entry holds is shown, not taken for a mnemonic.
            if (a->iconText() == entry) {
                // The menu is closed before the action runs, so the export does not start under a
                // popup that grabs mouse and keyboard. The action is used after the close, so it
                // must outlive it: a menu that destroyed its actions right on closing would break
                // this order.
                popup->close();
                a->trigger();
                return true;
            }
        }
        // Without a match the menu is still closed, or it would stay the active popup and take the
        // input of the following steps.
        popup->close();
        return false;
    }

    // Waits for the written file and gives the text of the PDF.
    QString pdfBekle(const QString &yol)
    {
        // Allows 20 seconds instead of the default five, as laying out and writing a report can
        // take longer than a click. A missing file, a file without the PDF header and a failed
        // reader all give an empty string, so a caller's check for expected text fails in each
        // case.
        if (!QTest::qWaitFor([&yol] { return QFile::exists(yol); }, 20000)) return QString();
        const QByteArray bytes = oku(yol);
        if (!bytes.startsWith("%PDF")) return QString();
        return pdfMetni(yol);
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        QVERIFY(m_dir.isValid());
        // A skip in initTestCase() skips the whole class, so the CSV and clipboard tests do not
        // run without the reader either.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("the PDF reader pdftotext is needed to read the written reports back");
    }
    // Runs before each test function and each of its data rows, with cleanup() after it even when
    // a check failed, so a row starts from its own seeded lists.
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // The header's PDF button prints the report of the tab shown; the tabs without a report of
    // their own print the general summary.
    void pageButtonPrintsTheShownTab_data()
    {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("icerik");
        // Three of the five rows expect the same general summary. Each of them looks for a
        // different figure in it, so together they cover more of that report than one row would.
        QTest::newRow("dashboard") << "Dashboard" << "İK Genel Özet Raporu" << QStringList{"Toplam Personel", "Aktif Personel"};
        // Both seeded members are active and belong to "egitim", which makes one active
        // department.
        QTest::newRow("departments") << "Departmanlar" << "Departman Raporu" << QStringList{"Aktif Departman: 1"};
        QTest::newRow("teacher requests") << "Öğretmen Talepleri" << "İK Genel Özet Raporu" << QStringList{"Toplam Aylık Maaş"};
        QTest::newRow("dismissals") << "İşten Çıkarma" << "İşten Çıkarma Raporu" << QStringList{"Ayşe Kaya", "istifa", "Toplam: 1"};
        QTest::newRow("reporting") << "Raporlama" << "İK Genel Özet Raporu" << QStringList{"Departman Sayısı"};
    }
    void pageButtonPrintsTheShownTab()
    {
        QFETCH(QString, sekme);
        QFETCH(QString, baslik);
        QFETCH(QStringList, icerik);
        // The dismissal below carries personel_id 1 and no name, so "Ayşe Kaya" can appear in its
        // report only if the id is looked up in this staff list.
        personel({kisi2(1, "Ayşe Kaya", 1), kisi2(2, "Bora Can", 1)});
        liste(QStringLiteral("cikarma_liste"),
              {json::object{{"id", 5}, {"personel_id", 1}, {"cikis_tipi", "istifa"}, {"cikis_tarihi", "2026-11-01"}, {"tazminat", 1500}, {"durum", "beklemede"}}});
        auto *page = sekmeAc(sekme);
        QVERIFY(page);
        // The report is drawn from what the controllers hold, so the click has to wait for both
        // staff rows; a tab that is already shown does not prove that they have arrived.
        QTRY_VERIFY(PersonelModuleController::personelCtrl()->kayitlar().size() == 2);
        const QString yol = yazdirmaYolu(QStringLiteral("sekme.pdf"));
        // The button is searched for in the window rather than in the page, unlike the cards' own
        // PDF buttons.
        QVERIFY(click(m_app->window.get(), QStringLiteral("Aktif sekmeyi PDF olarak indir")));
        const QString metin = pdfBekle(yol);
        QVERIFY2(metin.contains(baslik), qPrintable(metin));
        for (const QString &s : icerik) QVERIFY2(metin.contains(s), qPrintable(s + QStringLiteral(" missing in\n") + metin));
        // The footer carries the page number and the total, here one page for two members.
        QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / 1")));
        // last() needs at least one entry; the text checks above have already proved that a report
        // was presented. The suggested file name begins with the report's title, while the job
        // name stays neutral and names neither the report nor a person.
        QVERIFY(prints().presented.last().suggestedName.startsWith(baslik));
        QCOMPARE(prints().presented.last().jobName, QStringLiteral("Document"));
    }

    // A staff member whose "aktif" is the text "1" is active in every report, as in the counts.
    void staffActiveByTextOneIsActiveInEveryReport_data()
    {
        // "var" lists texts that must be in the report and "yok" texts that must be absent. An
        // empty "yok" marks reports that also count or list the inactive member.
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QStringList>("var");
        QTest::addColumn<QStringList>("yok");
        // Of the three seeded members, "1" and 1 count as active and 0 as inactive, hence 2 and 1.
        // Taking the text "1" for inactive would turn the line into 1 and 2.
        QTest::newRow("list") << "📄 Personel Listesi (PDF)"
                              << QStringList{"Personel Listesi", "Toplam Personel: 3  •  Aktif: 2  •  Pasif: 1", "Metin Bir"}
                              << QStringList{};
        // The amounts come from the salary setting, 41000 gross and 30500.5 net, written with a
        // point for thousands and a comma before two decimals.
        QTest::newRow("salaries") << "💰 Maaş & Bordro (PDF)" << QStringList{"Maaş & Bordro Raporu", "Metin Bir", "₺41.000,00", "₺30.500,50"}
                                  << QStringList{"Eski Kişi"};
        // "Eksik" belongs to "Sayı Bir", who is active but has no insurance record; "Kayıtlı" and
        // the number belong to "Metin Bir".
        QTest::newRow("insurance") << "🛡️ Sigorta (PDF)" << QStringList{"Sigorta Raporu", "Metin Bir", "SGK77", "Kayıtlı", "Eksik"}
                                   << QStringList{"Eski Kişi"};
        // 3.456 is rounded to two decimals. The inactive member has a score of 5 in the list as
        // well, so the missing name shows that the report filters by state and not by whether a
        // record exists.
        QTest::newRow("performance") << "📈 Performans (PDF)" << QStringList{"Performans Raporu", "Metin Bir", "3.46"}
                                     << QStringList{"Eski Kişi"};
        // 60000.0 is two active members at 30000 from their staff rows. Counting the inactive one
        // would give 90000, and using the salary setting of 41000 for the first would give 71000.
        QTest::newRow("summary") << "📑 İK Genel Özet (PDF)" << QStringList{"İK Genel Özet Raporu", "Aktif Personel", "60000.0"}
                                 << QStringList{};
    }
    void staffActiveByTextOneIsActiveInEveryReport()
    {
        QFETCH(QString, girdi);
        QFETCH(QStringList, var);
        QFETCH(QStringList, yok);
        // Three forms of the flag side by side: text one, number one, number zero.
        personel({kisi2(1, "Metin Bir", "1"), kisi2(2, "Sayı Bir", 1), kisi2(3, "Eski Kişi", 0)});
        // The personel_id is the text "1" while the staff id is the number 1, so the salary report
        // finds this setting only if the ids are compared across types.
        liste(QStringLiteral("maas_ayar_liste"),
              {json::object{{"personel_id", "1"}, {"brut_maas", 41000}, {"net_maas", 30500.5}, {"isveren_maliyet", 48000}}});
        liste(QStringLiteral("sigorta_liste"), {json::object{{"personel_id", 1}, {"sgk_no", "SGK77"}, {"sigorta_tipi", "tam_zamanli"}}});
        // The second score belongs to the inactive member, so that leaving that member out is
        // really put to the test.
        liste(QStringLiteral("performans_liste"),
              {json::object{{"id", 1}, {"personel_id", 1}, {"genel_puan", 3.456}}, json::object{{"id", 2}, {"personel_id", 3}, {"genel_puan", 5}}});
        auto *page = sekmeAc(QStringLiteral("Personel Listesi"));
        QVERIFY(page);
        QTRY_VERIFY(kartVar(page, QStringLiteral("Metin Bir")));
        // The report reads the lists it draws on itself: the list tab has read none of them.
        const QString yol = yazdirmaYolu(QStringLiteral("liste.pdf"));
        QVERIFY(menuSec(page, girdi));
        const QString metin = pdfBekle(yol);
        // Checked first, because an empty text would meet every "must be absent" check below.
        QVERIFY2(!metin.isEmpty(), "no PDF written");
        // The reader gives runs of blanks as one.
        for (const QString &s : var)
            QVERIFY2(metin.simplified().contains(s.simplified()), qPrintable(s + QStringLiteral(" missing in\n") + metin));
        for (const QString &s : yok) QVERIFY2(!metin.contains(s), qPrintable(s + QStringLiteral(" shown in\n") + metin));
        // Only the staff list prints a state beside each name. The other reports leave the
        // inactive member out or give totals, so their lines are not examined.
        if (girdi.contains(QStringLiteral("Personel Listesi"))) {
            // Each name's row says its state.
            const QStringList satirlar = metin.split(QLatin1Char('\n'));
            for (const QString &s : satirlar) {
                // Name and state have to be in the same line, which ties the state to this member;
                // finding "Aktif" somewhere in the report would prove nothing about the row.
                if (s.contains(QStringLiteral("Metin Bir"))) QVERIFY2(s.contains(QStringLiteral("Aktif")), qPrintable(s));
                if (s.contains(QStringLiteral("Eski Kişi"))) QVERIFY2(s.contains(QStringLiteral("Pasif")), qPrintable(s));
            }
        }
    }

    // The CSV files: a byte-order mark (checked apart), every cell quoted, inner quotes doubled, formulas made
    // harmless; written only where the user chose.
    void csvFiles_data()
    {
        // "ad" is the stem shared by the file the test chooses, the name the dialog suggests and
        // the pattern for the temporary folder. "beklenen" is the whole file after its byte-order
        // mark.
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // Trace of the first cell: =HYPERLINK("x") starts with "=", so an apostrophe goes in
        // front, then the inner quotes are doubled and the cell is wrapped in quotes, giving
        // "'=HYPERLINK(""x"")". The comma in "Bora, Can" needs nothing more than the quotes.
        QTest::newRow("staff") << "📊 Personel Listesi (CSV)" << "personel_listesi"
                               << QStringLiteral("\"Ad Soyad\",\"Pozisyon\",\"Departman\",\"Telefon\",\"E-posta\",\"Maaş\",\"Durum\"\n"
                                                 "\"'=HYPERLINK(\"\"x\"\")\",\"Öğretmen\",\"Eğitim\",\"5550001\",\"x@demo.zivezov\",\"₺30.000,00\",\"Aktif\"\n"
                                                 "\"Bora, Can\",\"Öğretmen\",\"Eğitim\",\"5550001\",\"x@demo.zivezov\",\"₺30.000,00\",\"Pasif\"\n");
        // The second leave has neither an end date nor a number of days, which are written as "—"
        // and "0". Its name starts with "+", another sign a spreadsheet reads as a formula. Type
        // and state stay the backend's keys, whereas the staff CSV translates the department.
        QTest::newRow("leave") << "🏖️ İzin Raporu (CSV)" << "izin_raporu"
                               << QStringLiteral("\"Personel\",\"Tür\",\"Başlangıç\",\"Bitiş\",\"Gün\",\"Durum\"\n"
                                                 "\"Bora, Can\",\"yillik\",\"2026-12-01\",\"2026-12-03\",\"3\",\"onaylandi\"\n"
                                                 "\"'+90 aranacak\",\"mazeret\",\"2026-12-05\",\"—\",\"0\",\"beklemede\"\n");
    }
    void csvFiles()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        personel({kisi2(1, "=HYPERLINK(\"x\")", 1), kisi2(2, "Bora, Can", 0)});
        izinler({json::object{{"id", 1}, {"personel_id", 2}, {"personel_adi", "Bora, Can"}, {"izin_turu", "yillik"},
                              {"baslangic_tarihi", "2026-12-01"}, {"bitis_tarihi", "2026-12-03"}, {"gun_sayisi", 3}, {"durum", "onaylandi"}},
                 json::object{{"id", 2}, {"personel_id", 1}, {"personel_adi", "+90 aranacak"}, {"izin_turu", "mazeret"},
                              {"baslangic_tarihi", "2026-12-05"}, {"durum", "beklemede"}}});
        auto *page = sekmeAc(QStringLiteral("Personel Listesi"));
        QVERIFY(page);
        QTRY_VERIFY(kartVar(page, QStringLiteral("Bora, Can")));
        // The leave rows are read separately from the staff, so the card on screen does not prove
        // that they are there.
        QTRY_COMPARE(PersonelModuleController::izinCtrl()->kayitlar().size(), 2);
        // Taken before the export so the comparison at the end is against what was already there:
        // files left in the shared temporary folder by something else do not fail the test.
        const QStringList onceki = QDir::temp().entryList(QStringList{QString(QStringLiteral("zandrel_") + ad + QStringLiteral("_*"))});
        const QString yol = kayitYolu(ad + QStringLiteral(".csv"));
        QVERIFY(menuSec(page, girdi));
        QTRY_VERIFY(QFile::exists(yol));
        const QByteArray bytes = oku(yol);
        // The three bytes are the UTF-8 byte-order mark, by which spreadsheet programs recognise
        // the encoding of the Turkish letters.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The rest is compared as a whole, so column order, row order, "\n" line ends and the
        // final line break are fixed too.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), beklenen);
        // The part between the last underscore and the extension varies, so just the two ends of
        // the suggested name are checked.
        const QString onerilen = files().calls().last().suggestedName;
        QVERIFY2(onerilen.startsWith(QStringLiteral("zandrel_") + ad + QLatin1Char('_')) && onerilen.endsWith(QStringLiteral(".csv")),
                 qPrintable(onerilen));
        // Nothing with the staff's data is left in the temporary folder.
        QCOMPARE(QDir::temp().entryList(QStringList{QString(QStringLiteral("zandrel_") + ad + QStringLiteral("_*"))}), onceki);
    }

    // A file that cannot be written is said so, titled "Hata".
    void aCsvThatCannotBeWrittenIsReported()
    {
        personel({kisi2(1, "Ayşe Kaya", 1)});
        auto *page = sekmeAc(QStringLiteral("Personel Listesi"));
        QVERIFY(page);
        QTRY_VERIFY(kartVar(page, QStringLiteral("Ayşe Kaya")));
        // The folders in this path were not created, and opening a file for writing does not
        // create them, so the write fails on any platform. The path is queued directly since there
        // is no old file to remove.
        files().enqueue({m_dir.filePath(QStringLiteral("yok/olmayan/klasor.csv"))});
        QVERIFY(menuSec(page, QStringLiteral("📊 Personel Listesi (CSV)")));
        // The text after the colon is the reason for the failure and can differ between systems,
        // so the check stops at the fixed part.
        QTRY_VERIFY(toastShows(QStringLiteral("CSV dışa aktarma başarısız: ")));
        // A recorded toast has its title first, then "|", then its text.
        QVERIFY(toastTexts().last().startsWith(QStringLiteral("Hata|")));
    }

    // A report longer than a page continues on further pages, each numbered of the total.
    void longReportsRunOverPages()
    {
        json::array staff;
        // The number is padded to two digits, 7 giving "Kişi 07", so the names have equal length
        // and sort in numeric order. The pointer comes from a temporary that lives until the end
        // of this statement; that is enough because the JSON object copies the text.
        for (int i = 1; i <= 80; ++i) staff.push_back(kisi2(i, QStringLiteral("Kişi %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), 1));
        personel(staff);
        auto *page = sekmeAc(QStringLiteral("Personel Listesi"));
        QVERIFY(page);
        // Waits for all 80 rows, as a report of a partly filled list could fit on fewer pages.
        QTRY_COMPARE(PersonelModuleController::personelCtrl()->kayitlar().size(), 80);
        const QString yol = yazdirmaYolu(QStringLiteral("uzun.pdf"));
        QVERIFY(menuSec(page, QStringLiteral("📄 Personel Listesi (PDF)")));
        const QString metin = pdfBekle(yol);
        // The first and the last member are both looked for, so rows lost at the end of the table
        // would be noticed.
        QVERIFY(metin.contains(QStringLiteral("Kişi 01")));
        QVERIFY(metin.contains(QStringLiteral("Kişi 80")));
        // The reader ends each page with a form feed, so splitting leaves an empty part after the
        // last page; skipping empty parts makes the size the number of pages.
        const QStringList sayfalar = metin.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(sayfalar.size() >= 3, qPrintable(QString::number(sayfalar.size())));
        const int n = int(sayfalar.size());
        for (int i = 0; i < n; ++i) {
            // The total printed on a page must equal the pages really found: for the second of
            // three pages the text is "Sayfa 2 / 3". The report therefore has to know its length
            // before it draws the first footer.
            QVERIFY(sayfalar.at(i).contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(n)));
            // The column titles open the table on every page.
            QVERIFY(sayfalar.at(i).contains(QStringLiteral("Ad Soyad")));
        }
    }

    // Work anniversaries count completed years: a year less a day is 0 yıl.
    void anniversariesCountCompletedYears()
    {
        // Read once so that both start dates are derived from the same day.
        const QDate bugun = QDate::currentDate();
        // With today as 10 May, this is 11 May of the year before, one day short of a year, so the
        // expected value is 0. A plain difference of the year numbers would give 1. On 29 February
        // addYears() falls back to the 28th and the added day makes it 1 March, still less than a
        // year.
        const QString neredeyse = bugun.addYears(-1).addDays(1).toString(Qt::ISODate);
        const QString tam = bugun.addYears(-3).toString(Qt::ISODate);
        // "bilinmiyor" is no date, so no years can be counted for the third member, who is left
        // out of the list instead of being shown with a made-up number.
        personel({kisi2(1, "Yeni Gelen", 1, neredeyse.toUtf8().constData()), kisi2(2, "Eski Çalışan", 1, tam.toUtf8().constData()),
                  kisi2(3, "Tarihsiz", 1, "bilinmiyor")});
        auto *page = sekmeAc(QStringLiteral("Raporlama"));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("PDF: İş Yıl Dönümleri")));
        // The card's button is there before its rows need to be, so the list is waited for
        // separately.
        QTRY_VERIFY(PersonelModuleController::personelCtrl()->kayitlar().size() == 3);
        const QString yol = yazdirmaYolu(QStringLiteral("yil.pdf"));
        QVERIFY(click(page, QStringLiteral("PDF: İş Yıl Dönümleri")));
        const QString metin = pdfBekle(yol);
        QVERIFY(metin.contains(QStringLiteral("İş Yıl Dönümü Listesi")));
        for (const QString &s : metin.split(QLatin1Char('\n'))) {
            if (s.contains(QStringLiteral("Yeni Gelen"))) QVERIFY2(s.contains(QStringLiteral("0 yıl")), qPrintable(s));
            if (s.contains(QStringLiteral("Eski Çalışan"))) QVERIFY2(s.contains(QStringLiteral("3 yıl")), qPrintable(s));
        }
        QVERIFY(!metin.contains(QStringLiteral("Tarihsiz")));
    }

    // The cards count their lists; CSV and JSON copy them; an empty card says so.
    void cardsCopyTheirRows()
    {
        // The two rows have different keys on purpose: the second lacks "adres" and "not" and has
        // "fazla", which the first does not have.
        personel({json::object{{"id", 1}, {"ad_soyad", "Ayşe Kaya"}, {"adres", "Moda, Kadıköy"}, {"not", "=1+2"}, {"aktif", 1}},
                  json::object{{"id", 2}, {"ad_soyad", "Bora \"B\" Can"}, {"aktif", 0}, {"fazla", "x"}}});
        auto *page = sekmeAc(QStringLiteral("Raporlama"));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("CSV: Personel Listesi")));
        QTRY_VERIFY(showsText(page, QStringLiteral("2 kayıt")));
        QVERIFY(click(page, QStringLiteral("CSV: Personel Listesi")));
        QTRY_VERIFY(toastShows(QStringLiteral("Personel Listesi (2 satır) CSV")));
        // The header is taken from the first row's keys. The second row leaves its missing cells
        // empty, and its extra "fazla" gets no column. Unlike the CSV files, a cell is quoted just
        // where it holds a comma or a quote, so '=1+2 has its apostrophe but no quotes.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("id,ad_soyad,adres,not,aktif\n"
                                "1,Ayşe Kaya,\"Moda, Kadıköy\",'=1+2,1\n"
                                "2,\"Bora \"\"B\"\" Can\",,,0\n"));
        QVERIFY(click(page, QStringLiteral("JSON: İK Genel Özet")));
        QTRY_VERIFY(toastShows(QStringLiteral("İK Genel Özet (2 satır) JSON")));
        const QString j = QGuiApplication::clipboard()->text();
        QVERIFY(j.startsWith(QStringLiteral("[\n  {\n    \"id\": 1,")));
        // Parsing throws on malformed text, so this also proves that the copy is valid JSON.
        const json::value parsed = json::parse(j.toStdString());
        QCOMPARE(parsed.as_array().size(), std::size_t(2));
        // The key the CSV dropped is present here, because JSON writes each row with its own keys.
        QCOMPARE(parsed.as_array()[1].as_object().at("fazla").as_string(), "x");
        // An empty card copies no CSV and prints no generic table.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        QVERIFY(click(page, QStringLiteral("CSV: Vardiyalar")));
        QTRY_VERIFY(toastShows(QStringLiteral("Vardiyalar için veri yok")));
        // The text placed on the clipboard beforehand is still there, so an empty card did not
        // overwrite it with a bare header or an empty string.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
        const int calls = int(files().calls().size());
        QVERIFY(click(page, QStringLiteral("PDF: Vardiyalar")));
        settle();
        QCOMPARE(int(files().calls().size()), calls);
    }

    // "JSON" copies a card's rows as the backend sent them: every key in its order, members no
    // record reads, nested values, nulls and empty containers, whichever list the card shows.
    void jsonCopiesTheRowsAsSent_data()
    {
        // The card's title serves twice: as part of the button's name and as the start of the
        // toast.
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("okuma");   // "personel", "izinler" or a module action
        QTest::newRow("staff") << "Personel Listesi" << "personel";
        QTest::newRow("leave") << "İzin Listesi" << "izinler";
        QTest::newRow("notifications") << "Bildirimler" << "bildirim_liste";
        QTest::newRow("requests") << "Talepler" << "talep_liste";
        QTest::newRow("salary settings") << "Maaş Ayarları" << "maas_ayar_liste";
    }
    void jsonCopiesTheRowsAsSent()
    {
        QFETCH(QString, kart);
        QFETCH(QString, okuma);
        // "z" comes before "id", so sorted keys would show. The other members cover quotes and
        // Turkish letters in a text, null, a nested array inside an object, an empty array, an
        // empty object and a boolean.
        const json::array rows{json::object{{"z", 7}, {"id", 5}, {"personel_id", 3}, {"ad", "Çağla \"Ç\" Işık"}, {"n", nullptr},
                                            {"ic", json::object{{"x", json::array{1, true}}}}, {"bos", json::array{}},
                                            {"o", json::object{}}, {"okundu", false}}};
        // Staff and leave have seeding helpers of their own; any other value is taken as the name
        // of a module action.
        if (okuma == QLatin1String("personel")) personel(rows);
        else if (okuma == QLatin1String("izinler")) izinler(rows);
        else liste(okuma, rows);
        auto *page = sekmeAc(QStringLiteral("Raporlama"));
        QVERIFY(page);
        const QString dugme = QStringLiteral("JSON: ") + kart;
        QTRY_VERIFY(byName(page, dugme));
        QTRY_VERIFY(showsText(page, QStringLiteral("1 kayıt")));
        QVERIFY(click(page, dugme));
        QTRY_VERIFY(toastShows(kart + QStringLiteral(" (1 satır) JSON")));
        // Two blanks per level, empty containers on one line, quotes escaped, Turkish letters
        // written as they are and no line break at the end. The whole text is compared, so a
        // changed indent fails as well.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("[\n"
                                                                      "  {\n"
                                                                      "    \"z\": 7,\n"
                                                                      "    \"id\": 5,\n"
                                                                      "    \"personel_id\": 3,\n"
                                                                      "    \"ad\": \"Çağla \\\"Ç\\\" Işık\",\n"
                                                                      "    \"n\": null,\n"
                                                                      "    \"ic\": {\n"
                                                                      "      \"x\": [\n"
                                                                      "        1,\n"
                                                                      "        true\n"
                                                                      "      ]\n"
                                                                      "    },\n"
                                                                      "    \"bos\": [],\n"
                                                                      "    \"o\": {},\n"
                                                                      "    \"okundu\": false\n"
                                                                      "  }\n"
                                                                      "]"));
    }

    // A header key that a spreadsheet would run is neutralised and quoted like a cell.
    void clipboardHeaderKeysAreNeutralised()
    {
        // The keys themselves are the test data here: "=cmd" gets an apostrophe, "gun, saat" gets
        // quotes for its comma, and "id" stays as it is.
        liste(QStringLiteral("vardiya_liste"), {json::object{{"=cmd", "a"}, {"gun, saat", "pazartesi"}, {"id", 4}}});
        auto *page = sekmeAc(QStringLiteral("Raporlama"));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("1 kayıt")));
        QVERIFY(click(page, QStringLiteral("CSV: Vardiyalar")));
        QTRY_VERIFY(toastShows(QStringLiteral("Vardiyalar (1 satır) CSV")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("'=cmd,\"gun, saat\",id\na,pazartesi,4\n"));
        // Without a report of its own the card prints its rows as a table under its title.
        const QString yol = yazdirmaYolu(QStringLiteral("vardiya.pdf"));
        QVERIFY(click(page, QStringLiteral("PDF: Vardiyalar")));
        const QString metin = pdfBekle(yol);
        QVERIFY(metin.contains(QStringLiteral("Vardiyalar")));
        // The comma in the key has no meaning in a PDF table, so the column title appears without
        // quotes.
        QVERIFY(metin.contains(QStringLiteral("gun, saat")));
        QVERIFY(metin.contains(QStringLiteral("Toplam Kayıt: 1")));
    }

    // The executive summary shows once the analytics arrive, and copies its figures.
    void executiveSummary()
    {
        // The summary's staff and performance figures come from this one answer, while the net and
        // employer totals come from the payslip list seeded below.
        okuma(QStringLiteral("analitik"),
              R::ok(json::object{{"aktif", 12}, {"pasif", 2}, {"turnover", 12.5}, {"ort_performans", 4.356}, {"devamsizlik_gun", 6},
                                 {"aktif_onboarding", 1}, {"bekleyen_talep", 3}, {"sertifika_dolacak", 2}, {"sozlesme_yaklasan", 1}}));
        personel({kisi2(7, "Ayşe Kaya", 1)});
        liste(QStringLiteral("bordro_liste"),
              {json::object{{"id", 1}, {"personel_id", 7}, {"brut", 30000}, {"net", 12500}, {"isveren_maliyet", 35250.5}, {"durum", "hesaplandi"}}});
        auto *page = sekmeAc(QStringLiteral("Raporlama"));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Kopyala")));
        QCOMPARE(tile(page, "ozetTurnover"), QStringLiteral("12.5%"));
        // The tile rounds 4.356 to two decimals, while the copied report further down keeps the
        // full value.
        QCOMPARE(tile(page, "ozetPerformans"), QStringLiteral("4.36"));
        // Retried, unlike the two tiles above: those are filled by the analytics answer that made
        // the button appear, but the payslips are read separately and may come later.
        QTRY_COMPARE(tile(page, "ozetNet"), QStringLiteral("12500 ₺"));
        QVERIFY(click(page, QStringLiteral("Kopyala")));
        QTRY_VERIFY(toastShows(QStringLiteral("Yönetici özet raporu panoya kopyalandı")));
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 14);   // thirteen lines, each ended
        QCOMPARE(lines.at(0), QStringLiteral("═══ İK YÖNETİCİ ÖZET RAPORU ═══"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Tarih: ") + QDate::currentDate().toString(Qt::ISODate)));
        QCOMPARE(lines.at(4), QStringLiteral("Turnover: 12.5%"));
        QCOMPARE(lines.at(5), QStringLiteral("Ort. Performans: 4.356"));
        // The copied report writes amounts with a point and two decimals, where the tile shows the
        // same sum as a whole number.
        QCOMPARE(lines.at(7), QStringLiteral("Toplam Net Maaş: 12500.00 ₺"));
        QCOMPARE(lines.at(8), QStringLiteral("Toplam İşveren Maliyet: 35250.50 ₺"));
        QCOMPARE(lines.at(12), QStringLiteral("Sözleşme Yaklaşan (60g): 1"));
    }
};

// Generates main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_KresIkRapor)
#include "tst_kres_ik_rapor.moc"
