// The performance tab in the real window against the fake backend: averages and bands (a
// review without an overall score left out), the cards' KPI and competency sections, deleting
// only after confirmation, one review per press and KPI values typed with a decimal comma.
#include "ik_sayfa.h"

#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/views/ik/performans_tab.h"
#include "app/core/ui/app_text.h"
#include "app/routes/kres/kres_routes.h"

#include <QDate>
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// The tests set the staff and the reviews first, then open the tab and read its texts, its lists
// and the recorded writes. The tab can hold two painted lists, the averages per person and the
// reviews, so the review checks go through degerlendirmeler() to reach the right one. Tests of the
// form start with formAc(), which needs personel() to have been called with at least one person.
class tst_KresIkPerformans : public QObject, IkSayfa {
    Q_OBJECT

    PerformansTab *open() { return ac<PerformansTab>(AppRoutes::kresIkPerformans); }

    // A null overall score leaves the key "genel_puan" out altogether, so such a review lacks the
    // score instead of carrying a null. The part scores are the same in every review and play no
    // role in the averages checked here.
    static json::object inceleme(int id, int personelId, json::value genel)
    {
        json::object o{{"id", id}, {"personel_id", personelId}, {"donem", "2026-Q4"}, {"yonetici_puani", 4}, {"akran_puani", 3.5},
                       {"oz_degerlendirme", 4}};
        if (!genel.is_null()) o["genel_puan"] = genel;
        return o;
    }

    // Opens the review form and chooses the first person, at index 1. It returns null if a step
    // fails, because QVERIFY needs a function returning void; the caller checks the result. The
    // dialog gets up to 100 * 20 ms, about two seconds, to appear.
    QWidget *formAc(QWidget *tab)
    {
        if (!click(tab, QStringLiteral("Değerlendirme Ekle"))) return nullptr;
        for (int i = 0; i < 100 && !modal("degerlendirmeFormu"); ++i) QTest::qWait(20);
        QWidget *form = modal("degerlendirmeFormu");
        if (!form) return nullptr;
        // The picker is the staff read: it shows once that has answered.
        if (!QTest::qWaitFor([form] { return byName<QComboBox>(form, QStringLiteral("Personel")) != nullptr; })) return nullptr;
        auto *kisi = byName<QComboBox>(form, QStringLiteral("Personel"));
        kisi->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, so the user's choice is completed by
        // hand.
        Q_EMIT kisi->activated(1);
        return form;
    }

    // The reviews' painted list (in a box of its own), null while it has none.
    static QWidget *degerlendirmeler(QWidget *tab)
    {
        // The list is told apart by its accessible name. Its parent box is returned, so that the
        // card helpers search inside that box and cannot meet the averages list.
        for (auto *l : tab->findChildren<KartListesi *>())
            if (l->accessibleName() == QStringLiteral("Değerlendirmeler") && l->isVisibleTo(tab)) return l->parentWidget();
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void averagesLeaveOutReviewsWithoutAScore_data()
    {
        QTest::addColumn<QString>("genelJson");   // the second review's overall score; "null": none
        QTest::addColumn<QString>("ortalama");
        QTest::addColumn<QString>("bant");
        // The missing score must not count as 0: the average stays 4.50 from one review, where a 0
        // would make it (4.5 + 0) / 2 = 2.25.
        QTest::newRow("without a score") << "null" << "4.50" << "🌟 Mükemmel";
        // (4.5 + 2.5) / 2 = 3.50, and in the next row (4.5 + 0.5) / 2 = 2.50; each lands in
        // another band.
        QTest::newRow("with 2.5") << "2.5" << "3.50" << "✅ İyi";
        QTest::newRow("with 0.5") << "0.5" << "2.50" << "🟡 Orta";
    }
    void averagesLeaveOutReviewsWithoutAScore()
    {
        QFETCH(QString, genelJson);
        QFETCH(QString, ortalama);
        QFETCH(QString, bant);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("performans_liste"), {inceleme(1, 7, 4.5), inceleme(2, 7, json::parse(genelJson.toStdString()))});
        auto *tab = open();
        // An empty text while the label does not exist yet lets QTRY_COMPARE go on polling instead
        // of reading through a null pointer.
        const auto deger = [tab] {
            auto *t = tab->findChild<AppText *>(QStringLiteral("performansOrtalama"));
            return t ? t->text() : QString();
        };
        QTRY_COMPARE(deger(), ortalama);
        QVERIFY(showsText(tab, bant));
        QVERIFY(showsText(tab, QStringLiteral("Personel Performans Ortalamaları")));
        // The person's average is the one of the reviews with a score.
        QTRY_COMPARE(kartListesi(tab)->accessibleName(), QStringLiteral("Personel performans ortalamaları"));
        // Both reviews belong to person 7, so the person's average has to equal the overall one.
        QCOMPARE(kartListesi(tab)->row(0).sag, ortalama);
    }

    void noReviews()
    {
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Henüz değerlendirme yok.")));
        // Without reviews the tab still shows a band, the lowest one, while the section with the
        // averages per person is left out.
        QVERIFY(showsText(tab, QStringLiteral("🔴 Yetersiz")));
        QVERIFY(!showsText(tab, QStringLiteral("Personel Performans Ortalamaları")));
    }

    // A review without its key cannot be deleted: the read fails with a retry instead of
    // showing the reviews without it, or none.
    void aReviewWithoutItsKeyFailsTheRead()
    {
        personel({kisi(7, "Ayşe Kaya")});
        json::object eksik = inceleme(2, 7, 3.0);
        eksik.erase("id");
        // One good review stands beside the broken one, to show that the good one is not listed
        // alone.
        liste(QStringLiteral("performans_liste"), {inceleme(1, 7, 4.0), eksik});
        auto *tab = open();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Değerlendirmeler yüklenemedi")));
        QVERIFY(!showsText(tab, QStringLiteral("Henüz değerlendirme yok.")));
        QVERIFY(!degerlendirmeler(tab));
        // The complete list has to be in place before the retry, which reads it anew.
        liste(QStringLiteral("performans_liste"), {inceleme(1, 7, 4.0)});
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(degerlendirmeler(tab));
        QVERIFY(!kartAciklamasi(degerlendirmeler(tab), QStringLiteral("Ayşe Kaya")).isEmpty());
    }

    void cardSections()
    {
        personel({kisi(7, "Ayşe Kaya")});
        json::object r = inceleme(1, 7, 4.1);
        // The KPIs come as JSON inside a string, the competencies below as a real object; the card
        // must read both. 20 of 10 would be 200% but is capped at 150%, and a target of 0 gives 0%
        // instead of a division by zero.
        r["kpi_hedefleri"] = R"([{"ad":"Veli memnuniyeti","hedef":10,"gerceklesen":20},{"ad":"Sıfır hedef","hedef":0,"gerceklesen":3}])";
        r["yetkinlikler"] = json::object{{"İletişim", 4}, {"Liderlik", 5}};
        liste(QStringLiteral("performans_liste"), {r});
        auto *tab = open();
        QTRY_VERIFY(degerlendirmeler(tab));
        const QString okunan = kartAciklamasi(degerlendirmeler(tab), QStringLiteral("Ayşe Kaya"));
        QVERIFY2(okunan.contains(QStringLiteral("KPI Gerçekleşme. Veli memnuniyeti: 150%. Sıfır hedef: 0%")), qPrintable(okunan));
        QVERIFY(okunan.contains(QStringLiteral("Yetkinlikler: İletişim 4 • Liderlik 5")));
        QVERIFY(okunan.contains(QStringLiteral("Yönetici: ")));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("cevap");
        // The number of delete writes expected once the question is answered.
        QTest::addColumn<int>("silme");
        QTest::addColumn<bool>("menuden");
        QTest::newRow("confirmed") << "Sil" << 1 << false;
        QTest::newRow("confirmed from the menu") << "Sil" << 1 << true;
        QTest::newRow("cancelled") << "Vazgeç" << 0 << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, cevap);
        QFETCH(int, silme);
        QFETCH(bool, menuden);
        personel({kisi(7, "Ayşe Kaya")});
        liste(QStringLiteral("performans_liste"), {inceleme(4, 7, 4.0)});
        auto *tab = open();
        QTRY_VERIFY(degerlendirmeler(tab));
        silTusu(degerlendirmeler(tab), QStringLiteral("Ayşe Kaya"), menuden);
        settle();
        // Pressing delete may only bring up the question; after the settle no write may have gone
        // out yet.
        QVERIFY(yazmalar(QStringLiteral("performans_sil")).isEmpty());
        // The question and its buttons are looked for in the whole window, not just in the tab.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Değerlendirme silinsin mi?")));
        QTRY_VERIFY(byName(m_app->window.get(), cevap));
        QVERIFY(click(m_app->window.get(), cevap));
        QTRY_COMPARE(yazmalar(QStringLiteral("performans_sil")).size(), silme);
        settle();
        // The count is taken again after a settle: for "Vazgeç" the 0 above is true at once, and a
        // late write, or a second one after "Sil", would show only here.
        QCOMPARE(yazmalar(QStringLiteral("performans_sil")).size(), silme);
    }

    void reviewIsSentOnce()
    {
        personel({kisi(7, "Ayşe Kaya")});
        // The score in the toast, 3.4, is the one the backend answers; the form's own manager
        // score is 3.0. The delay keeps the first save under way during the second click.
        m_yazmalar.insert(QStringLiteral("performans_ekle"), R::ok(json::object{{"genel_puan", 3.4}}).delayed(300));
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Değerlendirme Ekle")));
        QWidget *form = formAc(tab);
        QVERIFY(form);
        auto *kaydet = byName<QAbstractButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        kaydet->click();
        kaydet->click();
        QTRY_VERIFY(!modal("degerlendirmeFormu"));
        QTRY_VERIFY(toastShows(QStringLiteral("Değerlendirme eklendi (Genel: 3.4)")));
        QCOMPARE(yazmalar(QStringLiteral("performans_ekle")).size(), 1);
        const auto body = yazmalar(QStringLiteral("performans_ekle")).first();
        QCOMPARE(body.at("personel_id").as_int64(), 7);
        QCOMPARE(body.at("donem_tipi").as_string(), "ceyrek");
        const QDate bugun = QDate::currentDate();
        // The period is the current quarter, by integer division: March gives (3 - 1) / 3 + 1 = 1,
        // April 2 and December 4.
        QCOMPARE(QString::fromStdString(std::string(body.at("donem").as_string())),
                 QString::number(bugun.year()) + QStringLiteral("-Q") + QString::number((bugun.month() - 1) / 3 + 1));
        // The competencies travel as JSON text inside the body, so they are parsed a second time.
        // All ten are sent although none was touched.
        const json::value yetkinlik = json::parse(body.at("yetkinlikler").as_string());
        QCOMPARE(yetkinlik.as_object().size(), std::size_t(10));
        // The manager score was left alone, so this is the form's starting value. to_number
        // accepts it whether it was sent as 3 or 3.0.
        QCOMPARE(body.at("yonetici_puani").to_number<double>(), 3.0);
    }

    void kpiValuesWithADecimalComma_data()
    {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<bool>("eklenir");
        QTest::addColumn<double>("giden");
        QTest::newRow("comma") << "7,5" << true << 7.5;
        // The dot groups thousands as in Turkish notation, so "1.500" is 1500 and not 1.5.
        QTest::newRow("grouped") << "1.500" << true << 1500.0;
        // A refused value never reaches a write, so the last column is not looked at in this row.
        QTest::newRow("letters") << "yedi" << false << 0.0;
    }
    void kpiValuesWithADecimalComma()
    {
        QFETCH(QString, hedef);
        QFETCH(bool, eklenir);
        QFETCH(double, giden);
        personel({kisi(7, "Ayşe Kaya")});
        auto *tab = open();
        QTRY_VERIFY(byName(tab, QStringLiteral("Değerlendirme Ekle")));
        QWidget *form = formAc(tab);
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("KPI Hedefleri")));
        QTRY_VERIFY(byName(form, QStringLiteral("KPI Ekle")));
        QVERIFY(click(form, QStringLiteral("KPI Ekle")));
        QTRY_VERIFY(modal("kpiFormu"));
        QWidget *kpi = modal("kpiFormu");
        QVERIFY(type(kpi, QStringLiteral("KPI Adı"), QStringLiteral("Etkinlik")));
        QVERIFY(typeText(kpi, QStringLiteral("Hedef"), hedef));
        QVERIFY(typeText(kpi, QStringLiteral("Gerçekleşen"), QStringLiteral("2,25")));
        QVERIFY(click(kpi, QStringLiteral("Ekle")));
        if (!eklenir) {
            // A dialog that wrongly accepted the text gets the time to close before the check that
            // it is still open.
            settle();
            QVERIFY(modal("kpiFormu"));
            return;
        }
        QTRY_VERIFY(!modal("kpiFormu"));
        // Adding the KPI sends nothing by itself here; it goes out with the review, as a JSON
        // array in text form.
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(yazmalar(QStringLiteral("performans_ekle")).size(), 1);
        const json::value kpiler = json::parse(yazmalar(QStringLiteral("performans_ekle")).first().at("kpi_hedefleri").as_string());
        QCOMPARE(kpiler.as_array().size(), std::size_t(1));
        QCOMPARE(kpiler.as_array()[0].at("hedef").to_number<double>(), giden);
        // The second value also has a comma: "2,25" must arrive as the number 2.25, so both fields
        // are covered.
        QCOMPARE(kpiler.as_array()[0].at("gerceklesen").to_number<double>(), 2.25);
        QTRY_VERIFY(!modal("degerlendirmeFormu"));
    }
};

// The .moc include below belongs to the Q_OBJECT class above and has to stay after its definition.
QTEST_MAIN(tst_KresIkPerformans)
#include "tst_kres_ik_performans.moc"
