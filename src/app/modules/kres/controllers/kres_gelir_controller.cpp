/*
 * Sets up the shared monthly entry controller for income. The constructor hands the base one Tur
 * record with the calls for listing and adding, the categories, the message texts and two member
 * pointers; this class adds no other behaviour.
 */
#include "app/modules/kres/controllers/kres_gelir_controller.h"

#include "app/services/api_services/kres_finans_api_service.h"

const QList<KresFinansKalemController::Secenek> &KresGelirController::kategoriListesi()
{
    // Each pair is a code and its label, as in "kayit" and "Kayıt Ücreti". The list is static
    // because callers get a reference to it.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("aidat"), QStringLiteral("Aidat")},
                                     {QStringLiteral("kayit"), QStringLiteral("Kayıt Ücreti")},
                                     {QStringLiteral("servis"), QStringLiteral("Servis Ücreti")},
                                     {QStringLiteral("yemek"), QStringLiteral("Yemek Ücreti")},
                                     {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik")},
                                     {QStringLiteral("bagis"), QStringLiteral("Bağış")},
                                     {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return list;
}

// kategoriListesi() can be called while the base is still being built because it is static. The
// CSV column takes odemeYontemi but the search field is cocukAdi, so the two pointers differ on
// purpose here.
KresGelirController::KresGelirController()
    : KresFinansKalemController(Tur{
          .getir = [](int kres, int ay, int yil, std::optional<QString> kat) {
              return KresFinansApiService::gelirlerGetir(kres, ay, yil, std::move(kat));
          },
          .ekle = [](boost::json::object f) { return KresFinansApiService::gelirEkle(std::move(f)); },
          .kategoriler = kategoriListesi(),
          .varsayilanKategori = QStringLiteral("aidat"),
          .eklendi = QStringLiteral("Gelir başarıyla eklendi"),
          .eklenemedi = QStringLiteral("Gelir eklenemedi"),
          .silindi = QStringLiteral("Gelir silindi"),
          .yuklenemedi = QStringLiteral("Gelirler yüklenemedi"),
          .csvAlanBasligi = QStringLiteral("OdemeYontemi"),
          .csvAlani = &KresFinansKalem::odemeYontemi,
          .aramaAlani = &KresFinansKalem::cocukAdi,
      })
{
}
