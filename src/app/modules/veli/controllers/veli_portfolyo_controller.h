#pragma once
// One child's portfolio: the entries the staff collected, and the category chosen on the page.
// It belongs to the child the page was opened for and lives as long as the page. A refused
// load is an error whatever its message, never an empty portfolio.
#include "app/core/page/page_controller.h"
#include "app/records/ortak/portfolyo_model.h"
#include "platform/reactive/rx.h"

class VeliPortfolyoController : public PageController {
public:
    // Category codes with their chip labels, in chip order ("tum" first).
    static const QList<std::pair<QString, QString>> &kategoriler();
    static QList<PortfolyoKayit> oku(const boost::json::value &data);

    VeliPortfolyoController(qint64 cocukId, qint64 kresId) : cocukId(cocukId), kresId(kresId) {}

    const qint64 cocukId;
    const qint64 kresId;
    LoadState<QList<PortfolyoKayit>> kayitlar;
    Rx<QString> kategori{QStringLiteral("tum")};

    QList<PortfolyoKayit> filtreliListe() const;
    int sayi(const QString &kod) const;
    QCoro::Task<> yenile();
    QCoro::Task<> reload() override { return yenile(); }

protected:
    void onInit() override { spawn(yenile()); }
};
