#pragma once
// Itemised purchases of a month: filtered by category, status and a search text and sorted on
// the backend; entered with the status "beklemede", moved between statuses, deleted.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/core/theme/app_colors.h"
#include "app/records/kres/finans_kayitlari.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <tuple>

class KresHarcamaController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");
    using Secenek = QPair<QString, QString>;

    // The rows of the current filters; back to a first load when a filter changes.
    LoadState<QList<KresHarcama>> kayitlar;
    Rx<int> ay{QDate::currentDate().month()};
    Rx<int> yil{QDate::currentDate().year()};
    Rx<QString> kategori{kTumu};
    Rx<QString> durum{kTumu};
    Rx<QString> arama;
    Rx<QString> siralama{QStringLiteral("tarih_desc")};
    SaveAction ekleme;
    SaveActions<qint64> durumIslemleri;
    SaveActions<qint64> silmeler;

    static const QList<Secenek> &kategoriler();
    static const QList<Secenek> &durumlar();
    static const QList<Secenek> &siralamalar();
    static QString kategoriAdi(const QString &code);
    static QString durumAdi(const QString &code);
    static QColor durumRengi(const AppColors &colors, const QString &code);
    static qint64 kresId();

    // What the add sheet gives; it is entered as "beklemede".
    struct Form {
        QString baslik;
        double tutar = 0;
        QString kategori;
        QString tedarikci;
        QString aciklama;
        QDate tarih;
    };

    QList<KresHarcama> satirlar() const;
    // Rows neither cancelled nor rejected; a row without a status counts.
    double toplam() const;
    qint64 bekleyenSayisi() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    void setKategori(const QString &code);
    void setDurum(const QString &code);
    void setSiralama(const QString &code);
    void setDonem(int ay, int yil);
    // The search reloads once the typing paused.
    void setArama(const QString &text) { arama = text; }
    QCoro::Task<bool> ekle(Form form);
    QCoro::Task<bool> durumGuncelle(qint64 id, QString code);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override;

private:
    using Kapsam = std::tuple<qint64, int, int, QString, QString, QString, QString>;
    Kapsam kapsam() const;
    LoadScope<Kapsam> m_kapsam;
};
