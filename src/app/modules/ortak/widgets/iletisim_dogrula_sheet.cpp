/*
 * Walks a list of contact channels, asking for a code for one and checking what the user types
 * before moving to the next. The opener shares a result slot with the sheet, which fills it just
 * before closing itself. Inside the sheet a code request and a code check run as coroutines; after
 * each wait they test whether the sheet still exists and is open before touching it. State changes
 * end in one refresh that redraws the widgets from the fields. A verified code, a failed request
 * or too many wrong codes all lead to the same step, which starts the next channel or closes.
 */
#include "app/modules/ortak/widgets/iletisim_dogrula_sheet.h"

#include "app/core/page/controller_scope.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/log/dev_log.h"
#include "platform/overlay/bottom_sheet_host.h"
#include "platform/overlay/dialog_host.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Runs a task nobody waits for; what it throws is logged, not lost.
QCoro::Task<> logged(QCoro::Task<> task)
{
    // Awaiting inside the try rethrows here what the task threw, so one failed action ends in a
    // log entry instead of escaping through the button handlers that started it.
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("contact verification: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("iletisim"), 1000);
    } catch (...) {
        DevLog::log(QStringLiteral("contact verification: unknown failure"), QStringLiteral("iletisim"), 1000);
    }
}

} // namespace

// The result lives in a shared optional because the sheet writes it and this coroutine reads it
// after the sheet has closed. An unset optional means the sheet never finished by itself, which
// differs from a finished sheet with an empty set.
QCoro::Task<QSet<IletisimKanal>> showIletisimDogrulaSheet(QWidget *context, QList<IletisimKanalIstek> istekler)
{
    if (istekler.isEmpty()) co_return QSet<IletisimKanal>{};
    auto sonuc = std::make_shared<std::optional<QSet<IletisimKanal>>>();
    auto *sheet = new IletisimDogrulaSheet(istekler, sonuc);
    SheetOptions options;
    options.context = context;
    options.name = QStringLiteral("iletisim-dogrula");
    options.accessibleName = sheet->baslik();
    options.initialFocus = sheet->kodAlani();
    options.maxHeightFactor = 0.95;
    const QVariant closedWith = co_await BottomSheetHost::show(sheet, options);
    // Dismissed (swiped down, a tap outside): nothing was confirmed to the caller.
    if (!closedWith.isValid() || !*sonuc) co_return QSet<IletisimKanal>{};
    // The first star reaches the optional, the second the set in it; the check above has already
    // ruled out an unset one.
    co_return **sonuc;
}

// Returns a reference to one process-wide value. A change reaches a running countdown only at its
// next start, because the interval is read in the constructor and in geriSayimBaslat().
int &IletisimDogrulaSheet::tickMs()
{
    static int ms = 1000;
    return ms;
}

IletisimDogrulaSheet::IletisimDogrulaSheet(QList<IletisimKanalIstek> istekler,
                                           std::shared_ptr<std::optional<QSet<IletisimKanal>>> sonuc, QWidget *parent)
    : ThemedWidget(parent), m_controller(ControllerScope::make<IletisimKodController>(this)), m_istekler(std::move(istekler)),
      m_sonuc(std::move(sonuc))
{
    setObjectName(QStringLiteral("iletisimDogrulaSheet"));
    // The area outside the rounded shape drawn in paintEvent() has to show what lies behind the
    // sheet.
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_timer.setInterval(tickMs());
    connect(&m_timer, &QTimer::timeout, this, &IletisimDogrulaSheet::tick);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppGap::mdLg(), AppGap::lgXl(), AppGap::mdLg(), AppGap::mdLg());   // the grab handle is painted above
    col->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xsSm());
    m_ikon = new GlyphIcon(Lucide::mail, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, this);
    head->addWidget(m_ikon, 0, Qt::AlignVCenter);
    m_baslik = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withColor(t.colors().textPrimary);
    }, this);
    m_baslik->setObjectName(QStringLiteral("dogrulaBaslik"));
    head->addWidget(m_baslik, 1, Qt::AlignVCenter);
    auto *kapat = new AppIconButton(Lucide::x, QStringLiteral("Kapat"), 20, 36, this);
    kapat->setCornerRadius(18);
    connect(kapat, &QAbstractButton::clicked, this, &IletisimDogrulaSheet::kapat);
    m_kapat = kapat;
    head->addWidget(kapat, 0, Qt::AlignVCenter);
    col->addLayout(head);

    m_adim = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, this);
    m_adim->setObjectName(QStringLiteral("dogrulaAdim"));
    col->addSpacing(AppGap::xxs());
    col->addWidget(m_adim);
    col->addSpacing(AppGap::xs());
    m_talimat = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(t.colors().textTertiary);
    }, this);
    m_talimat->setObjectName(QStringLiteral("dogrulaTalimat"));
    m_talimat->setWrap(true);
    m_talimat->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    col->addWidget(m_talimat);
    col->addSpacing(AppGap::md());

    m_kod = new QLineEdit(this);
    m_kod->setObjectName(QStringLiteral("dogrulaKod"));
    m_kod->setAccessibleName(QStringLiteral("Doğrulama kodu"));
    m_kod->setMaxLength(kKodUzunlugu);
    // The pattern also accepts fewer than six digits, so Enter on a short code still emits
    // returnPressed and dogrula() can show its message. The 6 is written out here and in that
    // message, so both must change together with kKodUzunlugu.
    m_kod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), m_kod));
    m_kod->setInputMethodHints(Qt::ImhDigitsOnly);
    m_kod->setAlignment(Qt::AlignCenter);
    m_kod->setPlaceholderText(QStringLiteral("------"));
    m_kod->setFixedHeight(60);
    // textEdited fires for the user's typing but not for clear(), so emptying the field from code
    // does not run this handler.
    connect(m_kod, &QLineEdit::textEdited, this, [this] {
        // Typing clears a shown error.
        if (m_hata) {
            m_hata.reset();
            yenile();
        }
    });
    connect(m_kod, &QLineEdit::returnPressed, this, &IletisimDogrulaSheet::dogrula);
    col->addWidget(m_kod);
    m_hataText = new AppText(QString(), [](const AppThemeContext &t) {
        TextStyle s = t.text().bodySmall.withWeight(600);
        s.color = t.theme().colorScheme.error;
        return s;
    }, this);
    m_hataText->setObjectName(QStringLiteral("dogrulaHata"));
    col->addSpacing(AppGap::xxsXs());
    col->addWidget(m_hataText);
    col->addSpacing(AppGap::smMd());

    m_dogrula = new AppActionButton(QStringLiteral("Doğrula"), AppActionButton::Variant::filled, this);
    m_dogrula->setExpanding(true);
    m_dogrula->setHeight(48);
    connect(m_dogrula, &QAbstractButton::clicked, this, &IletisimDogrulaSheet::dogrula);
    col->addWidget(m_dogrula);
    col->addSpacing(AppGap::sm());

    // The code request's region. Every phase shows the countdown or "Tekrar Gönder": its
    // spinner while a request runs, the button again after a failure (the sheet moves on).
    LoadViews views;
    // Each phase builds a new block, and the two pointers in tekrarBlogu() then refer to the
    // newest one.
    views.skeleton = [this] { return tekrarBlogu(); };
    views.error = [this](const QString &) { return tekrarBlogu(); };
    m_kodBolgesi = LoadRegion::of<IletisimKodu>(this, m_controller->kod,
                                                [this](const IletisimKodu &) { return tekrarBlogu(); }, std::move(views));
    col->addWidget(m_kodBolgesi);
    // The field and "Doğrula" follow the code's check.
    m_dogrulamaIzi = m_controller->dogrulama.listen([this](bool) { yenile(); });

    // These come last because they use nearly all the widgets made above. themeChanged() sets the
    // code field's font, and yenile() fills in texts and states.
    themeChanged();
    yenile();
}

IletisimDogrulaSheet::~IletisimDogrulaSheet()
{
    // Cancelled first, as the listener calls yenile() on this sheet and must not run while it is
    // being torn down.
    m_dogrulamaIzi.cancel();
    m_timer.stop();
    // A code request still under way is dropped when it answers.
    m_controller->close();
}

// Builds the countdown line and the resend button, both 36 high so that swapping them keeps the
// block's height. It applies the current state before returning, so a block built in the middle of
// a countdown starts out right.
QWidget *IletisimDogrulaSheet::tekrarBlogu()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_geriSayimText = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, w);
    m_geriSayimText->setObjectName(QStringLiteral("dogrulaGeriSayim"));
    m_geriSayimText->setAlignment(Qt::AlignHCenter);
    m_geriSayimText->setFixedHeight(36);
    col->addWidget(m_geriSayimText);
    m_tekrar = new AppActionButton(QStringLiteral("Tekrar Gönder"), AppActionButton::Variant::text, w);
    m_tekrar->setGlyph(Lucide::refreshCw, 16);
    m_tekrar->setHeight(36);
    connect(m_tekrar, &QAbstractButton::clicked, this, &IletisimDogrulaSheet::kodIste);
    col->addWidget(m_tekrar, 0, Qt::AlignHCenter);
    tekrarDurumu();
    return w;
}

void IletisimDogrulaSheet::tekrarDurumu()
{
    // The pointers clear themselves when a block is deleted, so there may be nothing to update;
    // the next block sets its own state when built.
    if (!m_geriSayimText || !m_tekrar) return;
    m_geriSayimText->setText(geriSayimMetni());
    // Exactly one of the two shows: the text while seconds remain, the button at zero.
    m_geriSayimText->setVisible(m_geriSayim > 0);
    m_tekrar->setVisible(m_geriSayim <= 0);
    m_tekrar->setEnabled(!m_gonderiliyor);
    m_tekrar->setBusy(m_gonderiliyor);
}

bool IletisimDogrulaSheet::kodGonderildi() const
{
    // Kept while a resend runs or after it failed: the code sent before is still good.
    return untracked([this] { return m_controller->kod.hasValue(); });
}

QString IletisimDogrulaSheet::baslik() const
{
    // value() gives a default request for an index outside the list, so this and the other readers
    // need no range check.
    return m_istekler.value(m_aktif).kanal == IletisimKanal::eposta ? QStringLiteral("E-posta Doğrulama")
                                                                     : QStringLiteral("Telefon Doğrulama");
}

QString IletisimDogrulaSheet::adimMetni() const
{
    // With two requests the first shows "Adım 1/2"; a single request has no step to show.
    if (m_istekler.size() <= 1) return {};
    return QStringLiteral("Adım %1/%2").arg(m_aktif + 1).arg(m_istekler.size());
}

QString IletisimDogrulaSheet::talimat() const
{
    const IletisimKanalIstek istek = m_istekler.value(m_aktif);
    const QString orta = istek.kanal == IletisimKanal::eposta ? QStringLiteral(" adresine gönderilen ")
                                                             : QStringLiteral(" numarasına gönderilen ");
    return istek.yeniDeger + orta + QString::number(kKodUzunlugu) + QStringLiteral(" haneli kodu girin.");
}

QString IletisimDogrulaSheet::geriSayimMetni() const
{
    if (m_geriSayim <= 0) return {};
    return QString::number(m_geriSayim) + QStringLiteral(" sn sonra tekrar gönderebilirsiniz");
}

void IletisimDogrulaSheet::themeChanged()
{
    const AppThemeContext t(this);
    QFont f = t.text().titleLarge.withWeight(700).font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    m_kod->setFont(f);
    yenile();
}

// Redraws everything that depends on the active channel, the error, the running check and the
// countdown. It only reads the state, so callers change their fields first and call it once
// afterwards.
void IletisimDogrulaSheet::yenile()
{
    const AppThemeContext t(this);
    const auto *base = t.theme().extension<AppTheme::AppColors>();
    const QColor border = m_hata ? t.theme().colorScheme.error : (base ? base->inputBorder : t.colors().border);
    const QColor focus = m_hata ? t.theme().colorScheme.error : t.theme().colorScheme.primary;
    // All six values go into a single arg() call, which fills the places together, so no inserted
    // text is searched for further place markers.
    m_kod->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: %3px solid %4; border-radius: 16px;"
                                        " padding: 0 12px; }"
                                        " QLineEdit:focus { border: 2px solid %5; }"
                                        " QLineEdit:disabled { color: %6; }")
                             .arg(t.theme().inputFill.name(), t.colors().textPrimary.name(), m_hata ? QStringLiteral("2") : QStringLiteral("1"),
                                  border.name(), focus.name(), t.colors().textDisabled.name()));
    const IletisimKanal kanal = m_istekler.value(m_aktif).kanal;
    m_ikon->setGlyph(kanal == IletisimKanal::eposta ? Lucide::mail : Lucide::phone);
    m_baslik->setText(baslik());
    m_adim->setText(adimMetni());
    m_adim->setVisible(m_istekler.size() > 1);
    m_talimat->setText(talimat());
    const bool dogrulaniyor = m_controller->dogrulama.peekBusy();
    m_kod->setEnabled(!dogrulaniyor);
    m_hataText->setText(m_hata.value_or(QString()));
    m_hataText->setVisible(m_hata.has_value());
    // Checking needs a code that was sent for this channel and no other check under way.
    m_dogrula->setEnabled(kodGonderildi() && !dogrulaniyor);
    m_dogrula->setBusy(dogrulaniyor);
    tekrarDurumu();
    update();
}

// A widget can be shown more than once, so m_basladi limits the automatic first request to the
// first time. The zero timer has the sheet as its context and does not fire if the sheet is
// destroyed before then.
void IletisimDogrulaSheet::showEvent(QShowEvent *e)
{
    ThemedWidget::showEvent(e);
    if (m_basladi) return;
    m_basladi = true;
    // The first code is asked for once the sheet has been drawn.
    QTimer::singleShot(0, this, &IletisimDogrulaSheet::kodIste);
}

void IletisimDogrulaSheet::kodIste()
{
    if (m_gonderiliyor || m_kapandi) return;
    logged(kodIsteTask());
}

QCoro::Task<> IletisimDogrulaSheet::kodIsteTask()
{
    // The task runs up to its first wait as soon as it is called, so the flag is set before
    // kodIste() returns and a second click is turned away.
    if (m_gonderiliyor) co_return;
    m_gonderiliyor = true;
    // Numbers this request. sonrakiVeyaKapat() raises the counter too, so an answer that returns
    // after a channel change no longer matches.
    const int no = ++m_istekNo;
    m_hata.reset();
    yenile();
    // Copied before the wait, since m_aktif may move on while the request runs.
    const IletisimKanalIstek istek = m_istekler.value(m_aktif);
    const QPointer<IletisimDogrulaSheet> self(this);
    // Held here too: the sheet may be gone when the answer comes.
    const std::shared_ptr<IletisimKodController> c = m_controller;
    const bool gonderildi = co_await c->iste(istek);
    // Closed, or overtaken by the next channel's request: this answer is not ours to show.
    if (!self || m_kapandi || no != m_istekNo) co_return;
    if (gonderildi) {
        // A new code brings a fresh set of tries and an empty field, and the wait before the next
        // resend starts over.
        m_hatali = 0;
        m_kod->clear();
        geriSayimBaslat();
        m_gonderiliyor = false;
        yenile();
        co_return;
    }
    m_gonderiliyor = false;
    if (c->kod.peekPhase() != LoadPhase::error) {
        // Dropped without an answer (a logout meanwhile): nothing to report.
        yenile();
        co_return;
    }
    // Shown as a toast because the sheet now moves on or closes, which would wipe a message under
    // the field. The error is read before sonrakiVeyaKapat() resets the request's state.
    AppToast::error(untracked([&c] { return c->kod.error(); }));
    yenile();
    sonrakiVeyaKapat();
}

void IletisimDogrulaSheet::dogrula()
{
    if (m_kapandi) return;
    logged(dogrulaTask());
}

QCoro::Task<> IletisimDogrulaSheet::dogrulaTask()
{
    const QString kod = m_kod->text().trimmed();
    // A short code, such as four digits, is refused here without a request and without counting as
    // a wrong try.
    if (kod.size() != kKodUzunlugu) {
        m_hata = QStringLiteral("6 haneli kodu girin");
        yenile();
        co_return;
    }
    // Enter and the button both lead here, so a second press during a check is ignored.
    if (m_controller->dogrulama.peekBusy()) co_return;
    m_hata.reset();
    const IletisimKanal kanal = m_istekler.value(m_aktif).kanal;
    const QPointer<IletisimDogrulaSheet> self(this);
    // The controller outlives the sheet while the check runs.
    const std::shared_ptr<IletisimKodController> c = m_controller;
    const std::optional<ApiResponse> sonuc = co_await c->dogrula(kanal, kod);
    // Without an answer nothing is counted as a wrong try and the channel stays unverified.
    if (!self || m_kapandi || !sonuc) co_return;
    const ApiResponse &cevap = *sonuc;
    if (cevap.success) {
        // Recorded before moving on, because on the last channel bitir() copies this set into the
        // result.
        m_dogrulanan.insert(kanal);
        yenile();
        sonrakiVeyaKapat();
        co_return;
    }
    ++m_hatali;
    // With kAzamiHata at 5, the first four refusals show their message under the field and the
    // user may type again; the fifth gives up on this channel.
    if (m_hatali < kAzamiHata) {
        m_hata = cevap.message.isEmpty() ? QStringLiteral("Kod hatalı") : cevap.message;
        yenile();
        co_return;
    }
    AppToast::error(QStringLiteral("Çok fazla hatalı deneme. Lütfen tekrar deneyin."));
    yenile();
    sonrakiVeyaKapat();
}

// Starts again from the full kBeklemeSn, also when a countdown was already running.
void IletisimDogrulaSheet::geriSayimBaslat()
{
    m_timer.stop();
    m_geriSayim = kBeklemeSn;
    m_timer.setInterval(tickMs());
    m_timer.start();
}

void IletisimDogrulaSheet::tick()
{
    if (m_kapandi) {
        m_timer.stop();
        return;
    }
    // From 60, fifty-nine ticks bring it down to 1 and the sixtieth sets 0 and stops the timer,
    // which brings the resend button back.
    if (m_geriSayim > 1) {
        --m_geriSayim;
    } else {
        m_timer.stop();
        m_geriSayim = 0;
    }
    yenile();
}

// With two requests, index 0 moves to 1 and starts over; at index 1 nothing is left and the sheet
// closes. Whether the channel was verified makes no difference here, only m_dogrulanan records
// that.
void IletisimDogrulaSheet::sonrakiVeyaKapat()
{
    if (m_aktif < m_istekler.size() - 1) {
        ++m_aktif;
        // A resend of the previous channel may still be running: its answer is dropped and
        // the new channel asks for its own code.
        ++m_istekNo;
        // Must be cleared before kodIste() below, which returns at once while it is set.
        m_gonderiliyor = false;
        // Dropping the old channel's code makes kodGonderildi() false, so "Doğrula" stays disabled
        // until a code is sent for the new channel.
        m_controller->kod.reset();
        m_hata.reset();
        m_hatali = 0;
        m_geriSayim = 0;
        m_timer.stop();
        m_kod->clear();
        yenile();
        kodIste();
        return;
    }
    bitir();
}

void IletisimDogrulaSheet::kapat()
{
    // The channels verified so far; the others stay unverified.
    bitir();
}

// Runs its body once, whichever path comes first. The flag is set before anything else so that
// coroutines still waiting give up when they resume. The result is stored before the close,
// because the opener reads it as soon as the sheet is closed.
void IletisimDogrulaSheet::bitir()
{
    if (m_kapandi) return;
    m_kapandi = true;
    m_timer.stop();
    m_controller->close();
    *m_sonuc = m_dogrulanan;
    // The valid value tells the opener that the sheet finished by itself; if the host does not
    // close it, the sheet is merely hidden.
    if (!DialogHost::close(this, QVariant(true))) hide();
}

void IletisimDogrulaSheet::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(ComponentPaint::roundedRect(QRectF(rect()), 20, 20, 0, 0), t.colors().surface);
    // The grab handle.
    p.setPen(Qt::NoPen);
    p.setBrush(t.colors().border);
    // Centred and 40 wide: on a sheet 400 wide it runs from x 180 to 220, in the top margin left
    // free by the layout.
    p.drawRoundedRect(QRectF(width() / 2.0 - 20, 10, 40, 4), 2, 2);
}
