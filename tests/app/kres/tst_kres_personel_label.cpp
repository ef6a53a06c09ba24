// The staff and HR code labels: table entries, the readable fallback for codes no table knows,
// and missing or empty codes.
#include "app/records/kres/personel_label.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;
using Op = QString (*)(const json::value *);

// One table drives the label functions, which share a signature; each row names the function, the
// code given to it and the text expected.
class tst_KresPersonelLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<void *>("op");
        QTest::addColumn<json::value>("code");
        QTest::addColumn<QString>("label");
        // The function travels through the table as void *, a type QTest columns can hold without
        // registration. labels() must cast it back to exactly Op before calling it.
        const auto add = [](const char *name, Op op, json::value code, const char *label) {
            QTest::newRow(name) << reinterpret_cast<void *>(op) << code << QString::fromUtf8(label);
        };
        add("cikis istifa", &PersonelLabel::cikis, "istifa", "İstifa");
        add("cikis performans", &PersonelLabel::cikis, "performans", "Performans Düşüklüğü");
        add("cikis performans_dususu", &PersonelLabel::cikis, "performans_dususu", "Performans Düşüklüğü");
        // Table codes are matched with their case, so "Istifa" is unknown and comes back by the
        // fallback, without the dotted İ of the table's label.
        add("cikis Istifa is not istifa", &PersonelLabel::cikis, "Istifa", "Istifa");
        add("vardiya unknown", &PersonelLabel::vardiya, "gece_mesaisi", "Gece Mesaisi");
        // The fallback splits at hyphens as well as underscores and lowers the letters after each
        // first one: "ABC-def" becomes "Abc Def".
        add("belge mixed separators", &PersonelLabel::belge, "ABC-def", "Abc Def");
        // Blanks are not an empty code: the result is an empty text and not the dash that ""
        // gives.
        add("talep two blanks", &PersonelLabel::talep, "  ", "");
        add("bordro number", &PersonelLabel::bordro, 5, "5");
        add("dep null", &PersonelLabel::dep, nullptr, "—");
        add("dep empty", &PersonelLabel::dep, "", "—");
        add("izin yillik", &PersonelLabel::izin, "yillik", "Yıllık İzin");
        add("izin unknown", &PersonelLabel::izin, "yarim_gun", "Yarim Gun");
        add("izinSt iptal", &PersonelLabel::izinSt, "iptal", "İptal Edildi");
        // The table's code is spelled with a dotless ı. The dotted spelling below is unknown to it
        // and gets the plain fallback.
        add("sigorta dotless", &PersonelLabel::sigorta, "cagrı_uzerine", "Çağrı Üzerine");
        add("sigorta dotted", &PersonelLabel::sigorta, "cagri_uzerine", "Cagri Uzerine");
        add("onboarding", &PersonelLabel::onboarding, "devam_ediyor", "Devam Ediyor");
    }
    void labels()
    {
        QFETCH(void *, op);
        QFETCH(json::value, code);
        QFETCH(QString, label);
        QCOMPARE(reinterpret_cast<Op>(op)(&code), label);
    }

    // A null pointer is what if_contains() returns for an absent key, unlike the JSON null in the
    // table above; both end as a dash.
    void aMissingCodeIsADash()
    {
        QCOMPARE(PersonelLabel::talepSt(static_cast<const json::value *>(nullptr)), QStringLiteral("—"));
    }
};

QTEST_MAIN(tst_KresPersonelLabel)
#include "tst_kres_personel_label.moc"
