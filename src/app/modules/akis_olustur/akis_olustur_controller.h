#pragma once
// The feed-post composer's reads and write: the class's children it can address, and the
// share (create the post, then upload each picked file to it, one after another).
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct AkisCocuk {
    int id = 0;
    QString ad;
    QString fotoUrl;   // absolute, empty when none
    bool operator==(const AkisCocuk &) const = default;
};

class AkisOlusturController : public PageController {
public:
    explicit AkisOlusturController(std::optional<int> sinifId) : m_sinifId(sinifId) {}

    LoadState<QList<AkisCocuk>> cocuklar;
    SaveAction paylasim;
    // The fraction of the file going up now (0..1).
    Rx<double> ilerleme{0};

    struct Paylasim {
        QString tip;
        std::optional<QString> metin;
        std::optional<int> sinifId;
        std::optional<int> cocukId;
        QStringList resimler;
        std::optional<QString> video;
    };
    enum class Sonuc { mesgul, olusturulamadi, medyaEklenemedi, paylasildi, kismen };
    struct Cevap {
        Sonuc sonuc = Sonuc::mesgul;
        QString mesaj;    // the backend's words when the post was not created
        int toplam = 0;   // files picked
        int hatali = 0;   // files that did not go up
    };
    // The files keep going up when the screen closes meanwhile: what the user picked is not lost.
    QCoro::Task<Cevap> paylas(Paylasim p);

    QCoro::Task<> reload() override;
    // A child's photo address made absolute against the backend.
    static QString absoluteUrl(const QString &value);

protected:
    void onInit() override { spawn(reload()); }

private:
    std::optional<int> m_sinifId;
};
