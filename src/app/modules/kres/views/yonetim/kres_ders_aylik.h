#pragma once
// The lesson programme's month: one card per day, edited on copies and saved in one request,
// and the weekly template (Monday to Friday), saved with its auto-apply switch or copied into
// the shown month's weekdays for review. Nothing reaches the backend before a save button, and
// no edit is dropped (month, class or mode change) without the user agreeing to it.
#include "app/modules/kres/views/yonetim/kres_aylik_kit.h"
#include "platform/reactive/subscription.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <vector>

class KresDersController;
class AppTintBox;
class AppText;
class QVBoxLayout;

class DersAylikBody : public QWidget {
    Q_OBJECT
public:
    // One editable lesson; the description travels along but is not edited here.
    struct Satir {
        QString baslik, basla, bitis, aciklama;
    };
    using Satirlar = QList<Satir>;
    // `sinifFiltresi` builds the class strip; it is given the guard every class change goes through.
    using Gecis = std::function<void(std::function<void()>)>;
    DersAylikBody(std::shared_ptr<KresDersController> c, std::function<QWidget *(Gecis)> sinifFiltresi, QWidget *parent = nullptr);
    ~DersAylikBody() override;

    bool gunlerDegisti() const;
    bool sablonDegisti() const;
    // Runs `devam` at once when nothing would be lost, else after the user agreed to drop the
    // changed days (and, with `sablonDa`, the template edits).
    void onayla(bool sablonDa, std::function<void()> devam);

private:
    QWidget *ayNavigator();
    QWidget *sablonPanel();
    QWidget *sablonGovdesi();
    QWidget *gunKarti(const QString &tarih);
    // `liste` finds the row's list anew at every edit (days and weekdays come and go).
    QWidget *satirEditoru(std::function<Satirlar *()> liste, int i, std::function<void()> degisti, std::function<void()> kaldir);
    void kartiYenile(const QString &tarih);
    void ustTazele(const QString &tarih);
    void toggle(const QString &tarih);
    Satirlar &rows(const QString &tarih);
    bool dirty(const QString &tarih) const;
    QString ozet(const QString &tarih) const;
    void draftSifirla();
    void sabloniHydrate();
    void sablonGovdesiniKur();
    void kaydet();
    void sabloniKaydet();
    void sabloniUygula();

    std::shared_ptr<KresDersController> m_c;
    QStringList m_sira;                    // the days in the order they were first opened or filled
    std::map<QString, Satirlar> m_draft;
    QMap<int, Satirlar> m_sablonDraft;     // 1 = Monday .. 5 = Friday
    bool m_sablonYuklu = false;            // the template rows were made from a loaded template
    std::optional<QString> m_acikGun;
    bool m_otomatik = false;
    struct Kart {
        QPointer<AppTintBox> kutu;
        QPointer<AppText> ozet;
        QPointer<QWidget> isaret;
    };
    QHash<QString, Kart> m_kartlar;
    QPointer<QVBoxLayout> m_gunKolon;
    AylikKit::SablonPaneli m_sablon;
    std::vector<Subscription> m_subs;
};
