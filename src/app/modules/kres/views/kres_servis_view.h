#pragma once
// The nursery's bus service page: figures, a tab bar and the tab shown (routes, vehicles,
// drivers, daily log). Only the tab on screen exists; leaving a tab discards it.
#include "app/records/ortak/kres_servis_model.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/rx.h"

#include <QDate>

#include <memory>
#include <optional>

class KresServisController;

class KresServisYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresServisYonetimView(QWidget *parent = nullptr);
    ~KresServisYonetimView() override;

    static QStringList sekmeler();
    void sekmeSec(const QString &sekme);
    KresServisController &controller() const { return *m_c; }

    // The dialogs and the sheet, opened over `context`.
    static void guzergahForm(QWidget *context, std::shared_ptr<KresServisController> c,
                             const std::optional<ServisGuzergah> &mevcut);
    static void cocukYonetimSheet(QWidget *context, std::shared_ptr<KresServisController> c, const ServisGuzergah &g);
    static void aracForm(QWidget *context, std::shared_ptr<KresServisController> c, const std::optional<ServisArac> &mevcut);
    static void soforForm(QWidget *context, std::shared_ptr<KresServisController> c, const std::optional<ServisSofor> &mevcut);
    static void logForm(QWidget *context, std::shared_ptr<KresServisController> c);

    // "07:30:00" as "07:30"; shorter text as it is.
    static QString hhmm(const QString &saat);
    // Whole days from `bugun` to the ISO date at the start of `tarih` (negative when past);
    // none for a text that is not such a date.
    static std::optional<qint64> kalanGun(const QString &tarih, QDate bugun = QDate::currentDate());
    // The driver's initials: first letters of the first and last word, upper-cased; "?" for none.
    static QString initials(const QString &ad);

private:
    struct Parcalar;
    KresServisYonetimView(Parcalar p, QWidget *parent);
    static Parcalar parcalar();

    std::shared_ptr<KresServisController> m_c;
    std::shared_ptr<Rx<QString>> m_sekme;
};
