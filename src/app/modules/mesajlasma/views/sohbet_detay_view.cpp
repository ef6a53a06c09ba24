/*
 * Shows one conversation: a header, the painted message list, an upload strip and the composer,
 * plus the dialogs for attachments, deletion and search. The controller holds the data; reactive
 * effects read its values and redraw the header, rows and busy states, while user actions go back
 * to it as spawned coroutines. The list shows a tail of the conversation that starts at index
 * m_ilk, grows at the end when messages arrive and at the top when the user scrolls up. The
 * constructor opens the chat, show and hide events report whether it is on screen, and the
 * destructor closes it one event-loop turn later. Coroutines hold the controller by shared pointer
 * and check a QPointer before touching the view after a wait, since the view may be gone by then.
 */
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"

#include "app/core/network/download_service.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/widgets/mesaj_dugmesi.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/mesaj_ikon_butonu.h"
#include "app/modules/mesajlasma/widgets/rol_avatar.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "app/modules/mesajlasma/widgets/ses_kayit_widget.h"
#include "app/modules/mesajlasma/widgets/ses_oynatici.h"
#include "app/modules/mesajlasma/widgets/video_oynatici.h"
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"
#include "platform/system/link_opener.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace {

// QLabel guesses by default whether a text is rich text. Names and message texts pass through
// here, so the format is fixed to plain: a message such as <b>x</b> appears as it was typed.
QLabel *duzEtiket(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A band in one colour (the header in the counterpart's role colour, the upload strip).
class Bant : public QWidget {
public:
    explicit Bant(QWidget *parent) : QWidget(parent) {}
    // Assigning the colour does not repaint the band; whoever sets it calls update() afterwards.
    QColor renk;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), renk); }
};

// The composer's text: 1 to 4 lines high; Enter breaks the line, Ctrl+Enter sends.
class Yazi : public QPlainTextEdit {
public:
    std::function<void()> onGonder;
    explicit Yazi(QWidget *parent) : QPlainTextEdit(parent)
    {
        setPlaceholderText(QStringLiteral("Mesaj yaz…"));
        setAccessibleName(QStringLiteral("Mesaj yaz…"));
        // Tab leaves the field for the next control instead of inserting a tab character, so the
        // composer can be passed with the keyboard.
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        // A rounded, compact field: the shared style's tall padding would hide the line.
        setStyleSheet(QStringLiteral("QPlainTextEdit { padding: 2px 10px; border-radius: 18px; }"));
        connect(this, &QPlainTextEdit::textChanged, this, [this] { boyutla(); });
        boyutla();
    }

    // Fits the height to the text; also after a change made with the signals blocked (the
    // composer cleared by a send shrinks back to one line).
    void boyutla()
    {
        // An emptied field is one line, also before its layout caught up with the clearing.
        const int satir = document()->isEmpty() ? 1 : std::clamp(int(document()->size().height()), 1, 4);
        // Room for the lines and the document's own margins: no scroll bar below four lines.
        const int h = fontMetrics().lineSpacing() * satir + int(2 * document()->documentMargin()) + 2 * frameWidth() + 4 + 6;
        // A plain text document reports its height in lines, not pixels, which is why it can be
        // clamped to 1 to 4 directly. With a line spacing of 16, a document margin of 4 and no
        // frame, three lines give 48 + 8 + 0 + 4 + 6 = 66 pixels.
        setVerticalScrollBarPolicy(satir < 4 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        setFixedHeight(h);
    }

protected:
    // The style sheet's padding and the theme's font are known once polished: the empty field
    // gets the height of one line as it will have while typing.
    void showEvent(QShowEvent *e) override
    {
        QPlainTextEdit::showEvent(e);
        boyutla();
    }
    void changeEvent(QEvent *e) override
    {
        // The base class takes over the new font or style first; measuring before that would use
        // the old line spacing.
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
            boyutla();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Key_Enter is the one on the number pad. Control is tested as a bit, so Ctrl+Shift+Enter
        // sends as well.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
            if (onGonder) onGonder();
            // Returning without the base class keeps the line break out of the text, also when no
            // onGonder is set.
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

// The six alternating placeholder bubbles of a conversation that is loading.
QWidget *iskelet(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    for (int i = 0; i < 6; ++i)
        v->addWidget(new MessageBubbleSkeleton(i % 2 == 0, w));
    // The stretch takes the spare height, so the bubbles stay packed at the top.
    v->addStretch(1);
    return w;
}

// The delete confirmation's texts, shared by every path that deletes.
const QString kSilBaslik = QStringLiteral("Mesajı sil");
const QString kSilMetin = QStringLiteral("Bu mesajı silmek istediğinize emin misiniz?");

} // namespace

// ---- MesajListesi -------------------------------------------------------------------------------

MesajListesi::MesajListesi(std::shared_ptr<Ortam> ortam, QWidget *parent)
    : AppList<MesajBalonu>(
          [ortam] {
              // The base class is built before m_ortam, so the callbacks hold their own copy of
              // the shared pointer. They look up the player and the window at each call, and so
              // see the player that _bolge puts in later.
              ListRowKit<MesajBalonu> kit;
              // A bubble is measured against the width of the whole conversation view, or the
              // row's own width when there is no window. Measuring, painting and the hit test in
              // mouseReleaseEvent must use the same width, or a click would land on another region
              // than the one drawn.
              kit.height = [ortam](const MesajBalonu &b, int w, const AppThemeContext &) {
                  return b.yukseklik(w, ortam->pencere ? ortam->pencere->width() : w);
              };
              kit.paint = [ortam](QPainter &p, const ListRowPaint &r, const MesajBalonu &b) {
                  b.boya(p, r.rect, ortam->pencere ? ortam->pencere->width() : r.rect.width(), r.theme, ortam->oynatici);
              };
              kit.name = [](const MesajBalonu &b) { return b.okunan(); };
              kit.ownFocusRing = false;
              return kit;
          }(),
          parent),
      m_ortam(std::move(ortam))
{
    setObjectName(QStringLiteral("mesajListesi"));
    setAccessibleName(QStringLiteral("Mesajlar"));
    // Photos arrive later: the rows that show them are painted again.
    connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, viewport(), qOverload<>(&QWidget::update));
    connect(&NetworkImageCache::instance(), &NetworkImageCache::imageFailed, viewport(), qOverload<>(&QWidget::update));
}

// Turns a left click into a region of the bubble under the pointer and reports it through onBolge.
// A point on no active region gives yok and is not reported; the base class handles the release in
// either case.
void MesajListesi::mouseReleaseEvent(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && index.isValid() && onBolge) {
        const MesajBalonu &b = row(index.row());
        const auto bolge = b.bolgeAt(rowRect(index.row()), m_ortam->pencere ? m_ortam->pencere->width() : width(),
                                     e->position());
        if (bolge != MesajBalonu::Bolge::yok)
            onBolge(b, bolge);
    }
    AppList<MesajBalonu>::mouseReleaseEvent(e);
}

void MesajListesi::contextMenuEvent(QContextMenuEvent *e)
{
    // The menu key has no pointer position that means a row, so it acts on the current row; a
    // mouse request acts on the row under the pointer.
    const QModelIndex index = e->reason() == QContextMenuEvent::Keyboard ? currentIndex() : indexAt(e->pos());
    if (!index.isValid() || !onSil)
        return;
    const MesajBalonu &b = row(index.row());
    // Deletion is offered for the user's own messages that are not deleted yet. The Delete key in
    // keyPressEvent applies the same condition.
    if (b.benim && !b.mesaj.silindi)
        onSil(b);
}

void MesajListesi::keyPressEvent(QKeyEvent *e)
{
    // Enter or Space on a media message does what a click on it does: play a voice note, open a
    // video or a file, download an attachment.
    // Ctrl+S downloads the attachment.
    const bool etkinlestir = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
    // currentRow() is negative when no row is current; row() must not be asked for it.
    if (currentRow() >= 0 && onBolge) {
        const MesajBalonu &b = row(currentRow());
        // Enter on the number pad carries KeypadModifier, so that bit is masked out before asking
        // for no modifiers. With Shift or Ctrl held, or on a bubble without a keyboard region, the
        // key goes on to the checks below.
        if (etkinlestir && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && b.klavyeBolgesi() != MesajBalonu::Bolge::yok) {
            onBolge(b, b.klavyeBolgesi());
            return;
        }
        // QKeySequence::Save is the platform's own shortcut, Cmd+S on macOS. A deleted message or
        // one without media lets the key through to the base class.
        if (e->matches(QKeySequence::Save) && !b.mesaj.silindi && MesajBalonu::medyaMi(b.mesaj.mesaj_tipi)) {
            onBolge(b, MesajBalonu::Bolge::indir);
            return;
        }
    }
    if (e->key() == Qt::Key_Delete && currentRow() >= 0 && onSil) {
        const MesajBalonu &b = row(currentRow());
        if (b.benim && !b.mesaj.silindi)
            onSil(b);
        // The key is used up even when the current message may not be deleted, so the base class
        // does not act on it.
        return;
    }
    AppList<MesajBalonu>::keyPressEvent(e);
}

// ---- SohbetDetayView ----------------------------------------------------------------------------

SohbetDetayView::SohbetDetayView(std::shared_ptr<MesajlasmaController> controller, qint64 sohbetId, bool geriButonu,
                                 QWidget *parent)
    : QWidget(parent), m_c(std::move(controller)), m_sohbetId(sohbetId), m_geri(geriButonu),
      m_ortam(std::make_shared<MesajListesi::Ortam>())
{
    setObjectName(QStringLiteral("sohbetDetayView"));
    // The rows take their width limit from this view, so it has to be set before the list measures
    // its first bubble.
    m_ortam->pencere = this;
    // A player exists from the start, so painting has one to pass on. _bolge replaces it when a
    // voice note with another address is started.
    auto *oynatici = new SesOynatici(QString(), 0, this);
    m_ortam->oynatici = oynatici;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header.
    auto *baslik = new Bant(this);
    m_baslik = baslik;
    baslik->setObjectName(QStringLiteral("sohbetBasligi"));
    auto *hb = new QHBoxLayout(baslik);
    hb->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    if (m_geri) {
        auto *geri = new MesajIkonButonu(MesajIcons::geri, QStringLiteral("Geri"), baslik);
        geri->setRenk(Qt::white);
        // m_geriEylemi, when set, takes the place of the router's step back.
        connect(geri, &QAbstractButton::clicked, this, [this] {
            if (m_geriEylemi) m_geriEylemi();
            else Router::back();
        });
        hb->addWidget(geri);
    }
    // The holder keeps its 36 by 36 pixels while _baslikGuncelle swaps the avatar inside it, so
    // the names beside it do not jump.
    m_avatarYeri = new QWidget(baslik);
    m_avatarYeri->setFixedSize(36, 36);
    new QHBoxLayout(m_avatarYeri);
    m_avatarYeri->layout()->setContentsMargins(0, 0, 0, 0);
    hb->addWidget(m_avatarYeri);
    auto *isimler = new QVBoxLayout;
    isimler->setSpacing(0);
    m_ad = duzEtiket(QString(), baslik);
    m_ad->setAccessibleName(QStringLiteral("Sohbet adı"));
    m_ad->setStyleSheet(QStringLiteral("color: white; font-weight: 700; font-size: 15px;"));
    m_alt = duzEtiket(QString(), baslik);
    m_alt->setAccessibleName(QStringLiteral("Sohbet durumu"));
    m_alt->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85); font-size: 12px;"));
    isimler->addWidget(m_ad);
    isimler->addWidget(m_alt);
    // The stretch factor gives the names the free width and pushes the buttons after them to the
    // right edge.
    hb->addLayout(isimler, 1);
    // The chat's partner comes from the chat list: one that could not be read is said so here.
    auto *baslikTekrar = new MesajIkonButonu(Lucide::refreshCw, QStringLiteral("Tekrar dene"), baslik);
    baslikTekrar->setRenk(Qt::white);
    baslikTekrar->setToolTip(QStringLiteral("Sohbet bilgisi yüklenemedi"));
    connect(baslikTekrar, &QAbstractButton::clicked, this, [this] { m_c->retry(); });
    // Shown when the chat list failed and there is no earlier value. If a refresh fails while an
    // older list is still held, the header keeps its data and the button stays hidden.
    effect(baslikTekrar, [this, baslikTekrar] {
        baslikTekrar->setVisible(m_c->sohbetler.phase() == LoadPhase::error && !m_c->sohbetler.hasValue());
    });
    hb->addWidget(baslikTekrar);
    auto *ara = new MesajIkonButonu(MesajIcons::ara, QStringLiteral("Mesajlarda ara"), baslik);
    ara->setRenk(Qt::white);
    connect(ara, &QAbstractButton::clicked, this, [this] { _mesajAramaDialog(); });
    hb->addWidget(ara);
    v->addWidget(baslik);

    // A read mark the backend did not take: said so, with its retry.
    auto *isaretHata = new QWidget(this);
    isaretHata->setObjectName(QStringLiteral("okunduHatasi"));
    auto *ih = new QHBoxLayout(isaretHata);
    ih->setContentsMargins(AppGap::sm(), AppGap::xxsXs(), AppGap::sm(), AppGap::xxsXs());
    ih->addWidget(duzEtiket(QStringLiteral("Mesajlar okundu olarak işaretlenemedi"), isaretHata), 1);
    auto *isaretTekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, isaretHata);
    isaretTekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
    connect(isaretTekrar, &QAbstractButton::clicked, this, [this] { m_c->spawn(m_c->okunduIsaretle(true)); });
    ih->addWidget(isaretTekrar);
    effect(isaretHata, [this, isaretHata] { isaretHata->setVisible(m_c->okunduHatasi()); });
    v->addWidget(isaretHata);

    // Messages.
    m_govde = new QStackedWidget(this);
    m_iskelet = iskelet(m_govde);
    m_liste = new MesajListesi(m_ortam, m_govde);
    m_liste->setContentMargins(QMargins(0, AppGap::xs(), 0, AppGap::xs()));
    // The id is passed on, not the bubble: the row may have been replaced by the time the question
    // is answered.
    m_liste->onSil = [this](const MesajBalonu &b) { m_c->spawn(_silOnayi(b.mesaj.id)); };
    m_liste->onBolge = [this](const MesajBalonu &b, MesajBalonu::Bolge bolge) { _bolge(b, bolge); };
    // A stacked widget makes its first page the current one, so the chat starts on the
    // placeholders.
    m_govde->addWidget(m_iskelet);
    m_govde->addWidget(m_liste);
    v->addWidget(m_govde, 1);
    // The voice note controls are painted into the rows, not widgets of their own, so the player's
    // progress shows only when the viewport is painted again.
    connect(oynatici, &SesOynatici::degisti, m_liste->viewport(), qOverload<>(&QWidget::update));
    // Near the top of a long chat the older messages come in.
    connect(m_liste->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int deger) {
        // A list that was just filled stands at the top, and without m_sondaAcildi it would load
        // older rows before its first jump to the end. An m_ilk of 0 means the whole chat is
        // shown. With a viewport 600 pixels high, loading starts at a scroll value of 600, before
        // the top is reached.
        if (m_sondaAcildi && m_ilk > 0 && deger <= m_liste->viewport()->height())
            _eskileriGoster();
    });

    // Upload strip.
    auto *serit = new Bant(this);
    m_serit = serit;
    serit->setObjectName(QStringLiteral("yuklemeSeridi"));
    auto *sl = new QHBoxLayout(serit);
    sl->setContentsMargins(AppGap::sm(), AppGap::xxsXs(), AppGap::sm(), AppGap::xxsXs());
    m_seritMetni = duzEtiket(QString(), serit);
    m_seritMetni->setAccessibleName(QStringLiteral("Yükleme durumu"));
    sl->addWidget(m_seritMetni, 1);
    serit->hide();
    v->addWidget(serit);

    // Composer.
    auto *yazici = new QWidget(this);
    yazici->setObjectName(QStringLiteral("mesajYazici"));
    auto *yl = new QHBoxLayout(yazici);
    yl->setContentsMargins(AppGap::xs(), AppGap::xxsXs(), AppGap::xs(), AppGap::xxsXs());
    auto *ek = new MesajIkonButonu(MesajIcons::ek, QStringLiteral("Ek"), yazici);
    connect(ek, &QAbstractButton::clicked, this, [this] { _ekDialog(); });
    // One picture, file or voice note goes up at a time.
    bindBusy(ek, m_c->medyaGonderim);
    yl->addWidget(ek);
    auto *yazi = new Yazi(yazici);
    m_yazi = yazi;
    yazi->onGonder = [this] { _gonderMetin(); };
    // An edit by the user reports typing. _gonderMetin blocks the field's signals around its own
    // changes, so clearing or restoring the text reports nothing.
    connect(yazi, &QPlainTextEdit::textChanged, this, [this] { m_c->typingBildir(); });
    yl->addWidget(yazi, 1);
    // The recorder's callback can come when the view is gone. Nobody is left to upload the
    // recording then, so the file is removed here; otherwise _gonderSes takes it over and has it
    // removed after the upload.
    QPointer<SohbetDetayView> self(this);
    m_ses = new SesKayitWidget([self](const QString &yol, int sn) {
        if (self)
            self->m_c->spawn(self->_gonderSes(yol, sn));
        else
            QFile::remove(yol);
    }, yazici);
    yl->addWidget(m_ses);
    m_gonder = new MesajIkonButonu(MesajIcons::gonder, QStringLiteral("Gönder"), yazici, 18);
    m_gonder->setRenk(Qt::white);
    // The button carries the user's own role colour, unlike the header, which takes the
    // counterpart's.
    m_gonder->setDolgu(MesajlasmaRol::renkOf(m_c->rol()));
    connect(m_gonder, &QAbstractButton::clicked, this, [this] { _gonderMetin(); });
    yl->addWidget(m_gonder);
    v->addWidget(yazici);

    // The send button follows gonderim, while the attachment button and the upload strip follow
    // medyaGonderim.
    effect(this, [this] {
        const bool mesgul = m_c->gonderim.busy();
        m_gonder->setMesgul(mesgul);
        m_gonder->setEnabled(!mesgul);
    });
    // The upload strip shows while a picture, file or voice note goes up and is sent.
    effect(this, [this] {
        m_yukleniyor = m_c->medyaGonderim.busy();
        // The rate goes back to 0 between uploads, so the next one does not start with the last
        // percentage on the strip.
        if (!m_yukleniyor) m_oran = 0;
        _yuklemeOrani(m_oran);
    });
    // The bare calls are there to make the effect depend on these values. _baslikGuncelle reads
    // yazanlar with peek(), which does not subscribe, so without the call here the typing line
    // would not follow.
    effect(this, [this] {
        m_c->sohbetler.valueVersion();
        m_c->yazanlar();
        _baslikGuncelle();
    });
    // The chat list counts too: sender names and read marks in the rows come from the chat record,
    // which can change or arrive after the messages.
    effect(this, [this] {
        m_c->mesajlar.phase();
        m_c->mesajlar.valueVersion();
        m_c->sohbetler.valueVersion();
        _listeyiGuncelle();
    });

    // Started last, when the widgets and effects that show its result are in place.
    m_c->spawn(m_c->sohbetAc(m_sohbetId));
    // F5: the chat list (the header) and this chat's messages.
    PageRefresh::katil(this, [weak = std::weak_ptr<MesajlasmaController>(m_c)] {
        // The weak pointer keeps the refresh registration from holding the controller alive; a
        // closed controller is not asked to load again.
        if (auto c = weak.lock(); c && !c->isClosed()) {
            c->retry();
            c->spawn(c->mesajlariTekrarDene());
        }
    });
}

SohbetDetayView::~SohbetDetayView()
{
    // After the frame: the screen that replaced this one may already have opened its own chat.
    std::weak_ptr<MesajlasmaController> weak = m_c;
    // The timer has no context object and works on copies, because this view no longer exists when
    // it fires.
    const qint64 id = m_sohbetId;
    QTimer::singleShot(0, [weak, id] {
        if (auto c = weak.lock(); c && !c->isClosed())
            c->sohbetKapat(id);
    });
}

void SohbetDetayView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Counterpart of the call in hideEvent: the controller learns from the pair whether this chat
    // is on screen.
    m_c->sohbetGorunur(m_sohbetId, true);
}

// A hide can still arrive after the controller was closed, so that is checked before reporting.
void SohbetDetayView::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Left for another page (the page stack keeps this screen): no longer read by the user.
    if (!m_c->isClosed())
        m_c->sohbetGorunur(m_sohbetId, false);
}

// peekBusy() reads the state without subscribing, so asking from inside an effect does not tie
// that effect to the upload.
bool SohbetDetayView::yukleniyor() const { return m_c->medyaGonderim.peekBusy(); }

QString SohbetDetayView::baslikMetni() const { return m_ad->text(); }
QString SohbetDetayView::altBaslikMetni() const { return m_alt->text(); }

QString SohbetDetayView::gorunum() const
{
    if (m_govde->currentWidget() == m_liste) return QStringLiteral("liste");
    if (m_govde->currentWidget() == m_iskelet) return QStringLiteral("iskelet");
    // m_hata is null until the error state was first made. The stack has had pages since the
    // constructor, so its current widget is not null and the comparison cannot match by accident.
    if (m_govde->currentWidget() == m_hata) return QStringLiteral("hata");
    return QStringLiteral("bos");
}

// Finds this chat's record in the chat list and derives name, colour, second line and avatar from
// it. It must also work without a record, since the chat can be open before the list has arrived.
void SohbetDetayView::_baslikGuncelle()
{
    std::optional<MesajSohbet> kayit;
    for (const auto &s : m_c->sohbetListesi())
        if (s.id == m_sohbetId) {
            kayit = s;
            break;
        }
    const auto karsi = kayit ? kayit->birincilKarsi() : std::nullopt;
    // The name falls back in steps: the primary counterpart, then the chat's title, then the plain
    // word when neither is known.
    const QString ad = karsi ? karsi->ad_soyad : (kayit && kayit->baslik ? *kayit->baslik : QStringLiteral("Sohbet"));
    // A group is named by its title and coloured by its own kind, not by one member.
    const bool grup = kayit && kayit->karsi_taraf.size() > 1 && kayit->baslik;
    // Several counterparts without a title do not count as a group here; such a chat is shown
    // under its primary counterpart, with that person's role and photo.
    const QString gosterilen = grup ? *kayit->baslik : ad;
    const QString rol = karsi && !grup ? karsi->rol : QString();
    auto *bant = static_cast<Bant *>(m_baslik);
    bant->renk = MesajlasmaRol::renkOf(rol);
    bant->update();
    m_ad->setText(gosterilen);
    const bool yaziyor = !m_c->yazanlar.peek().isEmpty();
    // Typing outranks the rest. In a titled group the line is the member count: karsi_taraf leaves
    // out the user, so three entries give "4 üye". Otherwise it is the label of the role.
    QString alt;
    if (yaziyor)
        alt = QStringLiteral("yazıyor…");
    else if (grup)
        alt = QString::number(kayit->karsi_taraf.size() + 1) + QStringLiteral(" üye");
    else
        alt = MesajlasmaRol::etiketOf(rol);
    m_alt->setText(alt);
    QFont f = m_alt->font();
    f.setItalic(yaziyor);
    m_alt->setFont(f);
    const QString foto = karsi && !grup ? karsi->foto_url : QString();
    // This runs on each typing change and list refresh, so the avatar is rebuilt only when role,
    // photo or name differ from the ones it was made with.
    const QString anahtar = rol + QLatin1Char('|') + foto + QLatin1Char('|') + gosterilen;
    if (anahtar != m_avatarAnahtari) {
        m_avatarAnahtari = anahtar;
        // takeAt() hands over the layout item but does not delete its widget, so both are deleted
        // here; otherwise the old avatar would stay in the holder under the new one.
        while (auto *item = m_avatarYeri->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_avatarYeri->layout()->addWidget(new RolAvatar(rol, foto, gosterilen, 36, 1.5, m_avatarYeri));
    }
}

// Joins the parts of the chat record that the rows depend on into one text, which _listeyiGuncelle
// compares with the last one. Title A with one member of role r, id 7, name Ada and last-read id
// 120 gives "A|r_7_Ada_120"; once that member reads up to 125 the text differs and the read marks
// are built again.
QString SohbetDetayView::_kayitImzasi() const
{
    for (const auto &s : m_c->sohbetListesi()) {
        if (s.id != m_sohbetId)
            continue;
        QString imza = s.baslik.value_or(QString());
        for (const auto &k : s.karsi_taraf)
            imza += QLatin1Char('|') + k.rol + QLatin1Char('_') + QString::number(k.id) + QLatin1Char('_') + k.ad_soyad
                + QLatin1Char('_') + QString::number(k.son_okuma_mesaj_id);
        return imza;
    }
    // A missing record must differ from an untitled one without members, whose text is empty, so
    // that the record's arrival is noticed.
    return QStringLiteral("-");
}

// Builds the bubbles from index baslangic to the end of the controller's list: with m_ilk for the
// whole shown part, with m_ilk plus the row count for the new rows alone. The reading threshold
// and the sender lines are worked out here, so a change in the chat record needs the rows built
// again.
QList<MesajBalonu> SohbetDetayView::_satirlar(int baslangic) const
{
    std::optional<MesajSohbet> kayit;
    for (const auto &s : m_c->sohbetListesi())
        if (s.id == m_sohbetId) {
            kayit = s;
            break;
        }
    // Read by everyone: the lowest last-read id over all members (one counterpart in a
    // one-to-one chat, every member in a group).
    qint64 esik = 0;
    // Members who last read 40, 35 and 52 give 35: up to there everyone has read. Without a record
    // or members the threshold stays 0.
    if (kayit && !kayit->karsi_taraf.isEmpty()) {
        esik = kayit->karsi_taraf.first().son_okuma_mesaj_id;
        for (const auto &k : kayit->karsi_taraf)
            esik = std::min(esik, k.son_okuma_mesaj_id);
    }
    const QString rol = m_c->rol();
    const qint64 id = m_c->kullaniciId();
    QList<MesajBalonu> rows;
    const QList<Mesaj> &list = m_c->mesajListesi();
    // Only the rows shown: the list holds this buffer as long as the chat is open.
    rows.reserve(std::max<qsizetype>(0, list.size() - std::max(0, baslangic)));
    QString onceki;
    // The sender just before the slice counts as the previous one. An appended message from the
    // same sender therefore continues the run and does not repeat the name.
    if (baslangic > 0 && baslangic <= list.size()) {
        const Mesaj &m = list[baslangic - 1];
        onceki = m.gonderen_rol + QLatin1Char('_') + QString::number(m.gonderen_id);
    }
    for (qsizetype i = std::max(0, baslangic); i < list.size(); ++i) {
        const Mesaj &m = list[i];
        MesajBalonu b;
        b.mesaj = m;
        b.benim = m.gonderenKendisiMi(rol, id);
        // The role is part of the key, so id 5 in two different roles is two senders.
        const QString anahtar = m.gonderen_rol + QLatin1Char('_') + QString::number(m.gonderen_id);
        // The name goes on the first bubble of a run of messages by someone else. Without a chat
        // record no name can be looked up, and the rows are built again when it arrives.
        if (!b.benim && anahtar != onceki && kayit) {
            // Each sender under their own name; a one-to-one chat has only its counterpart.
            QString ad;
            for (const auto &k : kayit->karsi_taraf)
                if (k.rol == m.gonderen_rol && k.id == m.gonderen_id) {
                    ad = k.ad_soyad;
                    break;
                }
            // A sender not among the members still gets the counterpart's name in a one-to-one
            // chat. In a group it would be a guess, so the bubble stays without a name.
            if (ad.isEmpty() && kayit->karsi_taraf.size() == 1)
                ad = kayit->karsi_taraf.first().ad_soyad;
            if (!ad.isEmpty())
                b.gonderenAd = ad;
        }
        // Set for the user's own messages too, so a counterpart who writes again after a reply is
        // named again.
        onceki = anahtar;
        b.karsiSonOkunan = esik;
        rows.append(std::move(b));
    }
    return rows;
}

// Chooses the page to show and brings the rows up to date with the controller's list. It runs for
// each change of messages, phase or chat record, so it has to tell new messages from a mere
// refresh and keep the reading position in the latter case.
void SohbetDetayView::_listeyiGuncelle()
{
    const bool bos = m_c->mesajListesi().isEmpty();
    if (bos) {
        // Rows, counters and the opened-at-the-end mark are reset together, so that the next
        // messages are treated as a first fill, with a new window and a jump to the end.
        m_liste->replaceAll({});
        m_oncekiSayi = 0;
        m_ilk = 0;
        m_sondaAcildi = false;
        // No messages yet: the placeholders while they load, the error with its retry when
        // they failed, the empty state for a chat that has none.
        if (!m_c->mesajlar.hasValue())
            m_govde->setCurrentWidget(m_c->mesajlar.peekPhase() == LoadPhase::error ? _hataDurumu() : m_iskelet);
        else
            m_govde->setCurrentWidget(_bosDurumu());
        return;
    }
    const bool ilk = m_liste->count() == 0;
    const QString imza = _kayitImzasi();
    const QList<Mesaj> &list = m_c->mesajListesi();
    const int n = m_liste->count();
    // If pencere were 50, a chat of 180 messages would start at index 130, and one of 30 at index
    // 0.
    if (ilk) {
        // A long chat opens on its newest messages; older ones come as the user scrolls up.
        m_ilk = int(std::max<qsizetype>(0, list.size() - pencere));
    } else {
        // The first shown message stays the first (or the one after it, when it went).
        const qint64 ilkId = m_liste->row(0).mesaj.id;
        auto it = std::find_if(list.begin(), list.end(), [ilkId](const Mesaj &m) { return m.id == ilkId; });
        // The first shown message can be missing from the new list. Ids rise along the list, so
        // the first higher id is its successor: with 11 gone from 10, 11, 12, 15 the window starts
        // at 12, index 1. If no id is higher, the window is set anew from the end.
        if (it == list.end())
            it = std::find_if(list.begin(), list.end(), [ilkId](const Mesaj &m) { return m.id > ilkId; });
        m_ilk = it == list.end() ? int(std::max<qsizetype>(0, list.size() - pencere)) : int(it - list.begin());
    }
    // A message added at the end (a send, a poll) only adds rows: the rows above it and their
    // sender lines and read marks stay as they are while the chat record is unchanged.
    bool ekleme = !ilk && imza == m_imza && list.size() - m_ilk > n;
    // The shown rows must match the list one by one. A deleted message keeps its id but changes
    // silindi, so both are compared. The size check before guarantees that m_ilk + i lies inside
    // the list. With 30 matching rows and 31 messages from m_ilk on, one row is built.
    for (int i = n - 1; ekleme && i >= 0; --i)
        ekleme = list[m_ilk + i].id == m_liste->row(i).mesaj.id && list[m_ilk + i].silindi == m_liste->row(i).mesaj.silindi;
    // Stored after the comparison above, which needs the text of the previous update.
    m_imza = imza;
    if (ekleme)
        m_liste->append(_satirlar(m_ilk + n));
    else
        m_liste->assign(_satirlar(m_ilk), [](const MesajBalonu &a, const MesajBalonu &b) { return a.mesaj.id == b.mesaj.id; });
    m_govde->setCurrentWidget(m_liste);
    const int sayi = m_liste->count();
    // Only a changed number of rows moves the view to the end. A new read mark or a deleted flag
    // leaves the scroll position alone. The first fill jumps, later ones may glide.
    if (sayi != m_oncekiSayi)
        _sonaKaydir(!ilk);
    m_oncekiSayi = sayi;
}

// The empty and error states are made when first shown: a chat that opens on its messages
// never lays out their texts.
QWidget *SohbetDetayView::_bosDurumu()
{
    if (!m_bos) {
        m_bos = new EmptyState(MesajIcons::sohbet, QStringLiteral("Henüz mesaj yok"),
                               QStringLiteral("Selam vererek konuşmayı başlatın 👋"), std::nullopt, m_govde);
        m_govde->addWidget(m_bos);
    }
    return m_bos;
}

QWidget *SohbetDetayView::_hataDurumu()
{
    if (!m_hata) {
        // Messages that never arrived are an error with a retry, not an empty conversation.
        std::weak_ptr<MesajlasmaController> weak = m_c;
        m_hata = new ErrorState(Lucide::circleAlert, QStringLiteral("Mesajlar yüklenemedi"),
                                QStringLiteral("Bağlantınızı kontrol edip tekrar deneyin."),
                                {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [weak] {
                                     // The button's action holds the controller weakly, so an
                                     // error state left in the stack does not keep it alive.
                                     if (auto c = weak.lock(); c && !c->isClosed()) c->spawn(c->mesajlariTekrarDene());
                                 }},
                                m_govde);
        m_hata->setObjectName(QStringLiteral("mesajlarHata"));
        m_govde->addWidget(m_hata);
    }
    return m_hata;
}

// Moves the start of the window back by pencere messages and keeps the messages on screen where
// they are. With a window of 50 the start goes from 130 to 80, 30 and then 0, after which the
// guard ends it.
void SohbetDetayView::_eskileriGoster()
{
    if (m_ilk <= 0 || m_liste->count() == 0)
        return;
    QScrollBar *bar = m_liste->verticalScrollBar();
    // Position and range are taken before the insertion: the growth of the range is the height of
    // the rows added above.
    const int deger = bar->value();
    const int once = bar->maximum();
    m_ilk = std::max(0, m_ilk - pencere);
    // The shown rows are the tail of the new ones: only the older rows are inserted above them.
    m_liste->assign(_satirlar(m_ilk), [](const MesajBalonu &a, const MesajBalonu &b) { return a.mesaj.id == b.mesaj.id; });
    // Recorded here so that the next _listeyiGuncelle does not take the older rows for new
    // messages and scroll to the end.
    m_oncekiSayi = m_liste->count();
    // Item views put off their layout; without forcing it now, maximum() would still be the old
    // value and the correction below would be 0.
    m_liste->doItemsLayout();
    // With value 300 and a range grown from 2000 to 5000 the bar goes to 3300, and the same
    // messages stay in view. Setting it runs the scroll handler again, which loads more only if
    // the position is still near the top.
    bar->setValue(deger + (bar->maximum() - once));
}

void SohbetDetayView::_sonaKaydir(bool animasyonlu)
{
    QPointer<SohbetDetayView> self(this);
    // Waits one event-loop turn so that the list can lay out its new rows first; the bar's maximum
    // would otherwise lack their height.
    QTimer::singleShot(0, this, [self, animasyonlu] {
        if (!self) return;
        QScrollBar *bar = self->m_liste->verticalScrollBar();
        // The first fill, a hidden view and a user who prefers less motion get the end position at
        // once.
        if (!animasyonlu || !self->isVisible() || AppThemeContext(self).prefersReducedMotion()) {
            bar->setValue(bar->maximum());
            // From here on the scroll handler may load older messages. The first fill takes this
            // branch, as it asks for no animation.
            self->m_sondaAcildi = true;
            return;
        }
        // No start value is given, so the animation begins at the bar's current position. It
        // deletes itself when it stops.
        auto *anim = new QPropertyAnimation(bar, "value", self);
        anim->setDuration(200);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(bar->maximum());
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Empties the composer at once and sends in the background; a failed send puts the words back.
void SohbetDetayView::_gonderMetin()
{
    // Ctrl+Enter reaches this method without the button, so disabling the button while busy is not
    // enough to prevent a second send.
    if (m_c->gonderim.peekBusy())
        return;
    const QString metin = m_yazi->toPlainText().trimmed();
    // A text of blanks and line breaks alone is not sent and stays in the field.
    if (metin.isEmpty())
        return;
    {
        // Without the blocker the clearing would count as an edit and report typing just as the
        // message leaves.
        const QSignalBlocker sessiz(m_yazi);
        m_yazi->clear();
    }
    static_cast<Yazi *>(m_yazi)->boyutla();
    QPointer<SohbetDetayView> self(this);
    // Controller, view and text go in as parameters, not captures. Parameters are copied into the
    // coroutine's frame, while the captures of this temporary lambda would be gone after the first
    // suspension.
    m_c->spawn([](std::shared_ptr<MesajlasmaController> c, QPointer<SohbetDetayView> self, QString metin) -> QCoro::Task<> {
        MesajlasmaController::Gonderim g{.icerik = metin};
        const bool ok = co_await c->mesajGonder(std::move(g));
        // Without a view there is no composer to give the words back to, so a late failure ends
        // quietly here.
        if (ok || !self)
            co_return;
        // The words are not lost: back into the composer unless the user started anew.
        if (self->m_yazi->toPlainText().isEmpty()) {
            const QSignalBlocker sessiz(self->m_yazi);
            self->m_yazi->setPlainText(metin);
            self->m_yazi->moveCursor(QTextCursor::End);
            static_cast<Yazi *>(self->m_yazi)->boyutla();
        }
        AppToast::error(QStringLiteral("Mesaj gönderilemedi."), {.title = QStringLiteral("Hata")});
    }(m_c, self, metin));
}

// Stores the rate and redraws the strip in the user's role colour. It is called for upload
// progress and by the effect that follows medyaGonderim.
void SohbetDetayView::_yuklemeOrani(double oran)
{
    m_oran = oran;
    const QColor renk = MesajlasmaRol::renkOf(m_c->rol());
    QColor zemin = renk;
    zemin.setAlphaF(0.06);
    static_cast<Bant *>(m_serit)->renk = zemin;
    m_seritMetni->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(renk.name()));
    m_seritMetni->setText(yuklemeMetni());
    // Visibility follows the busy state, not the rate: the strip stays while the message is sent
    // after the file is up.
    m_serit->setVisible(m_yukleniyor);
    m_serit->update();
}

QString SohbetDetayView::yuklemeMetni() const
{
    // A rate of 0.426 shows as %42, cut and not rounded. At 0 and at 1 there is no number: nothing
    // is up yet, or the file is up and the message is still being sent.
    if (m_oran > 0 && m_oran < 1)
        return QStringLiteral("Yükleniyor… %") + QString::number(int(m_oran * 100));
    return QStringLiteral("Yükleniyor…");
}

// The common end of sending a picture, file or voice note. The texts come by value because the
// coroutine outlives the call that started it. After the wait it uses its own copies and not the
// view, so it finishes even when the screen was left.
QCoro::Task<> SohbetDetayView::_yukleVeGonder(QString yol, QString kategori, MesajTipi tip, std::optional<qint64> sesSureSn,
                                              QString hataMetni, bool sonraSil)
{
    auto c = m_c;
    QPointer<SohbetDetayView> self(this);
    m_oran = 0;
    // The chat the file was picked in: it goes there, whichever chat is open when it is up.
    MesajlasmaController::Medya medya{.sohbetId = m_sohbetId, .dosyaYolu = yol, .kategori = kategori, .tip = tip,
                                      .sesSureSn = sesSureSn, .onProgress = [self](double oran) {
                                          // Progress that comes after the view is gone or the
                                          // upload has ended is dropped; it would otherwise put an
                                          // old percentage on the strip.
                                          if (self && self->m_yukleniyor) self->_yuklemeOrani(oran);
                                      }};
    const MesajlasmaController::MedyaSonucu sonuc = co_await c->medyaGonder(std::move(medya));
    // Done before the result is looked at, so the file goes after a success and after a failure
    // alike. Files the user picked come with sonraSil false and stay.
    if (sonraSil)
        QFile::remove(yol);
    switch (sonuc) {
    case MesajlasmaController::MedyaSonucu::gonderildi: break;
    // A failed upload and one refused because another is running share the caller's text. When the
    // file went up but the message did not, the general send error is shown.
    case MesajlasmaController::MedyaSonucu::yuklenemedi:
    case MesajlasmaController::MedyaSonucu::mesgul:
        AppToast::error(hataMetni, {.title = QStringLiteral("Hata")});
        break;
    case MesajlasmaController::MedyaSonucu::gonderilemedi:
        AppToast::error(QStringLiteral("Mesaj gönderilemedi."), {.title = QStringLiteral("Hata")});
        break;
    }
}

QCoro::Task<> SohbetDetayView::_gonderResim()
{
    QPointer<SohbetDetayView> self(this);
    const ImagePickOptions secenek{.maxWidth = 1920, .quality = 85};
    const auto yol = co_await ImagePicker::instance().pickImage(ImageSource::Gallery, secenek);
    // The picker can stay open for long, so the view is checked before its members are used. No
    // path, as after a cancelled choice, ends without a message.
    if (!self || !yol)
        co_return;
    QString kategori = QStringLiteral("resim");
    QString hata = QStringLiteral("Resim yüklenemedi.");
    co_await _yukleVeGonder(*yol, std::move(kategori), MesajTipi::resim, std::nullopt, std::move(hata), false);
}

// The category serves three purposes: the name of the picker's filter, the category of the upload
// and the choice of message type.
QCoro::Task<> SohbetDetayView::_gonderDosya(QString kategori, QStringList uzantilar)
{
    QPointer<SohbetDetayView> self(this);
    QString baslik = QStringLiteral("Dosya seç");
    QList<FileFilter> filtre{FileFilter{kategori, uzantilar}};
    const auto yol = co_await FilePicker::instance().pickFile(std::move(baslik), std::move(filtre));
    if (!self || !yol)
        co_return;
    // A category other than video and pdf is sent as a plain file, so a new card with its own type
    // needs a case here.
    const MesajTipi tip = kategori == QLatin1String("video") ? MesajTipi::video
        : kategori == QLatin1String("pdf")                    ? MesajTipi::pdf
                                                              : MesajTipi::dosya;
    QString hata = QStringLiteral("Dosya yüklenemedi (boyut sınırını kontrol edin).");
    co_await _yukleVeGonder(*yol, kategori, tip, std::nullopt, std::move(hata), false);
}

QCoro::Task<> SohbetDetayView::_gonderSes(QString yol, int saniye)
{
    // The recording is ours to remove once it went up (or could not).
    QString kategori = QStringLiteral("ses");
    QString hata = QStringLiteral("Sesli not yüklenemedi.");
    co_await _yukleVeGonder(yol, std::move(kategori), MesajTipi::ses, qint64(saniye), std::move(hata), true);
}

void SohbetDetayView::_ekDialog()
{
    // The cards' actions run after this method has returned, so they check that the view still
    // exists before they spawn anything on its controller.
    QPointer<SohbetDetayView> self(this);
    AdaptiveModal::open(this, QStringLiteral("Ek gönder"), [self](QWidget *modal) -> QWidget * {
        auto *w = new QWidget(modal);
        auto *row = new QHBoxLayout(w);
        const AppThemeContext t(modal);
        struct Kart {
            QString ad;
            QColor renk;
            char32_t ikon;
            std::function<void()> yol;
        };
        const QList<Kart> kartlar{
            {QStringLiteral("Fotoğraf"), t.colors().info.shade500, MesajIcons::resim,
             [self] { if (self) self->m_c->spawn(self->_gonderResim()); }},
            {QStringLiteral("Video"), t.colors().info.shade700, MesajIcons::video,
             [self] { if (self) self->m_c->spawn(self->_gonderDosya(QStringLiteral("video"), {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v")})); }},
            {QStringLiteral("PDF"), t.colors().danger.shade500, MesajIcons::belge,
             [self] { if (self) self->m_c->spawn(self->_gonderDosya(QStringLiteral("pdf"), {QStringLiteral("pdf")})); }},
            {QStringLiteral("Dosya"), t.colors().success.shade500, MesajIcons::dosya,
             [self] {
                 if (self)
                     self->m_c->spawn(self->_gonderDosya(QStringLiteral("dosya"),
                                                         {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
                                                          QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx"),
                                                          QStringLiteral("txt"), QStringLiteral("zip"), QStringLiteral("rar")}));
             }},
        };
        for (const Kart &k : kartlar) {
            auto *b = new MesajDugmesi(w);
            b->setAccessibleName(k.ad);
            b->setFixedSize(90, 72);
            QColor zemin = k.renk;
            zemin.setAlphaF(0.10);
            // The background needs HexArgb because QColor::name() leaves out the alpha by default,
            // and the ten percent tint would become the full colour.
            b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 12px; }"
                                            "QPushButton:focus { border: 2px solid %2; }")
                                 .arg(zemin.name(QColor::HexArgb), k.renk.name()));
            // The glyph in the icon font, over its name in the text font (a glyph set as button
            // text is drawn in the text font, as a missing character).
            auto *ic = new QVBoxLayout(b);
            ic->setContentsMargins(AppGap::xxs(), AppGap::xsSm(), AppGap::xxs(), AppGap::xs());
            ic->setSpacing(AppGap::xxs());
            auto *ikon = new GlyphIcon(k.ikon, 22, [renk = k.renk](const AppThemeContext &) { return renk; }, b);
            // Icon and label lie on top of the button; letting the mouse through makes a click on
            // them a click on the button.
            ikon->setAttribute(Qt::WA_TransparentForMouseEvents);
            ic->addWidget(ikon, 0, Qt::AlignHCenter);
            auto *ad = new QLabel(k.ad, b);
            ad->setAlignment(Qt::AlignCenter);
            ad->setAttribute(Qt::WA_TransparentForMouseEvents);
            ad->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; background: transparent;").arg(k.renk.name()));
            ic->addWidget(ad);
            // The action is captured by value, since the list of cards ends with this builder. The
            // dialog is closed first, so the picker does not open on top of it.
            QObject::connect(b, &QPushButton::clicked, b, [b, yol = k.yol] {
                AdaptiveModal::close(b);
                yol();
            });
            row->addWidget(b);
        }
        return w;
    });
}

// Carries out what a region of a bubble stands for. Mouse clicks and the keys handled in
// MesajListesi both arrive here, so the two ways behave alike.
void SohbetDetayView::_bolge(const MesajBalonu &b, MesajBalonu::Bolge bolge)
{
    const Mesaj &m = b.mesaj;
    const QString url = m.dosyaAdresi();
    switch (bolge) {
    case MesajBalonu::Bolge::indir:
        // A message without an address starts no download. The file is saved under its own name,
        // or as "dosya" when it came without one.
        if (!url.isEmpty())
            spawnDetached(DownloadService::indir(m.dosya_adi.value_or(QStringLiteral("dosya")), MesajBalonu::kategori(m.mesaj_tipi), url),
                          QStringLiteral("mesajlasma"));
        break;
    case MesajBalonu::Bolge::dosya: {
        // Files open only from web addresses; nothing received is run here.
        const QUrl u(url, QUrl::StrictMode);
        // Strict parsing rejects a malformed address instead of repairing it. The scheme is
        // compared in lower case, and another one, such as file, is ignored without a message.
        const QString scheme = u.scheme().toLower();
        if (u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            LinkOpener::open(u);
        break;
    }
    case MesajBalonu::Bolge::oynat: {
        // The same address means the note already in the player, which is then toggled. Another
        // address replaces the player, so at most one voice note of this view plays at a time.
        if (!m_ortam->oynatici || m_ortam->oynatici->url() != url) {
            delete m_ortam->oynatici;
            auto *o = new SesOynatici(url, m.ses_sure_sn.value_or(0), this);
            m_ortam->oynatici = o;
            // The old connection went with the deleted player; the new one needs its own, or the
            // rows would stop following the playback.
            connect(o, &SesOynatici::degisti, m_liste->viewport(), qOverload<>(&QWidget::update));
        }
        m_ortam->oynatici->toggle();
        // Asked after toggle(), because the attempt to play is what shows whether this device can.
        if (m_ortam->oynatici->oynatilamadi())
            AppToast::error(QStringLiteral("Sesli not bu cihazda oynatılamıyor."), {.title = QStringLiteral("Hata")});
        m_liste->viewport()->update();
        break;
    }
    case MesajBalonu::Bolge::video:
        AdaptiveModal::open(this, QStringLiteral("Video"), [url](QWidget *modal) -> QWidget * { return new VideoOynatici(url, modal); });
        break;
    case MesajBalonu::Bolge::yok: break;
    }
}

// Asks first and deletes after a yes. While the dialog is open the view may go, so only the copied
// controller and id are used after the wait.
QCoro::Task<> SohbetDetayView::_silOnayi(qint64 mesajId)
{
    auto c = m_c;
    QString sil = QStringLiteral("Sil");
    const bool evet = co_await showConfirmDialog(this, kSilBaslik, kSilMetin, std::move(sil), true);
    // A delete already under way wins: this one is dropped, although it was confirmed.
    if (!evet || c->silme.peekBusy())
        co_return;
    // As in _gonderMetin, the values go in as parameters so that they live in the coroutine's
    // frame.
    c->spawn([](std::shared_ptr<MesajlasmaController> c, qint64 id) -> QCoro::Task<> {
        // A refused delete leaves the bubble as it was, and says so.
        const auto sonuc = co_await c->mesajSil(id);
        if (!sonuc)
            AppToast::error(QStringLiteral("Mesaj silinemedi. Bağlantınızı kontrol edip tekrar deneyin."), {.title = QStringLiteral("Hata")});
    }(c, mesajId));
}

// Typing restarts a timer, the timer starts the controller's search, and the load region shows
// whatever state the result is in. The dialog works with the controller and a copied chat id, not
// with this view.
void SohbetDetayView::_mesajAramaDialog()
{
    auto c = m_c;
    const qint64 sohbetId = m_sohbetId;
    AdaptiveModal::open(this, QStringLiteral("Bu sohbette ara"), [c, sohbetId](QWidget *modal) -> QWidget * {
        auto *form = new QWidget(modal);
        form->setObjectName(QStringLiteral("mesajAramaFormu"));
        form->setMinimumWidth(420);
        form->setMaximumHeight(600);
        auto *v = new QVBoxLayout(form);
        auto *alan = new QLineEdit(form);
        alan->setPlaceholderText(QStringLiteral("Mesajlarda ara… (en az 2 karakter)"));
        alan->setAccessibleName(QStringLiteral("Mesajlarda ara… (en az 2 karakter)"));
        alan->setClearButtonEnabled(true);
        v->addWidget(alan);
        auto *zamanlayici = new QTimer(form);
        zamanlayici->setSingleShot(true);
        // Each change restarts the 320 milliseconds, so a word typed quickly leads to one search
        // after its last letter, not one per letter.
        zamanlayici->setInterval(320);
        QObject::connect(alan, &QLineEdit::textChanged, zamanlayici, [zamanlayici] { zamanlayici->start(); });
        QObject::connect(zamanlayici, &QTimer::timeout, form, [c, alan, sohbetId] { c->spawn(c->mesajAra(alan->text(), sohbetId)); });
        // Nothing asked yet; the results leave with the form, however the dialog was closed.
        c->mesajAramaTemizle();
        QObject::connect(form, &QObject::destroyed, [weak = std::weak_ptr<MesajlasmaController>(c)] {
            if (auto c = weak.lock(); c && !c->isClosed()) c->mesajAramaTemizle();
        });
        const auto bosMetni = [alan] {
            // Blanks at the ends do not count: "a " has one character and still asks the user to
            // type, while "ab" without a match says that nothing was found.
            return alan->text().trimmed().size() >= 2 ? QStringLiteral("Sonuç bulunamadı") : QStringLiteral("Yazmaya başlayın…");
        };
        LoadViews gorunumler{
            .skeleton = [] {
                auto *w = new QWidget;
                w->setAccessibleName(QStringLiteral("Yükleniyor"));
                auto *l = new QVBoxLayout(w);
                l->setContentsMargins(0, 0, 0, 0);
                for (int i = 0; i < 4; ++i) l->addWidget(new ListItemSkeleton(true, w));
                l->addStretch(1);
                return w;
            },
            .error = {},
            .empty = [alan, bosMetni] {
                // Built when the empty state appears. The connection below uses the label as its
                // context, so it ends when the label is replaced by results.
                auto *t = duzEtiket(bosMetni(), nullptr);
                t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                // Follows the field: what to say depends on how much was typed.
                QObject::connect(alan, &QLineEdit::textChanged, t, [t, bosMetni] { t->setText(bosMetni()); });
                return t;
            },
            .retry = [weak = std::weak_ptr<MesajlasmaController>(c)] {
                // The retry holds the controller weakly, so the stored action does not prolong its
                // life.
                if (auto c = weak.lock()) c->mesajAramaTekrar();
            },
            .errorTitle = QStringLiteral("Arama yapılamadı"),
        };
        auto *sonuclar = LoadRegion::of<QList<MesajAramaSonucu>>(form, c->mesajAramaSonuclari, [](const QList<MesajAramaSonucu> &satirlar) {
            auto *w = new QWidget;
            auto *l = new QVBoxLayout(w);
            l->setContentsMargins(0, 0, 0, 0);
            for (const MesajAramaSonucu &row : satirlar) {
                auto *b = new MesajDugmesi(w);
                b->setFlat(true);
                // Sixteen characters of a text in the form YYYY-MM-DD HH:MM:SS keep the date and
                // the time to the minute.
                const QString tarih = row.tarih.left(16);
                b->setAccessibleName(row.gonderenAd + QStringLiteral(": ") + row.icerik);
                auto *bl = new QHBoxLayout(b);
                auto *col = new QVBoxLayout;
                auto *ad = duzEtiket(row.gonderenAd, b);
                ad->setStyleSheet(QStringLiteral("font-weight: 700;"));
                auto *ic = duzEtiket(row.icerik, b);
                ic->setWordWrap(true);
                // Caps the wrapped text at two lines: with a line spacing of 16 that is 34 pixels,
                // and the rest of a long message is cut off.
                ic->setMaximumHeight(ic->fontMetrics().lineSpacing() * 2 + 2);
                col->addWidget(ad);
                col->addWidget(ic);
                bl->addLayout(col, 1);
                bl->addWidget(duzEtiket(tarih, b));
                b->setMinimumHeight(56);
                QObject::connect(b, &QPushButton::clicked, b, [b] { AdaptiveModal::close(b); });
                l->addWidget(b);
            }
            // The stretch keeps a few results at the top instead of spreading them over the height
            // of the dialog.
            l->addStretch(1);
            return w;
        }, std::move(gorunumler));
        v->addWidget(sonuclar, 1);
        // The form is not in the shown dialog yet, so the focus is set one event-loop turn later.
        // With the field as context the call is dropped if the dialog is gone by then.
        QTimer::singleShot(0, alan, [alan] { alan->setFocus(); });
        return form;
    }, 480);
}
