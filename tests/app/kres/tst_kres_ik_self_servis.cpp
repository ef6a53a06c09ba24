// The notifications and self-service tab of the staff module in the real window against the
// fake backend: the unread banner and marking one read, the requests with their answer box
// and "Cevapla", creating and answering a request, the payroll summary of the active staff
// with its payslip lines and "Hesapla", and the refresh key asking the backend.
#include "ik_sayfa.h"

#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/views/ik/bildirim_self_servis_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Drives the notifications, requests and self-service sub-tabs as a user would, by card clicks,
// Enter and form fields, and judges the outcome by the writes the fake backend recorded and by
// what the cards then show. A test seeds the lists, opens the tab through ac() or talepFormu(),
// waits for its cards and then acts. Where an action makes the tab read again, the backend's next
// answer has to be seeded before the action, or the old state would come back. Checks that nothing
// was sent come after settle(), as there is no event to wait for.
class tst_KresIkSelfServis : public QObject, IkSayfa {
    Q_OBJECT

    // The tab, on its sub-tab `alt`.
    QWidget *ac(const QString &alt)
    {
        // Gives null when a step fails, which callers check. The tab widget is waited for after
        // the click, since the button with its name can exist before the widget does.
        auto *page = m_app->openAs(QStringLiteral("kres"), AppRoutes::kresPersonel, {}, {.push = true});
        if (!page) return nullptr;
        const QString sekme = QStringLiteral("Bildirim & Self-Servis");
        if (!QTest::qWaitFor([page, sekme] { return byName(page, sekme) != nullptr; })) return nullptr;
        if (!click(page, sekme)) return nullptr;
        if (!QTest::qWaitFor([page] { return page->findChild<BildirimSelfServisTab *>() != nullptr; })) return nullptr;
        QWidget *tab = page->findChild<BildirimSelfServisTab *>();
        // "Bildirimler" is the sub-tab shown first, so no click is made for it; the others are
        // reached by their visible name.
        if (alt != QStringLiteral("Bildirimler") && !click(tab, alt)) return nullptr;
        settle();
        return tab;
    }

    // The create dialog, opened from the requests sub-tab's button.
    QWidget *talepFormu()
    {
        // Builds on ac() and likewise gives null on failure. The dialog is waited for by its
        // object name, since it need not be open when the click returns.
        QWidget *tab = ac(QStringLiteral("Talepler"));
        if (!tab || !QTest::qWaitFor([tab] { return byName(tab, QStringLiteral("Talep Oluştur")) != nullptr; })) return nullptr;
        if (!click(tab, QStringLiteral("Talep Oluştur"))) return nullptr;
        if (!QTest::qWaitFor([this] { return modal("talepFormu") != nullptr; })) return nullptr;
        return modal("talepFormu");
    }

    // Picks an entry by its exact visible text. A failed QVERIFY leaves just this helper: the test
    // is marked as failed, but the caller goes on with its next line.
    static void sec(QWidget *form, const QString &label, const QString &text)
    {
        auto *combo = byName<QComboBox>(form, label);
        QVERIFY(combo);
        const int i = combo->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is emitted by hand. The index is set first, so that a slot
        // asking the box for its current entry finds the new one.
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
    }

    // A null `okundu` leaves the key out of the row altogether instead of sending null, which is
    // how the test gets a notification that lacks the flag.
    static json::object bildirim(qint64 id, const char *baslik, json::value okundu)
    {
        json::object o{{"id", id}, {"tip", "sertifika_suresi"}, {"baslik", baslik}, {"mesaj", "m"}, {"tetik_tarihi", "2026-12-01"}};
        if (!okundu.is_null()) o["okundu"] = okundu;
        return o;
    }

    // "cevaplayan" and "cevap_tarihi" are filled even when `cevap` is empty. The missing answer
    // box in those cases therefore depends on the answer's text and not on the other two fields.
    static json::object talep(qint64 id, const char *ad, const char *durum, const char *cevap = "")
    {
        return json::object{{"id", id}, {"personel_id", 1}, {"ad_soyad", ad}, {"konu", "Konu"}, {"tip", "oneri"}, {"tarih", "2026-12-02"},
                            {"durum", durum}, {"aciklama", "ayrıntı"}, {"cevap", cevap}, {"cevaplayan", "Müdür"}, {"cevap_tarihi", "2026-12-03"}};
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    // Unread: "okundu" 0 or false is counted in the banner; missing is not counted but still
    // looks unread and can be marked.
    void notificationsAndTheUnreadBanner()
    {
        // The five rows cover the flag as 0, false, 1, true and missing. The banner's 2 comes from
        // the first two.
        liste(QStringLiteral("bildirim_liste"), {bildirim(1, "Sıfır", 0), bildirim(2, "Yanlış", false), bildirim(3, "Bir", 1),
                                                 bildirim(4, "Doğru", true), bildirim(5, "Eksik", nullptr)});
        auto *tab = ac(QStringLiteral("Bildirimler"));
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("🔔 2 okunmamış bildirim")));
        // Looks the row up by title on each call, because its position can change when the list is
        // read again. An empty area for the label means that the card has no such button.
        const auto isaretlenir = [tab](const char *ad) {
            const int r = kartSirasi(tab, QString::fromUtf8(ad));
            return r >= 0 && !kartListesi(tab)->alan(r, QStringLiteral("Okundu işaretle")).isEmpty();
        };
        for (const char *ad : {"Sıfır", "Yanlış", "Eksik"}) {
            QVERIFY2(isaretlenir(ad), ad);
            QVERIFY(kartAciklamasi(tab, QString::fromUtf8(ad)).contains(QStringLiteral("Enter: Okundu işaretle")));
        }
        for (const char *ad : {"Bir", "Doğru"}) {
            QVERIFY2(kartSirasi(tab, QString::fromUtf8(ad)) >= 0 && !isaretlenir(ad), ad);
            QVERIFY(!kartAciklamasi(tab, QString::fromUtf8(ad)).contains(QStringLiteral("Okundu işaretle")));
        }
        // A read one does nothing on Enter.
        kartListesi(tab)->setFocus();
        kartListesi(tab)->setCurrentRow(kartSirasi(tab, QStringLiteral("Bir")));
        QTest::keyClick(kartListesi(tab), Qt::Key_Return);
        settle();
        // Checked after settle(), so a write started by the key press would have been recorded by
        // now.
        QVERIFY(yazmalar(QStringLiteral("bildirim_okundu")).isEmpty());
        // The backend's next answer is changed before the click: a read that follows the mark then
        // gets the first notification as read. Seeded afterwards, that read could still return the
        // old row.
        liste(QStringLiteral("bildirim_liste"), {bildirim(1, "Sıfır", 1), bildirim(2, "Yanlış", false), bildirim(3, "Bir", 1),
                                                 bildirim(4, "Doğru", true), bildirim(5, "Eksik", nullptr)});
        QVERIFY(kartaTikla(tab, QStringLiteral("Sıfır"), QStringLiteral("Okundu işaretle")));
        QTRY_COMPARE(yazmalar(QStringLiteral("bildirim_okundu")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("bildirim_okundu")).first().at("id").as_int64(), 1);
        QTRY_VERIFY(!isaretlenir("Sıfır"));
        // One is left, the row with false. The row without the flag still does not count.
        QVERIFY(showsText(tab, QStringLiteral("🔔 1 okunmamış bildirim")));
        // Enter marks an unread one, once the earlier mark is through (until then the cards'
        // buttons are inactive and a second mark is refused).
        liste(QStringLiteral("bildirim_liste"), {bildirim(1, "Sıfır", 1), bildirim(2, "Yanlış", 1), bildirim(3, "Bir", 1),
                                                 bildirim(4, "Doğru", true), bildirim(5, "Eksik", nullptr)});
        // The lambda is called anew on each retry, so it sees the list as it is at that moment. A
        // row not found yet gives an empty card, and the checks for `ek` and for its buttons come
        // before the first button is touched.
        QTRY_VERIFY([tab] {
            const int r = kartSirasi(tab, QStringLiteral("Yanlış"));
            const KartListe::Satir k = r >= 0 ? kartListesi(tab)->row(r) : KartListe::Satir{};
            return k.ek && !k.ek->dugmeler.isEmpty() && !k.ek->dugmeler.first().pasif;
        }());
        kartListesi(tab)->setCurrentRow(kartSirasi(tab, QStringLiteral("Yanlış")));
        QTest::keyClick(kartListesi(tab), Qt::Key_Return);
        QTRY_COMPARE(yazmalar(QStringLiteral("bildirim_okundu")).size(), 2);
        QCOMPARE(yazmalar(QStringLiteral("bildirim_okundu")).last().at("id").as_int64(), 2);
        // No unread count is left, so the banner disappears instead of showing 0, although the row
        // without the flag still looks unread.
        QTRY_VERIFY(!showsText(tab, QStringLiteral("okunmamış bildirim")));
    }

    // "Cevapla" only on requests still open; the answer box only with an answer.
    void requestCards_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<bool>("cevaplanir");
        QTest::newRow("pending") << "beklemede" << "" << true;
        // This row already has an answer and can be answered again, which shows that the answer
        // box depends on the text and the button on the state.
        QTest::newRow("under review") << "inceleniyor" << "Bakıyoruz" << true;
        QTest::newRow("done") << "tamamlandi" << "Tamam" << false;
        QTest::newRow("rejected") << "reddedildi" << "" << false;
        QTest::newRow("cancelled") << "iptal" << "" << false;
    }
    void requestCards()
    {
        QFETCH(QString, durum);
        QFETCH(QString, cevap);
        QFETCH(bool, cevaplanir);
        liste(QStringLiteral("talep_liste"), {talep(9, "Ayşe Kaya", durum.toUtf8().constData(), cevap.toUtf8().constData())});
        auto *tab = ac(QStringLiteral("Talepler"));
        QVERIFY(tab);
        // A request's card is titled with the member's name and the subject, joined by a dash.
        const QString ad = QStringLiteral("Ayşe Kaya - Konu");
        QTRY_VERIFY(kartSirasi(tab, ad) >= 0);
        const QString okunan = kartAciklamasi(tab, ad);
        // The backend's key "oneri" is shown as its label "Öneri", with the request's date after
        // it.
        QVERIFY2(okunan.contains(QStringLiteral("Tip: Öneri • 2026-12-02")), qPrintable(okunan));
        // Button and Enter hint are both compared with the same flag, so neither can be offered
        // without the other.
        QCOMPARE(!kartListesi(tab)->alan(kartSirasi(tab, ad), QStringLiteral("Cevapla")).isEmpty(), cevaplanir);
        QCOMPARE(okunan.contains(QStringLiteral("Enter: Cevapla")), cevaplanir);
        QCOMPARE(okunan.contains(QStringLiteral("Cevap (Müdür - 2026-12-03)")), !cevap.isEmpty());
        if (!cevap.isEmpty()) QVERIFY(okunan.contains(cevap));
        // A closed request opens no answer form, from Enter or a click.
        if (!cevaplanir) {
            kartListesi(tab)->setFocus();
            kartListesi(tab)->setCurrentRow(kartSirasi(tab, ad));
            QTest::keyClick(kartListesi(tab), Qt::Key_Return);
            // Without a label the click goes to the card itself and not to one of its buttons.
            QVERIFY(kartaTikla(tab, ad));
            settle();
            QVERIFY(!modal("talepCevapFormu"));
        }
    }

    void answeringARequest()
    {
        liste(QStringLiteral("talep_liste"), {talep(9, "Ayşe Kaya", "beklemede")});
        auto *tab = ac(QStringLiteral("Talepler"));
        QVERIFY(tab);
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya - Konu")) >= 0);
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya - Konu"), QStringLiteral("Cevapla")));
        QTRY_VERIFY(modal("talepCevapFormu"));
        QWidget *form = modal("talepCevapFormu");
        auto *cevap = form->findChild<QPlainTextEdit *>();   // the form's only text of several lines
        QVERIFY(cevap);
        // The blanks at both ends are typed on purpose; the text sent below comes without them.
        QTest::keyClicks(cevap, QStringLiteral("  Inceleniyor, donulecek  "));
        // The box shows the label "İnceleniyor", while the body must carry the key "inceleniyor".
        sec(form, QStringLiteral("Yeni Durum"), QStringLiteral("İnceleniyor"));
        QVERIFY(click(form, QStringLiteral("Gönder")));
        // The write is waited for before its body is read, since first() needs an entry.
        QTRY_COMPARE(yazmalar(QStringLiteral("talep_cevapla")).size(), 1);
        const auto body = yazmalar(QStringLiteral("talep_cevapla")).first();
        QCOMPARE(body.at("id").as_int64(), 9);
        QCOMPARE(body.at("cevap").as_string(), "Inceleniyor, donulecek");
        QCOMPARE(body.at("durum").as_string(), "inceleniyor");
        QTRY_VERIFY(toastShows(QStringLiteral("Talep cevaplandı")));
        // The form closes after the answer has gone through.
        QTRY_VERIFY(!modal("talepCevapFormu"));
    }

    // Without a chosen staff member nothing is sent; with one the trimmed fields go out once.
    void creatingARequest()
    {
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Pasif Kişi", 0)});
        QWidget *form = talepFormu();
        QVERIFY(form);
        // Every staff member, active or not, can be chosen; nobody is chosen at first.
        QTRY_COMPARE(byName<QComboBox>(form, QStringLiteral("Personel"))->count(), 2);
        // -1 means that no member is preselected, so a request cannot go out in the name of
        // whoever happens to be first.
        QCOMPARE(byName<QComboBox>(form, QStringLiteral("Personel"))->currentIndex(), -1);
        QVERIFY(type(form, QStringLiteral("Konu"), QStringLiteral("  Avans  ")));
        QVERIFY(click(form, QStringLiteral("Oluştur")));
        settle();
        QVERIFY(yazmalar(QStringLiteral("talep_ekle")).isEmpty());
        // The form stays open after the refused attempt, so the subject typed above is kept for
        // the second one.
        QVERIFY(modal("talepFormu"));
        sec(form, QStringLiteral("Personel"), QStringLiteral("Ayşe Kaya"));
        sec(form, QStringLiteral("Tip"), QStringLiteral("Avans Talebi"));
        QVERIFY(click(form, QStringLiteral("Oluştur")));
        // "Oluştur" has been clicked twice by now, but the first click was refused, so exactly one
        // write is expected.
        QTRY_COMPARE(yazmalar(QStringLiteral("talep_ekle")).size(), 1);
        const auto body = yazmalar(QStringLiteral("talep_ekle")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QCOMPARE(body.at("tip").as_string(), "avans_talebi");
        QCOMPARE(body.at("konu").as_string(), "Avans");
        // The description was not filled in and is sent as an empty text rather than left out.
        QCOMPARE(body.at("aciklama").as_string(), "");
        QTRY_VERIFY(toastShows(QStringLiteral("Talep oluşturuldu")));
        QTRY_VERIFY(!modal("talepFormu"));
    }

    // The staff list of "Talep Oluştur" is a read: after a failure the form says so and offers
    // its retry rather than an empty list; nothing can be sent meanwhile.
    void theRequestsStaffListIsARead()
    {
        // Replaces the staff read with a server error before the form is opened, so its first read
        // fails.
        fake().on("GET", kKayit + QStringLiteral("?action=liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *form = talepFormu();
        QVERIFY(form);
        QTRY_VERIFY(showsText(form, QStringLiteral("Sunucu hatası")));
        // The box is disabled, so an empty list cannot be mistaken for a nursery without staff.
        QVERIFY(!byName<QComboBox>(form, QStringLiteral("Personel"))->isEnabled());
        QVERIFY(click(form, QStringLiteral("Oluştur")));
        settle();
        QVERIFY(yazmalar(QStringLiteral("talep_ekle")).isEmpty());
        // The good answer has to be in place before "Tekrar dene" is clicked, or the retry would
        // meet the same error.
        personel({kisi(7, "Ayşe Kaya")});
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Personel"))->isEnabled());
        sec(form, QStringLiteral("Personel"), QStringLiteral("Ayşe Kaya"));
        // No type is chosen in this test, yet the request goes out: the member was the one thing
        // missing.
        QVERIFY(click(form, QStringLiteral("Oluştur")));
        QTRY_COMPARE(yazmalar(QStringLiteral("talep_ekle")).size(), 1);
        QCOMPARE(yazmalar(QStringLiteral("talep_ekle")).first().at("personel_id").as_int64(), 7);
    }

    // The payroll summary of the active staff; a payslip's lines; "Hesapla" with a setting only.
    void selfService()
    {
        // Four cases side by side: 7 has a payslip and no setting, 8 a setting with gross 0, 9 a
        // setting with gross 32000, and 10 is inactive but has a payslip.
        personel({kisi(7, "Ayşe Kaya"), kisi(8, "Bora Can"), kisi(9, "Cem Er"), kisi(10, "Pasif Kişi", 0)});
        liste(QStringLiteral("maas_ayar_liste"), {json::object{{"personel_id", 8}, {"brut_maas", 0}}, json::object{{"personel_id", 9}, {"brut_maas", 32000}}});
        liste(QStringLiteral("bordro_liste"),
              {json::object{{"id", 1}, {"personel_id", 7}, {"brut", 30000}, {"sgk_kesinti", 4200}, {"vergi", 2250.5}, {"fazla_mesai", 0},
                            {"net", 23549.5}, {"isveren_maliyet", 35250}, {"durum", "odendi"}},
               json::object{{"id", 2}, {"personel_id", 10}, {"net", 10000}, {"durum", "hesaplandi"}}});
        auto *tab = ac(QStringLiteral("Self-Servis"));
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("3 Aktif Personel")));
        QVERIFY(showsText(tab, QStringLiteral("2 Aylık Bordro")));
        // The average runs over both payslips, the inactive member's included: (23549.5 + 10000) /
        // 2 = 16774.75, shown as 16775. The cards and the staff count leave that member out.
        QVERIFY(showsText(tab, QStringLiteral("16775 ₺ Ort. Net")));
        QCOMPARE(kartBasliklari(tab), (QStringList{QStringLiteral("Ayşe Kaya"), QStringLiteral("Bora Can"), QStringLiteral("Cem Er")}));
        const QString ayse = QStringLiteral("Ayşe Kaya");
        // The closed card rounds 23549.5 to a whole number; the opened payslip shows the same
        // value with two decimals.
        QCOMPARE(kartListesi(tab)->row(kartSirasi(tab, ayse)).sag, QStringLiteral("23550 ₺ net"));
        QVERIFY(kartAciklamasi(tab, ayse).contains(QStringLiteral("ÖDENDİ")));
        // The payslip's lines show once the card is opened, and go when it is closed again.
        QVERIFY(!kartAciklamasi(tab, ayse).contains(QStringLiteral("SGK Kesinti")));
        QVERIFY(kartaTikla(tab, ayse));
        // Deductions arrive as positive numbers and are shown with a minus sign.
        QTRY_VERIFY(kartAciklamasi(tab, ayse).contains(QStringLiteral("SGK Kesinti: -4200.00 ₺")));
        QVERIFY(kartAciklamasi(tab, ayse).contains(QStringLiteral("Gelir Vergisi: -2250.50 ₺")));
        QVERIFY(kartAciklamasi(tab, ayse).contains(QStringLiteral("NET: 23549.50 ₺")));
        // Overtime is 0 in this payslip, and a zero amount gets no line.
        QVERIFY(!kartAciklamasi(tab, ayse).contains(QStringLiteral("Fazla Mesai")));
        kartListesi(tab)->setFocus();
        kartListesi(tab)->setCurrentRow(kartSirasi(tab, ayse));
        QTest::keyClick(kartListesi(tab), Qt::Key_Return);
        QTRY_VERIFY(!kartAciklamasi(tab, ayse).contains(QStringLiteral("SGK Kesinti")));
        // A setting with no gross: no gross line, but it can be computed; no setting: it cannot.
        QVERIFY(kartaTikla(tab, QStringLiteral("Bora Can")));
        QVERIFY(kartaTikla(tab, QStringLiteral("Cem Er")));
        QTRY_VERIFY(kartAciklamasi(tab, QStringLiteral("Cem Er")).contains(QStringLiteral("Brüt (ayar): 32000 ₺")));
        QVERIFY(!kartAciklamasi(tab, QStringLiteral("Bora Can")).contains(QStringLiteral("Brüt (ayar)")));
        QCOMPARE(kartMenusu(tab, QStringLiteral("Bora Can")), QStringList{QStringLiteral("Hesapla")});
        // Reading the card's menu can leave it open, and an open popup would take the next click.
        if (auto *popup = QApplication::activePopupWidget()) popup->close();
        QVERIFY(kartaTikla(tab, QStringLiteral("Cem Er"), QStringLiteral("Hesapla")));
        QTRY_COMPARE(yazmalar(QStringLiteral("bordro_olustur")).size(), 1);
        // The write names the member whose card was clicked, not the one whose menu was read just
        // before.
        QCOMPARE(yazmalar(QStringLiteral("bordro_olustur")).first().at("personel_id").as_int64(), 9);
    }

    // Covers a member with neither a payslip nor a salary setting, where the opened card has
    // nothing to list and nothing to compute from.
    void withoutASettingNothingIsComputed()
    {
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = ac(QStringLiteral("Self-Servis"));
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("0 Aylık Bordro")));
        // With no payslips there is nothing to divide by, and the average is given as 0.
        QVERIFY(showsText(tab, QStringLiteral("0 ₺ Ort. Net")));
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya")) >= 0);
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya")));
        QTRY_VERIFY(kartAciklamasi(tab, QStringLiteral("Ayşe Kaya")).contains(QStringLiteral("Bu dönem bordro hesaplanmamış.")));
        QVERIFY(kartMenusu(tab, QStringLiteral("Ayşe Kaya")).isEmpty());
        // Going for "Hesapla" on the card directly, without the menu, must not start a computation
        // either.
        QVERIFY(kartaTikla(tab, QStringLiteral("Ayşe Kaya"), QStringLiteral("Hesapla")));
        settle();
        QVERIFY(yazmalar(QStringLiteral("bordro_olustur")).isEmpty());
    }

    // The refresh key asks the backend again, also within the lists' minute of freshness.
    void theRefreshKeyAsksTheBackend()
    {
        liste(QStringLiteral("talep_liste"), {talep(9, "Ayşe Kaya", "beklemede")});
        auto *tab = ac(QStringLiteral("Talepler"));
        QVERIFY(tab);
        QTRY_VERIFY(kartSirasi(tab, QStringLiteral("Ayşe Kaya - Konu")) >= 0);
        // The number of reads so far is kept as the base, because opening the tab may read the
        // list more than once. The seeded rows do not change, so a further read is the sole sign
        // that the key worked.
        const int once = int(okumalar(QStringLiteral("talep_liste")).size());
        // The window is activated and the list focused first, since Qt delivers shortcuts
        // according to the active window and its focus.
        tab->window()->activateWindow();
        kartListesi(tab)->setFocus();
        // QKeySequence::Refresh stands for the platform's own refresh key, so the test does not
        // name a fixed one.
        QTest::keySequence(tab->window(), QKeySequence::Refresh);
        QTRY_VERIFY(okumalar(QStringLiteral("talep_liste")).size() > once);
    }
};

QTEST_MAIN(tst_KresIkSelfServis)
#include "tst_kres_ik_self_servis.moc"
