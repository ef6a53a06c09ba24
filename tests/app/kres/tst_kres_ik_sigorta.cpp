// The insurance tab in the real window against the fake backend: the counts (records of
// active staff only), a failed list offering no form that could blank a stored record, the
// painted cards' form reached by pointer and keyboard, the form's checks of the premium days
// and the entry date, a save, and the refresh key.
#include "ik_sayfa.h"

#include "app/modules/kres/views/ik/sigorta_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Tests register the fake replies first, then open the tab and wait with the QTRY macros, because
// the tab loads asynchronously. QObject has to stay first in the base list, as moc requires when a
// class has several bases. IkSayfa is inherited privately, so its helpers are used only from
// inside this class.
class tst_KresIkSigorta : public QObject, IkSayfa {
    Q_OBJECT

    SigortaTab *open() { return ac<SigortaTab>(AppRoutes::kresIkSigorta); }

    // What the member's card offers ("Ekle" without a record, "Düzenle" with one); empty
    // without the card.
    static QString eylemi(QWidget *tab, const QString &ad)
    {
        // kartSirasi gives a negative index when the member has no card. Checking it here keeps
        // row() from being asked for a row that does not exist and lets QTRY_COMPARE poll this
        // helper while the cards are still loading.
        const int r = kartSirasi(tab, ad);
        return r < 0 ? QString() : kartListesi(tab)->row(r).eylemAdi;
    }

    // The record's own id differs from the member's: kayit(7) has id 70 and personel_id 7. A tab
    // that matched records to members by the wrong field would leave Ayşe Kaya's card on "Ekle".
    static json::object kayit(int personelId)
    {
        // There is no entry date here, so the card shows "İşe giriş: -". The 30 days and the type
        // are the values that countsAddUp looks for in the card text.
        return json::object{{"id", personelId * 10}, {"personel_id", personelId}, {"tc_no", "12345678901"},
                            {"sgk_no", "99"}, {"sigorta_tipi", "tam_zamanli"}, {"prim_gun", 30}};
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void countsAddUp()
    {
        // Twelve members and nine records: members 1 to 10 are active, 11 and 12 are passive, and
        // records exist for 1 to 7 and for both passive members. The three tiles therefore get
        // three different numbers, and swapped counts would show.
        json::array staff, records;
        // The UTF-8 buffer is a temporary that lives until the end of the whole statement, so the
        // pointer is valid while kisi() runs. Storing constData() in a variable first would leave
        // it dangling.
        for (int i = 1; i <= 10; ++i) staff.push_back(kisi(i, QStringLiteral("Kişi %1").arg(i).toUtf8().constData()));
        staff.push_back(kisi(11, "Pasif Bir", 0));
        staff.push_back(kisi(12, "Pasif İki", 0));
        for (int i = 1; i <= 7; ++i) records.push_back(kayit(i));
        records.push_back(kayit(11));
        records.push_back(kayit(12));
        personel(staff);
        liste(QStringLiteral("sigorta_liste"), records);
        auto *tab = open();
        QTRY_COMPARE(tile(tab, "sigortaAktif"), QStringLiteral("10"));
        // Every record counts as insured, the two passive members' too; only active staff have cards.
        QCOMPARE(tile(tab, "sigortaSigortali"), QStringLiteral("9"));
        // Missing records are counted per active member, not by subtracting one tile from the
        // other: 10 - 9 would give 1, but members 8, 9 and 10 have no record.
        QCOMPARE(tile(tab, "sigortaEksik"), QStringLiteral("3"));
        QCOMPARE(kartBasliklari(tab).size(), 10);
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Kişi 1")).contains(QStringLiteral("Tip: Tam Zamanlı • Prim: 30 gün • İşe giriş: -")));
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Kişi 9")).contains(QStringLiteral("Sigorta bilgisi eksik")));
        QCOMPARE(eylemi(tab, QStringLiteral("Kişi 9")), QStringLiteral("Ekle"));
    }

    void failedListOffersNoForm()
    {
        personel({kisi(7, "Ayşe Kaya")});
        // The staff list succeeds and only the insurance list fails. If the tab took the failure
        // for an empty list, Ayşe would get an "Ekle" card, and saving its default values could
        // overwrite what is stored.
        okuma(QStringLiteral("sigorta_liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Sigorta kayıtları yüklenemedi")));
        QVERIFY(!kartListesi(tab));
        // Tekrar dene asks again and then the record shows.
        liste(QStringLiteral("sigorta_liste"), {kayit(7)});
        // The good reply replaces the failing one before the click, since the retry reads whatever
        // is registered at that moment.
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), QStringLiteral("Düzenle"));
    }

    void formChecksItsFields_data()
    {
        // A null QString() leaves the field untouched, while " " is really typed, so "defaults"
        // and "days blank" are different cases. gidenPrim is read only when gider is true; the 0
        // in the refused rows is a filler.
        QTest::addColumn<QString>("prim");   // null: left as it is
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("gider");
        QTest::addColumn<int>("gidenPrim");
        QTest::newRow("defaults") << QString() << QString() << true << 30;
        // Zero is a valid number of days and must arrive as 0, not be taken for a missing value
        // and turned into the default 30.
        QTest::newRow("zero days") << "0" << "2024-09-01" << true << 0;
        QTest::newRow("days not a number") << "otuz" << QString() << false << 0;
        QTest::newRow("days blank") << " " << QString() << false << 0;
        // A fraction is refused, not cut down to 29.
        QTest::newRow("days with a fraction") << "29,5" << QString() << false << 0;
        // The text has the right shape, but February 2024 ends on the 29th, so checking the
        // pattern alone would let it through. The next row is the reverse: a real date in the
        // wrong shape.
        QTest::newRow("no such date") << "30" << "2024-02-30" << false << 0;
        QTest::newRow("date in another form") << "30" << "01.09.2024" << false << 0;
    }
    void formChecksItsFields()
    {
        QFETCH(QString, prim);
        QFETCH(QString, tarih);
        QFETCH(bool, gider);
        QFETCH(int, gidenPrim);
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = open();
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), QStringLiteral("Ekle"));
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya"), QStringLiteral("Ekle")));
        QTRY_VERIFY(modal("sigortaFormu"));
        QWidget *form = modal("sigortaFormu");
        // Typed with spaces around it; the body further down must carry "123".
        QVERIFY(type(form, QStringLiteral("SGK No"), QStringLiteral(" 123 ")));
        if (!prim.isNull()) QVERIFY(type(form, QStringLiteral("Prim Gün"), prim));
        if (!tarih.isNull()) QVERIFY(type(form, QStringLiteral("İşe Giriş (YYYY-MM-DD)"), tarih));
        // The list reply changes before the save, so a reload after it finds a record. The card's
        // turn from "Ekle" to "Düzenle" at the end proves that this reload happened.
        liste(QStringLiteral("sigorta_liste"), {kayit(7)});
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!gider) {
            // Looking for a request straight after the click could pass simply because nothing had
            // been sent yet, so the test settles first. The form must also still be open, so that
            // the input can be corrected.
            settle();
            QVERIFY(yazmalar(QStringLiteral("sigorta_kaydet")).isEmpty());
            QVERIFY(modal("sigortaFormu"));
            return;
        }
        QTRY_COMPARE(yazmalar(QStringLiteral("sigorta_kaydet")).size(), 1);
        // The body is copied, because first() refers into a temporary list that is gone after this
        // statement.
        const auto body = yazmalar(QStringLiteral("sigorta_kaydet")).first();
        QCOMPARE(body.at("prim_gun").as_int64(), gidenPrim);
        QCOMPARE(body.at("sgk_no").as_string(), "123");
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QCOMPARE(body.at("sigorta_tipi").as_string(), "tam_zamanli");
        QTRY_VERIFY(toastShows(QStringLiteral("Sigorta bilgisi kaydedildi")));
        QTRY_VERIFY(!modal("sigortaFormu"));
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), QStringLiteral("Düzenle"));
    }

    // The form opens from the card's button, the card itself, Enter and Space, with the
    // member's stored numbers.
    void formOpensByPointerAndKeyboard_data()
    {
        // The way in: a button caption, an empty text for a click on the card itself, or the name
        // of a key. The first two go to kartaTikla as they are, so only the key names need their
        // own branch.
        QTest::addColumn<QString>("yol");
        QTest::newRow("button") << "Düzenle";
        QTest::newRow("card") << "";
        QTest::newRow("enter") << "enter";
        QTest::newRow("space") << "space";
    }
    void formOpensByPointerAndKeyboard()
    {
        QFETCH(QString, yol);
        // Only Ayşe has a record, with "99" as its number. Opening Can's form by mistake would
        // show another value, so the last check also proves that the right card was used.
        personel({kisi(6, "Can Demir"), kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("sigorta_liste"), {kayit(7)});
        auto *tab = open();
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), QStringLiteral("Düzenle"));
        if (yol == QLatin1String("enter") || yol == QLatin1String("space")) {
            KartListesi *l = kartListesi(tab);
            // The key press goes to the list and acts on its current row, so focus and row must be
            // set before it.
            l->setFocus();
            l->setCurrentRow(kartSirasi(tab, QStringLiteral("Ayşe Kaya")));
            QTest::keyClick(l, yol == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
        } else {
            QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya"), yol));
        }
        QTRY_VERIFY(modal("sigortaFormu"));
        QCOMPARE(fieldText(modal("sigortaFormu"), QStringLiteral("SGK No")), QStringLiteral("99"));
    }

    // A stored record however the backend wrote it: which member it belongs to, what the form
    // starts from and what a save without changes sends back.
    void storedRecordFillsTheForm_data()
    {
        // Raw JSON lets a row leave out a field, set it to null or give a number as text, which
        // kayit() cannot do. The sgk and prim columns are checked twice, in the form and in the
        // saved body; tip is checked only in the body.
        QTest::addColumn<QString>("kayitJson");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("sgk");
        QTest::addColumn<QString>("prim");
        QTest::addColumn<QString>("tip");
        QTest::newRow("id as text") << R"({"personel_id":"7","sgk_no":"55","prim_gun":20,"sigorta_tipi":"stajyer"})"
                                    << "Düzenle" << "55" << "20" << "stajyer";
        // Missing and null days both fall back to 30, and a missing type to "tam_zamanli".
        QTest::newRow("no premium days") << R"({"personel_id":7,"sgk_no":"55"})" << "Düzenle" << "55" << "30" << "tam_zamanli";
        QTest::newRow("premium days null") << R"({"personel_id":7,"sgk_no":null,"prim_gun":null})" << "Düzenle" << "" << "30"
                                           << "tam_zamanli";
        // An unknown type must survive a save that changes nothing, not be replaced by one the
        // form offers. The days stored as the text "12" go back as the number 12.
        QTest::newRow("a type the form does not offer") << R"({"personel_id":7,"sigorta_tipi":"cagri_uzerine","prim_gun":"12"})"
                                                        << "Düzenle" << "" << "12" << "cagri_uzerine";
        // Without a personel_id the record belongs to no one: the card stays on "Ekle", and
        // neither 55 nor 20 may leak into the form.
        QTest::newRow("names nobody") << R"({"sgk_no":"55","prim_gun":20})" << "Ekle" << "" << "30" << "tam_zamanli";
        QTest::newRow("another member") << R"({"personel_id":8,"sgk_no":"55"})" << "Ekle" << "" << "30" << "tam_zamanli";
    }
    void storedRecordFillsTheForm()
    {
        QFETCH(QString, kayitJson);
        QFETCH(QString, eylem);
        QFETCH(QString, sgk);
        QFETCH(QString, prim);
        QFETCH(QString, tip);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("sigorta_liste"), {json::parse(kayitJson.toStdString()).as_object()});
        auto *tab = open();
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), eylem);
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya"), eylem));
        QTRY_VERIFY(modal("sigortaFormu"));
        QWidget *form = modal("sigortaFormu");
        QCOMPARE(fieldText(form, QStringLiteral("SGK No")), sgk);
        QCOMPARE(fieldText(form, QStringLiteral("Prim Gün")), prim);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(yazmalar(QStringLiteral("sigorta_kaydet")).size(), 1);
        const auto body = yazmalar(QStringLiteral("sigorta_kaydet")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QCOMPARE(body.at("sgk_no").as_string(), sgk.toStdString());
        // as_int64 accepts only a JSON integer, so this also fails if the days are sent as text.
        QCOMPARE(body.at("prim_gun").as_int64(), prim.toLongLong());
        QCOMPARE(body.at("sigorta_tipi").as_string(), tip.toStdString());
    }

    void refreshKeyAsksTheBackend()
    {
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("sigorta_liste"), {kayit(7)});
        auto *tab = open();
        QTRY_COMPARE(eylemi(tab, QStringLiteral("Ayşe Kaya")), QStringLiteral("Düzenle"));
        // Reads from opening the tab must be over before they are counted; a late one would
        // otherwise pass for the refresh. The check is relative to that count, so it does not
        // depend on how many reads opening takes.
        settle();
        const int once = okumalar(QStringLiteral("sigorta_liste")).size();
        tab->setFocus();
        QTest::keySequence(tab->window(), QKeySequence::Refresh);
        // Within a minute of the last load, the refresh still asks the backend.
        QTRY_COMPARE(okumalar(QStringLiteral("sigorta_liste")).size(), once + 1);
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include below is needed because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_KresIkSigorta)
#include "tst_kres_ik_sigorta.moc"
