// The salaries tab in the real window against the fake backend: rows of active staff (also
// when "aktif" or an id arrives as text), the minimum-wage flag, buttons in sight on a narrow
// window, what a cancelled or paid payslip offers, the salary dialog's amounts (Turkish forms read, unreadable ones refused,
// nothing saved as 0 by an untouched dialog), the payslip computed after a save for the chosen
// period with its failure shown, and the social-security bar.
#include "ik_sayfa.h"

#include "app/core/ui/kit/app_bar_row.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/views/ik/maas_giderleri_tab.h"
#include "platform/reactive/rx.h"
#include "app/routes/kres/kres_routes.h"

#include <QDate>
#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// A card here joins three reads: the person from personel(), the salary from "maas_ayar_liste" and
// the payslip from "bordro_liste", the last two tied to the person by "personel_id". The cases
// vary one of these at a time and look at the card's text, its buttons through dugme(), or the
// body of the resulting write. Replies are set before open(), and the dialog cases go through
// ayarFormu().
class tst_KresIkMaas : public QObject, IkSayfa {
    Q_OBJECT

    MaasGiderleriTab *open() { return ac<MaasGiderleriTab>(AppRoutes::kresIkMaas); }

    // Presses "Ayar" on the card and polls for the dialog up to 100 times 20 ms, about two
    // seconds. It returns null when the press finds no target or the dialog does not come, so
    // callers must check the result. The loop is written out because QTRY_VERIFY returns without a
    // value and cannot be used in a function that returns one.
    QWidget *ayarFormu(QWidget *tab, const QString &ad)
    {
        if (!kartaTikla(tab, ad, QStringLiteral("Ayar"))) return nullptr;
        for (int i = 0; i < 100 && !modal("maasAyarFormu"); ++i) QTest::qWait(20);
        return modal("maasAyarFormu");
    }

    // The button `metin` of the card `ad` on the shown list; none when the card has none.
    static std::optional<KartListe::Dugme> dugme(QWidget *tab, const QString &ad, const QString &metin)
    {
        const int r = kartSirasi(tab, ad);
        // A missing card and a card without the extra part that holds the buttons give the same
        // answer as a missing button.
        if (r < 0 || !kartListesi(tab)->row(r).ek) return std::nullopt;
        // The button is returned as a copy, a snapshot of its state at this moment. To see it
        // become active or inactive, call again instead of keeping the result.
        for (const KartListe::Dugme &d : kartListesi(tab)->row(r).ek->dugmeler)
            if (d.metin == metin) return d;
        return std::nullopt;
    }

    // The person's id is taken as a JSON value so a case can pass it as the number 7 or as the
    // text "7". Gross is fixed at 30000; net is what the cases vary.
    static json::object ayar(json::value personelId, double net)
    {
        return json::object{{"id", 1}, {"personel_id", std::move(personelId)}, {"brut_maas", 30000}, {"net_maas", net}};
    }

    // The amounts fit together: 133 is 14% of 950, and 950 - 133 - 71.5 = 745.5. Cases below check
    // the single figures, so change them together.
    static json::object bordro(int id, int personelId, const char *durum)
    {
        return json::object{{"id", id}, {"personel_id", personelId}, {"brut", 950}, {"sgk_kesinti", 133}, {"vergi", 71.5},
                            {"net", 745.5}, {"isveren_maliyet", 1200}, {"durum", durum}};
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // The values are JSON source, parsed in the test: 1 becomes a number and "1" in quotes a
    // string, which a plain int or QString column could not tell apart.
    void rowsOfActiveStaffAndTheirSetting_data()
    {
        QTest::addColumn<QString>("aktifJson");
        QTest::addColumn<QString>("idJson");   // the setting's personel_id
        QTest::addColumn<bool>("satir");
        QTest::addColumn<QString>("net");
        QTest::newRow("numbers") << "1" << "7" << true << "25000 ₺";
        QTest::newRow("active as text") << "\"1\"" << "7" << true << "25000 ₺";
        QTest::newRow("id as text") << "1" << "\"7\"" << true << "25000 ₺";
        QTest::newRow("passive") << "0" << "7" << false << "";
    }
    void rowsOfActiveStaffAndTheirSetting()
    {
        QFETCH(QString, aktifJson);
        QFETCH(QString, idJson);
        QFETCH(bool, satir);
        QFETCH(QString, net);
        personel({kisi(7, "Ayşe Kaya", json::parse(aktifJson.toStdString()))});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(json::parse(idJson.toStdString()), 25000)});
        auto *tab = open();
        QTRY_COMPARE(okumalar(QStringLiteral("bordro_liste")).size(), 1);
        // Both waits matter for the passive row: before the content is shown there is no card for
        // anyone, and the check for its absence would pass without proving anything.
        QTRY_COMPARE(loadPhaseOf(tab), QStringLiteral("loadContent"));
        QTRY_COMPARE(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0, satir);
        if (!satir) return;
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(QStringLiteral("Net: ") + net));
        const auto hesapla = dugme(tab, QStringLiteral("Ayşe Kaya"), QStringLiteral("Hesapla"));
        // A stored salary must leave the compute button both present and active.
        QVERIFY(hesapla && !hesapla->pasif);
    }

    // The flag is for amounts strictly below the limit: 23002.08 is marked, 23002.09 is not. Zero
    // is below it too but must stay unmarked.
    void minimumWageFlag_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<bool>("isaret");
        QTest::newRow("under") << 23002.08 << true;
        QTest::newRow("at") << 23002.09 << false;
        QTest::newRow("zero") << 0.0 << false;
    }
    void minimumWageFlag()
    {
        QFETCH(double, net);
        QFETCH(bool, isaret);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, net)});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QCOMPARE(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(QStringLiteral("Asgari ücret altı!")), isaret);
    }

    // A row's buttons stay in sight however narrow the window: at the tab's width beside the
    // shell's sidebar and the module's tab rail at 1280 (about 745 pixels), and at 560.
    void rowsFitTheWindow()
    {
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000)});
        liste(QStringLiteral("bordro_liste"), {bordro(11, 7, "hesaplandi")});
        auto *tab = open();
        const QString ad = QStringLiteral("Ayşe Kaya");
        QTRY_VERIFY(dugme(tab, ad, QStringLiteral("Ödendi")));
        // The position is asked anew on each poll, because the layout moves after a resize. An
        // empty rectangle means no button, and the whole rectangle must lie in the viewport, so a
        // button cut off at the edge fails.
        const auto gorunur = [tab, ad] {
            KartListesi *l = kartListesi(tab);
            const QRect r = l->alan(kartSirasi(tab, ad), QStringLiteral("Ödendi"));
            return !r.isEmpty() && QRect(QPoint(), l->viewport()->size()).contains(r);
        };
        for (const int genislik : {745, 560}) {
            // The test fixes the tab's width, but only the window can be resized, so the window
            // changes by the difference. Going from 745 to 560 takes 185 pixels off the window,
            // which works while everything beside the tab keeps its width.
            m_app->window->resize(m_app->window->width() - (tab->width() - genislik), 800);
            QTRY_COMPARE(tab->width(), genislik);
            QTRY_VERIFY(gorunur());
        }
    }

    // Of the three states only a computed payslip can be paid; a cancelled one must not offer it
    // either, though it is unpaid.
    void paymentOffered_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<bool>("odenebilir");
        QTest::newRow("computed") << "hesaplandi" << "HESAPLANDI" << true;
        QTest::newRow("paid") << "odendi" << "ÖDENDİ" << false;
        QTest::newRow("cancelled") << "iptal" << "İPTAL EDİLDİ" << false;
    }
    void paymentOffered()
    {
        QFETCH(QString, durum);
        QFETCH(QString, rozet);
        QFETCH(bool, odenebilir);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000)});
        // The pointer from constData() lives until the end of this statement, which is enough
        // because bordro() puts the text into the JSON object before returning. Do not keep it in
        // a variable of its own.
        liste(QStringLiteral("bordro_liste"), {bordro(11, 7, durum.toUtf8().constData())});
        auto *tab = open();
        const QString ad = QStringLiteral("Ayşe Kaya");
        QTRY_VERIFY(kartAciklamasi(tab, ad).contains(rozet));
        QCOMPARE(dugme(tab, ad, QStringLiteral("Ödendi")).has_value(), odenebilir);
        // The same payslip is now checked in the slip view, where the button reads "Öde" and not
        // "Ödendi". Both views must agree on whether payment is offered.
        QVERIFY(click(tab, QStringLiteral("Bordro Slip")));
        QTRY_VERIFY(kartAciklamasi(tab, ad).contains(QStringLiteral("SGK İşçi (%14): -133.00 ₺")));
        QVERIFY(kartAciklamasi(tab, ad).contains(QStringLiteral("Gelir Vergisi: -71.50 ₺")));
        QVERIFY(kartAciklamasi(tab, ad).contains(QStringLiteral("Brüt Maaş: 950.00 ₺")));
        QCOMPARE(dugme(tab, ad, QStringLiteral("Öde")).has_value(), odenebilir);
        if (!odenebilir) return;
        QVERIFY(kartaTikla(tab, ad, QStringLiteral("Öde")));
        QTRY_COMPARE(yazmalar(QStringLiteral("bordro_odendi")).size(), 1);
        // The write must carry the payslip's id, 11, and not the person's, 7.
        QCOMPARE(yazmalar(QStringLiteral("bordro_odendi")).first()["id"].as_int64(), 11);
    }

    // A payslip without its key cannot be marked paid: the payslips' read fails with a retry
    // instead of offering "Ödendi" for id 0.
    void aPayslipWithoutItsKeyFailsTheRead()
    {
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000)});
        json::object eksik = bordro(11, 7, "hesaplandi");
        // Everything but the key stays valid, so the failure can come from nothing else.
        eksik.erase("id");
        liste(QStringLiteral("bordro_liste"), {eksik});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Bordrolar yüklenemedi")));
        // The person's card is gone as well, although staff and salary were read without trouble:
        // one failed read holds back the whole list.
        QVERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).isEmpty());
        // The good payslip must be in place before the retry, which reads the list again.
        liste(QStringLiteral("bordro_liste"), {bordro(11, 7, "hesaplandi")});
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(dugme(tab, QStringLiteral("Ayşe Kaya"), QStringLiteral("Ödendi")).has_value());
    }

    void socialSecurityBarShowsTheDeduction()
    {
        personel({kisi(7, "Ayşe Kaya")});
        // No salary setting is given, so the bar has to take its figure from the payslip.
        liste(QStringLiteral("bordro_liste"), {bordro(11, 7, "hesaplandi")});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Analiz")));
        QVERIFY(click(tab, QStringLiteral("Analiz")));
        AppBarRow *sgk = nullptr;
        // The assignment sits inside the polled condition, so the search repeats until the bar
        // exists and the pointer found is kept for the check below. The inner parentheses mark the
        // assignment as intended.
        QTRY_VERIFY((sgk = byName<AppBarRow>(tab, QStringLiteral("SGK Kesintisi"))));
        // The deduction alone (133), not gross minus net (204.5, with the income tax in it).
        QCOMPARE(sgk->valueText(), QStringLiteral("133 ₺"));
    }

    // A null QString means that the field is not typed into, which is different from typing an
    // empty text. "30.000,50" has a dot for thousands and a comma for decimals and must go out as
    // 30000.5. The zeros of the refused rows are not compared.
    void dialogAmounts_data()
    {
        QTest::addColumn<bool>("mevcut");   // a stored setting pre-fills the dialog
        QTest::addColumn<QString>("brut");  // null: left as it is
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("gider");
        QTest::addColumn<double>("gidenBrut");
        QTest::addColumn<double>("gidenNet");
        QTest::newRow("turkish forms") << false << "30.000,50" << "12,5" << true << 30000.5 << 12.5;
        QTest::newRow("letters refused") << false << "abc" << "25000" << false << 0.0 << 0.0;
        QTest::newRow("untouched without a setting") << false << QString() << QString() << false << 0.0 << 0.0;
        QTest::newRow("untouched with a setting") << true << QString() << QString() << true << 30000.0 << 25000.0;
    }
    void dialogAmounts()
    {
        QFETCH(bool, mevcut);
        QFETCH(QString, brut);
        QFETCH(QString, net);
        QFETCH(bool, gider);
        QFETCH(double, gidenBrut);
        QFETCH(double, gidenNet);
        personel({kisi(7, "Ayşe Kaya")});
        // Without this the dialog opens with no stored setting, the state in which an untouched
        // save must be refused.
        if (mevcut) liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000)});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QWidget *form = ayarFormu(tab, QStringLiteral("Ayşe Kaya"));
        QVERIFY(form);
        if (!brut.isNull()) QVERIFY(type(form, QStringLiteral("Brüt Maaş (₺)"), brut));
        if (!net.isNull()) QVERIFY(type(form, QStringLiteral("Net Maaş (₺)"), net));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!gider) {
            settle();
            // Nothing may be written and the dialog must stay open. settle() comes first, so a
            // write that was sent after all would be seen.
            QVERIFY(yazmalar(QStringLiteral("maas_ayar_kaydet")).isEmpty());
            QVERIFY(modal("maasAyarFormu"));
            return;
        }
        QTRY_COMPARE(yazmalar(QStringLiteral("maas_ayar_kaydet")).size(), 1);
        const auto body = yazmalar(QStringLiteral("maas_ayar_kaydet")).first();
        QCOMPARE(body.at("brut_maas").to_number<double>(), gidenBrut);
        QCOMPARE(body.at("net_maas").to_number<double>(), gidenNet);
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        // The whole save (with its payslip and reload) ends before the next case.
        QTRY_VERIFY(!modal("maasAyarFormu"));
    }

    // The form starts from every stored amount, a text amount read as its number and a null one
    // left empty, and a save without changes sends them back (an empty field as 0).
    void storedAllowancesFillTheForm()
    {
        personel({kisi(7, "Ayşe Kaya")});
        // The stored amounts mix forms on purpose: "30000" and "1500.5" are text, 25000 and 400
        // are numbers, and one is null.
        liste(QStringLiteral("maas_ayar_liste"), {json::object{{"personel_id", 7}, {"brut_maas", "30000"}, {"net_maas", 25000},
                                                               {"ek_odeme", "1500.5"}, {"yemek_yardimi", nullptr}, {"yol_yardimi", 400}}});
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        // The card showing both amounts proves that the setting has arrived, so the dialog opened
        // next has it to start from.
        QTRY_VERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(QStringLiteral("Brüt: 30000 ₺ • Net: 25000 ₺")));
        QWidget *form = ayarFormu(tab, QStringLiteral("Ayşe Kaya"));
        QVERIFY(form);
        // Text from the backend uses a dot for decimals while the field shows the Turkish form
        // with two places, so "1500.5" becomes 1500,50. Read back on saving, it must be 1500.5
        // again and not 150050.
        QCOMPARE(fieldText(form, QStringLiteral("Ek Ödeme (₺)")), QStringLiteral("1500,50"));
        QCOMPARE(fieldText(form, QStringLiteral("Yemek Yardımı (₺)")), QString());
        QCOMPARE(fieldText(form, QStringLiteral("Yol Yardımı (₺)")), QStringLiteral("400,00"));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(yazmalar(QStringLiteral("maas_ayar_kaydet")).size(), 1);
        const auto body = yazmalar(QStringLiteral("maas_ayar_kaydet")).first();
        QCOMPARE(body.at("brut_maas").to_number<double>(), 30000.0);
        QCOMPARE(body.at("ek_odeme").to_number<double>(), 1500.5);
        QCOMPARE(body.at("yemek_yardimi").to_number<double>(), 0.0);
        QCOMPARE(body.at("yol_yardimi").to_number<double>(), 400.0);
        QTRY_VERIFY(!modal("maasAyarFormu"));
    }

    void saveComputesTheChosenPeriodAndShowsItsFailure_data()
    {
        QTest::addColumn<bool>("hesapBasarili");
        QTest::newRow("computed") << true;
        QTest::newRow("compute failed") << false;
    }
    void saveComputesTheChosenPeriodAndShowsItsFailure()
    {
        QFETCH(bool, hesapBasarili);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000)});
        // Only the payslip's computation is made to fail. The salary write keeps its normal reply,
        // so the two outcomes can be told apart.
        if (!hesapBasarili) m_yazmalar.insert(QStringLiteral("bordro_olustur"), R::fail(QStringLiteral("Dönem kapalı")));
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        // Another month than the current one is chosen.
        auto *ay = byName<QComboBox>(tab, QStringLiteral("Ay"));
        QVERIFY(ay);
        // January is chosen, or February when it is January now, so the month always differs from
        // the current one. The list starts at January, so its index is the month less one.
        const int digerAy = QDate::currentDate().month() == 1 ? 2 : 1;
        ay->setCurrentIndex(digerAy - 1);
        Q_EMIT ay->activated(digerAy - 1);
        // Waits until the latest payslip read asks for the chosen month, which shows that the tab
        // has taken the new period before anything is saved.
        QTRY_VERIFY(!okumalar(QStringLiteral("bordro_liste")).isEmpty()
                    && okumalar(QStringLiteral("bordro_liste")).last().queryValue(QStringLiteral("ay")) == QString::number(digerAy));
        // The change of period reads the list again, so the card must be back before it can be
        // pressed.
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QWidget *form = ayarFormu(tab, QStringLiteral("Ayşe Kaya"));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(yazmalar(QStringLiteral("bordro_olustur")).size(), 1);
        const auto hesap = yazmalar(QStringLiteral("bordro_olustur")).first();
        // One press on "Kaydet" leads to this second write as well. It must carry the month chosen
        // on the tab; the current month would show that the choice was lost.
        QCOMPARE(hesap.at("ay").as_int64(), digerAy);
        QCOMPARE(hesap.at("yil").as_int64(), QDate::currentDate().year());
        QCOMPARE(hesap.at("personel_id").as_int64(), 7);
        // Expected in both rows: a failed computation does not undo the stored salary, so its own
        // message comes in addition, and the dialog closes either way.
        QTRY_VERIFY(toastShows(QStringLiteral("Maaş ayarı kaydedildi")));
        if (!hesapBasarili) QTRY_VERIFY(toastShows(QStringLiteral("Bordro hesaplanamadı: Dönem kapalı")));
        QTRY_VERIFY(!modal("maasAyarFormu"));
    }

    void secondActionWhileOneRunsIsRefusedVisibly()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Can Demir")});
        liste(QStringLiteral("maas_ayar_liste"), {ayar(7, 25000), json::object{{"id", 2}, {"personel_id", 8}, {"net_maas", 26000}}});
        // The slow reply keeps the first computation running for 400 ms, the time in which the
        // second card is looked at and pressed.
        m_yazmalar.insert(QStringLiteral("bordro_olustur"), R::ok(json::object{{"net", 745.5}}).delayed(400));
        auto *tab = open();
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Can Demir")) >= 0);
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya"), QStringLiteral("Hesapla")));
        // The other row's compute waits: its button is inactive while one runs and a press sends nothing.
        QTRY_VERIFY(dugme(tab, QStringLiteral("Can Demir"), QStringLiteral("Hesapla"))->pasif);
        // The menu leaves the entry out altogether, whereas the card keeps its button and shows it
        // inactive.
        QVERIFY(!kartMenusu(tab, QStringLiteral("Can Demir")).contains(QStringLiteral("Hesapla")));
        // An open popup takes the next mouse press for itself, so it must be closed before the
        // card is pressed.
        if (auto *popup = QApplication::activePopupWidget()) popup->close();
        // A true result here means that the press was delivered to the button, not that it did
        // anything.
        QVERIFY(kartaTikla(tab, QStringLiteral("Can Demir"), QStringLiteral("Hesapla")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bordro hesaplandı (Net: 745.5 ₺)")));
        // Counted after the first computation has reported its result, so the single write is Ayşe
        // Kaya's and the press on the other card was not queued up to then.
        QCOMPARE(yazmalar(QStringLiteral("bordro_olustur")).size(), 1);
    }
};

QTEST_MAIN(tst_KresIkMaas)
#include "tst_kres_ik_maas.moc"
