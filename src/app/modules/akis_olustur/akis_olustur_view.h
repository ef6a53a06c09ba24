#pragma once
// The feed-post composer of teachers and the nursery management: a text, photos or one video
// for a whole class or one child, of one of four kinds. It creates the post, then uploads the
// picked files to it one after another, and closes with true once the post exists.
#include "app/core/theme/role_color_scheme.h"
#include "app/modules/akis_olustur/akis_olustur_controller.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class AppActionButton;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QHBoxLayout;
class QGridLayout;

class AkisOlusturView : public QWidget {
    Q_OBJECT
public:
    enum class Tip { metin, resim, video, duyuru };

    using Cocuk = AkisCocuk;

    AkisOlusturView(RoleColorScheme scheme, std::optional<int> sinifId, std::optional<int> cocukId,
                    QWidget *parent = nullptr);
    ~AkisOlusturView() override;

    // Built from a route's arguments: {"role", "sinif_id", "cocuk_id"} (numbers or their text).
    static AkisOlusturView *fromArguments(const QVariant &arguments);
    // The wire kind of a post: a kind whose media are missing is sent as "metin".
    static QString wireTip(Tip tip, bool hasImages, bool hasVideo);
    // A child's photo address made absolute against the backend.
    static QString absoluteUrl(const QString &value);

    Tip tip() const { return m_tip; }
    QStringList images() const { return m_images; }
    std::optional<QString> video() const { return m_video; }
    bool isSending() const;
    double progress() const;
    std::optional<int> seciliCocuk() const { return m_cocuk; }
    std::optional<int> sinifId() const { return m_sinifId; }
    const QList<Cocuk> &cocuklar() const;
    bool cocuklarYukleniyor() const;
    QPlainTextEdit *textField() const { return m_text; }
    // The share button's caption now ("Paylaş", or the percentage while a file uploads).
    QString shareCaption() const;

    void setTip(Tip tip);
    void setCocuk(std::optional<int> id);
    QCoro::Task<> galeri();
    QCoro::Task<> kamera();
    QCoro::Task<> videoSec();
    void medyaKaldir(int index);
    QCoro::Task<> paylas();

Q_SIGNALS:
    // The composer closed itself; `created` is true once the post exists.
    void closed(bool created);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutTips();
    void redraw();
    void rebuildTargets();
    void rebuildMedia();
    void close(bool created);

    RoleColorScheme m_scheme;
    std::optional<int> m_sinifId;
    std::optional<int> m_cocuk;
    Tip m_tip = Tip::resim;
    QStringList m_images;
    std::optional<QString> m_video;
    std::shared_ptr<AkisOlusturController> m_c;

    QLabel *m_hedef = nullptr;
    QHBoxLayout *m_targets = nullptr;
    QWidget *m_targetBox = nullptr;
    QList<AppActionButton *> m_tipButtons;
    QGridLayout *m_tipGrid = nullptr;
    int m_tipsPerRow = 0;
    QPlainTextEdit *m_text = nullptr;
    QWidget *m_mediaBox = nullptr;
    QGridLayout *m_mediaGrid = nullptr;
    QAbstractButton *m_share = nullptr;
    AppActionButton *m_headerShare = nullptr;
};
