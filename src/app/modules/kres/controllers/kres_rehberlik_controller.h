#pragma once
// The institution's confidential guidance notes: counted and filtered by category on the
// backend, searched on the device, added through a sheet and deleted by a swipe.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresRehberlikController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<boost::json::object>> notlar;
    Rx<QString> seciliKategori{kTumu};
    // A child filter no control of the page sets: the list is the institution's.
    Rx<std::optional<qint64>> seciliCocukId;
    Rx<QString> arama;
    SaveAction eklemeIslemi;

    // (code, label), "Tümü" first.
    static const QList<QPair<QString, QString>> &kategoriler();
    static QString kategoriAdi(const QString &code);
    static QString kategoriOf(const boost::json::object &not_);
    static qint64 kresId();

    QList<boost::json::object> notlarFiltrelenmis() const;
    qint64 sayiByKategori(const QString &code) const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    QCoro::Task<bool> ekle(boost::json::object not_);
    QCoro::Task<bool> sil(qint64 id);
    void setKategori(const QString &code);
    void setArama(const QString &text) { arama = text; }

protected:
    void onInit() override;

private:
    LoadScope<QString> m_kapsam;
};
