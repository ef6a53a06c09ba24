#pragma once
// One message of a conversation as the chat screen's list paints it: a bubble in the sender
// role's colour, on the right for the user's own messages and on the left for the others',
// holding the text or the media, the time, a download button for media and, on own messages,
// the read mark. Rows are painted, not built from widgets, so a conversation of thousands of
// messages opens and scrolls like a plain list.
#include "app/records/mesajlasma/mesajlasma_models.h"

#include <QRectF>
#include <QString>

#include <optional>

class AppThemeContext;
class QPainter;
class SesOynatici;

struct MesajBalonu {
    Mesaj mesaj;
    bool benim = false;
    std::optional<QString> gonderenAd;
    qint64 karsiSonOkunan = 0;
    bool operator==(const MesajBalonu &) const = default;

    enum class Okundu { yok, tek, cift };
    enum class Bolge { yok, oynat, video, dosya, indir };

    // What the bubble shows, worked out once for painting, reading and tests.
    struct Icerik {
        QString gonderenSatiri;      // "Ad · Rol", empty when no line is shown
        QString metin;               // the text, or "Bu mesaj silindi"
        QString dosyaAdi;            // file rows
        QString dosyaAlt;            // "PDF · 2.4 MB", empty without a size
        QString saat;                // "HH:mm" or empty
        Okundu okundu = Okundu::yok;
        bool indirilebilir = false;
        bool silinebilir = false;
    };
    Icerik icerik() const;

    // One decimal digit and a point: 2,516,582 bytes read "2.4 MB".
    static QString boyutMetni(qint64 bayt);
    static bool medyaMi(MesajTipi tip);
    // The category a download is filed under.
    static QString kategori(MesajTipi tip);
    // What a screen reader says for the row.
    QString okunan() const;

    // Geometry and painting, for a row of `genislik` in a window of `pencereGenisligi`.
    int yukseklik(int genislik, int pencereGenisligi) const;
    void boya(QPainter &p, const QRectF &satir, int pencereGenisligi, const AppThemeContext &t,
              const SesOynatici *oynatici) const;
    Bolge bolgeAt(const QRectF &satir, int pencereGenisligi, const QPointF &pos) const;
    // What Enter or Space does on the row: play a voice note, open a video or a file, download
    // a picture; nothing for text and deleted messages.
    Bolge klavyeBolgesi() const;
};
