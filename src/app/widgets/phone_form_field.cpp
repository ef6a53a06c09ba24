#include "app/widgets/phone_form_field.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QValidator>
#include <QVBoxLayout>

namespace {

const AppTheme::AppColors &warm(const QWidget *w)
{
    const AppThemeContext t(w);
    if (const auto *c = t.theme().extension<AppTheme::AppColors>())
        return *c;
    return t.isDark() ? AppTheme::AppColors::dark() : AppTheme::AppColors::light();
}

// The flag, "+90" and a thin divider in front of the digits.
class PhonePrefix : public QWidget {
public:
    explicit PhonePrefix(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedWidth(90);
        setFixedHeight(28);
        setAccessibleName(QStringLiteral("+90"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        double x = 12;
        QFont flag(QStringLiteral("Noto Color Emoji"));
        flag.setPixelSize(20);
        p.setFont(flag);
        const QString tr = QStringLiteral("🇹🇷");
        const double fw = QFontMetricsF(flag).horizontalAdvance(tr);
        p.drawText(QRectF(x, 0, fw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, tr);
        x += fw + 6;
        QFont code(QStringLiteral("Inter"));
        code.setPixelSize(15);
        code.setWeight(QFont::DemiBold);
        p.setFont(code);
        p.setPen(warm(this).textPrimary);
        const double cw = QFontMetricsF(code).horizontalAdvance(QStringLiteral("+90"));
        p.drawText(QRectF(x, 0, cw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("+90"));
        x += cw + 8;
        p.fillRect(QRectF(x, (height() - 22) / 2.0, 1, 22), warm(this).divider);
    }
    QSize sizeHint() const override { return {90, 28}; }
};

// Keeps digits only and at most ten of them: other characters typed or pasted are dropped,
// further digits cut off.
class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        int newPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 10) {
                digits.append(c);
                if (i < pos)
                    ++newPos;
            }
        }
        input = digits;
        pos = std::min(newPos, int(digits.size()));
        return Acceptable;
    }
};

} // namespace

PhoneFormField::PhoneFormField(const QString &label, bool required, const QString &initialText, QWidget *parent)
    : QWidget(parent), _label(label), _required(required), _accent(0xFF8C42)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *labelText = new AppText(label, [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(600).withColor(t.colors().textSecondary);
    }, this);
    column->addWidget(labelText);

    _box = new QFrame(this);
    _box->setObjectName(QStringLiteral("phoneFieldBox"));
    _box->setMinimumHeight(50);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(new PhonePrefix(_box), 0, Qt::AlignVCenter);
    _edit = new QLineEdit(_box);
    _edit->setObjectName(QStringLiteral("phoneFieldEdit"));
    _edit->setAccessibleName(label);
    _edit->setFrame(false);
    _edit->setMinimumHeight(44);
    _edit->setPlaceholderText(QStringLiteral("5XX XXX XX XX"));
    _edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _edit->setValidator(new DigitsValidator(_edit));
    _edit->installEventFilter(this);
    row->addWidget(_edit, 1);
    column->addWidget(_box);

    _errorText = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(600).withColor(t.colors().danger.shade600);
    }, this);
    _errorText->hide();
    column->addWidget(_errorText);

    // A stored number in any accepted written form is shown in the ten-digit form at once.
    _edit->setText(normalize(initialText));
    restyle();
}

void PhoneFormField::setAccent(const QColor &accent)
{
    _accent = accent;
    restyle();
}

QString PhoneFormField::normalize(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.startsWith(QLatin1String("0090")))
        digits.remove(0, 4);
    if (digits.startsWith(QLatin1String("90")) && digits.size() > 10)
        digits.remove(0, 2);
    if (digits.startsWith(QLatin1Char('0')) && digits.size() > 10)
        digits.remove(0, 1);
    if (digits.size() > 10)
        digits = digits.right(10);
    return digits;
}

std::optional<QString> PhoneFormField::validate(const QString &value, bool required)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return required ? std::optional<QString>(QStringLiteral("Bu alan zorunlu")) : std::nullopt;
    if (v.size() != 10)
        return QStringLiteral("Telefon 10 haneli olmalı");
    if (v.at(0) != QLatin1Char('5'))
        return QStringLiteral("5 ile başlamalı");
    return std::nullopt;
}

bool PhoneFormField::validateField()
{
    const auto message = validate(text(), _required);
    _error = message.value_or(QString());
    _errorText->setText(_error);
    _errorText->setVisible(!_error.isEmpty());
    restyle();
    return !message;
}

bool PhoneFormField::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == _edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        _focused = e->type() == QEvent::FocusIn;
        restyle();
    }
    return QWidget::eventFilter(watched, e);
}

bool PhoneFormField::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent())
        restyle();
    return QWidget::event(e);
}

void PhoneFormField::restyle()
{
    const AppThemeContext t(this);
    const auto &c = warm(this);
    const QColor fill = t.isDark() ? c.surfaceVariant : QColor(0xFF, 0xFD, 0xFA);
    QColor border = _error.isEmpty() ? c.border : t.colors().danger.shade500;
    if (_focused && _error.isEmpty())
        border = _accent;
    _box->setStyleSheet(QStringLiteral("QFrame#phoneFieldBox { background: %1; border: %2px solid %3; border-radius: 14px; }")
                            .arg(fill.name(QColor::HexArgb))
                            .arg(_focused ? 2 : 1)
                            .arg(border.name(QColor::HexArgb)));
    _edit->setStyleSheet(QStringLiteral("QLineEdit#phoneFieldEdit { background: transparent; border: none; padding: 0;"
                                        " color: %1; font-size: 15px; letter-spacing: 0.5px; }")
                             .arg(c.textPrimary.name(QColor::HexArgb)));
}
