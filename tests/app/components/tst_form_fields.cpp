/*
 * Drives the time, e-mail and phone form fields with simulated input and checks that the box, the
 * field's value and, where there is one, the text controller agree. Qt Test calls initTestCase
 * first, then the other slots; a slot with a _data twin runs once per row, reading the columns by
 * name. Boxes of the time field are found through their label, using the fixture's helpers. The
 * class has no members, so each run builds its own widgets and nothing carries over between rows
 * except what is global, such as the clipboard.
 */
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"
#include "support/page_fixture.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

class tst_FormFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any widget is built, so every test starts with the components already set
    // up.
    void initTestCase() { PageFixture::initComponents(); }

    // What is typed into the time field, as a user types it key by key: only digits and one
    // separator are taken; what is no time yet stays as typed and reads as incomplete.
    void timeFieldTyping_data()
    {
        QTest::addColumn<QString>("typed");
        // Kept apart from the time column because the two differ while the box has focus: typing
        // 930 leaves 930 in the box, yet text() already gives 09:30.
        QTest::addColumn<QString>("shown");   // what the box holds
        QTest::addColumn<QString>("time");    // text(): empty when no time
        QTest::addColumn<bool>("incomplete");
        QTest::newRow("full") << "09:30" << "09:30" << "09:30" << false;
        QTest::newRow("one-digit hour") << "9:30" << "9:30" << "09:30" << false;
        QTest::newRow("dot between") << "14.05" << "14.05" << "14:05" << false;
        QTest::newRow("digits only") << "0930" << "0930" << "09:30" << false;
        // The last two digits are the minutes and what precedes them is the hour, so 930 is 9 and
        // 30, not 93 and 0.
        QTest::newRow("three digits") << "930" << "930" << "09:30" << false;
        // Nothing gets into the box, and an empty optional field is not incomplete, hence false
        // here.
        QTest::newRow("letters refused") << "ab" << "" << "" << false;
        QTest::newRow("letters among digits") << "1a4:3b0" << "14:30" << "14:30" << false;
        // Only the extra colon is dropped; the 0 after it still counts as the second minute digit.
        QTest::newRow("second separator refused") << "9:3:0" << "9:30" << "09:30" << false;
        QTest::newRow("hour alone") << "9" << "9" << "" << true;
        // A single minute digit is not padded to 9:05 or 9:50, since either would be a guess.
        QTest::newRow("one minute digit") << "9:5" << "9:5" << "" << true;
        // The keys are accepted because the shape is right; the range is judged on the value, so
        // text() is empty and the entry counts as incomplete.
        QTest::newRow("no such hour") << "25:00" << "25:00" << "" << true;
        QTest::newRow("no such minute") << "12:75" << "12:75" << "" << true;
        QTest::newRow("no more than a time") << "12:305" << "12:30" << "12:30" << false;
    }
    void timeFieldTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, time);
        QFETCH(bool, incomplete);
        AppTimeField f(QStringLiteral("Başlangıç"));
        f.show();
        QVERIFY(typeText(&f, QStringLiteral("Başlangıç"), typed));
        QCOMPARE(fieldText(&f, QStringLiteral("Başlangıç")), shown);
        QCOMPARE(f.text(), time);
        // time() and text() must agree on whether there is a time at all.
        QCOMPARE(f.time().has_value(), !time.isEmpty());
        QCOMPARE(f.incomplete(), incomplete);
    }

    // Leaving the box writes a time in full; an unfinished entry stays for the form to refuse.
    void timeFieldWritesInFullWhenLeft()
    {
        QWidget w;
        auto *v = new QVBoxLayout(&w);
        auto *f = new AppTimeField(QStringLiteral("Saat"), std::nullopt, &w);
        // A second box is needed so that focus has somewhere to go when it leaves the time field.
        auto *next = new QLineEdit(&w);
        v->addWidget(f);
        v->addWidget(next);
        w.show();
        w.activateWindow();
        // Qt moves the keyboard focus only within an active window, so without this wait the
        // setFocus() calls below might not trigger the rewriting.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f->editor()->setFocus();
        QVERIFY(typeText(&w, QStringLiteral("Saat"), QStringLiteral("930")));
        next->setFocus();
        QCOMPARE(fieldText(&w, QStringLiteral("Saat")), QStringLiteral("09:30"));
        f->editor()->setFocus();
        QVERIFY(typeText(&w, QStringLiteral("Saat"), QStringLiteral("9:5")));
        next->setFocus();
        QCOMPARE(fieldText(&w, QStringLiteral("Saat")), QStringLiteral("9:5"));
        QVERIFY(f->incomplete());
    }

    // The arrow keys step the part the cursor stands in: the hour, or the minute by five; both
    // wrap round the day, and an empty box starts at 09:00.
    void timeFieldSteps_data()
    {
        QTest::addColumn<QString>("start");
        // Position within the text: in 09:30 the positions used here are 0 and 1 for the hour, 4
        // and 5 for the minutes.
        QTest::addColumn<int>("cursor");
        // Held as int, so the rows cast the key: the type streamed into a row must match its
        // column. The test casts it back to Qt::Key.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty starts at nine") << "" << 0 << int(Qt::Key_Up) << "09:00";
        QTest::newRow("hour up") << "09:30" << 1 << int(Qt::Key_Up) << "10:30";
        // The hour goes from 0 to 23 while the minutes stay at 15.
        QTest::newRow("hour down past midnight") << "00:15" << 0 << int(Qt::Key_Down) << "23:15";
        QTest::newRow("minute up by five") << "09:30" << 4 << int(Qt::Key_Up) << "09:35";
        // Minutes carry into the hour: 55 plus 5 gives 10:00, not 09:00.
        QTest::newRow("minute up into the next hour") << "09:55" << 5 << int(Qt::Key_Up) << "10:00";
        QTest::newRow("minute down past midnight") << "00:00" << 4 << int(Qt::Key_Down) << "23:55";
        // 9:5 holds no time to step from, so it is treated like an empty box instead of keeping
        // its hour 9.
        QTest::newRow("unfinished entry starts at nine") << "9:5" << 3 << int(Qt::Key_Up) << "09:00";
    }
    void timeFieldSteps()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(QString, after);
        AppTimeField f(QStringLiteral("Saat"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(typeText(&f, QStringLiteral("Saat"), start));
        QLineEdit *edit = fieldOf(&f, QStringLiteral("Saat"));
        // Set after typing, because typing moves the cursor and would change which part is
        // stepped.
        edit->setCursorPosition(cursor);
        QTest::keyClick(f.editor(), Qt::Key(key));
        QCOMPARE(edit->text(), after);
        // A step writes the time in full at once, so one expected value serves both the box and
        // text().
        QCOMPARE(f.text(), after);
    }

    // An optional field empties to no time; a required one left empty is incomplete. The box
    // carries the label as its accessible name and the time it was given.
    void timeFieldEmptyAndRequired()
    {
        AppTimeField istege(QStringLiteral("Bitiş"), QTime(14, 30));
        AppTimeField zorunlu(QStringLiteral("Başlangıç (HH:MM)"), QTime(9, 0), {.optional = false});
        QCOMPARE(istege.editor()->accessibleName(), QStringLiteral("Bitiş"));
        QCOMPARE(istege.text(), QStringLiteral("14:30"));
        // Attached before the typing so that the change is recorded; only its presence is checked,
        // not how often the signal came.
        QSignalSpy degisti(&istege, &AppTimeField::timeChanged);
        QVERIFY(typeText(&istege, QStringLiteral("Bitiş"), QString()));
        QVERIFY(!degisti.isEmpty());
        QVERIFY(istege.isEmpty() && !istege.time() && !istege.incomplete());
        QCOMPARE(zorunlu.text(), QStringLiteral("09:00"));
        QVERIFY(typeText(&zorunlu, QStringLiteral("Başlangıç (HH:MM)"), QString()));
        QVERIFY(zorunlu.incomplete());
        // A time set from code appears padded straight away, without the focus having to leave the
        // box.
        istege.setTime(QTime(8, 5));
        QCOMPARE(fieldText(&istege, QStringLiteral("Bitiş")), QStringLiteral("08:05"));
        istege.setTime(std::nullopt);
        QVERIFY(istege.isEmpty());
    }

    void emailNormalize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitals and spaces") << "  Ayse.Yilmaz@Ornek.COM \t" << "ayse.yilmaz@ornek.com";
        QTest::newRow("already normal") << "a@b.co" << "a@b.co";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only spaces") << "   " << "";
    }
    void emailNormalize()
    {
        QFETCH(QString, input);
        // QTEST fetches the expected column itself, which is why only the input is fetched above.
        QTEST(EmailFormField::normalize(input), "expected");
    }

    void emailValidation_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");   // empty: valid
        const QString bad = QStringLiteral("Geçerli bir e-posta girin");
        // An empty address is valid: validateValue() takes no required flag, unlike its phone
        // counterpart.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("spaces only") << "   " << "";
        QTest::newRow("plain") << "veli@ornek.com" << "";
        // White space around the address is forgiven, whereas a space inside it, as in a later
        // row, is an error.
        QTest::newRow("surrounding spaces") << "  veli@ornek.com " << "";
        QTest::newRow("subdomain") << "a.b@mail.ornek.com.tr" << "";
        QTest::newRow("no dot after at") << "veli@ornek" << bad;
        QTest::newRow("two at signs") << "veli@@ornek.com" << bad;
        QTest::newRow("at in domain") << "veli@ornek@x.com" << bad;
        QTest::newRow("no local part") << "@ornek.com" << bad;
        QTest::newRow("space inside") << "ve li@ornek.com" << bad;
        QTest::newRow("dot at end") << "veli@ornek." << bad;
    }
    void emailValidation()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        const auto got = EmailFormField::validateValue(value);
        // No value means valid; it is turned into an empty string to match the message column.
        QCOMPARE(got.value_or(QString()), message);
    }

    void emailFilterWhileTyping()
    {
        TextEditingController c;
        EmailFormField field(&c);
        field.resize(320, field.sizeHint().height());
        field.show();
        // The spaces are refused as they are typed and the remaining letters keep their order.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("ve li@orn ek.com"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("veli@ornek.com"));
        QCOMPARE(c.text(), QStringLiteral("veli@ornek.com"));
        // Pasting text with white space keeps everything but the white space.
        field.lineEdit()->clear();
        // Cleared along with the box so that the address typed earlier cannot be left in the
        // controller when the paste is checked.
        c.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral(" a b\t@c .d \n"));
        field.lineEdit()->setFocus();
        QTest::keySequence(field.lineEdit(), QKeySequence::Paste);
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("ab@c.d"));
        QCOMPARE(c.text(), QStringLiteral("ab@c.d"));
        QCOMPARE(field.label(), QStringLiteral("E-posta"));
        QVERIFY(field.validate());
    }

    // Each expected value is the input's digits, cut to the last ten when there are more.
    void phoneNormalize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+90 and ten digits") << "+90 532 123 45 67" << "5321234567";
        QTest::newRow("0090") << "0090 532 123 45 67" << "5321234567";
        QTest::newRow("leading 0, eleven digits") << "05321234567" << "5321234567";
        QTest::newRow("spaces and dashes") << "532-123 45-67" << "5321234567";
        QTest::newRow("brackets") << "(0532) 123 45 67" << "5321234567";
        QTest::newRow("no digits") << "abc" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("five digits") << "12345" << "12345";
        // No known prefix to remove, yet still cut: 12 goes and the last ten digits stay.
        QTest::newRow("twelve digits, neither 90 nor 0") << "123456789012" << "3456789012";
        // Already ten digits long, so the leading 90 is part of the number and must not be
        // stripped.
        QTest::newRow("90 and eight digits stays") << "9012345678" << "9012345678";
        QTest::newRow("90 with ten digits") << "905321234567" << "5321234567";
        QTest::newRow("0 then 90") << "0905321234567" << "5321234567";
        QTest::newRow("ten digits") << "5321234567" << "5321234567";
    }
    void phoneNormalize()
    {
        QFETCH(QString, input);
        QTEST(PhoneFormField::normalize(input), "expected");
    }

    void phoneValidation_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty, optional") << "" << false << "";
        QTest::newRow("empty, required") << "" << true << "Bu alan zorunlu";
        QTest::newRow("spaces, required") << "  " << true << "Bu alan zorunlu";
        QTest::newRow("nine digits") << "532123456" << false << "Telefon 10 haneli olmalı";
        // The length is judged on the value as given. Normalised first, it would become 3212345678
        // and earn the message about the first digit instead.
        QTest::newRow("eleven digits") << "53212345678" << true << "Telefon 10 haneli olmalı";
        // Passes the length check with ten digits and fails on its leading 9.
        QTest::newRow("90 and eight") << "9012345678" << false << "5 ile başlamalı";
        QTest::newRow("valid") << "5321234567" << true << "";
    }
    void phoneValidation()
    {
        QFETCH(QString, value);
        QFETCH(bool, required);
        QFETCH(QString, message);
        QCOMPARE(PhoneFormField::validateValue(value, required).value_or(QString()), message);
        // The same through the field and its controller.
        TextEditingController c(value);
        PhoneFormField field(&c, required);
        // Building the field can normalise the controller's text, as phoneFieldNormalisesOnce
        // shows, so the raw value is put back in both places before validating.
        field.lineEdit()->setText(value);
        c.setText(value);
        QCOMPARE(field.validate(), message.isEmpty());
        // Read after validate(), which is what sets the message.
        QCOMPARE(field.errorText().value_or(QString()), message);
    }

    void phoneFieldNormalisesOnce()
    {
        TextEditingController c(QStringLiteral("05321234567"));
        PhoneFormField field(&c, true);
        // The constructor writes the normalised number back into the caller's controller, not just
        // into the box.
        QCOMPARE(c.text(), QStringLiteral("5321234567"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("5321234567"));
        // Later changes by the caller are shown as they are.
        c.setText(QStringLiteral("0 532"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("0 532"));
        QCOMPARE(field.hint(), QStringLiteral("5XX XXX XX XX"));
        QVERIFY(field.leading());
        QVERIFY(field.leading()->sizeHint().width() >= 86);
    }

    void phoneTypingKeepsTenDigits()
    {
        TextEditingController c;
        PhoneFormField field(&c);
        field.resize(320, field.sizeHint().height());
        field.show();
        // Twelve digits are typed and the first ten stay, so 8 and 9 are refused. This differs
        // from normalize(), which keeps the last ten and would give 2123456789.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("53a2-123 45 6789"));
        QCOMPARE(c.text(), QStringLiteral("5321234567"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("5321234567"));
    }

    void formShowsMessages()
    {
        QWidget form;
        auto *col = new QVBoxLayout(&form);
        TextEditingController mail(QStringLiteral("veli@ornek")), tel;
        auto *emailField = new EmailFormField(&mail);
        auto *phoneField = new PhoneFormField(&tel, true);
        // Adding the fields to the layout makes them children of form, which then deletes them.
        col->addWidget(emailField);
        col->addWidget(phoneField);
        form.resize(360, 300);
        form.show();
        // Measured while no message is shown, as the baseline for both height checks below.
        const int before = emailField->sizeHint().height();
        // Does not stop at the first bad field: both messages are expected after this one call.
        QVERIFY(!AppFormTextField::validateAll(&form));
        QCOMPARE(emailField->errorText(), std::optional<QString>(QStringLiteral("Geçerli bir e-posta girin")));
        QCOMPARE(phoneField->errorText(), std::optional<QString>(QStringLiteral("Bu alan zorunlu")));
        QVERIFY(emailField->sizeHint().height() > before);
        mail.setText(QStringLiteral("veli@ornek.com"));
        tel.setText(QStringLiteral("5321234567"));
        QVERIFY(AppFormTextField::validateAll(&form));
        // A cleared message gives its space back, so the form returns to its earlier height.
        QCOMPARE(emailField->sizeHint().height(), before);
    }
};

// Supplies main(), creating the application before the tests run. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_FormFields)
#include "tst_form_fields.moc"
