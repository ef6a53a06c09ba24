#pragma once
// The income and expense pages are one page twice: a month's entries of one kind with their sum,
// their split by category, a search on the device, adding an entry, deleting one, and the
// month's entries as clipboard text. KresGelirController and KresGiderController give the kind.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/api_response.h"
#include "app/records/kres/finans_kayitlari.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <tuple>

class KresFinansKalemController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");
    using Secenek = QPair<QString, QString>;

    // What tells income from expenses.
    struct Tur {
        std::function<QCoro::Task<ApiResponse>(int kresId, int ay, int yil, std::optional<QString> kategori)> getir;
        std::function<QCoro::Task<ApiResponse>(boost::json::object)> ekle;
        QList<Secenek> kategoriler;   // "Tümü" first
        QString varsayilanKategori;
        QString eklendi;
        QString eklenemedi;
        QString silindi;
        QString yuklenemedi;
        // The fifth clipboard column: "OdemeYontemi" / "Tedarikci" and its field.
        QString csvAlanBasligi;
        std::optional<QString> KresFinansKalem::*csvAlani;
        // The field searched besides the title and the description.
        std::optional<QString> KresFinansKalem::*aramaAlani;
    };

    explicit KresFinansKalemController(Tur tur);

    // The month's entries; back to a first load when the month or the category changes.
    LoadState<QList<KresFinansKalem>> kayitlar;
    Rx<int> ay{QDate::currentDate().month()};
    Rx<int> yil{QDate::currentDate().year()};
    Rx<QString> kategori{kTumu};
    Rx<QString> arama;
    SaveAction ekleme;
    SaveActions<qint64> silmeler;

    const Tur &tur() const { return m_tur; }
    const QList<Secenek> &kategoriler() const { return m_tur.kategoriler; }
    QString kategoriAdi(const QString &code) const;
    static qint64 kresId();

    // What the add sheet gives; `tedarikci` only for expenses.
    struct Form {
        QString baslik;
        double tutar = 0;
        QString kategori;
        std::optional<QString> tedarikci;
        QDate tarih;
    };

    // Tracked reads of the loaded rows.
    QList<KresFinansKalem> satirlar() const;
    QList<KresFinansKalem> filtrelenmis() const;
    double toplam() const;
    QList<QPair<QString, double>> kategoriDagilim() const;
    QString csvUret() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    void setDonem(int ay, int yil);
    void setKategori(const QString &code);
    void setArama(const QString &text) { arama = text; }
    // Adds "kres_id", and today's "tarih" when the form carries no valid day.
    QCoro::Task<bool> ekle(Form form);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override;

private:
    Tur m_tur;
    LoadScope<std::tuple<qint64, int, int, QString>> m_kapsam;
};
