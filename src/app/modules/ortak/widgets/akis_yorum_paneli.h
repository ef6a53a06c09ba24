#pragma once
// The comments panel of one feed post, for every role that reads a feed: the comments (loading,
// a failure with "Tekrar dene", none, or the list) and the field to answer under them. It owns
// its controller and closes it with itself, so answers that arrive after that change nothing.
#include "app/core/ui/components/component_kit.h"
#include "app/modules/ortak/controllers/akis_yorum_controller.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class AppActionButton;
class QLineEdit;

struct AkisYorumPaneliAyarlari {
    // How a comment reads: with the writer's initial and the staff badge, or with "Siz" for the
    // reader's own comments and the time it was written.
    enum class Satir { rozetli, zamanli };
    Satir satir = Satir::rozetli;
    // The badge of a comment by the nursery's management.
    QString kurumRozeti = QStringLiteral("Kreş");
    // The heart and the post's like count above the comments, when given.
    std::optional<qint64> begeniSayisi;
    QString ipucu = QStringLiteral("Yanıt yazın…");
    QString alanAdi = QStringLiteral("Yanıt");
    QString bosBaslik = QStringLiteral("Henüz yorum yok. İlk yanıtı siz yazın.");
    std::optional<QString> bosMesaj;
    AkisYorumController::Ayarlar gonderme;
};

class AkisYorumPaneli : public ThemedWidget {
    Q_OBJECT
public:
    AkisYorumPaneli(qint64 akisId, AkisYorumPaneliAyarlari ayarlar, QWidget *parent = nullptr);
    ~AkisYorumPaneli() override;

    AkisYorumController &controller() const { return *m_c; }
    bool isLoading() const { return m_c->yorumlar.peekPhase() == LoadPhase::loading; }
    bool isSending() const { return m_c->gonderme.peekBusy(); }
    QLineEdit *field() const { return m_alan; }

    // Sends the field's text; the field is emptied once the comment is stored.
    QCoro::Task<> gonder();

private:
    void yenidenOlc();

    std::shared_ptr<AkisYorumController> m_c;
    AkisYorumPaneliAyarlari m_ayarlar;
    QLineEdit *m_alan = nullptr;
    AppActionButton *m_gonder = nullptr;
};
