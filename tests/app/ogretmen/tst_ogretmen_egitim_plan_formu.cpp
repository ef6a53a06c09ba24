// The weekly plan's activity form fields: the starting choices, what a tap stores, the times
// and the rule that an activity cannot end before it starts.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_aktivite_formu.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {
// Finds the selected chip of one group. The accessible name must start with the title plus ": ",
// so "Gün" accepts "Gün: Pzt" but not a chip of "Gelişim alanı", and the chip's own label ("Pzt")
// is returned. With nothing selected in the group the result is an empty string, which
// editedActivityKeepsAnUnknownCode relies on.
QString seciliChip(QWidget *root, const QString &baslik)
{
    for (auto *c : root->findChildren<AppFilterChip *>())
        if (c->isSelected() && c->accessibleName().startsWith(baslik + QStringLiteral(": ")))
            return c->label();
    return {};
}
} // namespace

class tst_OgretmenEgitimPlanFormu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void newActivityStartsOnMondayAndOther()
    {
        Shell shell;
        auto *f = new OgretmenEgitimPlanAktiviteFormu({}, shell.window.get());
        f->show();
        QCOMPARE(f->gun(), QStringLiteral("pzt"));
        QCOMPARE(f->alan(), QStringLiteral("baska"));
        QCOMPARE(seciliChip(f, QStringLiteral("Gün")), QStringLiteral("Pzt"));
        QCOMPARE(seciliChip(f, QStringLiteral("Gelişim alanı")), QStringLiteral("Diğer"));
        QVERIFY(!f->baslangic() && !f->bitis());
        QVERIFY(!f->kaydediliyor());
        QVERIFY(click(f, QStringLiteral("Gün: Çar")));
        QTRY_COMPARE(f->gun(), QStringLiteral("car"));
        // A second tap on the day already chosen must leave it chosen: the chips do not toggle
        // off, so the activity keeps a day.
        QVERIFY(click(f, QStringLiteral("Gün: Çar")));
        QTRY_COMPARE(f->gun(), QStringLiteral("car"));
    }

    // The text fields under their own labels, the name with its example.
    void fieldLabels()
    {
        OgretmenEgitimPlanAktiviteFormu f;
        QStringList labels;
        QString hint;
        for (auto *field : f.findChildren<AppFormTextField *>()) {
            labels << field->label();
            if (field->label() == QStringLiteral("Etkinlik adı *")) hint = field->hint();
        }
        QCOMPARE(labels, (QStringList{"Etkinlik adı *", "Açıklama", "Materyaller", "Not"}));
        QCOMPARE(hint, QStringLiteral("Örn. Serbest oyun"));
    }

    // Feeds endMayNotLieBeforeStart, which runs once per row. Equal times mark the boundary: 10:00
    // to 10:00 is accepted, while 10:30 to 09:45 is an error. An invalid QTime() stands for an end
    // that was not chosen.
    void endMayNotLieBeforeStart_data()
    {
        QTest::addColumn<QTime>("bas");
        QTest::addColumn<QTime>("bit");
        QTest::addColumn<bool>("hata");
        QTest::newRow("end before start") << QTime(10, 30) << QTime(9, 45) << true;
        QTest::newRow("same time") << QTime(10, 0) << QTime(10, 0) << false;
        QTest::newRow("in order") << QTime(9, 5) << QTime(9, 50) << false;
        QTest::newRow("only start") << QTime(9, 5) << QTime() << false;
    }
    void endMayNotLieBeforeStart()
    {
        QFETCH(QTime, bas);
        QFETCH(QTime, bit);
        QFETCH(bool, hata);
        OgretmenEgitimPlanAktiviteFormu f;
        f.saatAyarla(true, bas);
        // For the "only start" row the setter is not called at all, so the end stays unset and
        // there is nothing to compare the start with.
        if (bit.isValid())
            f.saatAyarla(false, bit);
        QCOMPARE(f.saatHatasi().has_value(), hata);
        QCOMPARE(OgretmenEgitimPlanAktiviteFormu::saatFmt(f.baslangic()), bas.toString(QStringLiteral("HH:mm")));
        // The form is never shown here, so the warning is checked by whether the widget exists,
        // not by its visibility. It has to appear and disappear together with saatHatasi().
        QCOMPARE(f.findChild<QWidget *>(QStringLiteral("saatUyari")) != nullptr, hata);
    }

    // A day code the form does not know must survive editing: gun() still gives "xyz" while no day
    // chip is selected. Falling back to Monday would silently move the activity when it is saved.
    void editedActivityKeepsAnUnknownCode()
    {
        const auto a = ortak::EgitimPlanAktivite::fromJson(
            boost::json::parse(R"({"id":4,"plan_id":1,"gun":"xyz","gelisim_alani":"dil","etkinlik_adi":"Masal","saat_baslangic":"09:05:00"})").as_object());
        Shell shell;
        auto *f = new OgretmenEgitimPlanAktiviteFormu(a, shell.window.get());
        f->show();
        QCOMPARE(f->gun(), QStringLiteral("xyz"));
        QCOMPARE(seciliChip(f, QStringLiteral("Gün")), QString());
        QCOMPARE(seciliChip(f, QStringLiteral("Gelişim alanı")), QStringLiteral("Dil"));
        // The stored "09:05:00" is shown without its seconds, and the end that the record lacks
        // shows "Seç" in place of a time.
        QCOMPARE(OgretmenEgitimPlanAktiviteFormu::saatFmt(f->baslangic()), QStringLiteral("09:05"));
        QCOMPARE(OgretmenEgitimPlanAktiviteFormu::saatFmt(f->bitis()), QStringLiteral("Seç"));
    }
};

QTEST_MAIN(tst_OgretmenEgitimPlanFormu)
#include "tst_ogretmen_egitim_plan_formu.moc"
