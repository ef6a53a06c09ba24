/*
 * Builds the modal form that adds a child or edits one, and carries out its save, photo choice and
 * delete. KresCocukFormu::ac makes one FormDurumu, fills its text controllers from the given child
 * and opens the modal; formGovdesi then builds the widgets over that shared state. The buttons
 * start the detached tasks kaydet, sil and fotoSec, which hold the state by shared pointer and the
 * form by QPointer, so each can outlast the window and must test the pointer before touching it. A
 * picked photo is just remembered as a path until the record itself has been saved.
 */
#include "app/modules/kres/views/kres_cocuk_form.h"

#include "app/core/format/app_input.h"
#include "app/core/page/load_region.h"
#include "app/core/page/save_action.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/widgets/phone_form_field.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>



namespace {

// No value and blank text both come back as the empty string, which secim then treats as nothing
// chosen.
QString trimmedOf(const std::optional<QString> &s) { return s ? s->trimmed() : QString(); }

// The photo circle: the picked photo's marker, the stored photo, or a placeholder. A tap (or
// Enter, Space) picks a photo.
class FotoDaire : public HoverButton {
public:
    explicit FotoDaire(QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(QStringLiteral("Fotoğraf Seç"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(96, 96);
        m_resim = new NetworkImageView(this);
        m_resim->setGeometry(rect());
        m_resim->setCornerRadius(48);
        // The picture lies over the whole button and would otherwise take the mouse clicks meant
        // for it.
        m_resim->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_resim->hide();
    }
    // Without a URL, or with an empty one, the picture stays hidden and paintEvent shows the
    // camera placeholder.
    void setKayitli(const std::optional<QString> &url)
    {
        if (url && !url->isEmpty()) {
            m_resim->setUrl(QUrl(*url));
            m_resim->show();
        }
    }
    // Hides the stored photo because it no longer is what a save would leave; with it hidden,
    // paintEvent reaches the check mark. The accessible description tells the same to a screen
    // reader.
    void setSecildi(bool secildi)
    {
        m_secildi = secildi;
        if (secildi) m_resim->hide();
        setAccessibleDescription(secildi ? QStringLiteral("Yeni fotoğraf seçildi") : QString());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath daire;
        daire.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        p.fillPath(daire, withAlpha(t.colors().primary.shade500, m_secildi ? 0.22 : 0.12));
        // The stored photo is a child widget painting over this circle, so an icon here would be
        // drawn beneath it.
        if (m_resim->isVisible()) return;
        AppIcons::paint(p, QRectF(rect()), m_secildi ? Lucide::check : Lucide::camera, t.colors().primary.shade500, 34);
    }
    // Emits clicked() itself for Enter and Space and keeps the key from the base class, so that
    // one press of Space cannot count as a second click there.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
            Q_EMIT clicked();
            return;
        }
        HoverButton::keyPressEvent(e);
    }

private:
    NetworkImageView *m_resim;
    bool m_secildi = false;
};

// The two lists run in parallel: etiketler[i] is shown and degerler[i] is stored as the item's
// data, so degerler must be at least as long. When secili is empty or not listed, indexOf gives
// -1, the box shows its placeholder, and currentData().toString() reads back as the empty string.
QComboBox *secim(const QString &ad, const QStringList &etiketler, const QStringList &degerler, const QString &secili)
{
    auto *box = new QComboBox;
    box->setAccessibleName(ad);
    box->setPlaceholderText(ad + QStringLiteral(" (seçiniz)"));
    for (int i = 0; i < etiketler.size(); ++i) box->addItem(etiketler[i], degerler[i]);
    box->setCurrentIndex(degerler.indexOf(secili));
    box->setMinimumHeight(44);
    return box;
}

// A small caption over a choice, as the multi-line fields carry theirs.
QWidget *etiketli(const QString &etiket, QWidget *alan)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxs());
    col->addWidget(new AppText(etiket, [](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(t.colors().textSecondary);
    }, w));
    col->addWidget(alan);
    return w;
}

// Everything one opening of the form holds; it dies with the form.
struct FormDurumu {
    std::shared_ptr<CocuklarController> c;
    // Decides the mode of the whole form: without a value a save creates a child, with one it
    // updates that child and the delete button appears.
    std::optional<CocukModel> mevcut;
    // Set by fotoSec after a pick; while it has no value, a save leaves the photo alone.
    std::optional<QString> fotoYolu;
    // Shared by save and delete, and bound to the buttons of both and to the cancel button.
    SaveAction kaydetme;
    // The text fields are given the addresses of these controllers, so this struct has to live as
    // long as the widgets do.
    TextEditingController ad, soyad, dogum, alerjiler, acilKisi, notlar;
    // These widgets belong to the form's widget tree, not to this struct; the pointers turn null
    // when the form is destroyed, and kaydet tests them before reading.
    QPointer<PhoneFormField> telefon;
    QPointer<QComboBox> cinsiyet, kanGrubu;
};

// Returns the message to show, or nothing when the text is acceptable. The birth date is optional,
// so blank text passes.
std::optional<QString> dogumHatasi(const QString &metin)
{
    if (metin.trimmed().isEmpty()) return std::nullopt;
    const InputRead<QDate> d = AppInput::date(metin);
    if (!d.ok()) return d.error;
    const QDate bugun = QDate::currentDate();
    if (*d.value > bugun) return QStringLiteral("Doğum tarihi bugünden sonra olamaz");
    // The limit is the first of January twelve years back, whatever today's day and month: during
    // 2030, 01.01.2018 is accepted and 31.12.2017 is refused.
    if (*d.value < QDate(bugun.year() - 12, 1, 1)) return QStringLiteral("Doğum tarihi ") + QString::number(bugun.year() - 12) + QStringLiteral(" yılından önce olamaz");
    return std::nullopt;
}

// Validates, takes a snapshot of the fields, then creates or updates and sends the photo last. The
// form closes only after success; on failure it stays open with what was typed.
QCoro::Task<> kaydet(QPointer<QWidget> govde, std::shared_ptr<FormDurumu> d)
{
    if (!govde || !AppFormTextField::validateAll(govde)) co_return;
    auto running = d->kaydetme.begin();
    if (!running) co_return;
    // All inputs, the photo path included, are read before the first co_await. After it the form
    // may be gone or its fields changed, and the save must send what was there at the tap.
    CocuklarController::Bilgi v;
    v.ad = d->ad.text().trimmed();
    v.soyad = d->soyad.text().trimmed();
    // The validator has already accepted this text, so a non-blank one yields a date; a blank one
    // leaves dogumTarihi unset.
    if (const QString t = d->dogum.text().trimmed(); !t.isEmpty()) v.dogumTarihi = AppInput::date(t).value;
    v.cinsiyet = d->cinsiyet ? d->cinsiyet->currentData().toString() : QString();
    v.kanGrubu = d->kanGrubu ? d->kanGrubu->currentData().toString() : QString();
    v.alerjiler = d->alerjiler.text();
    v.acilKisi = d->acilKisi.text();
    v.acilTelefon = d->telefon ? d->telefon->text() : QString();
    v.notlar = d->notlar.text();
    const std::optional<QString> foto = d->fotoYolu;

    bool tamam = false;
    if (!d->mevcut) {
        const CocuklarController::EkleSonucu sonuc = co_await d->c->ekle(std::move(v));
        tamam = sonuc.basarili;
        if (tamam && foto) {
            // The photo goes only to the child this create made, never to a namesake.
            if (sonuc.id) co_await d->c->fotoGuncelle(*sonuc.id, *foto);
            else AppToast::warning(QStringLiteral("Çocuk eklendi ama kayıt numarası alınamadığı için fotoğraf gönderilmedi. "
                                                  "Fotoğrafı çocuğu düzenleyerek ekleyin."));
        }
    } else {
        const qint64 id = d->mevcut->id();
        tamam = co_await d->c->guncelle(*d->mevcut, std::move(v));
        // The photo follows a successful update only, so a refused record does not end up with a
        // new picture.
        if (tamam && foto) co_await d->c->fotoGuncelle(id, *foto);
    }
    running.finish();
    if (tamam && govde) AdaptiveModal::close(govde);
}

// Remembers the picked file without sending it; kaydet does that later. Cancelling the picker
// returns no path and keeps an earlier choice, and a circle destroyed meanwhile ends the task.
QCoro::Task<> fotoSec(QPointer<FotoDaire> daire, std::shared_ptr<FormDurumu> d)
{
    const ImagePickOptions secenek{.maxWidth = 1200, .quality = 85};
    const std::optional<QString> yol = co_await ImagePicker::instance().pickImage(ImageSource::Gallery, secenek);
    if (!yol || !daire) co_return;
    d->fotoYolu = *yol;
    daire->setSecildi(true);
}

// Asks first and begins the run afterwards, so the form's buttons are not held busy while the
// question is open. The form is tested again after the answer because it may have been closed in
// the meantime.
QCoro::Task<> sil(QPointer<QWidget> govde, std::shared_ptr<FormDurumu> d)
{
    if (!govde || !d->mevcut) co_return;
    const bool evet = co_await showConfirmDialog(govde, QStringLiteral("Silinsin mi?"),
                                                 d->mevcut->fullName() + QStringLiteral(" listeden kaldırılacak."),
                                                 QStringLiteral("Sil"), true);
    if (!evet || !govde) co_return;
    auto running = d->kaydetme.begin();
    if (!running) co_return;
    const bool tamam = co_await d->c->sil(d->mevcut->id());
    running.finish();
    if (tamam && govde) AdaptiveModal::close(govde);
}

AppFormTextField *alan(TextEditingController *c, const QString &etiket, const QString &ipucu = {})
{
    auto *f = new AppFormTextField(c, etiket, ipucu);
    f->setAccessibleName(etiket);
    return f;
}

// Builds the widgets from top to bottom and writes the phone and the two choice boxes back into d
// for kaydet to read. The click handlers capture d, which keeps the state alive, and use w as
// their context, so they are disconnected when the form goes.
QWidget *formGovdesi(QWidget *, const std::shared_ptr<FormDurumu> &d)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::sm());
    QPointer<QWidget> govde = w;

    if (d->mevcut) {
        auto *ust = new QHBoxLayout;
        ust->addStretch(1);
        auto *silBtn = new AppIconButton(Lucide::trash2, QStringLiteral("Sil"), 18, 36);
        silBtn->setColorFn([](const AppThemeContext &t, bool) { return t.colors().danger.shade500; });
        QObject::connect(silBtn, &QAbstractButton::clicked, w, [govde, d] { spawnDetached(sil(govde, d), QStringLiteral("kres.cocuk")); });
        bindBusy(silBtn, d->kaydetme);
        ust->addWidget(silBtn);
        col->addLayout(ust);
    }

    auto *daire = new FotoDaire(w);
    if (d->mevcut) daire->setKayitli(d->mevcut->fotoUrl());
    QPointer<FotoDaire> daireP = daire;
    QObject::connect(daire, &QAbstractButton::clicked, w, [daireP, d] { spawnDetached(fotoSec(daireP, d), QStringLiteral("kres.cocuk")); });
    auto *fotoSatir = new QHBoxLayout;
    fotoSatir->addStretch(1);
    fotoSatir->addWidget(daire);
    fotoSatir->addStretch(1);
    col->addLayout(fotoSatir);

    // Names made of spaces alone count as missing, in line with the trimming kaydet does.
    const auto zorunlu = [](const QString &s) -> std::optional<QString> {
        if (s.trimmed().isEmpty()) return QStringLiteral("Zorunlu");
        return std::nullopt;
    };
    auto *adSatir = new QHBoxLayout;
    adSatir->setSpacing(AppGap::sm());
    auto *ad = alan(&d->ad, QStringLiteral("Ad"));
    ad->setValidator(zorunlu);
    auto *soyad = alan(&d->soyad, QStringLiteral("Soyad"));
    soyad->setValidator(zorunlu);
    adSatir->addWidget(ad, 1);
    adSatir->addWidget(soyad, 1);
    col->addLayout(adSatir);

    auto *tarihSatir = new QHBoxLayout;
    tarihSatir->setSpacing(AppGap::sm());
    auto *dogum = alan(&d->dogum, QStringLiteral("Doğum Tarihi"), QStringLiteral("gg.aa.yyyy"));
    dogum->setValidator(&dogumHatasi);
    tarihSatir->addWidget(dogum, 1);
    const QString cins = d->mevcut ? d->mevcut->cinsiyet().value_or(QString()) : QString();
    d->cinsiyet = secim(QStringLiteral("Cinsiyet"), {QStringLiteral("Erkek"), QStringLiteral("Kız")},
                        {QStringLiteral("erkek"), QStringLiteral("kiz")}, cins);
    tarihSatir->addWidget(etiketli(QStringLiteral("Cinsiyet"), d->cinsiyet), 1);
    col->addLayout(tarihSatir);

    const QStringList &gruplar = KresCocukFormu::kanGruplari();
    // Labels and values are the same list here; the stored group is trimmed so that stray spaces
    // do not stop it from matching an entry.
    d->kanGrubu = secim(QStringLiteral("Kan Grubu"), gruplar, gruplar, d->mevcut ? trimmedOf(d->mevcut->kanGrubu()) : QString());
    col->addWidget(etiketli(QStringLiteral("Kan Grubu"), d->kanGrubu));

    col->addWidget(new AppMultiLineField(&d->alerjiler, QStringLiteral("Alerjiler"), QString(), 2));
    auto *acilSatir = new QHBoxLayout;
    acilSatir->setSpacing(AppGap::sm());
    acilSatir->addWidget(alan(&d->acilKisi, QStringLiteral("Acil Durumda Aranacak Kişi")), 1);
    d->telefon = new PhoneFormField(QStringLiteral("Telefon"), false, d->mevcut ? d->mevcut->acilTelefon().value_or(QString()) : QString());
    acilSatir->addWidget(d->telefon, 1);
    col->addLayout(acilSatir);
    col->addWidget(new AppMultiLineField(&d->notlar, QStringLiteral("Notlar"), QString(), 3));

    auto *butonlar = new QHBoxLayout;
    butonlar->setSpacing(AppGap::sm());
    butonlar->addStretch(1);
    auto *vazgec = new AppActionButton(QStringLiteral("Vazgeç"), AppActionButton::Variant::outlined);
    QObject::connect(vazgec, &QAbstractButton::clicked, w, [govde] { if (govde) AdaptiveModal::close(govde); });
    bindBusy(vazgec, d->kaydetme);
    auto *kaydetBtn = new AppActionButton(QStringLiteral("Kaydet"));
    QObject::connect(kaydetBtn, &QAbstractButton::clicked, w, [govde, d] { spawnDetached(kaydet(govde, d), QStringLiteral("kres.cocuk")); });
    bindBusy(kaydetBtn, d->kaydetme);
    butonlar->addWidget(vazgec);
    butonlar->addWidget(kaydetBtn);
    col->addLayout(butonlar);
    return w;
}

} // namespace

const QStringList &KresCocukFormu::kanGruplari()
{
    static const QStringList list{QStringLiteral("A Rh+"),  QStringLiteral("A Rh-"),  QStringLiteral("B Rh+"),
                                  QStringLiteral("B Rh-"),  QStringLiteral("AB Rh+"), QStringLiteral("AB Rh-"),
                                  QStringLiteral("0 Rh+"),  QStringLiteral("0 Rh-")};
    return list;
}

// Fills the text controllers before any field exists. Photo, gender, blood group and phone are not
// set here: formGovdesi takes them from d->mevcut when it makes their widgets.
void KresCocukFormu::ac(QWidget *context, std::shared_ptr<CocuklarController> c, std::optional<CocukModel> mevcut)
{
    auto d = std::make_shared<FormDurumu>();
    d->c = std::move(c);
    d->mevcut = std::move(mevcut);
    if (d->mevcut) {
        const CocukModel &m = *d->mevcut;
        d->ad.setText(m.ad());
        d->soyad.setText(m.soyad());
        // Written day first with four-digit year, as the field's hint asks, so 5 March 2021
        // appears as 05.03.2021.
        if (m.dogumTarihi()) d->dogum.setText(m.dogumTarihi()->date().toString(QStringLiteral("dd.MM.yyyy")));
        d->alerjiler.setText(m.alerjiler().value_or(QString()));
        d->acilKisi.setText(m.acilKisi().value_or(QString()));
        d->notlar.setText(m.notlar().value_or(QString()));
    }
    const QString baslik = d->mevcut ? QStringLiteral("Çocuğu Düzenle") : QStringLiteral("Yeni Çocuk");
    AdaptiveModal::open(context, baslik, [d](QWidget *modal) { return formGovdesi(modal, d); });
}
