#include "app/modules/kres/widgets/kres_kayit_kit.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_silinir_satir.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/kres/views/kres_profil_parcalar.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoreApplication>
#include <QTimer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace KayitKit {

AppActionButton *fab(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *b = new AppActionButton(label, AppActionButton::Variant::filled, parent);
    b->setGlyph(Lucide::plus);
    b->setHeight(48);
    b->setAccessibleName(label);
    b->setObjectName(QStringLiteral("kayitFab"));
    QObject::connect(b, &QAbstractButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
    return b;
}

QWidget *metinAlani(TextEditingController *controller, const QString &label, QWidget *parent, Qt::InputMethodHints hints,
                    const QString &hint)
{
    auto *f = new AppFormTextField(controller, label, hint, parent);
    f->setAccessibleName(label);
    if (hints != Qt::ImhNone) f->lineEdit()->setInputMethodHints(hints);
    return f;
}

QWidget *reddiAltinda(QWidget *alan, std::function<std::optional<QString>(const QString &)> kural)
{
    if (auto *f = qobject_cast<AppFormTextField *>(alan)) {
        f->setValidator([kural](const QString &s) { return kural(s.trimmed()); });
        QObject::connect(f->lineEdit(), &QLineEdit::textEdited, f, [f] {
            if (f->errorText()) f->validate();
        });
    }
    return alan;
}

QWidget *cokSatirliAlan(TextEditingController *controller, const QString &label, int lines, QWidget *parent)
{
    return new KresProfilParca::MultiLineField(controller, label, QString(), lines, std::nullopt, parent);
}

AppTimeField *saatAlani(const QString &label, const std::optional<QString> &stored, QWidget *parent)
{
    return new AppTimeField(label, AppTimeField::parse(stored.value_or(QString()).left(5)), parent);
}

std::optional<QString> saatDegeri(const AppTimeField *field, bool duzenleme, bool saniyeli)
{
    if (const auto t = field->time()) return field->text() + (saniyeli ? QStringLiteral(":00") : QString());
    return duzenleme ? std::optional<QString>(QString()) : std::nullopt;
}

std::optional<QString> saatAraligiHatasi(const AppTimeField *bas, const AppTimeField *bit, bool ayniGun)
{
    if (bas->incomplete() || bit->incomplete()) return QStringLiteral("Saatleri SS:DD biçiminde girin (örn. 09:30)");
    const auto b = bas->time(), e = bit->time();
    if (ayniGun && b && e && *e < *b) return QStringLiteral("Bitiş saati başlangıçtan önce olamaz");
    return std::nullopt;
}

QWidget *sifreAlani(TextEditingController *controller, const QString &label, QWidget *parent)
{
    auto *f = new AppFormTextField(controller, label, QString(), parent);
    f->setAccessibleName(label);
    QLineEdit *edit = f->lineEdit();
    edit->setEchoMode(QLineEdit::Password);
    auto *eye = new AppIconButton(Lucide::eye, QStringLiteral("Şifreyi göster"), 18, 32);
    eye->setAccessibleName(QStringLiteral("Şifreyi göster"));
    QObject::connect(eye, &QAbstractButton::clicked, edit, [edit, eye] {
        const bool hidden = edit->echoMode() == QLineEdit::Password;
        edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(hidden ? Lucide::eyeOff : Lucide::eye);
        eye->setAccessibleName(hidden ? QStringLiteral("Şifreyi gizle") : QStringLiteral("Şifreyi göster"));
    });
    f->setTrailing(eye);
    return f;
}

namespace {

class SecimAlani : public ThemedWidget {
public:
    // With `picker`, the kit's loaded picker is framed; otherwise a plain combo box.
    SecimAlani(const QString &label, QWidget *parent, LoadCombo *picker = nullptr) : ThemedWidget(parent)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xxs());
        v->addWidget(soluk(label, this));
        combo = picker ? picker->combo() : new QComboBox(this);
        combo->setAccessibleName(label);
        combo->setObjectName(QStringLiteral("kayitSecim"));
        combo->setMinimumHeight(44);
        // A wheel turned over the form scrolls it: an unfocused choice never changes under it.
        combo->setFocusPolicy(Qt::StrongFocus);
        combo->installEventFilter(this);
        if (picker) {
            picker->setParent(this);
            v->addWidget(picker);
        } else {
            v->addWidget(combo);
        }
        restyle();
    }
    QComboBox *combo;

protected:
    void themeChanged() override { restyle(); }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == combo && e->type() == QEvent::Wheel && !combo->hasFocus()) {
            // Left unaccepted, the wheel goes on to the scroll area around the form.
            e->ignore();
            return true;
        }
        return ThemedWidget::eventFilter(watched, e);
    }

private:
    void restyle()
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        combo->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 12px;"
                                            " padding: 6px 12px; color: %3; }"
                                            " QComboBox:focus { border: 2px solid %4; }"
                                            " QComboBox:disabled { color: %5; }"
                                            " QComboBox::drop-down { border: none; width: 28px; }"
                                            " QComboBox QAbstractItemView { background: %1; color: %3; }")
                                 .arg(c.surfaceMuted.name(), c.border.name(), c.textPrimary.name(),
                                      c.primary.shade500.name(), c.textDisabled.name()));
    }
};

} // namespace

QWidget *secimAlani(const QString &label, const QList<Secenek> &entries, const QString &current,
                    std::function<void(const QString &)> onChange, QWidget *parent)
{
    auto *w = new SecimAlani(label, parent);
    for (const Secenek &e : entries) w->combo->addItem(e.second, e.first);
    const int at = w->combo->findData(current);
    w->combo->setCurrentIndex(at);
    QComboBox *combo = w->combo;
    QObject::connect(combo, &QComboBox::activated, combo, [combo, onChange = std::move(onChange)](int index) {
        if (onChange && index >= 0) onChange(combo->itemData(index).toString());
    });
    return w;
}

QWidget *secimAlani(const QString &label, LoadCombo *picker, QWidget *parent)
{
    return new SecimAlani(label, parent, picker);
}

QComboBox *secimKutusu(QWidget *secimAlani) { return secimAlani ? secimAlani->findChild<QComboBox *>() : nullptr; }

LoadCombo *yukluCocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &label,
                            std::function<std::optional<qint64>()> secili, std::function<void(const CocukModel &)> onSec,
                            std::function<void()> retry, std::function<QString(const CocukModel &)> etiket)
{
    if (!etiket) etiket = [](const CocukModel &m) { return m.fullName(); };
    auto *secici = LoadCombo::of<CocukModel>(
        nullptr, cocuklar, std::move(etiket),
        [secili = std::move(secili)](const QList<CocukModel> &list) {
            const std::optional<qint64> id = secili();
            for (int i = 0; id && i < list.size(); ++i)
                if (list.at(i).id() == *id) return i;
            return -1;
        },
        {.name = label, .retry = std::move(retry)});
    QObject::connect(secici, &LoadCombo::activated, secici, [&cocuklar, onSec = std::move(onSec)](int index) {
        const QList<CocukModel> list = cocuklar.valueOr().value_or(QList<CocukModel>());
        if (index >= 0 && index < list.size()) onSec(list.at(index));
    });
    return secici;
}

std::optional<QString> doluIse(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QString gunAyYil(QDate date)
{
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

AcilirAlan::AcilirAlan(const QString &prefix, char32_t glyph, QWidget *parent)
    : ThemedWidget(parent), m_prefix(prefix), m_glyph(glyph)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(prefix);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AcilirAlan::degisti()
{
    setAccessibleDescription(text());
    update();
}

void AcilirAlan::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 12, 12);
    p.fillPath(path, t.colors().surfaceMuted);
    p.setPen(QPen(hasFocus() ? FocusRing::color(t) : t.colors().border, hasFocus() ? 2 : 1));
    p.drawPath(path);
    AppIcons::paint(p, QRectF(10, 0, 24, height()), m_glyph, t.colors().primary.shade500, 18);
    p.setFont(ComponentPaint::font(t.text().bodyMedium));
    p.setPen(t.colors().textPrimary);
    p.drawText(QRectF(42, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void AcilirAlan::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) return pick();
    ThemedWidget::mouseReleaseEvent(e);
}

void AcilirAlan::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) return pick();
    ThemedWidget::keyPressEvent(e);
}

TarihAlani::TarihAlani(const QString &prefix, QDate date, QDate min, QDate max, std::function<void(QDate)> onChange,
                       QWidget *parent)
    : AcilirAlan(prefix, Lucide::calendar, parent), m_date(date), m_min(min), m_max(max), m_onChange(std::move(onChange))
{
    setAccessibleDescription(text());
}

void TarihAlani::setDate(QDate date)
{
    m_date = date;
    degisti();
}

// Without a date the field says so rather than showing a day that nobody chose.
QString TarihAlani::text() const
{
    return m_prefix + QStringLiteral(": ") + (m_date.isValid() ? gunAyYil(m_date) : QStringLiteral("—"));
}

void TarihAlani::pick()
{
    QPointer<TarihAlani> self(this);
    const QDate initial = m_date.isValid() ? m_date : std::clamp(QDate::currentDate(), m_min, m_max);
    appTarihSec(this, initial, m_min, m_max, [self](QDate chosen) {
        if (!self) return;
        self->setDate(chosen);
        if (self->m_onChange) self->m_onChange(chosen);
    }, m_prefix);
}

SaatAlani::SaatAlani(const QString &prefix, const QString &saat, QTime bos, std::function<void(const QString &)> onChange,
                     QWidget *parent)
    : AcilirAlan(prefix, Lucide::clock, parent), m_saat(saat), m_bos(bos), m_onChange(std::move(onChange))
{
    setAccessibleDescription(text());
}

QString SaatAlani::text() const
{
    return m_prefix + QStringLiteral(": ") + (m_saat.isEmpty() ? QStringLiteral("— seç —") : m_saat);
}

QTime SaatAlani::acilis(const QString &saat, QTime bos)
{
    if (saat.size() < 4) return bos;
    bool ok = false;
    int saatNo = saat.section(QLatin1Char(':'), 0, 0).toInt(&ok);
    if (!ok) saatNo = 9;
    int dakika = saat.section(QLatin1Char(':'), -1).toInt(&ok);
    if (!ok) dakika = 0;
    const QTime t(saatNo, dakika);
    return t.isValid() ? t : bos;
}

void SaatAlani::pick()
{
    QPointer<SaatAlani> self(this);
    AdaptiveModal::open(this, m_prefix, [self, initial = acilis(m_saat, m_bos)](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("saatSecici"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *edit = new QTimeEdit(initial, body);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setAccessibleName(QStringLiteral("Saat"));
        v->addWidget(edit);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Seç"));
        v->addLayout(b.row);
        const auto sec = [body, edit, self] {
            const QTime t = edit->time();
            AdaptiveModal::close(body);
            if (!self) return;
            self->m_saat = t.toString(QStringLiteral("HH:mm"));
            self->degisti();
            if (self->m_onChange) self->m_onChange(self->m_saat);
        };
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, sec);
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        return body;
    });
}

QWidget *silinirKayit(QWidget *card, QWidget *icerik, const QString &kelime, std::function<QCoro::Task<bool>()> sil,
                      const QString &objectName)
{
    QPointer<QWidget> ctx(icerik);
    return new AppSilinirSatir(
        card,
        [ctx, kelime]() -> QCoro::Task<bool> {
            if (!ctx) co_return false;
            co_return co_await appSilOnay(ctx, kelime);
        },
        std::move(sil), objectName);
}

InceCubuk::InceCubuk(double oran, ColorFn dolgu, ColorFn zemin, QWidget *parent)
    : ThemedWidget(parent), m_oran(oran), m_dolgu(std::move(dolgu)), m_zemin(std::move(zemin))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InceCubuk::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath all;
    all.addRoundedRect(QRectF(rect()), 3, 3);
    p.fillPath(all, m_zemin(t));
    if (m_oran > 0) {
        QPainterPath part;
        part.addRoundedRect(QRectF(0, 0, width() * std::min(1.0, m_oran), height()), 3, 3);
        p.fillPath(part, m_dolgu(t));
    }
}

KategoriBarRow::KategoriBarRow(const QString &label, double amount, double total, const QString &valueText,
                               ColorFn color, QWidget *parent)
    : ThemedWidget(parent), m_label(label), m_amount(amount), m_total(total), m_value(valueText), m_color(std::move(color))
{
    setAccessibleName(label);
    setAccessibleDescription(valueText);
    setMinimumHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double KategoriBarRow::fraction() const
{
    if (!(m_total > 0)) return 0;
    return std::clamp(m_amount / m_total, 0.0, 1.0);
}

void KategoriBarRow::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = ComponentPaint::font(t.text().bodySmall);
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(t.colors().textSecondary);
    p.drawText(QRectF(0, 0, 92, height()), Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(m_label, Qt::ElideRight, 88));
    const int valueW = std::max(40, fm.horizontalAdvance(m_value) + 8);
    const QRectF bar(100, height() / 2.0 - 4, std::max(0, width() - 100 - valueW), 8);
    const QColor c = m_color(t);
    QPainterPath track;
    track.addRoundedRect(bar, 4, 4);
    p.fillPath(track, withAlpha(c, 0.15));
    if (fraction() > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * fraction(), bar.height()), 4, 4);
        p.fillPath(fill, c);
    }
    p.setPen(t.colors().textPrimary);
    p.drawText(QRectF(width() - valueW, 0, valueW, height()), Qt::AlignVCenter | Qt::AlignRight, m_value);
}

AppText *soluk(const QString &text, QWidget *parent)
{
    return appMetin(text, [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textSecondary); }, false, parent);
}

namespace {
// The scroll area does not size its widget again when only the widget's height for its width
// grew; give it that height. Only a changed height is set, so a settled page asks for no
// further layout.
void alanYuksekligi(QScrollArea *area)
{
    QWidget *inner = area->widget();
    if (inner && inner->hasHeightForWidth()) {
        const int h = inner->heightForWidth(area->viewport()->width());
        if (h > 0 && h != inner->minimumHeight()) inner->setMinimumHeight(h);
    }
}

// Asks every layout from `w` up to its scroll area to measure again: a region whose content
// changed size after it was first laid out otherwise keeps the height it had then. Run once per
// change of content, never from a layout request: invalidating posts another one.
void yukariOlc(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (QLayout *l = p->layout()) l->invalidate();
        p->updateGeometry();
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            alanYuksekligi(area);
            break;
        }
    }
}

class TamYukseklik : public QObject {
public:
    explicit TamYukseklik(QWidget *card) : QObject(card), m_card(card) {}

    void apply()
    {
        QLayout *l = m_card->layout();
        if (!l) return;
        const int w = m_card->width() > 0 ? m_card->width() : m_card->sizeHint().width();
        const int h = l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
        if (h > 0 && h != m_card->minimumHeight()) {
            m_card->setMinimumHeight(h);
            yukariOlc(m_card->parentWidget());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // After the card's own handling of the event: its layout has taken the new sizes then.
        if (watched == m_card && !m_queued
            && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show)) {
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] {
                m_queued = false;
                apply();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_card;
    bool m_queued = false;
};
} // namespace

QWidget *tamYukseklik(QWidget *card)
{
    auto *f = new TamYukseklik(card);
    card->installEventFilter(f);
    f->apply();
    return card;
}

QWidget *satirKutusu(QBoxLayout *layout)
{
    auto *w = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

QWidget *sabitYukseklik(QWidget *w)
{
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return w;
}

void sayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile)
{
    QObject::connect(static_cast<QAbstractButton *>(fab), &QAbstractButton::clicked, page, std::move(ekle));
    PageRefresh::katil(page, std::move(yenile));
}

QScrollArea *sayfaBitir(ScrollColumn &body)
{
    body.column->addSpacing(AppGap::xxxl() + AppGap::xs());   // room for the floating button
    body.column->addStretch();
    const int md = int(AppThemeContext(body.content).spacing().md);
    return tamSayfa(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, md, md, AppGap::lg())));
}

QWidget *sutun(const QList<QWidget *> &rows, int spacing)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *row : rows) v->addWidget(row);
    return w;
}

namespace {
class SayfaOlcusu : public QObject {
public:
    explicit SayfaOlcusu(QScrollArea *area) : QObject(area), m_area(area) {}
    void queue()
    {
        if (m_queued) return;
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_queued = false;
            alanYuksekligi(m_area);
        }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) queue();
        return false;
    }

private:
    QScrollArea *m_area;
    bool m_queued = false;
};
} // namespace

QScrollArea *tamSayfa(QScrollArea *area)
{
    auto *f = new SayfaOlcusu(area);
    area->viewport()->installEventFilter(f);
    if (area->widget()) area->widget()->installEventFilter(f);
    f->queue();
    return area;
}

QWidget *ilerleme(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::lg(), 0, AppGap::lg());
    auto *spin = new ProgressSpinner(32, 3, w);
    spin->setColorFn([](const AppThemeContext &c) { return c.colors().primary.shade500; });
    spin->setAccessibleName(QStringLiteral("Yükleniyor"));
    h->addStretch();
    h->addWidget(spin);
    h->addStretch();
    w->setObjectName(QStringLiteral("kayitIlerleme"));
    return w;
}

} // namespace KayitKit
