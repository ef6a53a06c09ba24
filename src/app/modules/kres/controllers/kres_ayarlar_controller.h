#pragma once
// The state behind the nursery's settings pages: the six local notification switches and the
// password change. Nothing here is loaded from the backend; only the password change sends.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The notification switches of this device, kept in the preferences store under
// "kres_bildirim:" and the category; a missing value is on. Nothing else reads them. The
// stored values are the block's one read, a LoadState filled from the preferences store.
class KresBildirimAyarlari : public PageController {
public:
    static constexpr const char *kOnEk = "kres_bildirim:";

    struct Kategori {
        QString key;
        QString label;
        char32_t icon;
    };
    static const QList<Kategori> &kategoriler();
    static QString tercihAnahtari(const QString &key) { return QString::fromUtf8(kOnEk) + key; }

    // The six switches; loading until the stored values were read.
    LoadState<QHash<QString, bool>> degerler{[](const QHash<QString, bool> &) { return false; }};

    // Reads the six stored values (once per block).
    void oku();
    QCoro::Task<> reload() override
    {
        oku();
        co_return;
    }
    bool acik(const QString &key) const { return degerler.hasValue() ? degerler.value().value(key, true) : true; }
    // Shows the new value at once, then stores it.
    void ayarla(const QString &key, bool acik);
};

// One password change, owned by its dialog: closing the dialog closes it, and an answer that
// arrives after that changes nothing and shows nothing.
class KresSifreDegistirController : public PageController {
public:
    static constexpr int kEnAz = 6;

    SaveAction kaydetme;

    // Checks the new password (length, repeat), then asks the backend, which judges the current
    // one. True when the password was changed; every outcome is told with a toast while the
    // dialog is open. The passwords are never logged.
    QCoro::Task<bool> kaydet(QString mevcut, QString yeni, QString tekrar);
    // The message the checks give before any request, or none when they pass.
    static std::optional<QString> denetle(const QString &yeni, const QString &tekrar);
};
