#pragma once
// The meal programme's month: one card per day whose menu is edited on a copy, every changed
// day saved in one request, and the weekly template (Monday to Friday) with its auto-apply
// switch. A background refresh never overwrites a changed day, and no edit is dropped (month
// or mode change, template reload) without the user agreeing to it.
#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/views/yonetim/kres_aylik_kit.h"
#include "platform/reactive/subscription.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AppTintBox;
class AppText;
class QVBoxLayout;

class YemekAylikBody : public QWidget {
    Q_OBJECT
public:
    explicit YemekAylikBody(std::shared_ptr<KresYemekController> c, QWidget *parent = nullptr);
    ~YemekAylikBody() override;

    bool gunlerDegisti() const;
    bool sablonDegisti() const;
    // Runs `devam` at once when nothing would be lost, else after the user agreed to drop the
    // changed days (and, with `sablonDa`, the template edits).
    void onayla(bool sablonDa, std::function<void()> devam);

private:
    using Menu = KresYemekController::Menu;
    struct Form {
        Menu metin;   // what the fields hold
        Menu baz;     // the stored menu (trimmed) the form is compared with
    };
    QWidget *ayNavigator();
    QWidget *sablonPanel();
    QWidget *sablonGovdesi();
    QWidget *gunKarti(const QString &tarih);
    QWidget *alanlar(std::function<Menu *()> menu, std::function<void()> degisti, QWidget *parent);
    void kartiYenile(const QString &tarih);
    void tumKartlariYenile();
    void ustTazele(const QString &tarih);
    void toggle(const QString &tarih);
    Form &form(const QString &tarih);
    Menu bazOf(const QString &tarih) const;
    bool dirty(const QString &tarih) const;
    QString ozet(const QString &tarih) const;
    void rehydrate();
    void sabloniHydrate();
    void sablonGovdesiniKur();
    void kaydet();
    void sabloniKaydet();

    std::shared_ptr<KresYemekController> m_c;
    QStringList m_sira;                // the days in the order they were first opened
    std::map<QString, Form> m_formlar;
    QMap<int, Menu> m_sablonFormlari;  // 1 = Monday .. 5 = Friday
    bool m_sablonYuklu = false;
    std::optional<QString> m_acikGun;
    bool m_otomatik = false;
    quint64 m_ayVersiyon = 0;
    struct Kart {
        QPointer<AppTintBox> kutu;
        QPointer<AppText> ozet;
    };
    QMap<QString, Kart> m_kartlar;
    QPointer<QVBoxLayout> m_gunKolon;
    AylikKit::SablonPaneli m_sablon;
    std::vector<Subscription> m_subs;
};
