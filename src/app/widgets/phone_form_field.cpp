/*
 * Builds the phone number field on the general text field and draws its country prefix. Both
 * constructors end in setUp, which first normalises the starting text and then installs the
 * prefix, the input filter and the validator. The text lives in the controller when there is one,
 * otherwise in the line edit, and text and setText follow that choice.
 */
#include "app/widgets/phone_form_field.h"

#include "app/core/theme/app_theme.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// The country prefix: flag, "+90" and a divider line.
class PhonePrefix : public QWidget {
public:
    PhonePrefix() { setAttribute(Qt::WA_TranslucentBackground); }

    QSize sizeHint() const override
    {
        // The sum repeats the steps paintEvent takes, so the two must change together. With a flag
        // 24 wide and a code 30 wide it is 12+24+6+30+8+1+8 = 89; a sum below 86 gives 86.
        const QFontMetricsF flagFm(flagFont()), codeFm(codeFont());
        const double w = 12 + flagFm.horizontalAdvance(flag()) + 6 + codeFm.horizontalAdvance(code()) + 8 + 1 + 8;
        return QSize(std::max(86, int(std::ceil(w))), 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto *pal = t.theme().extension<AppTheme::AppColors>();
        const QColor divider = pal ? pal->divider : t.colors().divider;
        const QColor text = pal ? pal->textPrimary : t.colors().textPrimary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        double x = 12;
        const QFontMetricsF flagFm(flagFont());
        p.setFont(flagFont());
        p.drawText(QRectF(x, 0, flagFm.horizontalAdvance(flag()) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, flag());
        x += flagFm.horizontalAdvance(flag()) + 6;
        const QFontMetricsF codeFm(codeFont());
        p.setFont(codeFont());
        p.setPen(text);
        p.drawText(QRectF(x, 0, codeFm.horizontalAdvance(code()) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, code());
        x += codeFm.horizontalAdvance(code()) + 8;
        // Centred vertically: at the hinted height of 28 the line starts at y = 3 and is 22 tall.
        p.fillRect(QRectF(x, (height() - 22) / 2.0, 1, 22), divider);
    }

private:
    static QString flag() { return QStringLiteral("🇹🇷"); }
    static QString code() { return QStringLiteral("+90"); }
    QFont flagFont() const
    {
        QFont f(QStringLiteral("Noto Color Emoji"));
        f.setPixelSize(20);
        return f;
    }
    QFont codeFont() const
    {
        QFont f = AppThemeContext(this).theme().textTheme.bodyLarge.font();
        f.setPixelSize(15);
        f.setWeight(QFont::DemiBold);
        return f;
    }
};

} // namespace

PhoneFormField::PhoneFormField(TextEditingController *controller, bool required, const QString &label, QWidget *parent)
    : AppFormTextField(controller, label, QStringLiteral("5XX XXX XX XX"), parent), m_required(required)
{
    setUp();
}

PhoneFormField::PhoneFormField(const QString &label, bool required, const QString &initialText, QWidget *parent)
    : AppFormTextField(new TextEditingController(initialText), label, QStringLiteral("5XX XXX XX XX"), parent),
      m_required(required)
{
    // The controller is created in the initialiser list, before this object can be a parent, so
    // ownership is set here.
    controller()->setParent(this);   // its own text, ended with the field
    setUp();
}

void PhoneFormField::setUp()
{
    if (TextEditingController *c = controller()) {
        // Written back only when it differs, so text already in normal form causes no change to
        // the controller.
        const QString normalized = normalize(c->text());
        if (normalized != c->text()) c->setText(normalized);
    }
    setLeading(new PhonePrefix);
    lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    setInputFilter(&PhoneFormField::filter);
    // Captures this because the check needs m_required, which a plain function pointer could not
    // carry.
    setValidator([this](const QString &v) { return validate(v, m_required); });
}

QString PhoneFormField::text() const { return controller() ? controller()->text() : lineEdit()->text(); }

void PhoneFormField::setText(const QString &text)
{
    if (controller()) controller()->setText(text);
    else lineEdit()->setText(text);
}

// Keeps ASCII digits, then strips prefixes from the outside in, so the order matters: "+90 0555
// 000 00 00" gives 9005550000000, then 05550000000, then 5550000000. The length tests leave a
// number of ten digits or fewer whole even if it starts with 90 or 0. If more than ten digits
// remain, the last ten are kept.
QString PhoneFormField::normalize(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    if (digits.startsWith(QLatin1String("0090"))) digits.remove(0, 4);
    if (digits.startsWith(QLatin1String("90")) && digits.size() > 10) digits.remove(0, 2);
    if (digits.startsWith(QLatin1Char('0')) && digits.size() > 10) digits.remove(0, 1);
    if (digits.size() > 10) return digits.right(10);
    return digits;
}

QString PhoneFormField::filter(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
        if (digits.size() == 10) break;
    }
    return digits;
}

std::optional<QString> PhoneFormField::validate(const QString &value, bool required)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) return required ? std::optional<QString>(QStringLiteral("Bu alan zorunlu")) : std::nullopt;
    // The length test also guarantees that v[0] below exists.
    if (v.size() != 10) return QStringLiteral("Telefon 10 haneli olmalı");
    if (v[0] != QLatin1Char('5')) return QStringLiteral("5 ile başlamalı");
    return std::nullopt;
}
