#pragma once
// The day-end report of the active child for one chosen day, and the parent's one reaction to
// it. A change of child or day starts from nothing: a load that fails then is an error, never
// the previous child's or day's report under the new choice.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/gun_sonu_model.h"
#include "platform/reactive/rx.h"

#include <QDateTime>

#include <optional>

class VeliGunSonuController : public PageController {
public:
    // The reactions a parent can give, in the order of the buttons.
    struct Reaksiyon {
        QString kod;
        QString emoji;
    };
    static const QList<Reaksiyon> &reaksiyonlar();
    // The emoji of a stored reaction; "💬" for an empty or unknown code.
    static QString reaksiyonEmoji(const std::optional<QString> &kod);

    VeliGunSonuController();

    Rx<QDateTime> tarih{QDateTime::currentDateTime()};
    // none: no report for that day (or no active child).
    LoadState<std::optional<GunSonuModel>> rapor;
    SaveAction geriBildirim;

    QString tarihStr() const { return tarih.peek().date().toString(QStringLiteral("yyyy-MM-dd")); }
    bool bugunMu() const { return tarih.peek().date() == QDate::currentDate(); }

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    void onceki();
    void sonraki();
    void gunSec(QDate gun);
    // True when the server took the reaction.
    QCoro::Task<bool> geriBildirimVer(QString kod);

    // Whether the report holds anything the teacher wrote: a result, a sleep time or any note.
    static bool icerikVar(const GunSonuModel &r);
    static QString sureMetni(qint64 dakika);
    static QString uykuNotu(const GunSonuModel &r);

protected:
    void onInit() override;

private:
    LoadScope<std::pair<std::optional<qint64>, QString>> _kapsam;   // child, day
};
