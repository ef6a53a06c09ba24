/*
 * Sets up the shared monthly entry controller for expenses, in the same way as the income
 * controller: one Tur record carries the calls for listing and adding, the categories, the texts
 * and the member pointers. Behaviour common to both kinds belongs in the base class.
 */
#include "app/modules/kres/controllers/kres_gider_controller.h"

#include "app/services/api_services/kres_finans_api_service.h"

const QList<KresFinansKalemController::Secenek> &KresGiderController::kategoriListesi()
{
    // The codes "yemek" and "servis" also exist for income under other labels, so a label has to
    // be looked up in the list of its own kind.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("kira"), QStringLiteral("Kira")},
                                     {QStringLiteral("fatura"), QStringLiteral("Fatura (Elektrik/Su/Doğalgaz)")},
                                     {QStringLiteral("internet"), QStringLiteral("İnternet/Telefon")},
                                     {QStringLiteral("malzeme"), QStringLiteral("Eğitim Malzemesi")},
                                     {QStringLiteral("temizlik"), QStringLiteral("Temizlik Malzemesi")},
                                     {QStringLiteral("yemek"), QStringLiteral("Yemek/Mutfak")},
                                     {QStringLiteral("servis"), QStringLiteral("Servis Gideri")},
                                     {QStringLiteral("vergi"), QStringLiteral("Vergi/Resmi")},
                                     {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return list;
}

// tedarikci serves both as the CSV column and as the search field. The default "kira" is one of
// the codes in kategoriListesi(); keep the two in step when a code is renamed.
KresGiderController::KresGiderController()
    : KresFinansKalemController(Tur{
          .getir = [](int kres, int ay, int yil, std::optional<QString> kat) {
              return KresFinansApiService::giderlerGetir(kres, ay, yil, std::move(kat));
          },
          .ekle = [](boost::json::object f) { return KresFinansApiService::giderEkle(std::move(f)); },
          .kategoriler = kategoriListesi(),
          .varsayilanKategori = QStringLiteral("kira"),
          .eklendi = QStringLiteral("Gider başarıyla eklendi"),
          .eklenemedi = QStringLiteral("Gider eklenemedi"),
          .silindi = QStringLiteral("Gider silindi"),
          .yuklenemedi = QStringLiteral("Giderler yüklenemedi"),
          .csvAlanBasligi = QStringLiteral("Tedarikci"),
          .csvAlani = &KresFinansKalem::tedarikci,
          .aramaAlani = &KresFinansKalem::tedarikci,
      })
{
}
