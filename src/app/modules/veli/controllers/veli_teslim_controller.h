#pragma once
// Who may collect the active child: the permanent persons and the temporary permissions, with
// adding, editing and deleting a person and creating and cancelling a permission.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/teslim_izin_model.h"
#include "app/records/ortak/teslim_yetkili_model.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>

class VeliTeslimController : public PageController {
public:
    // An empty list is a shown section of its own ("Henüz kalıcı yetkili ..."), not the page's
    // empty state.
    LoadState<QList<TeslimYetkili>> yetkililer{[](const QList<TeslimYetkili> &) { return false; }};
    LoadState<QList<TeslimIzin>> izinler{[](const QList<TeslimIzin> &) { return false; }};
    SaveAction kaydetme;

    QCoro::Task<> yenile();
    QCoro::Task<> reload() override { return yenile(); }
    // `id` none adds a person. Editing sends a cleared phone or relation as cleared.
    QCoro::Task<bool> kaydet(QString adSoyad, std::optional<qint64> id, QString telefon, QString yakinlik);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> izinOlustur(QString aciklama, QString adSoyad, QDate baslangic, QDate bitis, QString telefon,
                                  QString yakinlik);
    QCoro::Task<bool> izinIptal(qint64 id);

protected:
    void onInit() override;

private:
    // One write of the page: a second one while it runs does nothing; a failure is told under
    // `baslik`, a success as `basari`, and the lists are read again.
    QCoro::Task<bool> yaz(std::function<QCoro::Task<ApiResponse>()> cagri, QString baslik, QString hata, QString basari);

    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
