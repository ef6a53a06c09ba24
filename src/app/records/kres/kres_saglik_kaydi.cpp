/*
 * Builds health records and vaccine calendar entries from JSON objects. A record keeps its raw
 * fields and leaves defaults to its accessors, while a vaccine entry settles its fallbacks during
 * reading.
 */
#include "app/records/kres/kres_saglik_kaydi.h"

#include "app/records/ortak/model_okuma.h"

#include <QStringList>

using namespace ModelOkuma;

KresSaglikKaydi KresSaglikKaydi::fromJson(const boost::json::object &json)
{
    KresSaglikKaydi m;
    m._id = optionalId(json, "id").value_or(0);
    m._tip = optionalText(json, "tip");
    m._baslik = text(json, "baslik");
    m._cocukAdi = optionalText(json, "cocuk_adi");
    m._tarih = text(json, "tarih");
    m._notMetni = text(json, "not_metni");
    m._aciklama = text(json, "aciklama");
    return m;
}

QStringList KresSaglikKaydi::aramaMetinleri() const
{
    // Holds both the note and the description, so a description is searchable even when notu()
    // shows the note instead.
    return {_cocukAdi.value_or(QString()), _baslik, _notMetni, _aciklama};
}

KresAsi KresAsi::fromJson(const boost::json::object &json)
{
    KresAsi m;
    m._tarih = text(json, "hatirlatma_tarihi");
    // Tests for empty text, so a reminder date sent as "" also gives way to the plain date.
    if (m._tarih.isEmpty()) m._tarih = text(json, "tarih");
    m._baslik = text(json, "baslik");
    if (m._baslik.isEmpty()) m._baslik = text(json, "asi_adi");
    if (m._baslik.isEmpty()) m._baslik = QStringLiteral("Aşı");
    return m;
}
