#pragma once
// "Akış": every post the teachers and the nursery shared with parents, newest first, and a
// comments panel per post in which the management reads and answers. Read and answer only.
#include "app/core/page/save_action.h"
#include "app/core/ui/components/component_kit.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/ortak/models/akis_model.h"

#include <QCoroTask>
#include <QList>

#include <memory>

class AkisFeed;
class AppActionButton;
class KresAkisController;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class Reactive;

class KresAkisView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAkisView(QWidget *parent = nullptr);
    ~KresAkisView() override;

    KresAkisController &controller() const { return *m_c; }
    // The feed shown now; null while the page shows its error.
    AkisFeed *feed() const;
    // Opens the comments panel of a post (what a tap on a post does).
    static void yorumlariAc(QWidget *context, const AkisModel &post);

private:
    KresAkisView(std::shared_ptr<KresAkisController> c, QWidget *parent);

    std::shared_ptr<KresAkisController> m_c;
};

// The comments of one post and the answer field. It loads on opening and forgets everything
// when it closes; answers that arrive after that change nothing.
class KresAkisYorumlar : public ThemedWidget {
    Q_OBJECT
public:
    KresAkisYorumlar(qint64 akisId, qint64 begeniSayisi, QWidget *parent = nullptr);
    // `kresRozeti`: the badge of a comment by the nursery's management (the teacher's feed
    // shows its staff as "Öğretmen").
    KresAkisYorumlar(qint64 akisId, qint64 begeniSayisi, QString kresRozeti, QWidget *parent = nullptr);
    ~KresAkisYorumlar() override;

    bool isLoading() const { return m_yukleniyor; }
    bool isSending() const { return m_gonderme->peekBusy(); }
    const QList<AkisYorumModel> &yorumlar() const { return m_yorumlar; }
    QLineEdit *field() const { return m_alan; }

    QCoro::Task<> yukle();
    QCoro::Task<> gonder();

private:
    void goster();

    qint64 m_akisId;
    QString m_kresRozeti = QStringLiteral("Kreş");
    bool m_yukleniyor = true;
    QList<AkisYorumModel> m_yorumlar;
    // Shared with a running send, which may outlive the panel.
    std::shared_ptr<SaveAction> m_gonderme = std::make_shared<SaveAction>();
    QWidget *m_govde = nullptr;
    QVBoxLayout *m_govdeDuzen = nullptr;
    QLineEdit *m_alan = nullptr;
    AppActionButton *m_gonder = nullptr;
};
