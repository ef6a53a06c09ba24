#pragma once
// The comments of one feed post and the answer written under them: what a comments panel shows
// and sends. The panel owns it; closing the panel closes it, so late answers change nothing.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/akis_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

class AkisYorumController : public PageController {
public:
    struct Ayarlar {
        // After a stored comment: load the comments again, or show the stored one the answer
        // holds (and keep the list as it is when it holds none).
        bool gonderinceYenile = true;
        QString hataBasligi = QStringLiteral("Hata");
        QString hataVarsayilan = QStringLiteral("Gönderilemedi");
        // Told once a comment is stored (the feed raises the post's comment count).
        std::function<void()> eklendi;
    };

    AkisYorumController(qint64 akisId, Ayarlar ayarlar);

    qint64 akisId() const { return m_akisId; }

    LoadState<QList<AkisYorumModel>> yorumlar;
    SaveAction gonderme;

    QCoro::Task<> reload() override;
    // Sends the trimmed text; false (and nothing sent) for a blank one or while a send runs.
    // A refusal is told in a toast and the caller keeps the text.
    QCoro::Task<bool> gonder(QString metin);

    // "yorumlar" of an answer (entries that are objects); any other value is no comments.
    static QList<AkisYorumModel> yorumlarOf(const boost::json::value &data);

protected:
    void onInit() override;

private:
    qint64 m_akisId;
    Ayarlar m_ayarlar;
};
