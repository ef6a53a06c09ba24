#pragma once
// The staff document archive: the nursery's staff documents (metadata only: type, title, file
// address, notes), adding and deleting one. Lives with the archive page; nothing is cached.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_belgesi.h"

class KurumPersonelBelgeController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelBelgesi>> belgeler;
    SaveAction kaydetme;
    SaveAction silme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override { belgeler.reset(); }

    // A document of `personelId` of type `belgeTuru`, with its title, file address and notes.
    struct YeniBelge {
        qint64 personelId = 0;
        QString belgeTuru, baslik, dosyaUrl, notlar;
    };
    QCoro::Task<bool> ekle(YeniBelge b);
    QCoro::Task<bool> sil(qint64 id);

    static const QList<QPair<QString, QString>> &turler();
    static QString turEtiketi(const QString &kod);
    // The documents of an answer: under "belgeler", else "liste", else the data itself.
    static QList<PersonelBelgesi> oku(const boost::json::value &data);
};
